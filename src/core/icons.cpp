#include "core/icons.h"

#include "core/grid_image.h"
#include "core/icon_art.h"

#include <QIconEngine>
#include <QPainter>

#include <cmath>
#include <map>
#include <tuple>

namespace pomrick {
namespace {

// A window icon drawn from its two grids at every size it is asked for, at
// whole-number scales only (see icon_image). Desktops read the window icon
// at the sizes it lists, in the screen's device pixels; a plain QIcon would
// hand a 1.5× title bar the detailed picture smoothed down to 24 pixels.
class GridIconEngine : public QIconEngine {
public:
    // Both grids live as long as the program.
    GridIconEngine(const PixelGrid &face, const PixelGrid &picture) : face(face), picture(picture) {}

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode, QIcon::State, qreal scale) override
    {
        const int device = std::min(size.width(), size.height());
        const int logical = int(std::lround(device / scale));
        // Every window asks for the same few sizes; each is drawn once. Kept
        // as images, which may outlive the application, as pixmaps may not.
        static std::map<std::tuple<const PixelGrid *, int, int>, QImage> drawn;
        const auto key = std::make_tuple(&picture, device, logical);
        auto found = drawn.find(key);
        if (found == drawn.end())
            found = drawn.emplace(key, icon_image(face, picture, device, logical)).first;
        return QPixmap::fromImage(found->second);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawn = scaledPixmap(rect.size() * ratio, mode, state, ratio);
        drawn.setDevicePixelRatio(ratio);
        const QSizeF shown = drawn.deviceIndependentSize();
        painter->drawPixmap(QPointF(rect.x() + (rect.width() - shown.width()) / 2,
                                    rect.y() + (rect.height() - shown.height()) / 2),
                            drawn);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
    }

    QIconEngine *clone() const override { return new GridIconEngine(face, picture); }
    QString key() const override { return QStringLiteral("pomrick-grid"); }

private:
    const PixelGrid &face;
    const PixelGrid &picture; // tells the icons apart
};

QIcon grid_icon(const PixelGrid &face, const PixelGrid &picture)
{
    return QIcon(new GridIconEngine(face, picture));
}

} // namespace

const PixelGrid &program_face_grid()
{
    static const PixelGrid grid = parse_pixel_rows(art::program_icon_16);
    return grid;
}

const PixelGrid &program_picture_grid()
{
    static const PixelGrid grid = parse_pixel_rows(art::program_icon_32);
    return grid;
}

const PixelGrid &hamster_picture_grid()
{
    static const PixelGrid grid = parse_pixel_rows(art::program_icon_32, art::hamster_picture_changes);
    return grid;
}

QPixmap pixmap_from_grid(const PixelGrid &grid)
{
    return QPixmap::fromImage(image_from_grid(grid));
}

QPixmap program_picture()
{
    return pixmap_from_grid(program_picture_grid());
}

QIcon program_icon()
{
    return grid_icon(program_face_grid(), program_picture_grid());
}

QPixmap hamster_picture()
{
    return pixmap_from_grid(hamster_picture_grid());
}

QIcon hamster_icon()
{
    return grid_icon(program_face_grid(), hamster_picture_grid());
}

} // namespace pomrick
