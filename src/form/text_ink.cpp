#include "form/text_ink.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace pomrick::form {
namespace {

QRect measure(const QFont &font, const QString &caption, bool underline, qreal ratio)
{
    const QFontMetrics metrics(font);
    // Room all round for glyphs that reach far out of their line.
    const int pad = metrics.height();
    const QSize logical(metrics.horizontalAdvance(caption) + 2 * pad, metrics.height() + 2 * pad);
    QImage image((QSizeF(logical) * ratio).toSize(), QImage::Format_Alpha8);
    image.setDevicePixelRatio(ratio);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine
                          | (underline ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
        painter.drawText(QRect(QPoint(pad, pad), logical), flags, caption);
    }
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (!row[x])
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    const auto down = [ratio](int device) { return int(std::floor(device / ratio)); };
    const auto up = [ratio](int device) { return int(std::ceil(device / ratio)); };
    return QRect(QPoint(down(left) - pad, down(top) - pad), QPoint(up(right + 1) - 1 - pad, up(bottom + 1) - 1 - pad));
}

} // namespace

QRect text_ink(const QFont &font, const QString &caption, bool underline, qreal ratio)
{
    // Labels show the same few texts again and again (the results of each
    // calculation); each is drawn once.
    static QHash<QString, QRect> known;
    const QString key = font.key() + QLatin1Char('\n') + QString::number(ratio) + QLatin1Char('\n')
                        + QString::number(underline) + caption;
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    const QRect ink = measure(font, caption, underline, ratio);
    known.insert(key, ink);
    return ink;
}

} // namespace pomrick::form
