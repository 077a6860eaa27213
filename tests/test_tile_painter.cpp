// The tile painter against the reference, paint_grid() over an ImageCanvas:
// both paint the same old picture, and every byte of the buffer must come
// out the same - the image, its alpha bytes, the padding at the end of each
// scanline and the guard rows around it.

#include "core/tile_painter.h"
#include "core/grid.h"
#include "core/species.h"
#include "core/image_canvas.h"

#include <QRandomGenerator>
#include <QtTest>

#include <vector>

using namespace pomrick;

namespace {


const Sprite &sprite_named(const QString &name)
{
    return name == "golden" ? sprite_of(species_table[0]) : name == "dzungar" ? sprite_of(species_table[1]) : sprite_of(species_table[2]);
}

// A random old picture in a buffer with `padding` pixels after each
// scanline and `guard_rows` rows before and after; the noise covers the
// alpha byte, the padding and the guards too. Without guards and padding
// the image ends where the buffer does, so that a sanitizer sees any access
// beyond it, and starts `shift` pixels into the buffer, which changes the
// alignment of every row.
struct Picture {
    int width, height;
    std::ptrdiff_t stride, guard_rows, shift;
    std::vector<std::uint32_t> buffer;

    Picture(int width, int height, int padding, quint32 seed, int guard_rows = 2, int shift = 0)
        : width(width), height(height), stride(width + padding), guard_rows(guard_rows), shift(shift),
          buffer(std::size_t(shift + stride * (height + 2 * guard_rows)))
    {
        QRandomGenerator random(seed);
        random.fillRange(buffer.data(), qsizetype(buffer.size()));
    }
    std::uint32_t *pixels() { return buffer.data() + shift + guard_rows * stride; }
    QImage image(QImage::Format format)
    {
        return QImage(reinterpret_cast<uchar *>(pixels()), width, height, qsizetype(stride * 4), format);
    }
};

// The first differing pixel as "(x, y): found instead of wanted", or empty.
QString first_difference(const Picture &ours, const Picture &reference)
{
    for (std::size_t i = 0; i < ours.buffer.size(); ++i) {
        if (ours.buffer[i] == reference.buffer[i])
            continue;
        const std::ptrdiff_t at = std::ptrdiff_t(i) - ours.shift - ours.guard_rows * ours.stride;
        return QStringLiteral("(%1, %2): %3 instead of %4")
            .arg(at >= 0 ? at % ours.stride : at)
            .arg(at >= 0 ? at / ours.stride : -1)
            .arg(ours.buffer[i], 8, 16, QChar('0'))
            .arg(reference.buffer[i], 8, 16, QChar('0'));
    }
    return {};
}

const TileKernel kernels[] = {TileKernel::portable, TileKernel::avx2, TileKernel::best};

const char *kernel_name(TileKernel kernel)
{
    return kernel == TileKernel::portable ? "portable" : kernel == TileKernel::avx2 ? "AVX2" : "best";
}

// Paints `grid` both ways over the same random picture with every kernel
// this processor runs, and compares; the kernel and the place of the first
// difference are in the failure message.
void check_against_reference(const Sprite &sprite, const GridLayout &grid, int width, int height, int padding,
                             bool argb, quint32 seed, int guard_rows = 2, int shift = 0)
{
    const QImage::Format format = argb ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    Picture reference(width, height, padding, seed, guard_rows, shift);
    {
        QImage image = reference.image(format);
        ImageCanvas canvas(image);
        paint_grid(canvas, sprite, grid, height);
    }
    const SpriteTile tile(sprite);
    for (TileKernel kernel : kernels) {
        if (!tile_kernel_available(kernel))
            continue;
        Picture ours(width, height, padding, seed, guard_rows, shift);
        QImage image = ours.image(format);
        paint_hamsters(image, tile, grid, kernel);
        const QString difference = first_difference(ours, reference);
        if (!difference.isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 kernel, image %2 pixels into its buffer, differs at %3")
                                 .arg(kernel_name(kernel))
                                 .arg(shift)
                                 .arg(difference)));
    }
}

// A sprite with a stretch of every length from 1 to 40 pixels, one a row,
// each of short runs in changing colours, so that every size of move the
// kernels make is used, those for stretches longer than any hamster's too.
Sprite ruler_sprite()
{
    Sprite sprite;
    for (int length = 1; length <= 40; ++length) {
        Stretch stretch{std::int8_t(length % 3), std::int8_t(length - 1), std::uint16_t(sprite.runs.size()), 0};
        for (int left = length, k = 0; left > 0; ++k) {
            const int run = std::min(left, 1 + (length + k) % 3);
            sprite.runs.push_back({std::uint8_t(run), std::uint8_t((3 * length + 5 * k) % 16)});
            ++stretch.run_count;
            left -= run;
        }
        sprite.stretches.push_back(stretch);
    }
    sprite.left = 0;
    sprite.right = 42;
    sprite.top = 0;
    sprite.bottom = 40;
    return sprite;
}

// Two stretches over one another in a row, in different colours, and an
// empty run: the later stretch wins, the empty run paints nothing.
Sprite overlapping_sprite()
{
    Sprite sprite;
    sprite.runs = {{5, 15}, {0, 12}, {3, 7}, {4, 0}, {2, 9}};
    sprite.stretches = {{2, 3, 0, 3}, {4, 3, 3, 2}, {1, 5, 3, 1}};
    sprite.left = 1;
    sprite.right = 10;
    sprite.top = 3;
    sprite.bottom = 6;
    return sprite;
}

} // namespace

class TestTilePainter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void matches_the_reference_on_laid_out_grids_data();
    void matches_the_reference_on_laid_out_grids();
    void matches_the_reference_on_other_layouts_data();
    void matches_the_reference_on_other_layouts();
    void matches_the_reference_on_random_cases();
    void images_of_another_depth_are_left_alone();
};

void TestTilePainter::initTestCase()
{
    if (!tile_kernel_available(TileKernel::avx2))
        qWarning("this processor has no AVX2: only the portable kernel is checked");
}

void TestTilePainter::matches_the_reference_on_laid_out_grids_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("species");
    QTest::addColumn<bool>("argb");
    QTest::addColumn<int>("padding");

    // 1024 pixels wide: 25 cells a row; 768 high: rows 0 to 18 show, all
    // whole, 475 cells a screen.
    QTest::newRow("no hamster") << 1024 << 768 << 0 << "golden" << false << 0;
    QTest::newRow("one") << 1024 << 768 << 1 << "golden" << false << 0;
    QTest::newRow("a row but one") << 1024 << 768 << 24 << "dzungar" << true << 0;
    QTest::newRow("a full row") << 1024 << 768 << 25 << "robo" << false << 3;
    QTest::newRow("a row and one") << 1024 << 768 << 26 << "golden" << true << 0;
    QTest::newRow("a screen but one") << 1024 << 768 << 474 << "golden" << false << 0;
    QTest::newRow("a screenful") << 1024 << 768 << 475 << "dzungar" << false << 0;
    QTest::newRow("a screen and one") << 1024 << 768 << 476 << "robo" << true << 0;
    QTest::newRow("the largest count") << 1024 << 768 << 32767 << "golden" << false << 0;
    // Odd sizes: 757 cuts row 18 inside its sprites; 1023 still has 25.
    QTest::newRow("bottom row cut, odd sizes") << 1023 << 757 << 32767 << "robo" << true << 1;
    QTest::newRow("partial last row cut at the bottom") << 1023 << 757 << 460 << "dzungar" << false << 0;
    QTest::newRow("cut through the first row") << 641 << 21 << 32767 << "golden" << false << 5;
    QTest::newRow("first pixel row only") << 640 << 12 << 32767 << "dzungar" << true << 0;
    QTest::newRow("above the first row") << 640 << 11 << 32767 << "robo" << false << 0;
    QTest::newRow("one pixel high") << 333 << 1 << 32767 << "golden" << false << 0;
    QTest::newRow("exactly one cell a row") << 50 << 300 << 32767 << "golden" << true << 0;
    QTest::newRow("one short of two cells") << 89 << 500 << 7 << "robo" << false << 2;
    QTest::newRow("no cell at 49") << 49 << 200 << 32767 << "golden" << false << 0;
    QTest::newRow("no cell at 9") << 9 << 200 << 32767 << "dzungar" << true << 0;
    QTest::newRow("one pixel wide") << 1 << 99 << 32767 << "robo" << false << 3;
    QTest::newRow("1920x1080 full") << 1920 << 1080 << 32767 << "dzungar" << false << 0;
    QTest::newRow("3840x2160 full") << 3840 << 2160 << 32767 << "golden" << true << 0;
    QTest::newRow("3840x2160 a few rows") << 3840 << 2160 << 1000 << "robo" << false << 0;
}

void TestTilePainter::matches_the_reference_on_laid_out_grids()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, count);
    QFETCH(QString, species);
    QFETCH(bool, argb);
    QFETCH(int, padding);
    check_against_reference(sprite_named(species), lay_out_grid(width, std::int16_t(count)), width, height, padding,
                            argb, quint32(width * 7919 + height * 31 + count));
}

void TestTilePainter::matches_the_reference_on_other_layouts_data()
{
    QTest::addColumn<QString>("sprite");
    QTest::addColumn<int>("sx");
    QTest::addColumn<int>("sy");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("per_row");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("padding");

    // Grids the window never lays out, for cells clipped at the left, top
    // and right edges, cells that overlap, cells a few pixels from an edge
    // in an image with nothing around it, and each size of move.
    QTest::newRow("cut at the left and top") << "golden" << -17 << -13 << 40 << 9 << 9 << 81 << 301 << 250 << 1;
    QTest::newRow("cut at the right") << "dzungar" << 10 << 10 << 40 << 12 << 3 << 40 << 397 << 130 << 1;
    QTest::newRow("cut on all four sides") << "robo" << -25 << -20 << 40 << 12 << 12 << 150 << 390 << 401 << 1;
    QTest::newRow("wholly right of the image") << "golden" << 500 << 10 << 40 << 5 << 2 << 11 << 400 << 100 << 1;
    QTest::newRow("step as wide as the sprite") << "golden" << -3 << 2 << 30 << 40 << 30 << 1000 << 777 << 301 << 1;
    QTest::newRow("overlapping cells") << "dzungar" << -5 << -7 << 17 << 30 << 30 << 700 << 333 << 222 << 1;
    QTest::newRow("all in one place") << "robo" << 3 << 4 << 0 << 5 << 4 << 23 << 50 << 50 << 1;
    QTest::newRow("rows upwards") << "golden" << 10 << 250 << -40 << 6 << 20 << 100 << 260 << 300 << 1;
    QTest::newRow("more rows than the count") << "golden" << 10 << 10 << 40 << 6 << 50 << 20 << 260 << 300 << 1;
    QTest::newRow("fewer rows than the count") << "golden" << 10 << 10 << 40 << 6 << 1 << 100 << 260 << 300 << 1;
    QTest::newRow("every stretch length") << "ruler" << 5 << 3 << 48 << 20 << 20 << 300 << 777 << 500 << 1;
    QTest::newRow("every stretch length, cut") << "ruler" << -30 << -21 << 48 << 20 << 20 << 300 << 701 << 455 << 1;
    QTest::newRow("runs over one another") << "overlap" << -4 << 0 << 11 << 40 << 40 << 1200 << 300 << 200 << 1;
    for (int gap = 0; gap <= 8; ++gap) {
        // Column 0 `gap` pixels from the left edge, the last of 7 columns
        // as far from the right edge, rows from the top edge on; the widths
        // give the rows every alignment, and the last row, the widest of
        // the sprite, reaches the very end of the buffer.
        const int width = gap + 40 * 6 + 25 + gap;
        QTest::addRow("%d pixels from the edges, bare image", gap)
            << "golden" << gap - 4 << -1 << 40 << 7 << 5 << 40 << width << 140 << -1;
    }
}

void TestTilePainter::matches_the_reference_on_other_layouts()
{
    QFETCH(QString, sprite);
    QFETCH(int, sx);
    QFETCH(int, sy);
    QFETCH(int, step);
    QFETCH(int, per_row);
    QFETCH(int, rows);
    QFETCH(int, count);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, padding);
    const Sprite chosen = sprite == "ruler" ? ruler_sprite() : sprite == "overlap" ? overlapping_sprite()
                                                                                    : sprite_named(sprite);
    GridLayout grid;
    grid.sx = sx;
    grid.sy = sy;
    grid.ham_step = step;
    grid.hamnum_w1 = per_row;
    grid.hamnum_t1 = rows;
    grid.total_ham = count;
    // A padding of -1 stands for the bare image: no padding, no guard rows,
    // and every alignment of its rows.
    if (padding >= 0) {
        check_against_reference(chosen, grid, width, height, padding, false, quint32(count + width));
        return;
    }
    for (int shift = 0; shift < 8 && !QTest::currentTestFailed(); ++shift)
        check_against_reference(chosen, grid, width, height, 0, false, quint32(count + width), 0, shift);
}

void TestTilePainter::matches_the_reference_on_random_cases()
{
    QRandomGenerator random(20240611);
    const char *species[] = {"golden", "dzungar", "robo"};
    for (int n = 0; n < 150; ++n) {
        const int width = random.bounded(1, 700);
        const int height = random.bounded(1, 500);
        const int count = random.bounded(4) == 0 ? 32767 : random.bounded(0, 400);
        const QString name = species[random.bounded(3)];
        check_against_reference(sprite_named(name), lay_out_grid(width, std::int16_t(count)), width, height,
                                random.bounded(4), random.bounded(2) == 1, random.generate());
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(
                QStringLiteral("case %1: %2 x %3, %4 %5").arg(n).arg(width).arg(height).arg(count).arg(name)));
    }
}

void TestTilePainter::images_of_another_depth_are_left_alone()
{
    QImage grey(200, 100, QImage::Format_Grayscale8);
    grey.fill(77);
    const QImage before = grey.copy();
    paint_hamsters(grey, SpriteTile(sprite_of(species_table[0])), lay_out_grid(200, 100));
    QCOMPARE(grey, before);
}

QTEST_APPLESS_MAIN(TestTilePainter)
#include "test_tile_painter.moc"
