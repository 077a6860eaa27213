#pragma once

#include <QFont>
#include <QRect>
#include <QString>

namespace pomrick::form {

// Where the glyphs of one line of text put ink, relative to the top left of
// the line's box (the baseline lies at the font's ascent), in logical
// pixels, rounded outwards. Measured by drawing the text as the screen will
// (at `ratio` device pixels a logical one), because font metrics alone miss
// hinting and synthesised bold. `caption` may mark an access key with '&',
// whose underline counts as ink when `underline` is set.
QRect text_ink(const QFont &font, const QString &caption, bool underline, qreal ratio);

} // namespace pomrick::form
