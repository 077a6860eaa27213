// Writes the program icon into a hicolor icon tree at every size desktops
// commonly ask for, or into the Windows icon file the program carries:
//
//   make_icons <output dir>
//   make_icons --ico <file>
//
// The first produces <output dir>/<N>x<N>/apps/io.github.pomrick.Pomrick.png,
// the second one .ico file with the 16, 32 and 48 px images. The
// pictures are pixel art, so each size is drawn from one of the two
// hand-made grids blown up by a whole number, one grid cell to an N × N block
// of identical pixels (48 px from the 16 px face: the knife, fork and plate of
// the 32 px art would need a scale of 1.5), exactly as the window icons are.

#include "core/grid_image.h"
#include "core/icon_art.h"
#include "ico_file.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <string_view>

int main(int argc, char *argv[])
{
    const bool ico = argc == 3 && argv[1] == std::string_view("--ico");
    if (argc != 2 && !ico) {
        std::fputs("usage: make_icons <output dir>\n       make_icons --ico <file>\n", stderr);
        return 2;
    }
    const pomrick::PixelGrid small = pomrick::parse_pixel_rows(pomrick::art::program_icon_16);
    const pomrick::PixelGrid large = pomrick::parse_pixel_rows(pomrick::art::program_icon_32);

    if (ico) {
        QList<QImage> images;
        for (const int side : {16, 32, 48})
            images.append(pomrick::icon_image(small, large, side, side));
        QFile file(QString::fromLocal8Bit(argv[2]));
        const QByteArray bytes = pomrick::ico_file(images);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }

    const QString root = QString::fromLocal8Bit(argv[1]);

    for (const int side : {16, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(root).arg(side);
        const QString file = dir + QStringLiteral("/io.github.pomrick.Pomrick.png");
        if (!QDir().mkpath(dir) || !pomrick::icon_image(small, large, side, side).save(file, "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
