#pragma once

#include "core/grid.h"

#include <QImage>
#include <QWidget>

#include <cstdint>

class QEventLoop;
class QScreen;

namespace pomrick {

// The hamster canvas: a frameless full-screen window that shows `vham`
// hamsters of the species whose hamsters weigh `ham_weight` grams (none for
// any other weight) in a grid, over its background colour.
//
// The picture is kept as an image in logical pixels, drawn anew after each
// layout, and the window repaints itself from it (scaled without smoothing
// where a logical pixel is more than one device pixel).
//
// The canvas follows the screen it is on: when that changes size, or the
// canvas moves to another screen, it covers the new geometry and lays its
// grid out again for the new width.
//
// One canvas serves every display: hidden between them, it keeps its native
// window, its window system buffers and its picture's memory, so that a
// display costs only the drawing. Each display starts again from a picture
// holding only the background colour.
class ham_count_view : public QWidget {
    Q_OBJECT
public:
    ham_count_view();

    // Shows `vham` hamsters of the species that weighs `ham_weight` grams
    // over the whole of `screen`; returns once the picture is drawn and, as
    // far as the window system lets it be seen, on the screen.
    void show_hamsters(std::int16_t vham, std::int16_t ham_weight, QScreen *screen);

    // Takes the size of `screen` while hidden and draws the picture once, so
    // that a display to come finds its memory ready.
    void prepare(QScreen *screen);

    // The picture as shown, in logical pixels.
    const QImage &picture() const;
    const GridLayout &layout() const { return grid; }

signals:
    // The picture is to be drawn anew: the grid has been laid out again (the
    // size changed) or the background colour may have changed.
    void picture_changed();

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void Form_Resize();
    void follow_screen(QScreen *screen);

    std::int16_t vham = 0;
    std::int16_t ham_weight = 0;
    GridLayout grid; // sx, sy, ham_step, hamnum_t1, hamnum_w1, total_ham
    mutable QImage image; // the picture, drawn for the layout once `drawn`
    mutable bool drawn = false;
    bool painted = false; // since it was last shown
    QEventLoop *waiting = nullptr; // for the first paint, while it is shown
    QMetaObject::Connection screen_followed;
};

} // namespace pomrick
