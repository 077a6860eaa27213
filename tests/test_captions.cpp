/*
 * Runs each sample caption through shown_text, spoken_text and has_access_key, and compares all
 * three answers with the row's expected values.
 */
#include "form/captions.h"

#include <QtTest>

using namespace pomrick::form;

// Captions as the layout tables write them, as they are drawn and as a
// screen reader says them.
class TestCaptions : public QObject {
    Q_OBJECT
private slots:
    void captions_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<bool>("access_key");
        QTest::newRow("key in parentheses") << "身長(&T)" << "身長(T)" << "身長" << true;
        QTest::newRow("key in the word") << "&OK" << "OK" << "OK" << true;
        QTest::newRow("no key") << "個人データ" << "個人データ" << "個人データ" << false;
        QTest::newRow("an ampersand itself") << "A && B" << "A & B" << "A & B" << false;
        // A doubled ampersand is a literal one, so these parentheses hold no key and are spoken
        // too.
        QTest::newRow("an ampersand in parentheses") << "(&&)" << "(&)" << "(&)" << false;
        // Only parentheses around a single key letter are left out of speech; here "x" follows, so
        // they stay.
        QTest::newRow("parentheses that hold more") << "見る(&Vx)" << "見る(Vx)" << "見る(Vx)" << true;
        // A trailing ampersand is dropped from the text yet still counts as an access key.
        QTest::newRow("a key with no letter") << "終了(&" << "終了(" << "終了(" << true;
    }

    void captions()
    {
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        QFETCH(QString, spoken);
        QFETCH(bool, access_key);
        QCOMPARE(shown_text(caption), shown);
        QCOMPARE(spoken_text(caption), spoken);
        QCOMPARE(has_access_key(caption), access_key);
    }
};

QTEST_APPLESS_MAIN(TestCaptions)
#include "test_captions.moc"
