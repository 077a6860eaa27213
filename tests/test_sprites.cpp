/*
 * Checks the hamster sprites pixel by pixel against letter grids written out here, which serve as
 * the independent statement of what painting must give. A grid becomes an expected image through
 * cell_of, while painted runs paint_sprite on a blank image, and the two are compared. Other tests
 * look at the sprite data itself, at the order of calls made to a canvas, at clipping and at the
 * parser that builds sprites from text. The tests share no changing state, so they can run singly
 * or in any order.
 */
#include "core/image_canvas.h"
#include "core/paint_sprite.h"
#include "core/sprite.h"
#include "core/species.h"
#include "core/tile_painter.h"

#include <QtTest>

#include "image_checks.h"

#include <set>

using namespace pomrick;
using pomrick::testing::first_difference;
using pomrick::testing::pixels_unlike;

namespace {

// Differs from the five sprite colours, so a pixel that still has this value was left unpainted.
// The pixel counts and the dot comparisons depend on that.
const QRgb background = qRgb(1, 2, 3);

// The three sprites as designed, one letter a pixel: K black, Y olive,
// L light grey, D dark grey, W white, a dot left untouched. The two header
// lines give the tens and the units of dx, each row starts with its dy.
const QStringList golden_grid = {
    QStringLiteral("    0000001111111111222222222"),
    QStringLiteral("    4567890123456789012345678"),
    QStringLiteral(" 1  ....KKK...........KKK...."),
    QStringLiteral(" 2  ...KLLDK.........KLDDK..."),
    QStringLiteral(" 3  ...KKKLDK.KKKKK.KYYKKK..."),
    QStringLiteral(" 4  ...KWDKLDKYYYYYKKYKDDK..."),
    QStringLiteral(" 5  ...KLWKLLDYYYYYYYYKLDK..."),
    QStringLiteral(" 6  ....KDLLLLLYYYYYYYYDK...."),
    QStringLiteral(" 7  ....KLLLLLLYYYYYYDYYK...."),
    QStringLiteral(" 8  ....KLLDKLLYYYYLKDYYK...."),
    QStringLiteral(" 9  ...KDWDKWKLLYYLKWKYYYK..."),
    QStringLiteral("10  .KKKKWDKKKDWYYDKKKDLKKKK."),
    QStringLiteral("11  ...KDKDKKKDLYLDKKKDKDK..."),
    QStringLiteral("12  ...KDLWLKDWDLDWDKLLLDK..."),
    QStringLiteral("13  .KKKKDLWWWLLWLLWWWLLKKKK."),
    QStringLiteral("14  ..KKDKKLWWWDKDWWWLKKDKK.."),
    QStringLiteral("15  ..KYDLLWWDWLKLWDWWLLDDK.."),
    QStringLiteral("16  ..KYLLLWWLDKLKDLWWLLDDK.."),
    QStringLiteral("17  .KYYYWLLWWWLDLWWWLLWLDDK."),
    QStringLiteral("18  .KYYYWWWLLWWWWWLLWWWLDDK."),
    QStringLiteral("19  .KYYYWWLWWWWLWWWWLWWLDDK."),
    QStringLiteral("20  KYYYWWWWKKKWWWKKKLWLWLYDK"),
    QStringLiteral("21  KYYWLWWWWLLDWDLLLWWWWYYYK"),
    QStringLiteral("22  KDLLWLWWLLKDWDKWLWWLWYYYK"),
    QStringLiteral("23  KDLLWWLWKKWWWWWKKWLWLYYYK"),
    QStringLiteral("24  .KDLWWWLLWWLWLWWWLWLLYYK."),
    QStringLiteral("25  .KDLLWWWWWWWWWWWWLLLLLYK."),
    QStringLiteral("26  ..KDDLLLLWWWWWWWLLLDDDK.."),
    QStringLiteral("27  ..KKKKDDDDLLLLLDDDDKKKK.."),
    QStringLiteral("28  .KDLDDKKKKKKKKKKKKKLLLDK."),
    QStringLiteral("29  .KDDKKK...........KKKDDK."),
    QStringLiteral("30  ..KK.................KK.."),
};

// Has no olive pixel, which is why colour 6 is absent from the list expected for this sprite in
// counts_match_the_grids_data.
const QStringList dzungar_grid = {
    QStringLiteral("    0000001111111111222222222"),
    QStringLiteral("    4567890123456789012345678"),
    QStringLiteral(" 1  ....KKK...........KKK...."),
    QStringLiteral(" 2  ...KLLDK.........KLDDK..."),
    QStringLiteral(" 3  ...KKKLDK.KKKKK.KLDKKK..."),
    QStringLiteral(" 4  ...KDDKLDKDKDKDKKLKDLK..."),
    QStringLiteral(" 5  ...KLDKDDDDDKDDDDDKDDK..."),
    QStringLiteral(" 6  ....KDDDDDDDKDDDDDDDK...."),
    QStringLiteral(" 7  ....KDDDDDLDKDLDDDDDK...."),
    QStringLiteral(" 8  ....KDDDKDDDDDDDKDDDK...."),
    QStringLiteral(" 9  ...KDDDKWKDDDDDKWKDDDK..."),
    QStringLiteral("10  .KKKKDDKKKDLDLDKKKDDKKKK."),
    QStringLiteral("11  ...KDDDKKKDLDLDKKKDDDK..."),
    QStringLiteral("12  ...KDDDDKKLDDDLKKDDDDK..."),
    QStringLiteral("13  .KKKKKDDLLWLWLWLLDDKKKKK."),
    QStringLiteral("14  ..KKDDDLLWWLKLWWLLDDDKK.."),
    QStringLiteral("15  ..KDDLLLWDWWKWWDWLLLDDK.."),
    QStringLiteral("16  ..KDDLLLLDDKLKDDLLLLDDK.."),
    QStringLiteral("17  .KDDDDLLLWLLLLLWLLLDDDDK."),
    QStringLiteral("18  .KDDLLLLWLWWWWWLWLLLLDDK."),
    QStringLiteral("19  .KDLLLLKLWWWWWWWLKLLLLDK."),
    QStringLiteral("20  KDLLLLLLKKLWWWWKKLLLLLDDK"),
    QStringLiteral("21  KDLLLLLLWLKWWWKDDLLLLLLDK"),
    QStringLiteral("22  KDLLLLWWWLKWWWKWWLLLLLLDK"),
    QStringLiteral("23  KDDLLLWLKKWWWWWKKLWLLLDDK"),
    QStringLiteral("24  .KDLLLWWWWWWWWWWWWWLLLDK."),
    QStringLiteral("25  .KDDLLLLWWWWWWWWWLLLLDDK."),
    QStringLiteral("26  ..KDDLLDLLLLLLLLLLDLLDK.."),
    QStringLiteral("27  ..KKKKDDDDDDDDDDDDDKKKK.."),
    QStringLiteral("28  .KLLDDKKKKKKKKKKKKKDDDDK."),
    QStringLiteral("29  .KDDKKK...........KKKDDK."),
    QStringLiteral("30  ..KK.................KK.."),
};

// Rows 1, 5 and 29 are two pixels narrower in total than in the other grids, which accounts for
// 578 painted pixels here against 584 there.
const QStringList robo_grid = {
    QStringLiteral("    0000001111111111222222222"),
    QStringLiteral("    4567890123456789012345678"),
    QStringLiteral(" 1  ....KK.............KK...."),
    QStringLiteral(" 2  ...KYYKK.........KKYYK..."),
    QStringLiteral(" 3  ...KKKYKK.KKKKK.KKYKKK..."),
    QStringLiteral(" 4  ...KLYKYYKYYYYYKYYKYLK..."),
    QStringLiteral(" 5  ....KDKYYYYYYYYYYYKLK...."),
    QStringLiteral(" 6  ....KYYYLYYYYYYYLYYYK...."),
    QStringLiteral(" 7  ....KYYLWWYYYYYWWLYYK...."),
    QStringLiteral(" 8  ....KYDDKWYYYYYWKDDYK...."),
    QStringLiteral(" 9  ...KYYDKWKLYYYLKWKDYYK..."),
    QStringLiteral("10  .KKKKYDKKKDLYLDKKKDYKKKK."),
    QStringLiteral("11  ...KYKLKKKDLYLDKKKLKYK..."),
    QStringLiteral("12  ...KYYLDYYLYYYLYYDLYYK..."),
    QStringLiteral("13  .KKKKKYYYLWWLWWLYYYKKKKK."),
    QStringLiteral("14  ..KKYYDLWWWLKLWWWLDYYKK.."),
    QStringLiteral("15  ..KYYDYLLWWWKWWWLLYDYYK.."),
    QStringLiteral("16  ..KYDLLDLLDKLKDLLDLLDYK.."),
    QStringLiteral("17  .KYYLWWWWWLLLLLWWWWWLYYK."),
    QStringLiteral("18  .KYLLWWWWWWWWWWWWWWWLLYK."),
    QStringLiteral("19  .KYLWWWWWWWWWWWWWWWWWLYK."),
    QStringLiteral("20  KYLLWWWLDKLWWWWKDWWWWLDYK"),
    QStringLiteral("21  KYLLWWWWWLKWWWKDWWLWWLDYK"),
    QStringLiteral("22  KYLLWWLWLLKWWWKWLLLWWLDYK"),
    QStringLiteral("23  KYLLLWWLDKWWWWWKDLWWLLDYK"),
    QStringLiteral("24  .KYLLWWWWWWWWWWWWWWWLDYK."),
    QStringLiteral("25  .KYYLLLWWWWWWWWWWWLLDYYK."),
    QStringLiteral("26  ..KYYLLLLLLLLLLLLLDDYYK.."),
    QStringLiteral("27  ..KKKYYDDKDDDDDKDDYYKKK.."),
    QStringLiteral("28  .KLLDKKKKDKKKKKDKKKKDLDK."),
    QStringLiteral("29  .KDDKK.............KKDDK."),
    QStringLiteral("30  ..KK.................KK.."),
};
// The colour of each letter, and the background for a dot.
QRgb colour_of(QChar letter)
{
    switch (letter.unicode()) {
    case 'K': return qRgb(0, 0, 0);
    case 'Y': return qRgb(128, 128, 0);
    case 'L': return qRgb(192, 192, 192);
    case 'D': return qRgb(128, 128, 128);
    case 'W': return qRgb(255, 255, 255);
    case '.': return background;
    }
    // Ends the program, so a mistyped letter in a grid cannot pass as some colour, and no return
    // value is needed after it.
    qFatal("no colour for the letter %c", char(letter.unicode()));
}

// A 40 × 40 cell as the grid paints it with its cell origin at (0, 0).
QImage cell_of(const QStringList &grid)
{
    QImage cell(40, 40, QImage::Format_RGB32);
    cell.fill(background);
    // The two header lines are for the reader and are skipped; the columns are fixed by position
    // instead.
    for (const QString &line : grid.mid(2)) {
        // A line such as " 7  ....K" gives dy 7 from its first two characters, and its letters
        // start at index 4.
        const int dy = line.left(2).trimmed().toInt();
        const QString letters = line.mid(4);
        // A shorter row would be read past its end below, and the excess of a longer one would be
        // silently dropped.
        if (letters.size() != 25)
            qFatal("sprite row %d is %d letters long", dy, int(letters.size()));
        // The 25 letters cover dx 4 to 28, as the header lines say. A dot writes the background
        // over itself.
        for (int i = 0; i < 25; ++i)
            cell.setPixel(4 + i, dy, colour_of(letters[i]));
    }
    return cell;
}

QImage blank(int width = 40, int height = 40)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

// Takes the image by value and returns the painted copy, so the caller's picture stays as it was.
// The test that paints over an old picture compares with that original afterwards.
QImage painted(const Sprite &sprite, QImage image, int cx = 0, int cy = 0)
{
    ImageCanvas canvas(image);
    paint_sprite(canvas, sprite, cx, cy);
    return image;
}

// Any name other than "golden" and "dzungar" gives the third species, so a misspelt name in a data
// row would show up as wrong counts.
const Sprite &sprite_named(const QString &name)
{
    return name == "golden" ? sprite_of(species_table[0]) : name == "dzungar" ? sprite_of(species_table[1]) : sprite_of(species_table[2]);
}

// Records what paint_sprite asks of its canvas, and checks that every
// segment from the current point continues where the last one ended.
struct RecordingCanvas {
    // The struct derives from nothing, so paint_sprite accepts it for its two methods alone; their
    // names and parameters have to match the calls made there.
    int from_start = 0;
    int from_current = 0;
    int x = 0, y = 0;
    std::vector<std::tuple<int, int, int>> segments; // x, y, length

    // Leaves x one past the last pixel, as a real canvas does: a start at 4 with length 3 covers 4
    // to 6 and leaves 7.
    void segment_from(int sx, int sy, int length, Rgb)
    {
        ++from_start;
        x = sx;
        y = sy;
        segments.emplace_back(x, y, length);
        x += length;
    }
    // Continues from x and y as the previous call left them, so a segment_from has to come first.
    void segment_on(int length, Rgb)
    {
        ++from_current;
        segments.emplace_back(x, y, length);
        x += length;
    }
};

} // namespace

class TestSprites : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data, which supplies its rows.
    // Rename both together, or QFETCH finds no data.
    void every_pixel_is_the_grids_data();
    void every_pixel_is_the_grids();
    void counts_match_the_grids_data();
    void counts_match_the_grids();
    void golden_pixels_land_where_the_grid_says();
    void painting_changes_only_the_sprites_pixels();
    void sprites_clip_at_the_canvas_edges();
    void segments_paint_start_not_end_and_move_the_current_point();
    void malformed_grids_are_refused();
};

void TestSprites::every_pixel_is_the_grids_data()
{
    QTest::addColumn<int>("grams");
    QTest::addColumn<QStringList>("grid");
    QTest::newRow("golden, 120 g") << 120 << golden_grid;
    QTest::newRow("Djungarian, 40 g") << 40 << dzungar_grid;
    QTest::newRow("Roborovski, 30 g") << 30 << robo_grid;
}

void TestSprites::every_pixel_is_the_grids()
{
    QFETCH(int, grams);
    QFETCH(QStringList, grid);
    // The lookup gives a pointer, checked before it is used, so a weight that matches no species
    // fails here instead of crashing.
    const Species *species = species_by_grams(grams);
    QVERIFY(species);
    const QImage expected = cell_of(grid);

    // Painted run by run, with its cell origin at (0, 0) and elsewhere.
    const QImage at_origin = painted(sprite_of(*species), blank());
    QVERIFY2(at_origin == expected, qPrintable(first_difference(at_origin, expected)));
    // The 60 × 60 image holds the whole cell at (13, 7), which ends at 53 across and 47 down.
    // Copying it back out must give the same picture as at the origin, so the offset is applied to
    // both axes.
    const QImage moved = painted(sprite_of(*species), blank(60, 60), 13, 7).copy(13, 7, 40, 40);
    QVERIFY2(moved == expected, qPrintable(first_difference(moved, expected)));

    // And by the tile painter the canvas uses, in the first cell of a grid.
    QImage canvas = blank(50, 50);
    // In a canvas 50 wide the first cell starts at (10, 10) and ends exactly at the far edges,
    // hence the copy below.
    paint_hamsters(canvas, tile_of(*species), lay_out_grid(50, 1));
    const QImage cell = canvas.copy(10, 10, 40, 40);
    QVERIFY2(cell == expected, qPrintable(first_difference(cell, expected)));
    // Equal counts over the whole canvas show that nothing was painted in the margin outside the
    // copied cell.
    QCOMPARE(pixels_unlike(canvas, background), pixels_unlike(expected, background));
}

void TestSprites::counts_match_the_grids_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("stretches");
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QList<int>>("colours");

    // The 36 stretches are two in each of rows 1, 2, 29 and 30, three in row 3 and one in each of
    // rows 4 to 28: 8 + 3 + 25. Colours are listed in ascending order because they are compared
    // with a sorted set.
    QTest::newRow("golden") << "golden" << 36 << 325 << 584 << QList<int>{0, 6, 7, 8, 15};
    QTest::newRow("Djungarian") << "dzungar" << 36 << 273 << 584 << QList<int>{0, 7, 8, 15};
    QTest::newRow("Roborovski") << "robo" << 36 << 309 << 578 << QList<int>{0, 6, 7, 8, 15};
}

void TestSprites::counts_match_the_grids()
{
    QFETCH(QString, name);
    QFETCH(int, stretches);
    QFETCH(int, runs);
    QFETCH(int, pixels);
    QFETCH(QList<int>, colours);

    const Sprite &sprite = sprite_named(name);
    QCOMPARE(int(sprite.stretches.size()), stretches);
    QCOMPARE(int(sprite.runs.size()), runs);

    int painted_pixels = 0;
    std::set<int> used;
    std::map<int, int> stretches_in_row;
    for (const Stretch &stretch : sprite.stretches) {
        ++stretches_in_row[stretch.dy];
        // Runs of all stretches lie in one list, and a stretch names its part by first index and
        // count. The last pointer is inclusive, so a stretch needs at least one run.
        const Run *first = &sprite.runs[stretch.first_run];
        const Run *last = first + stretch.run_count - 1;
        QCOMPARE(int(first->colour), 0); // every stretch begins and ends black
        QCOMPARE(int(last->colour), 0);
        for (const Run *run = first; run <= last; ++run) {
            painted_pixels += run->length;
            used.insert(run->colour);
            // Two neighbours of one colour should have been a single run; the first run has no
            // neighbour within its stretch to compare with.
            if (run != first)
                QVERIFY(run->colour != (run - 1)->colour); // runs are maximal
        }
    }
    QCOMPARE(painted_pixels, pixels);
    QCOMPARE(QList<int>(used.begin(), used.end()), colours);
    // A row without stretches reads as 0 from the map, so it fails the comparison like any wrong
    // count.
    for (int dy : {1, 2, 29, 30})
        QCOMPARE(stretches_in_row[dy], 2);
    QCOMPARE(stretches_in_row[3], 3);
    for (int dy = 4; dy <= 28; ++dy)
        QCOMPARE(stretches_in_row[dy], 1);
    QCOMPARE(painted(sprite, blank()).size(), QSize(40, 40));
    // Agreement with the summed run lengths also shows that no runs overlap and none falls outside
    // the cell.
    QCOMPARE(pixels_unlike(painted(sprite, blank()), background), pixels);

    RecordingCanvas recorder;
    paint_sprite(recorder, sprite, 0, 0);
    // One positioned segment opens each stretch and the remaining runs follow on from it: for
    // golden, 36 starts and 325 - 36 = 289 continuations.
    QCOMPARE(recorder.from_start, stretches);
    QCOMPARE(recorder.from_current, runs - stretches);
}

void TestSprites::golden_pixels_land_where_the_grid_says()
{
    const QImage image = painted(sprite_of(species_table[0]), blank());
    // Row 20 is the first to reach the left edge of the grid at dx 4, while row 19 still has a dot
    // there.
    QCOMPARE(image.pixel(4, 20), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(5, 20), qRgb(128, 128, 0));
    QCOMPARE(image.pixel(4, 19), background);
    QCOMPARE(image.pixel(13, 3), background); // the gap inside row 3
    // The grid spans x 4 to 28 and y 1 to 30, so the rest of the cell must stay background.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (x < 4 || x > 28 || y < 1 || y > 30)
                QCOMPARE(image.pixel(x, y), background);
}

void TestSprites::painting_changes_only_the_sprites_pixels()
{
    // Over an old picture, the dots of the grid let the picture show.
    QImage old = blank();
    // Blue is 77 throughout, a value no sprite colour has, so the old picture cannot be mistaken
    // for sprite pixels. Red and green vary with the position and stay within 234.
    for (int y = 0; y < old.height(); ++y)
        for (int x = 0; x < old.width(); ++x)
            old.setPixel(x, y, qRgb(x * 6, y * 6, 77));
    const QImage sprite_only = painted(sprite_of(species_table[0]), blank());
    const QImage over_old = painted(sprite_of(species_table[0]), old);
    // Where the sprite alone left the background, the old pixel must survive; elsewhere the
    // sprite's colour must replace it without blending.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            QCOMPARE(over_old.pixel(x, y), sprite_only.pixel(x, y) == background ? old.pixel(x, y) : sprite_only.pixel(x, y));
    QCOMPARE(painted(sprite_of(species_table[0]), over_old), over_old); // painting twice equals once
}

void TestSprites::sprites_clip_at_the_canvas_edges()
{
    // Partly beyond the right and bottom edges: only the inside is painted,
    // exactly as it would be on a larger canvas.
    const QImage large = painted(sprite_of(species_table[2]), blank(80, 80), 30, 25);
    const QImage clipped = painted(sprite_of(species_table[2]), blank(40, 40), 30, 25);
    QCOMPARE(clipped, large.copy(0, 0, 40, 40));
    // Guards against both pictures being blank, which would also compare equal.
    QVERIFY(pixels_unlike(clipped, background) > 0);

    // And beyond the left and top edges.
    const QImage shifted = painted(sprite_of(species_table[1]), blank(40, 40), -10, -12);
    // The same view taken from a larger canvas: an origin at (20, 18) seen from (30, 30) lies at
    // (-10, -12).
    QCOMPARE(shifted, painted(sprite_of(species_table[1]), blank(80, 80), 20, 18).copy(30, 30, 40, 40));

    // Wholly outside: nothing at all.
    QCOMPARE(pixels_unlike(painted(sprite_of(species_table[0]), blank(), 100, 0), background), 0);
    // With cy at -31 the lowest row, dy 30, lands at y -1, just above the canvas.
    QCOMPARE(pixels_unlike(painted(sprite_of(species_table[0]), blank(), 0, -31), background), 0);
}

void TestSprites::segments_paint_start_not_end_and_move_the_current_point()
{
    QImage image = blank(10, 3);
    ImageCanvas canvas(image);
    // Covers x 2, 3 and 4 and leaves the point at 5, so the next segment starts there with neither
    // gap nor overlap.
    canvas.segment_from(2, 1, 3, {255, 0, 0});
    QCOMPARE(canvas.current_point_x(), 5);
    canvas.segment_on(2, {0, 255, 0});
    QCOMPARE(canvas.current_point_x(), 7);
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0);
    const QList<QRgb> row1 = {background, background, red, red, red, green, green, background, background, background};
    for (int x = 0; x < 10; ++x) {
        QCOMPARE(image.pixel(x, 1), row1[x]);
        // The row above must stay untouched, as a segment is one pixel high.
        QCOMPARE(image.pixel(x, 0), background);
    }
    // Clipped segments still move the current point.
    canvas.segment_from(-5, 1, 4, {0, 0, 255});
    QCOMPARE(canvas.current_point_x(), -1);
    canvas.segment_on(3, {0, 0, 255});
    QCOMPARE(image.pixel(0, 1), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(1, 1), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(2, 1), red);
}

void TestSprites::malformed_grids_are_refused()
{
    // The header lines declare two columns, dx 4 and 5, and Q is no colour letter.
    const char *unknown_letter = "    00\n    45\n 1  KQ\n";
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, sprite_from_grid(unknown_letter));
    // Three letters stand under two columns, so the last has no dx.
    const char *too_long = "    00\n    45\n 1  KKK\n";
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, sprite_from_grid(too_long));
    // A valid grid may be small, start at any such row and end a row in a dot or in white. It
    // gives three runs, K from row 7 and then K and W from row 8, so index 2 is the white one,
    // colour 15.
    const Sprite tiny = sprite_from_grid("    00\n    45\n 7  K.\n 8  KW\n");
    QCOMPARE(int(tiny.stretches.size()), 2);
    QCOMPARE(int(tiny.stretches[1].dy), 8);
    QCOMPARE(int(tiny.runs[2].colour), 15);
}

// Runs without an application object, which painting on a QImage does not need. A test that
// creates widgets would need QTEST_MAIN instead.
QTEST_APPLESS_MAIN(TestSprites)
#include "test_sprites.moc"
