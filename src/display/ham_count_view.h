#pragma once

#include "core/grid.h"

#include <QImage>
#include <QWidget>

#include <cstdint>

class QScreen;

namespace pomrick {

// The hamster canvas: a frameless full-screen window that shows `vham`
// hamsters of the species whose hamsters weigh `ham_weight` grams (none for
// any other weight) in a grid. Everything is drawn into a persistent image
// in logical pixels, from which the window repaints itself.
class ham_count_view : public QWidget {
    Q_OBJECT
public:
    ham_count_view(std::int16_t vham, std::int16_t ham_weight);

    // Covers `screen`; returns with the whole picture drawn.
    void show_over_screen(QScreen *screen);

    const QImage &picture() const { return image; }
    const GridLayout &layout() const { return grid; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void Form_Resize();

    const std::int16_t vham;
    const std::int16_t ham_weight;
    QImage image;
    GridLayout grid; // sx, sy, ham_step, hamnum_t1, hamnum_w1, total_ham
};

} // namespace pomrick
