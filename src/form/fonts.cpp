#include "form/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>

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
    // Debian's fonts-vlgothic, which the program depends on.
    return fallback_family;
}

// The largest pixel size whose full-width characters and lines still fit.
QFont fitted(QFont font, int width, int height)
{
    for (int size = height; size > 6; --size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        if (metrics.height() <= height && metrics.horizontalAdvance(QChar(0x3042)) <= width)
            return font;
    }
    return font;
}

} // namespace

form::Fonts window_fonts()
{
    const QString family = japanese_family();
    QFont window(family);
    window.setStyleHint(QFont::SansSerif);
    QFont small(family == fallback_family ? fallback_small_family : family);
    small = fitted(small, small_full_width, small_line_height);
    window = fitted(window, full_width, line_height);
    QFont bold = window;
    bold.setBold(true);
    return {window, bold, small};
}

} // namespace pomrick
