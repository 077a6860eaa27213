#include "core/image_canvas.h"
#include "core/paint_sprite.h"
#include "core/sprite.h"
#include "core/species.h"

#include <QtTest>

#include "image_checks.h"

#include <set>

using namespace pomrick;
using pomrick::testing::pixels_unlike;

namespace {

const QRgb background = qRgb(1, 2, 3);

QImage blank(int width = 40, int height = 40)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

QImage painted(const Sprite &sprite, QImage image, int cx = 0, int cy = 0)
{
    ImageCanvas canvas(image);
    paint_sprite(canvas, sprite, cx, cy);
    return image;
}

const Sprite &sprite_named(const QString &name)
{
    return name == "golden" ? sprite_of(species_table[0]) : name == "dzungar" ? sprite_of(species_table[1]) : sprite_of(species_table[2]);
}

// Records what paint_sprite asks of its canvas, and checks that every
// segment from the current point continues where the last one ended.
struct RecordingCanvas {
    int from_start = 0;
    int from_current = 0;
    int x = 0, y = 0;
    std::vector<std::tuple<int, int, int>> segments; // x, y, length

    void segment_from(int sx, int sy, int length, Rgb)
    {
        ++from_start;
        x = sx;
        y = sy;
        segments.emplace_back(x, y, length);
        x += length;
    }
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
    void counts_match_the_grids_data();
    void counts_match_the_grids();
    void golden_pixels_land_where_the_grid_says();
    void painting_changes_only_the_sprites_pixels();
    void sprites_clip_at_the_canvas_edges();
    void segments_paint_start_not_end_and_move_the_current_point();
    void malformed_grids_are_refused();
};

void TestSprites::counts_match_the_grids_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("stretches");
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QList<int>>("colours");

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
        const Run *first = &sprite.runs[stretch.first_run];
        const Run *last = first + stretch.run_count - 1;
        QCOMPARE(int(first->colour), 0); // every stretch begins and ends black
        QCOMPARE(int(last->colour), 0);
        for (const Run *run = first; run <= last; ++run) {
            painted_pixels += run->length;
            used.insert(run->colour);
            if (run != first)
                QVERIFY(run->colour != (run - 1)->colour); // runs are maximal
        }
    }
    QCOMPARE(painted_pixels, pixels);
    QCOMPARE(QList<int>(used.begin(), used.end()), colours);
    for (int dy : {1, 2, 29, 30})
        QCOMPARE(stretches_in_row[dy], 2);
    QCOMPARE(stretches_in_row[3], 3);
    for (int dy = 4; dy <= 28; ++dy)
        QCOMPARE(stretches_in_row[dy], 1);
    QCOMPARE(painted(sprite, blank()).size(), QSize(40, 40));
    QCOMPARE(pixels_unlike(painted(sprite, blank()), background), pixels);

    RecordingCanvas recorder;
    paint_sprite(recorder, sprite, 0, 0);
    QCOMPARE(recorder.from_start, stretches);
    QCOMPARE(recorder.from_current, runs - stretches);
}

void TestSprites::golden_pixels_land_where_the_grid_says()
{
    const QImage image = painted(sprite_of(species_table[0]), blank());
    QCOMPARE(image.pixel(4, 20), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(5, 20), qRgb(128, 128, 0));
    QCOMPARE(image.pixel(4, 19), background);
    QCOMPARE(image.pixel(13, 3), background); // the gap inside row 3
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (x < 4 || x > 28 || y < 1 || y > 30)
                QCOMPARE(image.pixel(x, y), background);
}

void TestSprites::painting_changes_only_the_sprites_pixels()
{
    // Over an old picture, the dots of the grid let the picture show.
    QImage old = blank();
    for (int y = 0; y < old.height(); ++y)
        for (int x = 0; x < old.width(); ++x)
            old.setPixel(x, y, qRgb(x * 6, y * 6, 77));
    const QImage sprite_only = painted(sprite_of(species_table[0]), blank());
    const QImage over_old = painted(sprite_of(species_table[0]), old);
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
    QVERIFY(pixels_unlike(clipped, background) > 0);

    // And beyond the left and top edges.
    const QImage shifted = painted(sprite_of(species_table[1]), blank(40, 40), -10, -12);
    QCOMPARE(shifted, painted(sprite_of(species_table[1]), blank(80, 80), 20, 18).copy(30, 30, 40, 40));

    // Wholly outside: nothing at all.
    QCOMPARE(pixels_unlike(painted(sprite_of(species_table[0]), blank(), 100, 0), background), 0);
    QCOMPARE(pixels_unlike(painted(sprite_of(species_table[0]), blank(), 0, -31), background), 0);
}

void TestSprites::segments_paint_start_not_end_and_move_the_current_point()
{
    QImage image = blank(10, 3);
    ImageCanvas canvas(image);
    canvas.segment_from(2, 1, 3, {255, 0, 0});
    QCOMPARE(canvas.current_point_x(), 5);
    canvas.segment_on(2, {0, 255, 0});
    QCOMPARE(canvas.current_point_x(), 7);
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0);
    const QList<QRgb> row1 = {background, background, red, red, red, green, green, background, background, background};
    for (int x = 0; x < 10; ++x) {
        QCOMPARE(image.pixel(x, 1), row1[x]);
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
    const char *unknown_letter = "    00\n    45\n 1  KQ\n";
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, sprite_from_grid(unknown_letter));
    const char *too_long = "    00\n    45\n 1  KKK\n";
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, sprite_from_grid(too_long));
    const Sprite tiny = sprite_from_grid("    00\n    45\n 7  K.\n 8  KW\n");
    QCOMPARE(int(tiny.stretches.size()), 2);
    QCOMPARE(int(tiny.stretches[1].dy), 8);
    QCOMPARE(int(tiny.runs[2].colour), 15);
}

QTEST_APPLESS_MAIN(TestSprites)
#include "test_sprites.moc"
