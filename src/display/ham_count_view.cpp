#include "display/ham_count_view.h"

#include "core/icons.h"
#include "core/species.h"
#include "core/tile_painter.h"
#include "form/twips.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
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
    // The system's colour for window backgrounds is the base one; a style
    // sheet that sets this window's background sets it too.
    setBackgroundRole(QPalette::Base);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(form::px(6945), form::px(4215));
    // The native window is made at once, and the wait cursor is set on it
    // once it exists, so that the window system loads that cursor now. The
    // main window takes the same cursor when a display starts, and neither
    // is then loaded while the user waits.
    winId();
    setCursor(Qt::WaitCursor);
}

void ham_count_view::show_hamsters(std::int16_t count, std::int16_t grams, QScreen *screen)
{
    vham = count;
    ham_weight = grams;
    setAccessibleName(QStringLiteral("はむちゃんたち %1匹").arg(vham));
    setScreen(screen);
    // Taking the screen's size before showing makes the layout run while
    // the window is still hidden. A canvas that already has that size is
    // laid out for the new count here.
    const QSize before = size();
    setGeometry(screen->geometry());
    if (size() == before)
        Form_Resize();
    painted = false;
    showFullScreen();
    // The picture is drawn while the window system maps the window, and is
    // whole before the window's first paint can show any of it. Turning the
    // event loop once sends the request to map it on its way first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    picture();
    // The canvas is painted before anything else is built over it: what
    // keeps the user waiting is the picture reaching the screen. The window
    // system is given a moment to map the window; no input is taken
    // meanwhile.
    if (!painted) {
        QEventLoop loop;
        QTimer::singleShot(250, &loop, &QEventLoop::quit);
        waiting = &loop;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        waiting = nullptr;
    }
}

void ham_count_view::prepare(QScreen *screen)
{
    // A canvas on screen already covers its screen; getting it ready again
    // would lay it out anew under the user's eyes.
    if (isVisible())
        return;
    setScreen(screen);
    setGeometry(screen->geometry());
    Form_Resize();
    picture();
}

const QImage &ham_count_view::picture() const
{
    if (drawn && image.size() == size())
        return image;
    // The memory of the last picture is drawn over when the size is the
    // same and no one else holds that picture.
    if (image.size() != size())
        image = QImage(size(), QImage::Format_RGB32);
    auto *pixels = reinterpret_cast<std::uint32_t *>(image.bits());
    const std::ptrdiff_t stride = image.bytesPerLine() / 4;
    const QRgb background = palette().color(backgroundRole()).rgb() | 0xff000000u;
    for (int y = 0; y < image.height(); ++y)
        std::fill_n(pixels + y * stride, image.width(), background);
    if (const Species *species = species_by_grams(ham_weight))
        paint_hamsters(pixels, stride, image.width(), image.height(), tile_of(*species), grid);
    drawn = true;
    return image;
}

void ham_count_view::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    connect(windowHandle(), &QWindow::screenChanged, this, &ham_count_view::follow_screen, Qt::UniqueConnection);
    follow_screen(windowHandle()->screen());
}

void ham_count_view::follow_screen(QScreen *screen)
{
    disconnect(screen_followed);
    if (!screen)
        return;
    // A monitor plugged in or taken away, or a new resolution: the canvas
    // covers the screen as it is now, and is laid out again for its width.
    const auto cover = [this](const QRect &area) {
        if (isVisible() && geometry() != area)
            setGeometry(area);
    };
    screen_followed = connect(screen, &QScreen::geometryChanged, this, cover);
    cover(screen->geometry());
}

void ham_count_view::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Form_Resize();
}

void ham_count_view::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // A new theme or style sheet may bring another background colour.
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange) {
        drawn = false;
        update();
        emit picture_changed();
    }
}

void ham_count_view::Form_Resize()
{
    // Every layout starts from the background alone: painting a new grid
    // over the old one would show more hamsters than the count dialog
    // states. The colour is taken when drawing, once any style sheet has
    // been applied.
    ensurePolished();
    grid = lay_out_grid(width(), vham);
    drawn = false;
    update();
    emit picture_changed();
}

void ham_count_view::paintEvent(QPaintEvent *e)
{
    // Scaled to the device's pixels without smoothing, so the pixel art
    // stays crisp on a high-density screen.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(e->rect(), picture(), e->rect());
    painted = true;
    if (waiting)
        waiting->quit();
}

} // namespace pomrick
