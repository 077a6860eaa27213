#pragma once

#include "core/grid.h"

#include <QImage>
#include <QWidget>

#include <cstdint>

class QScreen;

namespace pomrick {

// The hamster canvas: a frameless full-screen window that shows `vham`
// hamsters of the species whose hamsters weigh `ham_weight` grams (none for
// any other weight) in a grid, over its background colour.
//
// On a screen of one device pixel a logical one, the window draws its
// picture straight into its own buffer whenever it repaints: the background,
// then the hamsters, which costs no more than copying a stored picture would.
// Elsewhere (a scaled screen, a grab) it draws the picture in logical pixels
// and scales it without smoothing.
//
// One canvas serves every display: hidden between them, it keeps its native
// window and its window system buffers, so that a display costs only the
// drawing. Each display starts again from a picture holding only the
// background colour.
class ham_count_view : public QWidget {
    Q_OBJECT
public:
    ham_count_view();

    // Shows `vham` hamsters of the species that weighs `ham_weight` grams
    // over the whole of `screen`; returns once the picture is drawn and, as
    // far as the window system lets it be seen, on the screen.
    void show_hamsters(std::int16_t vham, std::int16_t ham_weight, QScreen *screen);

    // Takes the size of `screen` while hidden, so that a display to come
    // finds it ready.
    void prepare(QScreen *screen);

    // The picture as shown, in logical pixels; drawn when it is asked for.
    const QImage &picture() const;
    const GridLayout &layout() const { return grid; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void Form_Resize();

    std::int16_t vham = 0;
    std::int16_t ham_weight = 0;
    mutable QImage image; // the picture once drawn, until the next layout
    GridLayout grid; // sx, sy, ham_step, hamnum_t1, hamnum_w1, total_ham
    bool painted = false; // since it was last shown
};

} // namespace pomrick
