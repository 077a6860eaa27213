#include "display/ham_count_view.h"

#include "core/icons.h"
#include "form/twips.h"
#include "core/species.h"
#include "core/tile_painter.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScreen>

namespace pomrick {

ham_count_view::ham_count_view(std::int16_t vham, std::int16_t ham_weight)
    : QWidget(nullptr), vham(vham), ham_weight(ham_weight)
{
    // A tool window: no task-bar entry, and no frame to move it by.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Task switchers and window lists know it by the program's name.
    setWindowTitle(QStringLiteral("ポムリック"));
    setWindowIcon(hamster_icon());
    setCursor(Qt::WaitCursor);
    setAccessibleName(QStringLiteral("はむちゃんたち %1匹").arg(vham));
    // The system's colour for window backgrounds is the base one; a style
    // sheet that sets this window's background sets it too.
    setBackgroundRole(QPalette::Base);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(form::px(6945), form::px(4215));
}

void ham_count_view::show_over_screen(QScreen *screen)
{
    setScreen(screen);
    // Taking the screen's size before showing makes the first layout run
    // while the window is still hidden, so it appears fully drawn.
    setGeometry(screen->geometry());
    showFullScreen();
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
}

} // namespace pomrick
