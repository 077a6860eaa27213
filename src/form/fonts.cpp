#include "form/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace pomrick {
namespace {

// The layouts are made for a font whose full-width characters are 16 pixels
// wide (8 for half-width ones) on lines of at most 18 pixels, as the classic
// Japanese system font has them.
constexpr int full_width = 16;
constexpr int line_height = 18;
// The about box's contact lines are 16 pixels high, in a 13-pixel font.
constexpr int small_full_width = 13;
constexpr int small_line_height = 16;

const QString fallback_family = QStringLiteral("VL Gothic");
// Its proportional sibling, for the English contact lines.
const QString fallback_small_family = QStringLiteral("VL PGothic");

QString japanese_family()
{
    const QString ui = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (QFontDatabase::writingSystems(ui).contains(QFontDatabase::Japanese))
        return ui;
#ifdef Q_OS_WIN
    // Windows' own Japanese user-interface fonts, where the user's is not
    // Japanese (as on a Windows set up in another language).
    for (const QString &family : {QStringLiteral("Meiryo UI"), QStringLiteral("Yu Gothic UI"),
                                  QStringLiteral("MS UI Gothic")})
        if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese))
            return family;
#endif
    // Debian's fonts-vlgothic, which the program depends on.
    return fallback_family;
}

bool fits(const QFont &font, int width, int height)
{
    const QFontMetrics metrics(font);
    return metrics.height() <= height && metrics.horizontalAdvance(QChar(0x3042)) <= width;
}

// The largest pixel size, up to `height`, whose full-width characters and
// lines still fit. Each size of a font costs a font engine of its own, so
// the size is worked out from one of them rather than sought size by size;
// whole-pixel metrics then settle the last pixel.
QFont fitted(QFont font, int width, int height)
{
    font.setPixelSize(width);
    const QFontMetricsF probe(font);
    const double advance = probe.horizontalAdvance(QChar(0x3042)) / width; // per pixel of size
    const double line = probe.height() / width;
    int size = std::min(height, int(std::floor(std::min(width / advance, height / line))));
    font.setPixelSize(size);
    while (size > 6 && !fits(font, width, height))
        font.setPixelSize(--size);
    // One more pixel only where the estimate leaves room for it.
    while (size < height && (size + 1) * advance <= width + 0.5 && (size + 1) * line <= height + 0.5) {
        QFont larger = font;
        larger.setPixelSize(size + 1);
        if (!fits(larger, width, height))
            break;
        font = larger;
        ++size;
    }
    return font;
}

} // namespace

const form::Fonts &window_fonts()
{
    static const form::Fonts fonts = [] {
        const QString family = japanese_family();
        QFont window(family);
        window.setStyleHint(QFont::SansSerif);
        window = fitted(window, full_width, line_height);
        QFont bold = window;
        bold.setBold(true);
        const auto small = [family] {
            static const QFont font = fitted(QFont(family == fallback_family ? fallback_small_family : family),
                                             small_full_width, small_line_height);
            return font;
        };
        return form::Fonts{window, bold, small};
    }();
    return fonts;
}

} // namespace pomrick
