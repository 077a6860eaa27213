/*
 * Checks pixel for pixel that icons and pictures come out as intended. The expected icon art is
 * spelled out here as rows of letters, turned into QImages and compared with what the program's
 * pixmaps and icons give back. Species pictures are compared as PixelGrids with sprites unpacked
 * from their runs, and must be close but not identical. The blow-up test takes its expected pixels
 * from the program's own grids, so it covers the choice of drawing and its enlargement, while the
 * letter drawings cover the art.
 */
#include "core/grid_image.h"
#include "core/icons.h"
#include "core/pixel_grid.h"
#include "core/sprite.h"
#include "core/species.h"

#include <QtTest>

#include "image_checks.h"

using namespace pomrick;
using pomrick::testing::first_difference;

namespace {

// The program icon as drawn: its 32 × 32 picture and its 16 × 16 face, one
// letter a pixel in the standard 16-colour palette, a dot transparent.
const QStringList icon_picture = {
    QStringLiteral("................................"),
    QStringLiteral("..KK.....................K.K.K.."),
    QStringLiteral(".KWLK....KKK.......KKK..KLKLKLK."),
    QStringLiteral(".KWLK...KDmDK.....KDmDK.KLKLKLK."),
    QStringLiteral(".KWLK...KmmDKKKKKKKDmmK.KLKLKLK."),
    QStringLiteral(".KWLK...KDKKLLLLLLLKKDK.KLLLLLK."),
    QStringLiteral(".KWLK...KKLLLLLLLLLLLKK..KLLLK.."),
    QStringLiteral(".KWLK...KLLLLLLLLLLLLLK...KLK..."),
    QStringLiteral(".KWLK..KLLLLLLLLLLLLLLLK..KLK..."),
    QStringLiteral(".KWLK..KLLLLLLLLLLLLLLLK..KLK..."),
    QStringLiteral(".KWLK.KLLLWKLLLLLLLWKLLLK.KLK..."),
    QStringLiteral(".KKKK.KLLLKKLLLLLLLKKLLLK.KLK..."),
    QStringLiteral(".KLDK.KLLLKKLLLWLLLKKLLLK.KLK..."),
    QStringLiteral("..KKKKKLmLLLWWWrWWWLLLmLKKKKK..."),
    QStringLiteral(".KLLLLLLLLLWWWWKWWWWLLLLLLLLLK.."),
    QStringLiteral(".KDLDLLLLLWWWWKWKWWWWLLLLLDLDK.."),
    QStringLiteral("..KKKKKLLWWWWWWWWWWWWWLLKKKKK..."),
    QStringLiteral(".KLDK.KLKKKWWWWWWWWWWWLLK.KLK..."),
    QStringLiteral(".KLDK.KKgGgKWWWWWKKWWKGKK.KLK..."),
    QStringLiteral("..KK..KgGgGgKWWKKyyKKrGrK..K...."),
    QStringLiteral("...KKKKGgGgGKKKyyyyKrWrrrKKKK..."),
    QStringLiteral(".KKgggKKGgGKKyyyyyyKrrrrrKgggKK."),
    QStringLiteral("KgggKKWWKYKKyYyyyYyKrrrrrKKGgGgK"),
    QStringLiteral("KggKWWWWKYKKyyyYyyyKRrrrRKWKGggK"),
    QStringLiteral("KggKWWWLLKLKKKKKKKKKKKKKKWWKgggK"),
    QStringLiteral("KgggKKWWWWLLLLLLLLLLLWWWWKKggggK"),
    QStringLiteral("KgGgGgKKKWWWWWWWWWWWWWKKKgGgGggK"),
    QStringLiteral("KggGgggggKKKKKKKKKKKKKgggggGgggK"),
    QStringLiteral("KGgggggggGGGGGGGGGGGGGgggggggGGK"),
    QStringLiteral(".KGGGgggggggggggggggggggggGGGGK."),
    QStringLiteral("..KKGGGGGGGGGGGGGGGGGGGGGGGGKK.."),
    QStringLiteral("....KKKKKKKKKKKKKKKKKKKKKKKK...."),
};

const QStringList icon_face = {
    QStringLiteral("..KKK......KKK.."),
    QStringLiteral(".KDmDK....KDmDK."),
    QStringLiteral(".KLmDKKKKKKDmLK."),
    QStringLiteral(".KDKKLLLLLLKKDK."),
    QStringLiteral(".KLLLLLLLLLLLLK."),
    QStringLiteral("KLLLLLLLLLLLLLLK"),
    QStringLiteral("KLLWKLLLLLLWKLLK"),
    QStringLiteral("KLLKKLLLLLLKKLLK"),
    QStringLiteral("KLmLLWWWWWWLLmLK"),
    QStringLiteral("KLLLWWWrrWWWLLLK"),
    QStringLiteral("KLLWWWKWWKWWWLLK"),
    QStringLiteral("KLWWWWWKKWWWWWLK"),
    QStringLiteral("KLLWWWWWWWWWWLLK"),
    QStringLiteral(".KLLWWWWWWWWLLK."),
    QStringLiteral("..KKLLLWWLLLKK.."),
    QStringLiteral("....KKKKKKKK...."),
};

// The hamster picture is that picture winking, its left eye shut into an
// arch: six pixels changed.
const struct {
    // Row 10 loses the W and K of the open eye, row 11 keeps its two K as the top of the arch, and
    // row 12 moves its K outwards from x 10 and 11 to x 9 and 12.
    int x, y;
    char letter;
} wink[] = {{10, 10, 'L'}, {11, 10, 'L'}, {9, 12, 'K'}, {10, 12, 'L'}, {11, 12, 'L'}, {12, 12, 'K'}};

// Case matters: g is bright green and G dark green. Only the letters listed here are known, so a
// drawing that uses another one needs a new case first.
QRgb colour_of(char letter)
{
    switch (letter) {
    case '.': return qRgba(0, 0, 0, 0);
    case 'K': return qRgb(0, 0, 0);
    case 'G': return qRgb(0, 128, 0);
    case 'R': return qRgb(128, 0, 0);
    case 'Y': return qRgb(128, 128, 0);
    case 'L': return qRgb(192, 192, 192);
    case 'D': return qRgb(128, 128, 128);
    case 'g': return qRgb(0, 255, 0);
    case 'r': return qRgb(255, 0, 0);
    case 'm': return qRgb(255, 0, 255);
    case 'y': return qRgb(255, 255, 0);
    case 'W': return qRgb(255, 255, 255);
    }
    // qFatal ends the program, so a mistyped letter stops the run instead of giving a wrong pixel,
    // and no return value is needed after the switch.
    qFatal("no colour for the letter %c", letter);
}

// The first row sets the width for the whole image, so rows must not be empty and each row must be
// at least as long as the first.
QImage drawing(const QStringList &rows)
{
    QImage image(int(rows.front().size()), int(rows.size()), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colour_of(char(rows[y][x].unicode())));
    return image;
}

QImage winking()
{
    QImage image = drawing(icon_picture);
    for (const auto &[x, y, letter] : wink)
        image.setPixel(x, y, colour_of(letter));
    return image;
}

// QImage equality also looks at the format, and a pixmap may hand back another one than drawing()
// uses. Converting loses nothing for this art, whose pixels are either opaque or wholly clear.
QImage argb(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The sprite's pixels on a 32 × 32 grid, cell origin at (0, 0).
PixelGrid sprite_on_grid(const Sprite &sprite)
{
    // Cells that no run reaches keep -1. Parsed pictures have to mark empty pixels the same way,
    // or the background would count as changed.
    PixelGrid grid{32, 32, std::vector<std::int8_t>(32 * 32, -1)};
    for (const Stretch &stretch : sprite.stretches) {
        // x carries on from one run to the next within a stretch: with dx 4 and runs of 1 and 3
        // pixels, the first fills x 4 and the second x 5 to 7. Nothing is clipped, so a sprite
        // must stay within 0 to 31 both ways.
        int x = stretch.dx;
        for (int i = 0; i < stretch.run_count; ++i) {
            const Run &run = sprite.runs[stretch.first_run + i];
            for (int n = 0; n < run.length; ++n, ++x)
                grid.cells[std::size_t(stretch.dy * 32 + x)] = std::int8_t(run.colour);
        }
    }
    return grid;
}

// Cells are paired by their place in the flat array, so the count means something only for grids
// of equal width and height.
int differences(const PixelGrid &a, const PixelGrid &b)
{
    int count = 0;
    for (std::size_t i = 0; i < a.cells.size(); ++i)
        count += a.cells[i] != b.cells[i];
    return count;
}

} // namespace

// Qt Test pairs slots by name: the one ending in _data runs first, then its partner runs once for
// each row. Renaming one without the other breaks the pair.
class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void icons_are_drawn_as_designed_data();
    void icons_are_drawn_as_designed();
    void species_pictures_are_their_sprites_nearly_data();
    void species_pictures_are_their_sprites_nearly();
    void images_keep_palette_colours_and_transparency();
    void window_icons_are_whole_blow_ups_of_the_right_drawing_data();
    void window_icons_are_whole_blow_ups_of_the_right_drawing();
};

void TestPictures::icons_are_drawn_as_designed_data()
{
    QTest::addColumn<QImage>("shown");
    QTest::addColumn<QImage>("expected");
    QTest::newRow("program icon's picture") << argb(program_picture()) << drawing(icon_picture);
    QTest::newRow("program icon at 32") << argb(program_icon().pixmap(32)) << drawing(icon_picture);
    QTest::newRow("program icon at 16") << argb(program_icon().pixmap(16)) << drawing(icon_face);
    // The wink exists only in the 32 × 32 picture, so at 16 the hamster icon is expected to show
    // the same open-eyed face as the program icon.
    QTest::newRow("hamster picture") << argb(hamster_picture()) << winking();
    QTest::newRow("hamster icon at 32") << argb(hamster_icon().pixmap(32)) << winking();
    QTest::newRow("hamster icon at 16, the icon's face") << argb(hamster_icon().pixmap(16)) << drawing(icon_face);
}

void TestPictures::icons_are_drawn_as_designed()
{
    QFETCH(QImage, shown);
    QFETCH(QImage, expected);
    QVERIFY2(shown == expected, qPrintable(first_difference(shown, expected)));
}

void TestPictures::species_pictures_are_their_sprites_nearly_data()
{
    QTest::addColumn<int>("species");
    QTest::newRow("golden") << 0;
    QTest::newRow("Djungarian") << 1;
    QTest::newRow("Roborovski") << 2;
}

void TestPictures::species_pictures_are_their_sprites_nearly()
{
    QFETCH(int, species);
    const PixelGrid picture = parse_pixel_rows(species_table[species].picture);
    // A failed QCOMPARE returns from the slot, so the cell counts below are reached only with a 32
    // × 32 picture that matches the sprite grid.
    QCOMPARE(picture.width, 32);
    QCOMPARE(picture.height, 32);
    const int changed = differences(picture, sprite_on_grid(sprite_of(species_table[species])));
    // One to eight changed pixels pass; 0 fails because the picture must not be a plain copy of
    // the sprite, and 9 fails as too far from it.
    QVERIFY2(changed > 0 && changed <= 8, qPrintable(QString::number(changed)));
    // And each is told apart from the other two species' sprites at a glance.
    for (int other = 0; other < 3; ++other)
        if (other != species)
            QVERIFY(differences(picture, sprite_on_grid(sprite_of(species_table[other]))) > 50);
}

void TestPictures::images_keep_palette_colours_and_transparency()
{
    const QImage image = image_from_grid(parse_pixel_rows(species_table[0].picture));
    QCOMPARE(image.size(), QSize(32, 32));
    // Only the alpha of the clear corner is checked. This and the positions below belong to the
    // picture of species 0, so redrawing it may mean choosing new ones.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(image.pixel(4, 20), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(5, 20), qRgb(128, 128, 0));
    QCOMPARE(image.pixel(13, 9), qRgb(255, 255, 255)); // the eye's sparkle
}

void TestPictures::window_icons_are_whole_blow_ups_of_the_right_drawing_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("face");
    QTest::addColumn<int>("factor");
    // A title bar's 16 pixels show the face at every scale; from 1.5 up the
    // face is blown up as far as it fits whole.
    QTest::newRow("title bar at 1") << 16 << 1.0 << true << 1;
    // 16 × 1.25 gives 20 device pixels, where the 16-pixel face fits once. At 1.5 there are 24,
    // still short of the 32 a second step needs, so the factor stays 1.
    QTest::newRow("title bar at 1.25") << 16 << 1.25 << true << 1;
    QTest::newRow("title bar at 1.5") << 16 << 1.5 << true << 1;
    QTest::newRow("title bar at 2") << 16 << 2.0 << true << 2;
    QTest::newRow("title bar at 3") << 16 << 3.0 << true << 3;
    QTest::newRow("switcher at 1") << 32 << 1.0 << false << 1;
    // 32 × 1.5 gives 48 device pixels, which three times the face fills exactly, while the
    // 32-pixel picture would fit only once. At 64 both would fill the space, and the picture is
    // expected.
    QTest::newRow("switcher at 1.5") << 32 << 1.5 << true << 3;
    QTest::newRow("switcher at 2") << 32 << 2.0 << false << 2;
    QTest::newRow("48 at 1") << 48 << 1.0 << true << 3;
    QTest::newRow("64 at 1") << 64 << 1.0 << false << 2;
}

void TestPictures::window_icons_are_whole_blow_ups_of_the_right_drawing()
{
    QFETCH(int, size);
    QFETCH(double, ratio);
    QFETCH(bool, face);
    QFETCH(int, factor);
    // Both icons share the face, so only the larger picture is kept beside each icon.
    const struct {
        QIcon icon;
        const PixelGrid &picture;
    } icons[] = {{program_icon(), program_picture_grid()}, {hamster_icon(), hamster_picture_grid()}};
    for (const auto &[icon, picture] : icons) {
        // The sizes a desktop reads the window icon at.
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64)}));
        // The size is in logical pixels and the ratio scales it up. The expected image is exactly
        // the drawing times the factor, so 16 at 1.5 must come back as 16 × 16 with no padding to
        // 24.
        QImage shown = icon.pixmap(QSize(size, size), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
        shown.setDevicePixelRatio(1); // compared pixel for pixel
        QCOMPARE(shown, image_from_grid(face ? program_face_grid() : picture, factor));
    }
}

// QTEST_MAIN also creates the application object that QPixmap needs. The moc file is included here
// because the Q_OBJECT class is declared in a source file, and it must follow the class.
QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
