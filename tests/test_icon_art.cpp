/*
 * Parses the program's pixel art from its text rows and checks sizes, transparency and how the
 * hamster picture differs from the large icon. Each test parses its grids afresh through the small
 * helpers, so the tests share no state and can run in any order.
 */
#include "core/icon_art.h"
#include "core/palette.h"
#include "core/pixel_grid.h"

#include <QTest>

#include <algorithm>

using namespace pomrick;

namespace {

// parse_pixel_rows throws on a stray letter or a ragged row, which fails the
// calling test.
PixelGrid icon32() { return parse_pixel_rows(art::program_icon_32); }
PixelGrid icon16() { return parse_pixel_rows(art::program_icon_16); }
// Starts from the same rows as the large icon and applies a list of changes to them, so an edit to
// the icon art alters this picture too.
PixelGrid hamster32() { return parse_pixel_rows(art::program_icon_32, art::hamster_picture_changes); }

// Needs a grid of at least one pixel each way, as the last column and row are found by subtracting
// one.
bool corners_transparent(const PixelGrid &grid)
{
    const int right = grid.width - 1;
    const int bottom = grid.height - 1;
    return grid.at(0, 0) == transparent && grid.at(right, 0) == transparent
        && grid.at(0, bottom) == transparent && grid.at(right, bottom) == transparent;
}

} // namespace

class TestIconArt : public QObject {
    Q_OBJECT

private slots:
    void grids_parse_to_their_sizes()
    {
        const PixelGrid big = icon32();
        QCOMPARE(big.width, 32);
        QCOMPARE(big.height, 32);

        const PixelGrid small = icon16();
        QCOMPARE(small.width, 16);
        QCOMPARE(small.height, 16);

        const PixelGrid hamster = hamster32();
        QCOMPARE(hamster.width, 32);
        QCOMPARE(hamster.height, 32);
    }

    void hamster_picture_changes_six_pixels_of_the_icon()
    {
        const PixelGrid icon = icon32();
        const PixelGrid hamster = hamster32();
        // The loop below indexes both grids by the icon's size, so equal sizes must be established
        // first.
        QCOMPARE(hamster.cells.size(), icon.cells.size());

        int changed = 0;
        for (std::size_t i = 0; i < icon.cells.size(); ++i)
            changed += icon.cells[i] != hamster.cells[i];
        // Counts cells that really differ; a change that repeats the icon's own colour would not
        // add to it.
        QCOMPARE(changed, 6);
    }

    void small_icon_is_a_figure_on_transparency()
    {
        const PixelGrid small = icon16();
        const auto opaque = std::count_if(small.cells.begin(), small.cells.end(),
                                          [](std::int8_t cell) { return cell != transparent; });
        // Without this, an entirely transparent grid would pass the corner check.
        QVERIFY(opaque > 0);
        QVERIFY(corners_transparent(small));
    }

    void large_pictures_have_transparent_corners()
    {
        QVERIFY(corners_transparent(icon32()));
        QVERIFY(corners_transparent(hamster32()));
    }
};

QTEST_APPLESS_MAIN(TestIconArt)
#include "test_icon_art.moc"
