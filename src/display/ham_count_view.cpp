#include "display/ham_count_view.h"

#include "core/icons.h"
#include "form/twips.h"
#include "core/species.h"
#include "core/tile_painter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPaintEngine>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace pomrick {

ham_count_view::ham_count_view() : QWidget(nullptr)
{
    // A tool window: no task-bar entry, and no frame to move it by.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Task switchers and window lists know it by the program's name.
    setWindowTitle(QStringLiteral("ポムリック"));
    setWindowIcon(hamster_icon());
    setCursor(Qt::WaitCursor);
    // The system's colour for window backgrounds is the base one; a style
    // sheet that sets this window's background sets it too.
    setBackgroundRole(QPalette::Base);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(form::px(6945), form::px(4215));
}

void ham_count_view::show_hamsters(std::int16_t count, std::int16_t grams, QScreen *screen)
{
    vham = count;
    ham_weight = grams;
    setAccessibleName(QStringLiteral("はむちゃんたち %1匹").arg(vham));
    setScreen(screen);
    // Taking the screen's size before showing makes the layout run while
    // the window is still hidden, so it appears fully drawn. A canvas that
    // already has that size is laid out for the new count here.
    const QSize before = size();
    setGeometry(screen->geometry());
    if (size() == before)
        Form_Resize();
    painted = false;
    showFullScreen();
    // The canvas is painted before anything else is built over it: what
    // keeps the user waiting is the picture reaching the screen. The window
    // system is given a moment to map the window; no input is taken
    // meanwhile.
    QElapsedTimer waited;
    waited.start();
    while (!painted && waited.elapsed() < 250) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
        if (windowHandle() && windowHandle()->isExposed() && !painted)
            repaint();
    }
}

void ham_count_view::prepare(QScreen *screen)
{
    setScreen(screen);
    setGeometry(screen->geometry());
    Form_Resize();
}

namespace {

// Draws the picture onto 32-bit pixels, `width` by `height` from `pixels`:
// the background everywhere, then the hamsters.
void draw_picture(std::uint32_t *pixels, std::ptrdiff_t stride, int width, int height, QRgb background,
                  const Species *species, const GridLayout &grid)
{
    for (int y = 0; y < height; ++y)
        std::fill_n(pixels + y * stride, width, background | 0xff000000u);
    if (species)
        paint_hamsters(pixels, stride, width, height, tile_of(*species), grid);
}

} // namespace

const QImage &ham_count_view::picture() const
{
    if (image.size() != size()) {
        image = QImage(size(), QImage::Format_RGB32);
        draw_picture(reinterpret_cast<std::uint32_t *>(image.bits()), image.bytesPerLine() / 4, image.width(),
                     image.height(), palette().color(backgroundRole()).rgb(), species_by_grams(ham_weight), grid);
    }
    return image;
}

void ham_count_view::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Form_Resize();
}

void ham_count_view::Form_Resize()
{
    // Every layout starts from the background alone: painting a new grid
    // over the old one would show more hamsters than the count dialog
    // states. The colour is taken when drawing, once any style sheet has
    // been applied.
    ensurePolished();
    grid = lay_out_grid(width(), vham);
    image = QImage();
    update();
}

void ham_count_view::paintEvent(QPaintEvent *e)
{
    QPainter painter(this);
    const QRect dirty = e->rect();
    QPaintDevice *target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    const QTransform to_target = painter.deviceTransform();
    if (target && target->devType() == QInternal::Image && to_target.type() <= QTransform::TxTranslate) {
        auto *buffer = static_cast<QImage *>(target);
        const QPoint at(int(to_target.dx()), int(to_target.dy()));
        if (buffer->depth() == 32 && QRect(at, size()) == (QRect(at, size()) & buffer->rect())) {
            // The window's own buffer, a pixel a logical pixel: the picture
            // is drawn straight into it. Drawing outside the part to repaint
            // writes what is there already.
            const std::ptrdiff_t stride = buffer->bytesPerLine() / 4;
            auto *pixels = reinterpret_cast<std::uint32_t *>(buffer->bits()) + at.y() * stride + at.x();
            painter.fillRect(dirty, palette().color(backgroundRole()));
            if (const Species *species = species_by_grams(ham_weight))
                paint_hamsters(pixels, stride, width(), height(), tile_of(*species), grid);
            painted = true;
            return;
        }
    }
    // Scaled to the device's pixels without smoothing, so the pixel art
    // stays crisp on a high-density screen.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(dirty, picture(), dirty);
    painted = true;
}

} // namespace pomrick
