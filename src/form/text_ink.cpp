#include "form/text_ink.h"

#include "form/captions.h"

#include <QFontMetrics>

#include <algorithm>

namespace pomrick::form {

QRect text_ink(const QFont &font, const QString &caption, bool underline)
{
    const QFontMetrics metrics(font);
    QRect ink = metrics.boundingRect(shown_text(caption)).translated(0, metrics.ascent());
    if (underline)
        ink.setBottom(std::max(ink.bottom(), metrics.ascent() + metrics.underlinePos() + metrics.lineWidth()));
    return ink.adjusted(-1, -1, 1, 1);
}

} // namespace pomrick::form
