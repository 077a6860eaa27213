#include "app/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>

namespace pomrick {
namespace {

// The line height that every one-line label of the layouts is made for.
constexpr int line_height = 18;
// The contact lines of the about box are 16 pixels high.
constexpr int small_line_height = 16;

QString japanese_family()
{
    const QString ui = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (QFontDatabase::writingSystems(ui).contains(QFontDatabase::Japanese))
        return ui;
    // Debian's fonts-vlgothic; fontconfig also knows it under this name.
    return QStringLiteral("VL Gothic");
}

// The largest pixel size whose lines still fit `height`.
QFont fitted(QFont font, int height)
{
    for (int size = height; size > 6; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= height)
            return font;
    }
    return font;
}

} // namespace

form::Fonts window_fonts()
{
    QFont window(japanese_family());
    window.setStyleHint(QFont::SansSerif);
    window = fitted(window, line_height);
    QFont bold = window;
    bold.setBold(true);
    return {window, bold, fitted(window, small_line_height)};
}

} // namespace pomrick
