#pragma once

#include <QFont>
#include <QRect>
#include <QString>

namespace pomrick::form {

// Where the glyphs of one line of text may put ink, relative to the top left
// of the line's box (the baseline lies at the font's ascent), in logical
// pixels: the glyphs' own boxes, and a pixel more all round for
// anti-aliasing and for text placed at a fraction of a pixel. `caption` may
// mark an access key with '&'.
QRect text_ink(const QFont &font, const QString &caption);

// `ink` (as text_ink gives it) grown by the underline of an access key.
QRect with_underline(const QFont &font, const QRect &ink);

} // namespace pomrick::form
