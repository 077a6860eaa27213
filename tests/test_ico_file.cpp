// The Windows icon file the program carries: read back by Qt's own icon
// reader it holds each image pixel for pixel, transparency included, and
// its directory and masks are laid out as Windows reads them.

#include "ico_file.h"
#include "image_checks.h"

#include <QBuffer>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

using namespace pomrick;

namespace {

// A picture of `side` pixels in a few colours, with a transparent left
// column and top-left corner.
QImage pattern(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, x == 0 || (x < 3 && y < 3) ? qRgba(0, 0, 0, 0)
                                 : (x + y) % 3 == 0        ? qRgb(0x80, 0x80, 0x80)
                                 : (x * y) % 5 == 0        ? qRgb(0x00, 0x80, 0x00)
                                                           : qRgb(0xff, 0xff, 0xff));
    return image;
}

quint32 u32(const QByteArray &bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }
quint16 u16(const QByteArray &bytes, qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }

} // namespace

class TestIcoFile : public QObject {
    Q_OBJECT

private slots:
    void images_read_back_as_they_were()
    {
        const QList<QImage> images{pattern(16), pattern(32), pattern(48), pattern(256)};
        QByteArray bytes = ico_file(images);
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer, "ico");
        QCOMPARE(reader.imageCount(), 4);
        for (int i = 0; i < images.size(); ++i) {
            QVERIFY(reader.jumpToImage(i));
            const QImage read = reader.read();
            QVERIFY2(!read.isNull(), qPrintable(reader.errorString()));
            // Fully transparent pixels are alike whatever their colour.
            const QString difference = testing::first_difference(
                read.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                images[i].convertToFormat(QImage::Format_ARGB32_Premultiplied));
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("image %1: %2").arg(i).arg(difference)));
        }
    }

    void directory_and_masks_are_laid_out_as_windows_reads_them()
    {
        const QByteArray bytes = ico_file({pattern(16), pattern(256)});
        // Reserved, type 1 (icon), two images.
        QCOMPARE(u16(bytes, 0), quint16(0));
        QCOMPARE(u16(bytes, 2), quint16(1));
        QCOMPARE(u16(bytes, 4), quint16(2));
        // Entries of 16 bytes: width, height (256 as 0), colours, reserved,
        // planes, bits a pixel, size, offset.
        QCOMPARE(quint8(bytes[6]), quint8(16));
        QCOMPARE(quint8(bytes[7]), quint8(16));
        QCOMPARE(quint8(bytes[22]), quint8(0));
        QCOMPARE(quint8(bytes[23]), quint8(0));
        QCOMPARE(u16(bytes, 6 + 4), quint16(1));
        QCOMPARE(u16(bytes, 6 + 6), quint16(32));
        const quint32 first = u32(bytes, 6 + 12);
        QCOMPARE(first, quint32(6 + 2 * 16));
        // 40 bytes of header, 16 rows of 64 bytes of colour, 16 mask rows
        // padded to 4 bytes.
        QCOMPARE(u32(bytes, 6 + 8), quint32(40 + 16 * 64 + 16 * 4));
        QCOMPARE(u32(bytes, 22 + 12), first + u32(bytes, 6 + 8));
        QCOMPARE(qsizetype(u32(bytes, 22 + 12) + u32(bytes, 22 + 8)), bytes.size());

        // The bitmap header counts colour and mask rows: twice the height.
        QCOMPARE(u32(bytes, first), quint32(40));
        QCOMPARE(u32(bytes, first + 4), quint32(16));
        QCOMPARE(u32(bytes, first + 8), quint32(32));
        QCOMPARE(u16(bytes, first + 14), quint16(32));
        // Rows run from the bottom up. The top row is the last: its pixel 3
        // is opaque grey (blue, green, red, alpha), pixels 0 to 2 are
        // transparent; in its mask row, bits 7 to 5 of the first byte are set
        // and bit 4 is not.
        const qsizetype top_row = first + 40 + 15 * 64;
        QCOMPARE(bytes.mid(top_row + 3 * 4, 4), QByteArray("\x80\x80\x80\xff", 4));
        QCOMPARE(bytes.mid(top_row, 4), QByteArray(4, '\0'));
        const qsizetype top_mask = first + 40 + 16 * 64 + 15 * 4;
        QCOMPARE(quint8(bytes[top_mask]) & 0xf0, 0xe0);
        // Lower down only the left column is transparent.
        const qsizetype bottom_mask = first + 40 + 16 * 64;
        QCOMPARE(quint8(bytes[bottom_mask]), quint8(0x80));
        QCOMPARE(quint8(bytes[bottom_mask + 1]), quint8(0));
    }
};

QTEST_MAIN(TestIcoFile)
#include "test_ico_file.moc"
