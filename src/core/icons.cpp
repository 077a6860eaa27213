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
    GridIconEngine(std::span<const std::string_view> face_rows, std::span<const std::string_view> picture_rows)
        : face(parse_pixel_rows(face_rows)), picture(parse_pixel_rows(picture_rows)), picture_rows(picture_rows),
          face_rows(face_rows)
    {
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode, QIcon::State, qreal scale) override
    {
        const int device = std::min(size.width(), size.height());
        const int logical = int(std::lround(device / scale));
        // Every window asks for the same few sizes; each is drawn once. Kept
        // as images, which may outlive the application, as pixmaps may not.
        static std::map<std::tuple<const void *, int, int>, QImage> drawn;
        const auto key = std::make_tuple(static_cast<const void *>(picture_rows.data()), device, logical);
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

    QIconEngine *clone() const override { return new GridIconEngine(face_rows, picture_rows); }
    QString key() const override { return QStringLiteral("pomrick-grid"); }

private:
    PixelGrid face;
    PixelGrid picture;
    std::span<const std::string_view> picture_rows; // tells the icons apart
    std::span<const std::string_view> face_rows;
};

QIcon grid_icon(std::span<const std::string_view> face, std::span<const std::string_view> picture)
{
    return QIcon(new GridIconEngine(face, picture));
}

} // namespace

QPixmap pixmap_from_grid(const PixelGrid &grid)
{
    return QPixmap::fromImage(image_from_grid(grid));
}

QPixmap program_picture()
{
    return pixmap_from_grid(parse_pixel_rows(art::program_icon_32));
}

QIcon program_icon()
{
    return grid_icon(art::program_icon_16, art::program_icon_32);
}

QPixmap hamster_picture()
{
    return pixmap_from_grid(parse_pixel_rows(art::hamster_picture_32));
}

QIcon hamster_icon()
{
    return grid_icon(art::program_icon_16, art::hamster_picture_32);
}

} // namespace pomrick
