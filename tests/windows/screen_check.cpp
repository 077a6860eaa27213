// Reads what a screenshot of the program under Wine shows, for
// tests/windows/e2e_wine.sh. A Windows program itself, so that the text it
// looks for is drawn by the same font rasteriser as the program's.
//
//   screen_check text SHOT X Y WIDTH HEIGHT FAMILY PIXELS BOLD TEXT
//       TEXT, drawn in FAMILY at PIXELS pixels (bold when BOLD is 1) in the
//       system's window text colour, appears pixel for pixel within the
//       rectangle of SHOT, on the rectangle's most common colour.
//   screen_check hamsters SHOT COUNT DX DY DWIDTH DHEIGHT
//       SHOT is the full-screen hamster canvas: from the top left, 10 pixels
//       in, cells of 40 pixels, as many to a row as fit in the width less
//       10; each of the first COUNT cells holds a hamster, in its box 4 to
//       28 pixels right of and 1 to 30 pixels below the cell's corner, all
//       alike; the cells after them to the end of the next row are empty.
//       Cells near the dialog's rectangle (DX DY DWIDTH DHEIGHT) are not
//       looked at.
//
// Exit status 0 when the screenshot shows that, 1 with the reason when not.

#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <cstdio>

namespace {

int fail(const QString &why)
{
    std::fprintf(stderr, "screen_check: %s\n", why.toUtf8().constData());
    return 1;
}

QRgb most_common(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return best;
}

// The text as drawn on `background`, cut to its ink.
QImage drawn_text(const QString &text, const QString &family, int pixels, bool bold, QRgb background)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    const int pad = 2 * pixels;
    QImage image(pixels * int(text.size()) * 2 + 2 * pad, 3 * pixels + 2 * pad, QImage::Format_RGB32);
    image.fill(background);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(QGuiApplication::palette().color(QPalette::WindowText));
        painter.drawText(QPoint(pad, pad + pixels), text);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return image.copy(ink);
}

int check_text(const QImage &shot, const QStringList &a)
{
    if (a.size() != 8)
        return fail(QStringLiteral("text takes X Y WIDTH HEIGHT FAMILY PIXELS BOLD TEXT"));
    const QRect area(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
    const QImage region = shot.copy(area).convertToFormat(QImage::Format_RGB32);
    const QImage text = drawn_text(a[7], a[4], a[5].toInt(), a[6] == QLatin1String("1"), most_common(region));
    if (text.isNull())
        return fail(QStringLiteral("\"%1\" draws nothing").arg(a[7]));
    int fewest = text.width() * text.height() + 1;
    QPoint closest;
    for (int y = 0; y + text.height() <= region.height(); ++y)
        for (int x = 0; x + text.width() <= region.width(); ++x) {
            int differ = 0;
            for (int ty = 0; ty < text.height() && differ < fewest; ++ty)
                for (int tx = 0; tx < text.width(); ++tx)
                    differ += region.pixel(x + tx, y + ty) != text.pixel(tx, ty);
            if (differ == 0)
                return 0;
            if (differ < fewest) {
                fewest = differ;
                closest = QPoint(x, y);
            }
        }
    return fail(QStringLiteral("\"%1\" is not shown in %2,%3 %4x%5; closest at %6,%7 with %8 of its %9 pixels different")
                    .arg(a[7]).arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())
                    .arg(area.x() + closest.x()).arg(area.y() + closest.y()).arg(fewest)
                    .arg(text.width() * text.height()));
}

int check_hamsters(const QImage &shot, const QStringList &a)
{
    if (a.size() != 5)
        return fail(QStringLiteral("hamsters takes COUNT DX DY DWIDTH DHEIGHT"));
    const int count = a[0].toInt();
    const QRect dialog = QRect(a[1].toInt(), a[2].toInt(), a[3].toInt(), a[4].toInt()).adjusted(-40, -40, 40, 40);
    const int per_row = (shot.width() - 10) / 40;
    if (per_row <= 0)
        return fail(QStringLiteral("the screen is too narrow"));
    const QRgb background = shot.pixel(0, 0);
    const int cells = (count / per_row + 2) * per_row;
    QImage first;
    int seen = 0;
    for (int k = 0; k < cells; ++k) {
        const QRect cell(10 + 40 * (k % per_row), 10 + 40 * (k / per_row), 40, 40);
        const QRect box(cell.x() + 4, cell.y() + 1, 25, 30);
        if (!shot.rect().contains(cell) || cell.intersects(dialog))
            continue;
        const QImage inside = shot.copy(box);
        bool ink_in_box = false, ink_outside = false;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (shot.pixel(x, y) != background)
                    (box.contains(x, y) ? ink_in_box : ink_outside) = true;
        if (k < count) {
            if (!ink_in_box)
                return fail(QStringLiteral("hamster %1 is missing").arg(k + 1));
            if (ink_outside)
                return fail(QStringLiteral("hamster %1 spills out of its box").arg(k + 1));
            if (first.isNull())
                first = inside;
            else if (inside != first)
                return fail(QStringLiteral("hamster %1 differs from the first").arg(k + 1));
            ++seen;
        } else if (ink_in_box || ink_outside) {
            return fail(QStringLiteral("cell %1 holds something, past the %2 hamsters").arg(k + 1).arg(count));
        }
    }
    if (seen == 0 && count > 0)
        return fail(QStringLiteral("no hamster could be looked at"));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QStringList a = QGuiApplication::arguments().mid(1);
    if (a.size() < 2)
        return fail(QStringLiteral("usage: screen_check text|hamsters SHOT ..."));
    const QString what = a.takeFirst();
    const QImage shot = QImage(a.takeFirst()).convertToFormat(QImage::Format_RGB32);
    if (shot.isNull())
        return fail(QStringLiteral("cannot read the screenshot"));
    if (what == QLatin1String("text"))
        return check_text(shot, a);
    if (what == QLatin1String("hamsters"))
        return check_hamsters(shot, a);
    return fail(QStringLiteral("unknown check %1").arg(what));
}
