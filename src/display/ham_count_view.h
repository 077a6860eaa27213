#pragma once

#include "display/grid.h"

#include <QImage>
#include <QWidget>

namespace pomrick {

class percent;

// The hamster canvas: a frameless full-screen window that shows `vham`
// hamsters of the last calculation's species in a grid. Everything is drawn
// into a persistent image in logical pixels, from which the window repaints
// itself.
class ham_count_view : public QWidget {
    Q_OBJECT
public:
    explicit ham_count_view(const percent &main);

    // Covers the screen that the main window is on; returns with the whole
    // picture drawn.
    void show_over_screen();

    const QImage &picture() const { return image; }
    const GridLayout &layout() const { return grid; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void Form_Resize();
    void draw_golden();
    void draw_dzungar();
    void draw_robo();
    void draw(const Sprite &sprite);

    const percent &main;
    QImage image;
    GridLayout grid; // sx, sy, ham_step, hamnum_t1, hamnum_w1, total_ham
};

} // namespace pomrick
