#pragma once

#include <cstdint>
#include <memory>

class QScreen;

namespace pomrick {

class ham_count_view;

// The hamster display: the canvas and the count dialog over it. The main
// window hands it the count and the species, and hides and shows itself
// around it: it calls show_hamsters, hides itself, then calls show_count.
//
// One canvas serves every display: hidden between them, it keeps its native
// window with its wait cursor, its picture's memory and its window buffers.
class hamster_display {
public:
    hamster_display();
    ~hamster_display();
    hamster_display(const hamster_display &) = delete;
    hamster_display &operator=(const hamster_display &) = delete;

    // Makes ready, ahead of the first display on `screen`, what every
    // display uses, all hidden. Worth calling once the main window is up,
    // when nothing waits for it.
    void prepare(QScreen *screen);

    // Shows the canvas over the whole of `screen`: `vham` hamsters of the
    // species that weighs `ham_weight` grams. Returns once they are drawn.
    void show_hamsters(std::int16_t vham, std::int16_t ham_weight, QScreen *screen);

    // Shows the count dialog stating `vham` over the canvas, modally, with
    // the canvas's picture to share; waits until the dialog is closed by any
    // means, then takes the canvas away.
    void show_count(std::int16_t vham);

private:
    // Made when it is first needed, rather than while the program starts.
    ham_count_view &the_canvas();

    std::unique_ptr<ham_count_view> canvas;
};

} // namespace pomrick
