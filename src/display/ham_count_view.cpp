#include "display/ham_count_view.h"

#include "core/icons.h"
#include "form/twips.h"
#include "core/species.h"
#include "core/tile_painter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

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

void ham_count_view::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Form_Resize();
}

void ham_count_view::Form_Resize()
{
    // Nothing is shown while the hamsters are painted; the finished picture
    // appears at once.
    setUpdatesEnabled(false);

    // Every layout starts from the background alone: painting a new grid
    // over the old one would show more hamsters than the count dialog
    // states. The colour is taken now, once any style sheet has been applied.
    ensurePolished();
    if (image.size() != size())
        image = QImage(size(), QImage::Format_RGB32);
    image.fill(palette().color(backgroundRole()));

    grid = lay_out_grid(width(), vham);
    if (const Species *species = species_by_grams(ham_weight))
        paint_hamsters(image, tile_of(*species), grid);

    setUpdatesEnabled(true);
    update();
}

void ham_count_view::paintEvent(QPaintEvent *e)
{
    QPainter painter(this);
    // Scaled to the device's pixels without smoothing, so the pixel art
    // stays crisp on a high-density screen.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect dirty = e->rect();
    painter.drawImage(dirty, image, dirty);
    painted = true;
}

} // namespace pomrick
