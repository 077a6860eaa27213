#include "form/text_ink.h"

#include "form/captions.h"

#include <QFontMetrics>
#include <QtGlobal>

#include <algorithm>

namespace pomrick::form {

QRect text_ink(const QFont &font, const QString &caption)
{
    const QFontMetrics metrics(font);
    const QString text = shown_text(caption);
    QRect ink = metrics.boundingRect(text).translated(0, metrics.ascent());
#ifdef Q_OS_WIN
    // Qt's Windows font engines give a line of text the box of the line, from
    // the ascent to the descent, whatever its glyphs: where the font's
    // descent is short of its descenders (VL Gothic's "g" with DirectWrite),
    // only the glyphs' own, tight box holds them.
    ink |= QFontMetricsF(font).tightBoundingRect(text).translated(0, metrics.ascent()).toAlignedRect();
#endif
    return ink.adjusted(-1, -1, 1, 1);
}

QRect with_underline(const QFont &font, const QRect &ink)
{
    const QFontMetrics metrics(font);
    QRect grown = ink;
    // The underline's last row, and the pixel more that text_ink adds.
    grown.setBottom(std::max(ink.bottom(), metrics.ascent() + metrics.underlinePos() + metrics.lineWidth() + 1));
    return grown;
}

} // namespace pomrick::form
