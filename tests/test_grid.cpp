/*
 * Checks how a count of hamsters is laid out in rows and painted, on two kinds of canvas. A
 * recording canvas turns the painted stretches back into cell positions, which suits tests of
 * order, count and large coordinates. Real images serve where the pixels matter: the bounds of a
 * sprite, and whether two ways of painting give the same picture. The expected values share one
 * geometry: cells start 10 pixels from the left and top and repeat every 40 pixels, filling a row
 * before the next begins.
 */
#include "core/grid.h"
#include "core/species.h"
#include "core/image_canvas.h"

#include <QtTest>

#include "image_checks.h"

#include <climits>

using namespace pomrick;
using pomrick::testing::painted_bounds;

namespace {

// Notes the cell of every sprite painted, by its first stretch's start.
struct CellRecorder {
    std::vector<QPoint> cells;
    int stretch = 0;
    void segment_from(int x, int y, int, Rgb)
    {
        // One drawing of this sprite must make exactly 36 segment_from calls, so calls 0, 36, 72
        // and so on each open a new cell. With another number, later entries would come from the
        // middle of a sprite. Taking off the first stretch's offset gives the cell's own corner.
        if (stretch++ % 36 == 0)
            cells.emplace_back(x - sprite_of(species_table[0]).stretches[0].dx, y - sprite_of(species_table[0]).stretches[0].dy);
    }
    // Carries no position, so there is nothing to record, but the painting code needs it to accept
    // this type as a canvas.
    void segment_on(int, Rgb) {}
};

// Returns the cells in painting order. The default height leaves no row out, so the result then
// depends on width and count alone.
std::vector<QPoint> cells_painted(int width, std::int16_t count, int visible_height = INT_MAX)
{
    CellRecorder recorder;
    paint_grid(recorder, sprite_of(species_table[0]), lay_out_grid(width, count), visible_height);
    return recorder.cells;
}

} // namespace

class TestGrid : public QObject {
    Q_OBJECT
private slots:
    void cells_per_row_data();
    void cells_per_row();
    void rows_fill_from_the_top_left_data();
    void rows_fill_from_the_top_left();
    void first_and_last_hamster_of_a_row_on_1024();
    void narrow_widths_draw_nothing_data();
    void narrow_widths_draw_nothing();
    void the_largest_count_paints_without_overflow();
    void rows_below_the_image_are_skipped_with_the_same_picture();
    void unclipped_cells_paint_exactly_as_clipped_ones();
};

void TestGrid::cells_per_row_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("cells");
    QTest::newRow("640") << 640 << 15;
    QTest::newRow("800") << 800 << 19;
    QTest::newRow("1024") << 1024 << 25;
    QTest::newRow("1280") << 1280 << 31;
    // The expected cells are (width - 10) / 40 rounded down: 50 gives 1, 89 gives 79 / 40 = 1, and
    // 1024 gives 1014 / 40 = 25.
    QTest::newRow("exactly one cell at 50") << 50 << 1;
    QTest::newRow("one pixel short of a second cell") << 89 << 1;
}

void TestGrid::cells_per_row()
{
    QFETCH(int, width);
    QFETCH(int, cells);
    QCOMPARE(lay_out_grid(width, 100).hamnum_w1, cells);
}

void TestGrid::rows_fill_from_the_top_left_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("full_rows");
    QTest::addColumn<int>("painted");
    QTest::newRow("no hamster") << 0 << 0 << 0;
    QTest::newRow("one full row") << 25 << 1 << 25;
    // hamnum_t1 counts full rows only, so the 26th hamster is painted at (10, 50) while the count
    // stays 1.
    QTest::newRow("one more starts row 1") << 26 << 1 << 26;
    QTest::newRow("several rows") << 104 << 4 << 104;
}

void TestGrid::rows_fill_from_the_top_left()
{
    QFETCH(int, count);
    QFETCH(int, full_rows);
    QFETCH(int, painted);
    const GridLayout grid = lay_out_grid(1024, std::int16_t(count));
    QCOMPARE(grid.hamnum_t1, full_rows);
    const std::vector<QPoint> cells = cells_painted(1024, std::int16_t(count));
    QCOMPARE(int(cells.size()), painted);
    for (int k = 1; k <= painted; ++k)
        QCOMPARE(cells[k - 1], QPoint(10 + 40 * ((k - 1) % 25), 10 + 40 * ((k - 1) / 25)));
}

void TestGrid::first_and_last_hamster_of_a_row_on_1024()
{
    // One step off pure white, so that a white pixel painted by the sprite still differs from the
    // background.
    const QRgb background = qRgb(255, 255, 255) - 1;
    QImage image(1024, 120, QImage::Format_RGB32);
    image.fill(background);
    ImageCanvas canvas(image);
    paint_grid(canvas, sprite_of(species_table[0]), lay_out_grid(1024, 1), image.height());
    QCOMPARE(painted_bounds(image, background), QRect(QPoint(14, 11), QPoint(38, 40)));

    image.fill(background);
    const std::vector<QPoint> cells = cells_painted(1024, 25);
    QCOMPARE(cells.back(), QPoint(970, 10));
    paint_sprite(canvas, sprite_of(species_table[0]), cells.back().x(), cells.back().y());
    // The first hamster, in the cell at x = 10, reached x = 38, which is 28 further right; from
    // 970 that gives 998.
    QCOMPARE(painted_bounds(image, background).right(), 998);
}

void TestGrid::narrow_widths_draw_nothing_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("49") << 49;
    QTest::newRow("10") << 10;
    QTest::newRow("0") << 0;
    // Plain division would give (-100 - 10) / 40 = -2 here, but the layout must report 0 cells.
    QTest::newRow("negative") << -100;
}

void TestGrid::narrow_widths_draw_nothing()
{
    QFETCH(int, width);
    const GridLayout grid = lay_out_grid(width, 500);
    QCOMPARE(grid.hamnum_w1, 0);
    QVERIFY(cells_painted(width, 500).empty());
}

void TestGrid::the_largest_count_paints_without_overflow()
{
    // 2184 full rows of 15 hold 32760 hamsters, leaving 7, so the last is in column 6. Its y is
    // 87370, more than 16 bits can hold, although the count itself fits.
    const std::vector<QPoint> cells = cells_painted(640, 32767);
    QCOMPARE(int(cells.size()), 32767);
    // Hamster 32767 sits in row 2184, column 6: far below 16 bits' reach.
    QCOMPARE(cells.back(), QPoint(10 + 40 * 6, 10 + 40 * 2184));
    QCOMPARE(lay_out_grid(640, 32767).hamnum_t1, 2184);
}

void TestGrid::rows_below_the_image_are_skipped_with_the_same_picture()
{
    QImage all(640, 200, QImage::Format_RGB32), skipped(640, 200, QImage::Format_RGB32);
    all.fill(Qt::white);
    skipped.fill(Qt::white);
    ImageCanvas all_canvas(all), skipped_canvas(skipped);
    const GridLayout grid = lay_out_grid(640, 300);
    paint_grid(all_canvas, sprite_of(species_table[0]), grid, INT_MAX);
    paint_grid(skipped_canvas, sprite_of(species_table[0]), grid, skipped.height());
    QCOMPARE(skipped, all);
    // Row 4 starts at y = 170, inside the 200 pixels, and row 5 at 210, below them. The layout has
    // 20 rows, so 15 are skipped.
    QCOMPARE(int(cells_painted(640, 300, 200).size()), 5 * 15); // rows 0 to 4 reach into the image
}

void TestGrid::unclipped_cells_paint_exactly_as_clipped_ones()
{
    // 120 pixels high: rows 0 and 1 lie wholly inside, row 2 is cut at the
    // bottom edge, so both ways of painting a cell are used.
    QImage grid_painted(1024, 120, QImage::Format_RGB32), one_by_one(1024, 120, QImage::Format_RGB32);
    grid_painted.fill(Qt::white);
    one_by_one.fill(Qt::white);
    ImageCanvas grid_canvas(grid_painted), clipped(one_by_one);
    const GridLayout grid = lay_out_grid(1024, 70);
    paint_grid(grid_canvas, sprite_of(species_table[1]), grid, grid_painted.height());
    // Builds the reference picture one sprite at a time from the cell geometry, without the
    // layout. The last, k = 69, goes to column 19 of row 2, at (770, 90).
    for (int k = 0; k < 70; ++k)
        paint_sprite(clipped, sprite_of(species_table[1]), 10 + 40 * (k % 25), 10 + 40 * (k / 25));
    QCOMPARE(grid_painted, one_by_one);
}

QTEST_APPLESS_MAIN(TestGrid)
#include "test_grid.moc"
