#include "app/grid_image.h"
#include "app/icon_art.h"
#include "app/icons.h"
#include "app/pixel_grid.h"
#include "display/sprite.h"
#include "measure/species_pictures.h"

#include <QtTest>

using namespace pomrick;

Q_DECLARE_METATYPE(SpeciesPicture)

namespace {

// The sprite's pixels on a 32 × 32 grid, cell origin at (0, 0).
PixelGrid sprite_on_grid(const Sprite &sprite)
{
    PixelGrid grid{32, 32, std::vector<std::int8_t>(32 * 32, -1)};
    for (const Stretch &stretch : sprite.stretches) {
        int x = stretch.dx;
        for (int i = 0; i < stretch.run_count; ++i) {
            const Run &run = sprite.runs[stretch.first_run + i];
            for (int n = 0; n < run.length; ++n, ++x)
                grid.cells[std::size_t(stretch.dy * 32 + x)] = std::int8_t(run.colour);
        }
    }
    return grid;
}

int differences(const PixelGrid &a, const PixelGrid &b)
{
    int count = 0;
    for (std::size_t i = 0; i < a.cells.size(); ++i)
        count += a.cells[i] != b.cells[i];
    return count;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void species_pictures_are_their_sprites_nearly_data();
    void species_pictures_are_their_sprites_nearly();
    void images_keep_palette_colours_and_transparency();
};

void TestPictures::species_pictures_are_their_sprites_nearly_data()
{
    QTest::addColumn<SpeciesPicture>("species");
    QTest::addColumn<int>("sprite");
    QTest::newRow("golden") << SpeciesPicture::golden << 0;
    QTest::newRow("Djungarian") << SpeciesPicture::dzungar << 1;
    QTest::newRow("Roborovski") << SpeciesPicture::robo << 2;
}

void TestPictures::species_pictures_are_their_sprites_nearly()
{
    QFETCH(SpeciesPicture, species);
    QFETCH(int, sprite);
    const Sprite *sprites[] = {&golden_sprite(), &dzungar_sprite(), &robo_sprite()};
    const PixelGrid picture = parse_pixel_rows(species_picture_rows(species));
    QCOMPARE(picture.width, 32);
    QCOMPARE(picture.height, 32);
    const int changed = differences(picture, sprite_on_grid(*sprites[sprite]));
    QVERIFY2(changed > 0 && changed <= 8, qPrintable(QString::number(changed)));
    // And each is told apart from the other two species' sprites at a glance.
    for (int other = 0; other < 3; ++other)
        if (other != sprite)
            QVERIFY(differences(picture, sprite_on_grid(*sprites[other])) > 50);
}

void TestPictures::images_keep_palette_colours_and_transparency()
{
    const QImage image = image_from_grid(parse_pixel_rows(species_picture_rows(SpeciesPicture::golden)));
    QCOMPARE(image.size(), QSize(32, 32));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(image.pixel(4, 20), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(5, 20), qRgb(128, 128, 0));
    QCOMPARE(image.pixel(13, 9), qRgb(255, 255, 255)); // the eye's sparkle
    const QIcon icon = program_icon();
    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(32, 32), QSize(16, 16)}));
}

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
