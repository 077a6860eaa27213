/*
 * Opens the about box and checks its version text, labels, layout and the ways it can be closed.
 * Tests that need a running box go through run_about, which blocks in exec() while timers queued
 * beforehand act on the box from inside its modal loop. The layout test only constructs a box and
 * reads its properties, and the version test needs no box at all.
 */
#include "about/about.h"
#include "form/twips.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include "platform_theme.h"

using namespace pomrick;

namespace {

// Opens a fresh about box modally, runs `act` on it once it is up, and
// returns what exec() returned, or -1 if the box never closed.
int run_about(const std::function<void(about &)> &act, QStringList *texts = nullptr)
{
    about box;
    // Queued before exec(), because exec() blocks: the zero timer fires once the modal loop turns,
    // when the box is already up.
    QTimer::singleShot(0, &box, [&] {
        // Read before `act` runs, since `act` may close the box. The order here is what
        // shows_title_version_and_contact_lines indexes, from 0 for the window title to 5 for the
        // mail line.
        if (texts)
            *texts = {box.windowTitle(), box.lblTitle->text(), box.lblVersion->text(), box.copyright->text(),
                      box.web->text(), box.mail->text()};
        act(box);
    });
    // Keeps a box that nothing closes from hanging the run. -1 is neither Accepted (1) nor
    // Rejected (0), so callers can tell it from a real closing. With the box as context, the timer
    // dies with it when it closes sooner.
    QTimer::singleShot(2000, &box, [&] { box.done(-1); });
    return box.exec();
}

} // namespace

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this first and skips the other tests if it fails.
    void initTestCase() { QVERIFY(testing::requested_theme_loaded()); }
    void version_text_runs_minor_and_revision_together_data();
    void version_text_runs_minor_and_revision_together();
    void shows_title_version_and_contact_lines();
    void layout_and_separator();
    void every_closing_path_closes_it_data();
    void every_closing_path_closes_it();
    void escape_does_nothing();
};

void TestAbout::version_text_runs_minor_and_revision_together_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("text");
    QTest::newRow("this version") << 1 << 2 << 1 << "Ver. 1.21";
    // Neither number is padded or separated: minor 10 and revision 5 give "105".
    QTest::newRow("two-digit minor") << 1 << 10 << 5 << "Ver. 1.105";
    QTest::newRow("zeros") << 2 << 0 << 0 << "Ver. 2.00";
}

void TestAbout::version_text_runs_minor_and_revision_together()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    QFETCH(QString, text);
    QCOMPARE(version_text(major, minor, revision), text);
}

void TestAbout::shows_title_version_and_contact_lines()
{
    QStringList first, second;
    run_about([](about &box) { box.cmdOK->click(); }, &first);
    run_about([](about &box) { box.cmdOK->click(); }, &second);
    QCOMPARE(first.at(0), QStringLiteral("バージョン情報"));
    QCOMPARE(first.at(1), QStringLiteral("ポムリック"));
    QCOMPARE(first.at(2), QStringLiteral("Ver. 1.21")); // from the project's version 1.2.1
    QVERIFY(first.at(3).contains(QStringLiteral("All rights reserved")));
    QVERIFY(first.at(4).startsWith(QStringLiteral("Web: ")));
    QVERIFY(first.at(5).startsWith(QStringLiteral("E-mail: ")));
    QCOMPARE(second, first); // each opening starts afresh with the same texts
}

void TestAbout::layout_and_separator()
{
    about box;
    QCOMPARE(box.size(), QSize(336, 132));
    QVERIFY(!(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(box.cmdOK->geometry(), QRect(248, 88, 73, 33));
    QCOMPARE(box.picIcon->size(), QSize(36, 36));
    QVERIFY(box.lblTitle->font().bold() && box.lblVersion->font().bold());
    QVERIFY(box.lblTitle->text_box().right() < box.lblVersion->text_box().x()); // on one line, title first
    QCOMPARE(box.lblVersion->text_box().topLeft(), QPoint(208, 16));
    // A shadow line with a highlight line one pixel below: an etched rule.
    QCOMPARE(box.Line1->geometry(), QRect(16, 72, 304, 1));
    QCOMPARE(box.Line2->geometry(), QRect(16, 73, 304, 1));
    QCOMPARE(box.Line1->backgroundRole(), QPalette::Dark);
    QCOMPARE(box.Line2->backgroundRole(), QPalette::Light);
    QCOMPARE(QAccessible::queryAccessibleInterface(box.Line1)->role(), QAccessible::Separator);
    QCOMPARE(QAccessible::queryAccessibleInterface(box.picIcon)->role(), QAccessible::Graphic);
    QCOMPARE(box.focusPolicy(), Qt::NoFocus);
}

void TestAbout::every_closing_path_closes_it_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("OK clicked") << "click";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Space on OK") << "space";
    QTest::newRow("close box") << "close";
}

void TestAbout::every_closing_path_closes_it()
{
    QFETCH(QString, path);
    // The result is -1 only when the two-second timer had to end the box. Accepting and rejecting
    // both count as closed, so the close box passes as well as OK.
    const int result = run_about([&](about &box) {
        if (path == "click")
            QTest::mouseClick(box.cmdOK, Qt::LeftButton);
        else if (path == "enter")
            QTest::keyClick(&box, Qt::Key_Return);
        else if (path == "space")
            QTest::keyClick(box.cmdOK, Qt::Key_Space);
        else
            box.close();
    });
    QVERIFY(result != -1);
}

void TestAbout::escape_does_nothing()
{
    bool still_open = false;
    const int result = run_about([&](about &box) {
        QTest::keyClick(&box, Qt::Key_Escape);
        // The wait lets a closing that Escape might have queued take effect before looking, and
        // stays well below the two-second limit. Had Escape closed the box, exec() would return,
        // the box would be destroyed with this timer, and still_open would stay false.
        QTimer::singleShot(50, &box, [&] {
            still_open = box.isVisible();
            // Ends exec() by a known path, so the Accepted result shows that OK closed the box and
            // not Escape.
            box.cmdOK->click();
        });
    });
    QVERIFY(still_open);
    QCOMPARE(result, int(QDialog::Accepted));
}

QTEST_MAIN(TestAbout)
#include "test_about.moc"
