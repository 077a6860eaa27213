#pragma once

#include <QFont>
#include <QRect>
#include <QString>

namespace pomrick::form {

// Where the glyphs of one line of text may put ink, relative to the top left
// of the line's box (the baseline lies at the font's ascent), in logical
// pixels: the glyphs' own boxes, and a pixel more all round for
// anti-aliasing and for text placed at a fraction of a pixel. `caption` may
// mark an access key with '&', whose underline counts as ink when
// `underline` is set.
QRect text_ink(const QFont &font, const QString &caption, bool underline);

} // namespace pomrick::form
