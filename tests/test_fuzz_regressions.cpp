// Inputs the fuzz targets (fuzz/) found breaking an invariant, kept so the
// fault stays fixed. One row an input, as the fuzzer reported it.

#include "core/ham_calc.h"

#include <QtTest>

using namespace pomrick;

class TestFuzzRegressions : public QObject {
    Q_OBJECT
private slots:
    void large_reference_numbers_keep_15_significant_digits_data();
    void large_reference_numbers_keep_15_significant_digits();
};

void TestFuzzRegressions::large_reference_numbers_keep_15_significant_digits_data()
{
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("w");
    QTest::addColumn<QString>("f");
    QTest::addColumn<int>("ref");
    QTest::addColumn<QString>("text");

    // Written out in full, a value past 1e15 must still end in zeros after
    // its 15 significant digits, not in the binary value's tail
    // (159801136363635998720, 178199999999999987642...).
    QTest::newRow("degree of obesity of 9e19 kg at 1e-20 %")
        << "160" << "9e19" << "1e-20" << 2 << QStringLiteral("159801136363636000000");
    QTest::newRow("ideal weight for a height of 9e99")
        << "9e99" << "50" << "25" << 3 << QStringLiteral("1782") + QString(194, u'0');
}

void TestFuzzRegressions::large_reference_numbers_keep_15_significant_digits()
{
    QFETCH(QString, h);
    QFETCH(QString, w);
    QFETCH(QString, f);
    QFETCH(int, ref);
    QFETCH(QString, text);

    const ham_result r =
        ham_calc(h, w, f, Sex::woman, AgeBand::under_30, 120, QLocale(QLocale::Japanese, QLocale::Japan));
    QVERIFY(r.valid);
    const QString &shown = ref == 1 ? r.ref1_text : ref == 2 ? r.ref2_text : r.ref3_text;
    QCOMPARE(shown, text);
}

QTEST_APPLESS_MAIN(TestFuzzRegressions)
#include "test_fuzz_regressions.moc"
