#include "ico_file.h"

#include <QtEndian>

namespace pomrick {
namespace {

void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// The bitmap of one entry: a header whose height counts the colour rows and
// the mask rows together, the colour rows as blue, green, red, alpha, then
// the mask, one bit a pixel (set where the pixel is transparent), each row
// padded to 4 bytes; both from the bottom row up.
QByteArray bitmap(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width(), height = image.height();
    const int mask_row = (width + 31) / 32 * 4;
    QByteArray out;
    put32(out, 40);
    put32(out, quint32(width));
    put32(out, quint32(2 * height));
    put16(out, 1);  // planes
    put16(out, 32); // bits a pixel
    put32(out, 0);  // no compression
    put32(out, quint32(height * (width * 4 + mask_row)));
    for (int i = 0; i < 4; ++i)
        put32(out, 0); // resolution, palette
    for (int y = height - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = qAlpha(row[x]) == 0 ? 0 : row[x];
            out.append(char(qBlue(pixel))).append(char(qGreen(pixel))).append(char(qRed(pixel)));
            out.append(char(qAlpha(pixel)));
        }
    }
    for (int y = height - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        QByteArray bits(mask_row, '\0');
        for (int x = 0; x < width; ++x)
            if (qAlpha(row[x]) == 0)
                bits[x / 8] = char(bits[x / 8] | (0x80 >> (x % 8)));
        out.append(bits);
    }
    return out;
}

} // namespace

QByteArray ico_file(const QList<QImage> &images)
{
    QList<QByteArray> bitmaps;
    for (const QImage &image : images)
        bitmaps.append(bitmap(image));
    QByteArray out;
    put16(out, 0); // reserved
    put16(out, 1); // an icon, not a cursor
    put16(out, quint16(images.size()));
    quint32 offset = quint32(6 + 16 * images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        // 256 is written as 0.
        out.append(char(images[i].width() & 0xff)).append(char(images[i].height() & 0xff));
        out.append(char(0)).append(char(0)); // no palette, reserved
        put16(out, 1);
        put16(out, 32);
        put32(out, quint32(bitmaps[i].size()));
        put32(out, offset);
        offset += quint32(bitmaps[i].size());
    }
    for (const QByteArray &bits : bitmaps)
        out.append(bits);
    return out;
}

} // namespace pomrick
