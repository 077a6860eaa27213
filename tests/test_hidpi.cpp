#include "display/ham_count_view.h"
#include "measure/percent.h"
#include "program.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <set>

using namespace pomrick;

// Run with QT_SCALE_FACTOR set (CTest runs it at 2 and at 1.25): every window
// keeps its layout in logical pixels and the pixel art is scaled without blur.
class TestHiDpi : public QObject {
    Q_OBJECT
private slots:
    void windows_keep_their_logical_layout();
    void canvas_pixels_become_whole_blocks();
    void pictures_are_scaled_without_blur();

private:
    double ratio() const { return qApp->devicePixelRatio(); }
};

namespace {

struct Main {
    std::unique_ptr<percent> owner = make_main_window([] {});
    percent &w = *owner;
    Main()
    {
        w.tall_text->setText("160");
        w.weight_text->setText("50");
        w.fat_text->setText("25");
        w.go->click();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
};

// Colours that a picture may hold when nothing was blended: the 16 palette
// colours, the background it is drawn on, and transparency.
std::set<QRgb> unblended(QRgb background)
{
    std::set<QRgb> colours{background, 0};
    for (int r : {0, 128, 192, 255})
        for (int g : {0, 128, 192, 255})
            for (int b : {0, 128, 192, 255})
                colours.insert(qRgb(r, g, b));
    return colours;
}

} // namespace

void TestHiDpi::windows_keep_their_logical_layout()
{
    QVERIFY(ratio() > 1);
    Main main;
    QCOMPARE(main.w.size(), QSize(626, 369));
    QCOMPARE(main.w.go->geometry(), QRect(8, 192, 177, 33));
    QCOMPARE(main.w.ref1_text->text_box().right() + 1, 134);
    QCOMPARE(main.w.ham_picture1->size(), QSize(32, 32));
}

void TestHiDpi::canvas_pixels_become_whole_blocks()
{
    Main main;
    ham_count_view canvas;
    canvas.show_hamsters(main.w.vham, main.w.ham_weight, main.w.screen());
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    // Laid out from the logical width.
    QCOMPARE(canvas.picture().size(), main.w.screen()->geometry().size());
    QCOMPARE(canvas.layout().hamnum_w1, (canvas.width() - 10) / 40);

    const QImage shown = canvas.grab(QRect(0, 0, 50, 50)).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage &logical = canvas.picture();
    QCOMPARE(shown.size(), (QSizeF(50, 50) * ratio()).toSize());
    // Every device pixel shows one of the logical pixels it covers: the
    // picture is never blended, whatever the ratio.
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const int lx = int(x / ratio()), ly = int(y / ratio());
            QList<QRgb> covered;
            for (int dy = 0; dy <= 1; ++dy)
                for (int dx = 0; dx <= 1; ++dx)
                    covered.append(logical.pixel(qMin(lx + dx, 49), qMin(ly + dy, 49)));
            QVERIFY2(covered.contains(shown.pixel(x, y)), qPrintable(QString("at %1,%2").arg(x).arg(y)));
        }
    }
    if (ratio() == 2) {
        // At a whole ratio each logical pixel is exactly one 2 × 2 block.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                QCOMPARE(shown.pixel(x, y), logical.pixel(x / 2, y / 2));
    }
}

void TestHiDpi::pictures_are_scaled_without_blur()
{
    Main main;
    const QImage shown = main.w.ham_picture1->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), (QSizeF(32, 32) * ratio()).toSize());
    const std::set<QRgb> allowed = unblended(main.w.ham_picture1->palette().color(QPalette::Window).rgb());
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            QVERIFY2(allowed.count(shown.pixel(x, y)), qPrintable(QString("blended at %1,%2").arg(x).arg(y)));
}

QTEST_MAIN(TestHiDpi)
#include "test_hidpi.moc"
