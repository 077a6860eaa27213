/*
 * Drives the main window with simulated keys, clicks, input method events and accessibility calls,
 * then checks what its controls show, hold and say. Tests that need that window build a fresh
 * Window, which makes it through make_main_window, shows it and waits until it is active, so no
 * selection or result carries over from one test to the next. The result area is judged through
 * state_of, which boils several controls down to one State that the table of transitions can
 * compare. The clipboard is shared between tests, so a test that pastes sets it first. Modal
 * dialogs run their own event loop, so with_modal_dialog queues its look at the dialog before the
 * action that opens it.
 */
#include "form/announce.h"
#include "measure/percent.h"
#include "program.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "platform_theme.h"

using namespace pomrick;

namespace {

// state_of tells a refusal from a result by comparing the whole sentence, so this text and the
// next must match the window's wording to the character. A changed sentence would be taken for a
// result.
const QString invalid = QStringLiteral("正しい身長・体重と体脂肪率を入力して下さい。");
const QString too_many_to_show = QStringLiteral("はむが多すぎて表示しきれません(^-^;)。");

// The four states of the result area, and a window whose controls agree on
// none of them.
enum class State { empty, refused, current, stale, inconsistent };

// Which of the four states the window shows, read off its controls alone:
// go's caption, tooltip and spoken name must tell the same, and view and the
// result label must fit it.
State state_of(const percent &w)
{
    // The caption on go is what separates a stale result from a current one. It carries the access
    // key mark, while the tooltip and spoken name hold the same words without it, hence the
    // separate string in tip.
    const bool recalculate = w.go->text() == QStringLiteral("再計算実行(&G)");
    const QString tip = recalculate ? QStringLiteral("再計算実行") : QStringLiteral("計算実行");
    // A caption that is neither of the two known ones is caught here too, since recalculate is
    // then false and the second comparison fails.
    if ((!recalculate && w.go->text() != QStringLiteral("計算実行(&G)")) || w.go->toolTip() != tip
        || w.go->accessibleName() != tip)
        return State::inconsistent;
    // The condition groups as (recalculate || view enabled) ? ... : ..., because ?: binds more
    // loosely than ||. An empty window must offer neither a recalculation nor a view.
    if (w.result->text().isEmpty())
        return recalculate || w.view->isEnabled() ? State::inconsistent : State::empty;
    // A refusal has the same control settings as an empty window and differs from it by its
    // sentence alone, so it has to be sorted out before any other text is taken for a result.
    if (w.result->text() == invalid || w.result->text() == too_many_to_show)
        return recalculate || w.view->isEnabled() ? State::inconsistent : State::refused;
    // From here on the text counts as a real result. View enabled with the plain caption means
    // current, view disabled with the recalculate caption means stale, and the two mixed pairings
    // are inconsistent.
    if (w.view->isEnabled())
        return recalculate ? State::inconsistent : State::current;
    return recalculate ? State::stale : State::inconsistent;
}

// The program's windows on screen.
int windows_shown()
{
    // isVisible() adds 0 or 1, so hidden top-level widgets don't count. With just the main window
    // open the sum is 1, which is how tests tell that no dialog is open.
    int shown = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        shown += w->isVisible();
    return shown;
}

// Looks a control up by its object name, at any depth below the window. A name that doesn't exist,
// or one whose control is not a T, gives a null pointer, so a caller that dereferences the result
// relies on the name being right.
template <class T>
T *control(const percent &w, const char *name)
{
    return w.findChild<T *>(QString::fromUtf8(name));
}

// Replaces the text by key events rather than setText, so the box handles it as typing: "170.55"
// loses its sixth character on the way. An empty text leaves the box empty, because the Backspace
// has already removed the selection. The focus stays in the box afterwards, which some tests rely
// on.
void type_into(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Fills height, weight and body fat in that order and leaves the focus in the body fat box. It
// doesn't calculate; the caller still has to press go or send Return.
void enter_measurements(percent &w, const QString &h, const QString &kg, const QString &fat)
{
    type_into(w.tall_text, h);
    type_into(w.weight_text, kg);
    type_into(w.fat_text, fat);
}

// The main window as the program wires it, with an end of its own.
struct Window {
    // Declared before owner, so it is initialised first and destroyed last: the callback that
    // writes to it never outlives it.
    bool ended = false;
    // The callback holds this, so a Window has to stay where it was built. In place of quitting
    // the application it sets a flag, which lets a test end the program and carry on checking.
    std::unique_ptr<percent> owner = make_main_window([this] { ended = true; });
    // Bound after owner, whose object it refers to; swapping the two members would dereference an
    // owner that is not yet set.
    percent &w = *owner;
    Window()
    {
        w.show();
        w.activateWindow();
        // QApplication::focusWidget() reports a widget only while one of the application's windows
        // is active, so the focus checks depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
};

// Runs `check` on the modal dialog that `open` brings up, then closes it
// with `close`; returns false if no dialog appeared.
bool with_modal_dialog(const std::function<void()> &open, const std::function<void(QWidget *)> &check,
                       const std::function<void(QWidget *)> &close)
{
    // Set inside the queued function, which runs while open() is still blocked in the dialog's
    // loop, and read once open() has returned.
    bool seen = false;
    // Queued before open() is called, because a modal dialog keeps open() from returning. The
    // dialog's own event loop then runs this function with the dialog already active.
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        seen = true;
        check(dialog);
        // Without this the dialog's loop would go on and open() would not return, so close has to
        // end the dialog even when check found something wrong.
        close(dialog);
    });
    open();
    return seen;
}

} // namespace

// Lets addColumn and QFETCH carry a State through the test table. It stands outside the namespaces
// because it specialises a Qt template at global scope.
Q_DECLARE_METATYPE(State)

class TestPercent : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this slot first and skips the tests if it fails. Without the requested theme,
    // the font and pixel checks below would measure something else.
    void initTestCase() { QVERIFY(testing::requested_theme_loaded()); }
    void window_font_has_the_layouts_metrics();
    void window_is_fixed_with_no_maximise_box();
    void auto_size_labels_keep_their_anchor();
    void species_options_are_cut_at_their_frame();
    void starts_empty_with_focus_in_height();
    void text_boxes_hold_five_characters();
    // Qt Test pairs a slot whose name ends in _data with the slot of the same name without the
    // ending: the first fills a table, the second runs once for each row.
    void entries_are_held_half_width_and_whole_data();
    void entries_are_held_half_width_and_whole();
    void what_is_composed_stays_full_width_until_committed();
    void tab_visits_the_controls_in_order();
    void access_keys_move_the_focus_or_press_data();
    void access_keys_move_the_focus_or_press();
    void enter_and_escape();
    void controls_have_spoken_names();
    void option_groups_are_named_by_their_captions();
    void results_are_announced_where_the_focus_stays();
    void first_worked_example_fills_the_result_area();
    void transitions_data();
    void transitions();
    void invalid_before_any_valid_keeps_the_result_at_zero();
    void too_many_hamsters_are_refused_with_their_own_sentence();
    void species_choice_switches_label_and_picture();
    void clear_keeps_the_selections();
    void windows_are_centred_or_kept_on_a_small_screen_data();
    void windows_are_centred_or_kept_on_a_small_screen();
    void close_box_ends_the_program();
    void picture_click_opens_the_about_box();
    void f1_opens_the_about_box_data();
    void f1_opens_the_about_box();
};

void TestPercent::window_font_has_the_layouts_metrics()
{
    // The layouts are made for lines of at most 18 pixels and full-width
    // characters 16 pixels wide; every control is placed in test_layouts.
    Window win;
    // Taken from the window's own font, not the application's, since that is the font its controls
    // inherit unless they set another.
    const QFontMetrics metrics(win.w.font());
    QVERIFY(metrics.height() <= 18);
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("あ")), 16);
}

// Checks the fixed size from two sides: the maximise button is gone, and the smallest and largest
// sizes are equal, which leaves the user no edge to drag.
void TestPercent::window_is_fixed_with_no_maximise_box()
{
    Window win;
    const Qt::WindowFlags flags = win.w.windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QCOMPARE(win.w.minimumSize(), win.w.maximumSize());
    QCOMPARE(win.w.windowTitle(), QStringLiteral("ポムリック"));
    QVERIFY(!win.w.windowIcon().isNull());
}

void TestPercent::auto_size_labels_keep_their_anchor()
{
    // Labels that size themselves to their text must grow away from a fixed point. The three
    // reference labels keep their right edge, ham_label its centre and result its left edge.
    Window win;
    for (form::FormLabel *label : {win.w.ref1_text, win.w.ref2_text, win.w.ref3_text}) {
        for (const QString &text : {QStringLiteral("7"), QStringLiteral("-11.2"), QStringLiteral("1234567890.5")}) {
            label->set_caption(text);
            // QRect::right() is the last column inside the box, so one is added to get the edge
            // itself. At 15 twips to the pixel, 2010 / 15 = 134.
            QCOMPARE(label->text_box().right() + 1, 134); // x = 2010 twips
            QCOMPARE(label->text_box().width(), label->fontMetrics().horizontalAdvance(text));
        }
    }
    win.w.dzungar->click();
    QCOMPARE(win.w.ham_label->text(), QStringLiteral("平均体重40gで計算"));
    // QRect::center() rounds down. A box 100 wide from x = 70 ends in column 169 and gives (70 +
    // 169) / 2 = 119, so one is added before comparing with 1800 / 15 = 120. The tolerance covers
    // odd widths.
    QVERIFY(qAbs(win.w.ham_label->text_box().center().x() + 1 - 120) <= 1); // x = 1800 twips
    const int left = win.w.result->text_box().x();
    win.w.result->set_caption(QStringLiteral("あなたのはむ数は 104匹 です。"));
    QCOMPARE(win.w.result->text_box().x(), left);
    // result starts out empty, so a width beyond 100 shows that the box really grew and that the
    // unchanged left edge means something.
    QVERIFY(win.w.result->text_box().width() > 100);
}

void TestPercent::species_options_are_cut_at_their_frame()
{
    Window win;
    QWidget *ham_frame1 = control<QWidget>(win.w, "ham_frame1");
    QWidget *ham_frame2 = control<QWidget>(win.w, "ham_frame2");
    QCOMPARE(ham_frame2->parentWidget(), &win.w);
    // ham_frame2 lies above ham_frame1 in the stacking order.
    const QObjectList siblings = win.w.children();
    QVERIFY(siblings.indexOf(ham_frame2) > siblings.indexOf(ham_frame1));
    QCOMPARE(ham_frame2->pos(), ham_frame1->pos() + QPoint(8, 24));
    // First makes sure that robo does reach past the frame. Otherwise the next check would say
    // nothing about cutting.
    QVERIFY(win.w.robo->geometry().right() > ham_frame2->width());
    // visibleRegion() is in robo's own coordinates, while the frame's last column is in the
    // frame's. The two agree because robo starts at x = 0 in the frame.
    QCOMPARE(win.w.robo->visibleRegion().boundingRect().right(), ham_frame2->width() - 1);
}

void TestPercent::starts_empty_with_focus_in_height()
{
    Window win;
    QCOMPARE(QApplication::focusWidget(), win.w.tall_text);
    QCOMPARE(state_of(win.w), State::empty);
    QVERIFY(win.w.woman->isChecked() && win.w.under->isChecked() && win.w.golden->isChecked());
    QVERIFY(win.w.ham_picture1->isVisible() && !win.w.ham_picture2->isVisible() && !win.w.ham_picture3->isVisible());
    QCOMPARE(win.w.ham_picture1->toolTip(), QStringLiteral("ゴールデンハムスター"));
    QCOMPARE(win.w.ham_label->text(), QStringLiteral("平均体重120gで計算"));
    QCOMPARE(win.w.vham, std::int16_t(0));
    // vham and ham_weight belong to the last accepted calculation, not to the current choice.
    // Golden is selected and the label already says 120 g, yet both stay 0 until go succeeds.
    QCOMPARE(win.w.ham_weight, std::int16_t(0));
    // The view button does nothing until a calculation.
    QTest::keyClick(&win.w, Qt::Key_V, Qt::AltModifier);
    // An access key may take effect through the event loop, so the test gives a late window time
    // to appear before it counts.
    QTest::qWait(200);
    QCOMPARE(windows_shown(), 1);
}

void TestPercent::text_boxes_hold_five_characters()
{
    Window win;
    // The box is full after "170.5", so the last key has no effect instead of pushing out an
    // earlier character.
    type_into(win.w.tall_text, "170.55");
    QCOMPARE(win.w.tall_text->text(), QStringLiteral("170.5"));

    // Full-width characters count one each, as typed, though they are
    // shown half-width.
    QApplication::clipboard()->setText(QStringLiteral("１２３４５６７"));
    // Seven characters go in and five remain. The input method commit below is a third way in, and
    // the same limit has to hold there.
    win.w.weight_text->setFocus();
    win.w.weight_text->paste();
    QCOMPARE(win.w.weight_text->text(), QStringLiteral("12345"));

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("２５．５５５"));
    win.w.fat_text->setFocus();
    QApplication::sendEvent(win.w.fat_text, &commit);
    QCOMPARE(win.w.fat_text->text(), QStringLiteral("25.55"));
}

// Each row says how the text gets in, what the box held before and where the cursor stood, then
// the expected text, cursor and whether textChanged is due. Lengths and cursor positions count
// UTF-16 units, so an emoji counts as two.
void TestPercent::entries_are_held_half_width_and_whole_data()
{
    QTest::addColumn<QString>("how");    // commit, paste, type or set
    QTest::addColumn<QString>("before"); // in the box, the cursor at `at`
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("changed"); // whether the window hears of a change

    QTest::newRow("committed height") << "commit" << "" << 0 << QStringLiteral("１６０．５") << "160.5" << 5 << true;
    QTest::newRow("pasted height") << "paste" << "" << 0 << QStringLiteral("１６０．５") << "160.5" << 5 << true;
    QTest::newRow("typed height") << "type" << "" << 0 << QStringLiteral("１６０．５") << "160.5" << 5 << true;
    QTest::newRow("signs") << "commit" << "" << 0 << QStringLiteral("－５＋") << "-5+" << 3 << true;
    // The full-width space becomes an ordinary one and is kept at the end: the box narrows what is
    // entered but doesn't trim it.
    QTest::newRow("ideographic space") << "commit" << "" << 0 << QStringLiteral("５０\u3000") << "50 " << 3 << true;
    QTest::newRow("full-width exponent") << "paste" << "" << 0 << QStringLiteral("１ｅ２") << "1e2" << 3 << true;
    // The new character lands at the cursor: "1", then "6", then "0". The cursor ends at 2, behind
    // the insertion and not at the end of the text.
    QTest::newRow("into half-width, cursor kept") << "commit" << "10" << 1 << QStringLiteral("６") << "160" << 2 << true;
    // Three places are left after "17", so four characters are cut to "0.5" and the box reads
    // "170.5". What was there before is kept.
    QTest::newRow("a sixth character cut first") << "commit" << "17" << 2 << QStringLiteral("０．５５") << "170.5" << 5 << true;
    // Only the full-width forms narrow: look-alikes that are no number stay
    // as they came, so that the box shows why it is refused.
    QTest::newRow("superscript stays") << "commit" << "" << 0 << QStringLiteral("５²") << QStringLiteral("5²") << 2 << true;
    QTest::newRow("circled digit stays") << "paste" << "" << 0 << QStringLiteral("①") << QStringLiteral("①") << 1 << true;
    QTest::newRow("ideographic full stop stays") << "commit" << "" << 0 << QStringLiteral("１６０。５")
                                                 << QStringLiteral("160。5") << 5 << true;
    QTest::newRow("prolonged sound mark stays") << "commit" << "" << 0 << QStringLiteral("ー５")
                                                << QStringLiteral("ー5") << 2 << true;
    // An emoji takes two of the five places; where only one is left, the
    // cut comes before it, and a box never holds half of it.
    const QString smile = QStringLiteral("\U0001F600");
    QTest::newRow("pasted, cut before an emoji") << "paste" << "" << 0 << "1234" + smile << "1234" << 4 << true;
    // One place is free and the emoji needs two, so nothing goes in. The text stays the same, and
    // for that reason no change may be reported.
    QTest::newRow("an emoji pasted into one place") << "paste" << "1234" << 4 << smile << "1234" << 4 << false;
    // Three places are free. "34" takes two, the emoji doesn't fit in the third, and the cursor
    // stops at 2 in front of the old "12".
    QTest::newRow("pasted at the start, cut before an emoji")
        << "paste" << "12" << 0 << "34" + smile << "3412" << 2 << true;
    // Three emoji need six places. Two fill four, and the fifth place stays empty because half of
    // the third must not go in.
    QTest::newRow("two emoji of three pasted") << "paste" << "" << 0 << smile + smile + smile << smile + smile << 4
                                               << true;
    QTest::newRow("an emoji typed into one place") << "type" << "1234" << 4 << smile << "1234" << 4 << false;
    QTest::newRow("an emoji typed into two places") << "type" << "123" << 3 << smile << "123" + smile << 5 << true;
    QTest::newRow("committed, cut before an emoji")
        << "commit" << "" << 0 << "12" + smile + smile << "12" + smile << 4 << true;
    QTest::newRow("an emoji committed into one place") << "commit" << "1234" << 4 << smile << "1234" << 4 << false;
    QTest::newRow("full-width and an emoji committed")
        << "commit" << "" << 0 << QStringLiteral("１２３４") + smile << "1234" << 4 << true;
    QTest::newRow("set, cut before an emoji") << "set" << "" << 0 << "1234" + smile << "1234" << 4 << true;
    // setText replaces the old text, so "12" takes up none of the five places and two emoji fit.
    QTest::newRow("set over a text, cut before an emoji")
        << "set" << "12" << 2 << smile + smile + smile << smile + smile << 4 << true;
}

void TestPercent::entries_are_held_half_width_and_whole()
{
    QFETCH(QString, how);
    QFETCH(QString, before);
    QFETCH(int, at);
    QFETCH(QString, entered);
    QFETCH(QString, shown);
    QFETCH(int, cursor);
    QFETCH(bool, changed);
    Window win;
    QLineEdit *box = win.w.tall_text;
    box->setText(before);
    box->setCursorPosition(at);
    // Connected after the starting text is set, so that the setup doesn't count as a change.
    QSignalSpy changes(box, &QLineEdit::textChanged);
    if (how == "commit") {
        QInputMethodEvent commit;
        commit.setCommitString(entered);
        QApplication::sendEvent(box, &commit);
    } else if (how == "paste") {
        QApplication::clipboard()->setText(entered);
        // Uses the paste shortcut, not paste(), so the key handling of the box is tested along
        // with the insertion.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (how == "type") {
        // A key gives a whole character, an emoji's two halves at once.
        for (const char32_t c : entered.toUcs4())
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
    } else {
        box->setText(entered);
    }
    QCOMPARE(box->text(), shown);
    QCOMPARE(box->cursorPosition(), cursor);
    // The window hears of the text once it is shown, never of a full-width
    // form or half a character in between.
    QCOMPARE(!changes.isEmpty(), changed);
    // The last signal must carry the final text. The loop at the end goes through the earlier ones
    // as well, where a passing wrong state would show.
    if (changed)
        QCOMPARE(changes.last().at(0).toString(), shown);
    // Tells whether a text holds a full-width form, an ideographic space or half a surrogate pair.
    // A complete pair is stepped over as one, so "123" with an emoji passes, while "1234" followed
    // by a lone high half is reported.
    const auto full_width_or_half = [](const QString &text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if ((c >= 0xFF01 && c <= 0xFF5E) || c == 0x3000)
                return true;
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            else if (QChar::isSurrogate(c))
                return true;
        }
        return false;
    };
    for (const QList<QVariant> &change : changes)
        QVERIFY2(!full_width_or_half(change.at(0).toString()), qPrintable(change.at(0).toString()));
}

void TestPercent::what_is_composed_stays_full_width_until_committed()
{
    Window win;
    QLineEdit *box = win.w.tall_text;
    // A preedit string without a commit string is text still being composed, which an input method
    // may yet change or drop. Narrowing it now would interfere with the conversion.
    QInputMethodEvent composing(QStringLiteral("１６０"), {});
    QApplication::sendEvent(box, &composing);
    // The preedit is the input method's; the box holds nothing yet.
    QCOMPARE(box->text(), QString());
    QCOMPARE(box->displayText(), QString());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("１６０"));
    QApplication::sendEvent(box, &commit);
    QCOMPARE(box->text(), QStringLiteral("160"));

    // The calculation reads what is shown, as it read the full-width forms.
    QInputMethodEvent weight;
    weight.setCommitString(QStringLiteral("５０"));
    QApplication::sendEvent(win.w.weight_text, &weight);
    QInputMethodEvent fat;
    fat.setCommitString(QStringLiteral("２５"));
    QApplication::sendEvent(win.w.fat_text, &fat);
    win.w.go->click();
    // 25 % of 50 kg is 12.5 kg of fat; in hamsters of 120 g that makes 104.2, shown as 104. The
    // full-width entries thus give the same count as plain digits.
    QCOMPARE(win.w.result->text(), QStringLiteral("あなたのはむ数は 104匹 です。"));
}

void TestPercent::tab_visits_the_controls_in_order()
{
    Window win;
    // Man and robo are not the options selected at the start, so Tab has to find the selected
    // option of a group and not simply its first one.
    win.w.man->setChecked(true);
    win.w.robo->setChecked(true);
    // Each option group is a single stop, at its selected option. View is missing because it is
    // disabled until there is a result, and the last entry shows that the order wraps round to the
    // height box.
    const QList<QWidget *> expected = {win.w.weight_text, win.w.fat_text, win.w.man, win.w.under, win.w.robo,
                                       win.w.go, win.w.clear, win.w.end, win.w.tall_text};
    win.w.tall_text->setFocus();
    for (QWidget *next : expected) {
        // The key goes to whatever has the focus at that moment, so a wrong stop shows up at once
        // in the comparison that follows.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), win.w.end);

    // Arrow keys move the selection within a group, and Tab then enters the
    // group at the new selection.
    win.w.golden->setChecked(true);
    win.w.golden->setFocus();
    QTest::keyClick(win.w.golden, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), win.w.dzungar);
    QVERIFY(win.w.dzungar->isChecked());
    QCOMPARE(win.w.ham_label->text(), QStringLiteral("平均体重40gで計算"));
    win.w.under->setFocus();
    QTest::keyClick(win.w.under, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), win.w.dzungar);

    // With a result, view joins the order after go.
    enter_measurements(win.w, "160", "50", "25");
    win.w.go->click();
    // click() presses the button without moving the focus, so the focus has to be placed on go
    // before Tab is tried from there.
    win.w.go->setFocus();
    QTest::keyClick(win.w.go, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), win.w.view);
}

void TestPercent::access_keys_move_the_focus_or_press_data()
{
    QTest::addColumn<char>("key");
    QTest::addColumn<QString>("focus");
    QTest::newRow("T height") << 'T' << "tall_text";
    QTest::newRow("W weight") << 'W' << "weight_text";
    QTest::newRow("F body fat") << 'F' << "fat_text";
    QTest::newRow("S the selected sex") << 'S' << "man";
    QTest::newRow("A the selected age band") << 'A' << "under";
    QTest::newRow("H the selected species") << 'H' << "dzungar";
}

void TestPercent::access_keys_move_the_focus_or_press()
{
    QFETCH(char, key);
    QFETCH(QString, focus);
    Window win;
    // Selects options other than the initial ones where the table names them, so that jumping to
    // the first option of the group would fail the row.
    win.w.man->setChecked(true);
    win.w.dzungar->setChecked(true);
    // Clear is not a target of any row, so the focus has to move for the row to pass.
    win.w.clear->setFocus();
    QTest::keyClick(&win.w, key, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // Moving the focus selects nothing new.
    QVERIFY(win.w.man->isChecked() && win.w.under->isChecked() && win.w.dzungar->isChecked());

    // The button keys don't depend on the row, so they are tried once, in the first row, and not
    // six times.
    if (key != 'T')
        return;
    // G, C and Q press their buttons.
    enter_measurements(win.w, "160", "50", "25");
    QTest::keyClick(&win.w, Qt::Key_G, Qt::AltModifier);
    // A button pressed by its access key clicks a moment later from the event loop, so the state
    // is polled instead of compared at once.
    QTRY_COMPARE(state_of(win.w), State::current);
    QTest::keyClick(&win.w, Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(state_of(win.w), State::empty);
    QTest::keyClick(&win.w, Qt::Key_Q, Qt::AltModifier);
    QTRY_VERIFY(win.ended);
}

void TestPercent::enter_and_escape()
{
    Window win;
    enter_measurements(win.w, "160", "50", "25");
    QTest::keyClick(win.w.fat_text, Qt::Key_Return);
    QCOMPARE(state_of(win.w), State::current);

    // Enter on another command button presses that button instead.
    win.w.clear->setFocus();
    QTest::keyClick(win.w.clear, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(state_of(win.w), State::empty);

    win.w.woman->setFocus();
    QTest::keyClick(win.w.woman, Qt::Key_Return);
    // Clear has just emptied the boxes, so the refusal proves that Return on an option reached go.
    // Had nothing happened, the result would still be empty.
    QCOMPARE(win.w.result->text(), invalid);
    QVERIFY(!win.ended);

    QTest::keyClick(win.w.woman, Qt::Key_Escape);
    QVERIFY(win.ended);
}

void TestPercent::controls_have_spoken_names()
{
    Window win;
    QCOMPARE(win.w.tall_text->accessibleName(), QStringLiteral("身長"));
    QCOMPARE(win.w.weight_text->accessibleName(), QStringLiteral("体重"));
    QCOMPARE(win.w.fat_text->accessibleName(), QStringLiteral("体脂肪率"));
    QCOMPARE(win.w.go->accessibleName(), QStringLiteral("計算実行"));
    QCOMPARE(win.w.end->accessibleName(), QStringLiteral("終了"));
    QCOMPARE(win.w.robo->accessibleName(), QStringLiteral("ロボロフスキーハムスター"));
    QCOMPARE(win.w.ham_picture2->accessibleName(), QStringLiteral("ジャンガリアンハムスター"));
    QCOMPARE(control<QWidget>(win.w, "ham_frame1")->accessibleName(), QStringLiteral("はむの種類"));
    QVERIFY(!win.w.ham_picture->accessibleName().isEmpty());

    // What each kind of control is to a screen reader.
    const auto role = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->role(); };
    QCOMPARE(role(&win.w), QAccessible::Window);
    QCOMPARE(role(win.w.ham_picture), QAccessible::Button); // it opens the about box
    QCOMPARE(role(win.w.ham_picture1), QAccessible::Button);
    QCOMPARE(role(control<QWidget>(win.w, "result_box")), QAccessible::Grouping);
    QCOMPARE(role(win.w.result), QAccessible::StaticText);

    // Labels are read out by their text in words, even when that is empty.
    const auto name = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    // Before a calculation the label must report an empty name and not fall back to something like
    // its object name.
    QCOMPARE(name(win.w.ref2_text), QString());
    QCOMPARE(name(control<QWidget>(win.w, "tall")), QStringLiteral("身長"));
    QCOMPARE(name(control<QWidget>(win.w, "sex")), QStringLiteral("性別"));
    enter_measurements(win.w, "160", "50", "25");
    win.w.go->click();
    QCOMPARE(name(win.w.ref2_text), QStringLiteral("-11.2"));
}

void TestPercent::option_groups_are_named_by_their_captions()
{
    Window win;
    // Collects the objects that act as a label for a widget, as its accessibility interface
    // reports them. An empty list means that no caption is tied to that widget directly.
    const auto labels_of = [](QWidget *w) {
        QList<QObject *> labels;
        for (const auto &[label, relation] : QAccessible::queryAccessibleInterface(w)->relations(QAccessible::Label))
            labels << label->object();
        return labels;
    };
    // Each borderless group is named by the caption whose access key leads
    // into it; for the species that is the frame the options appear in.
    const std::pair<QWidget *, const char *> groups[] = {
        {control<QWidget>(win.w, "sex_frame"), "性別"},
        {control<QWidget>(win.w, "age_frame"), "年齢"},
        {control<QWidget>(win.w, "ham_frame2"), "はむの種類"}};
    // Both role and name are needed: as a Grouping the frame is announced when the focus enters
    // it, and the caption is what gets read.
    for (const auto &[group, caption] : groups) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(group);
        QCOMPARE(iface->role(), QAccessible::Grouping);
        QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(caption));
    }
    // No option is labelled on its own, or a screen reader would say the
    // group's name twice when the focus enters at that option.
    for (QWidget *option : {win.w.woman, win.w.man, win.w.under, win.w.over, win.w.golden})
        QVERIFY2(labels_of(option).isEmpty(), qPrintable(option->objectName()));
    // The access keys still enter each group at its selected option.
    win.w.man->setChecked(true);
    QTest::keyClick(&win.w, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), win.w.man);
    QTest::keyClick(&win.w, Qt::Key_H, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), win.w.golden);
}

void TestPercent::results_are_announced_where_the_focus_stays()
{
    Window win;
    // The first announcement makes the window's announcer.
    QVERIFY(!win.w.findChild<form::Announcer *>());
    enter_measurements(win.w, "160", "50", "25");
    QTest::keyClick(win.w.fat_text, Qt::Key_Return);
    auto *announcer = win.w.findChild<form::Announcer *>();
    QVERIFY(announcer);
    // The spoken text joins what is spread over several labels into one message, and gives the
    // three reference values their names and units.
    const QString result = QStringLiteral("あなたのはむ数は 104匹 です。 あなたの適正はむ数は 71匹 ～ 100匹 です。 "
                                          "BMI 19.5、肥満度 -11.2%、理想体重 56.3kg。");
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(announcer);
    QCOMPARE(iface->role(), QAccessible::Notification);
    QCOMPARE(iface->text(QAccessible::Name), result);
    QCOMPARE(QApplication::focusWidget(), win.w.fat_text);
    // It takes no room, no focus and no place on screen.
    QVERIFY(!announcer->isVisible());
    QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);

    // Starts after the first announcement, so the counts below leave that one out: the repeated
    // result is 1, the refusal is 2, and clearing has to leave it at 2.
    QSignalSpy announced(announcer, &form::Announcer::announced);
    // The same result asked for again is said again, once.
    QTest::keyClick(win.w.fat_text, Qt::Key_Return);
    QCOMPARE(announced.size(), 1);
    QCOMPARE(announced[0][0].toString(), result);

    type_into(win.w.weight_text, "0");
    QTest::keyClick(win.w.weight_text, Qt::Key_Return);
    QCOMPARE(announced.size(), 2);
    QCOMPARE(announced[1][0].toString(), invalid);
    QCOMPARE(QApplication::focusWidget(), win.w.weight_text);

    // Emptying the window is no news.
    win.w.clear->click();
    QCOMPARE(announced.size(), 2);
    // The announcer made for the first message is used again for the later ones and not replaced
    // or doubled.
    QCOMPARE(win.w.findChildren<form::Announcer *>().size(), 1);
}

void TestPercent::first_worked_example_fills_the_result_area()
{
    Window win;
    // Goes from the starting focus to the result by keys alone. Just the first box is named; the
    // others are reached by Tab, so a wrong tab order would put the numbers into the wrong boxes.
    QTest::keyClicks(win.w.tall_text, "160");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "50");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "25");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(win.w.result->text(), QStringLiteral("あなたのはむ数は 104匹 です。"));
    QCOMPARE(win.w.result2->text(), QStringLiteral("あなたの適正はむ数は 71匹 ～ 100匹 です。"));
    QCOMPARE(win.w.result3->text(), QString());
    // At 1.6 m and 50 kg: 50 / 2.56 = 19.53. The weight for an index of 22 is 22 x 2.56 = 56.32,
    // and 50 lies 11.2 % below it.
    QCOMPARE(win.w.ref1_text->text(), QStringLiteral("19.5"));
    QCOMPARE(win.w.ref2_text->text(), QStringLiteral("-11.2"));
    QCOMPARE(win.w.ref3_text->text(), QStringLiteral("56.3"));
    QCOMPARE(win.w.vham, std::int16_t(104));
    QCOMPARE(win.w.ham_weight, std::int16_t(120));
    QVERIFY(win.w.view->isEnabled());

    // The same input again gives the same texts and keeps view enabled.
    win.w.go->click();
    QCOMPARE(win.w.result->text(), QStringLiteral("あなたのはむ数は 104匹 です。"));
    QCOMPARE(state_of(win.w), State::current);
}

void TestPercent::transitions_data()
{
    QTest::addColumn<State>("from");
    QTest::addColumn<QString>("event");
    QTest::addColumn<State>("to");

    const QList<std::pair<State, const char *>> states = {
        {State::empty, "empty"}, {State::refused, "refused"}, {State::current, "current"}, {State::stale, "stale"}};
    // Four starting states times seven events give 28 rows, each named after its state and event.
    for (const auto &[from, name] : states) {
        QTest::addRow("%s, go with valid input", name) << from << "go valid" << State::current;
        QTest::addRow("%s, go with invalid input", name) << from << "go invalid" << State::refused;
        QTest::addRow("%s, clear", name) << from << "clear" << State::empty;
        // Changing an input makes only a current result stale. An empty or refused window has
        // nothing that could go out of date, and a stale one stays stale.
        const State changed = from == State::current ? State::stale : from;
        for (const char *change : {"type", "sex", "age", "species"})
            QTest::addRow("%s, %s change", name, change) << from << change << changed;
    }
}

void TestPercent::transitions()
{
    QFETCH(State, from);
    QFETCH(QString, event);
    QFETCH(State, to);
    Window win;
    percent &w = win.w;

    // Each starting state is reached through the controls, as in use, and then confirmed with
    // state_of. A fault in the setup is thus not mistaken for a fault in the event.
    switch (from) {
    case State::empty: break;
    case State::refused: enter_measurements(w, "160", "0", "25"); w.go->click(); break;
    case State::current: enter_measurements(w, "160", "50", "25"); w.go->click(); break;
    // Robo makes the result stale here, so the species event below picks dzungar, which is a real
    // change from robo as well as from golden.
    case State::stale: enter_measurements(w, "160", "50", "25"); w.go->click(); w.robo->click(); break;
    case State::inconsistent: QFAIL("no such starting state");
    }
    QCOMPARE(state_of(w), from);

    if (event == "go valid") {
        enter_measurements(w, "165", "60", "16");
        w.go->click();
    } else if (event == "go invalid") {
        enter_measurements(w, "165", "", "16");
        w.go->click();
    } else if (event == "clear") {
        w.clear->click();
    } else if (event == "type") {
        // Adds to what the box holds: "25" becomes "251", and the box of an empty window becomes
        // "1". No calculation follows, so the value itself doesn't matter.
        QTest::keyClicks(w.fat_text, "1");
    } else if (event == "sex") {
        // The window starts with the other option selected. Clicking one that is already selected
        // would change nothing and leave a current result current.
        w.man->click();
    } else if (event == "age") {
        w.over->click();
    } else if (event == "species") {
        w.dzungar->click();
    }
    QCOMPARE(state_of(w), to);
}

void TestPercent::invalid_before_any_valid_keeps_the_result_at_zero()
{
    Window win;
    enter_measurements(win.w, "160", "abc", "25");
    win.w.go->click();
    QCOMPARE(win.w.result->text(), invalid);
    for (form::FormLabel *label : {win.w.result2, win.w.result3, win.w.ref1_text, win.w.ref2_text, win.w.ref3_text})
        QVERIFY(label->text().isEmpty());
    QCOMPARE(win.w.vham, std::int16_t(0));
    QCOMPARE(win.w.ham_weight, std::int16_t(0));

    // A refused calculation after a valid one keeps the valid result.
    enter_measurements(win.w, "160", "50", "25");
    win.w.go->click();
    type_into(win.w.weight_text, "0");
    win.w.go->click();
    QCOMPARE(win.w.result->text(), invalid);
    // The refusal clears view and the texts but not the stored count, so vham is still the 104 of
    // the last accepted input.
    QCOMPARE(win.w.vham, std::int16_t(104));
    QVERIFY(!win.w.view->isEnabled());
}

void TestPercent::too_many_hamsters_are_refused_with_their_own_sentence()
{
    Window win;
    enter_measurements(win.w, "160", "50", "25");
    win.w.go->click();
    // 99999 kg at 25 % in 120 g hamsters: 208331 of them, every value valid.
    type_into(win.w.weight_text, "99999");
    QTest::keyClick(win.w.weight_text, Qt::Key_Return);
    QCOMPARE(win.w.result->text(), too_many_to_show);
    for (form::FormLabel *label : {win.w.result2, win.w.result3, win.w.ref1_text, win.w.ref2_text, win.w.ref3_text})
        QVERIFY2(label->text().isEmpty(), qPrintable(label->objectName()));
    QCOMPARE(state_of(win.w), State::refused);
    // The count shown before stays the measurement result, but no longer
    // offered for viewing; a screen reader hears why.
    QCOMPARE(win.w.vham, std::int16_t(104));
    QCOMPARE(win.w.ham_weight, std::int16_t(120));
    auto *announcer = win.w.findChild<form::Announcer *>();
    QVERIFY(announcer);
    QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name), too_many_to_show);
    // Like any refusal, changing an input keeps go as it was.
    QTest::keyClicks(win.w.fat_text, "1");
    QCOMPARE(state_of(win.w), State::refused);
    // The last count that fits is shown and offered as usual.
    type_into(win.w.weight_text, "32767");
    type_into(win.w.fat_text, "12");
    win.w.go->click();
    QCOMPARE(win.w.result->text(), QStringLiteral("あなたのはむ数は 32767匹 です。"));
    QCOMPARE(state_of(win.w), State::current);
}

void TestPercent::species_choice_switches_label_and_picture()
{
    Window win;
    enter_measurements(win.w, "160", "50", "25");
    win.w.go->click();
    const QString shown = win.w.result->text();

    struct Case {
        QRadioButton *option;
        const char *label;
        form::FormPicture *picture;
    };
    // Golden comes last because it is selected at the start; clicking it first would change
    // nothing, and the result would still be current.
    for (const Case &c : {Case{win.w.robo, "平均体重30gで計算", win.w.ham_picture3},
                          Case{win.w.dzungar, "平均体重40gで計算", win.w.ham_picture2},
                          Case{win.w.golden, "平均体重120gで計算", win.w.ham_picture1}}) {
        c.option->click();
        QCOMPARE(win.w.ham_label->text(), QString::fromUtf8(c.label));
        for (form::FormPicture *p : {win.w.ham_picture1, win.w.ham_picture2, win.w.ham_picture3})
            QCOMPARE(p->isVisible(), p == c.picture);
        // Holds for golden too, the species that the shown result was calculated with. Going back
        // to the old input doesn't make the result current again; only go does.
        QCOMPARE(state_of(win.w), State::stale);
        QCOMPARE(win.w.result->text(), shown); // the old result stays on screen
        QCOMPARE(win.w.ham_weight, std::int16_t(120));
    }
    win.w.dzungar->click();
    win.w.go->click();
    QCOMPARE(win.w.ham_weight, std::int16_t(40));
    // 12.5 kg / 40 g is exactly 312.5, so this also fixes the rounding: a half goes up, where
    // rounding to the even number would give 312.
    QCOMPARE(win.w.vham, std::int16_t(313));
}

void TestPercent::clear_keeps_the_selections()
{
    Window win;
    win.w.man->click();
    win.w.over->click();
    win.w.robo->click();
    enter_measurements(win.w, "170", "80", "28");
    win.w.go->click();
    // Makes 1700 of 170 without calculating, so that clear is tried from a stale result with the
    // recalculate caption on go.
    QTest::keyClicks(win.w.tall_text, "0");
    QCOMPARE(state_of(win.w), State::stale);
    win.w.clear->click();
    QCOMPARE(state_of(win.w), State::empty);
    for (QLineEdit *edit : {win.w.tall_text, win.w.weight_text, win.w.fat_text})
        QVERIFY(edit->text().isEmpty());
    for (form::FormLabel *label : {win.w.result2, win.w.result3, win.w.ref1_text, win.w.ref2_text, win.w.ref3_text})
        QVERIFY(label->text().isEmpty());
    QVERIFY(win.w.man->isChecked() && win.w.over->isChecked() && win.w.robo->isChecked());
    QVERIFY(win.w.ham_picture3->isVisible());
    QCOMPARE(win.w.ham_label->text(), QStringLiteral("平均体重30gで計算"));
    // Clear empties the boxes and labels but leaves the hamster weight of the last calculation as
    // it is.
    QCOMPARE(win.w.ham_weight, std::int16_t(30));
}

void TestPercent::windows_are_centred_or_kept_on_a_small_screen_data()
{
    QTest::addColumn<QSize>("size");
    // The oversized rows are derived from the actual screen, so each is too large in just one
    // direction on any screen that is larger than 300 pixels both ways.
    const QSize screen = QApplication::primaryScreen()->availableGeometry().size();
    QTest::newRow("the main window") << QSize(626, 369);
    QTest::newRow("wider than the screen") << QSize(screen.width() + 100, 300);
    QTest::newRow("taller than the screen") << QSize(300, screen.height() + 57);
}

void TestPercent::windows_are_centred_or_kept_on_a_small_screen()
{
    QFETCH(QSize, size);
    QWidget window;
    window.resize(size);
    // Uses a bare widget that is never shown, so the placing is tested without the main window's
    // fixed size or a window manager moving it.
    form::centre_on_screen(&window);
    const QRect area = window.screen()->availableGeometry();
    const QRect placed = window.geometry();
    // Centred to the pixel along each side that fits, at the screen's edge
    // along one that does not.
    if (size.width() > area.width())
        QCOMPARE(placed.left(), area.left());
    else
        QVERIFY(qAbs((placed.left() - area.left()) - (area.right() - placed.right())) <= 1);
    if (size.height() > area.height())
        QCOMPARE(placed.top(), area.top());
    else
        QVERIFY(qAbs((placed.top() - area.top()) - (area.bottom() - placed.bottom())) <= 1);
}

void TestPercent::close_box_ends_the_program()
{
    Window win;
    QVERIFY(!win.ended);
    win.w.close();
    // Closing the window from its title bar has to reach the same end callback as the end button
    // and Escape.
    QVERIFY(win.ended);
}

void TestPercent::picture_click_opens_the_about_box()
{
    Window win;
    enter_measurements(win.w, "160", "50", "25");
    win.w.go->click();
    // ham_picture1 stands for the species pictures, as it is the one visible while golden is
    // selected; a hidden picture could not be clicked.
    for (form::FormPicture *picture : {win.w.ham_picture, win.w.ham_picture1}) {
        QString title;
        const bool opened = with_modal_dialog(
            [&] { QTest::mouseClick(picture, Qt::LeftButton); },
            [&](QWidget *dialog) { title = dialog->windowTitle(); }, [](QWidget *dialog) { dialog->close(); });
        QVERIFY(opened);
        QCOMPARE(title, QStringLiteral("バージョン情報"));
        QCOMPARE(state_of(win.w), State::current); // opening it changes nothing
    }
    // A screen reader presses the picture through its action.
    QAccessibleActionInterface *action = QAccessible::queryAccessibleInterface(win.w.ham_picture)->actionInterface();
    QVERIFY(action);
    QCOMPARE(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // The press arrives from the event loop, so the look at the dialog is
    // queued behind it; the about box then runs its own loop.
    QString title;
    action->doAction(QAccessibleActionInterface::pressAction());
    QTimer::singleShot(0, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            title = dialog->windowTitle();
            dialog->close();
        }
    });
    QTRY_COMPARE(title, QStringLiteral("バージョン情報"));
    // Waits until the dialog is really gone, so that its loop has ended before the window is
    // destroyed.
    QTRY_COMPARE(windows_shown(), 1);
}

void TestPercent::f1_opens_the_about_box_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("from the height box") << "tall_text";
    QTest::newRow("from an option") << "man";
    QTest::newRow("from a button") << "clear";
}

void TestPercent::f1_opens_the_about_box()
{
    QFETCH(QString, focus);
    Window win;
    enter_measurements(win.w, "160", "50", "25");
    win.w.go->click();
    QWidget *from = control<QWidget>(win.w, focus.toUtf8().constData());
    // An option takes the focus here without being selected, so the current result stays current.
    from->setFocus();
    QString title;
    const bool opened = with_modal_dialog([&] { QTest::keyClick(from, Qt::Key_F1); },
                                          [&](QWidget *dialog) { title = dialog->windowTitle(); },
                                          [](QWidget *dialog) { dialog->close(); });
    QVERIFY(opened);
    QCOMPARE(title, QStringLiteral("バージョン情報"));
    // Back where the key was pressed, with nothing changed: the window
    // keeps its focus there for when it is active again.
    QTRY_COMPARE(windows_shown(), 1);
    // Asks the window for its own focus widget, which it remembers while inactive.
    // QApplication::focusWidget() could still be null just after the dialog has closed.
    QCOMPARE(win.w.focusWidget(), from);
    QCOMPARE(state_of(win.w), State::current);
    QCOMPARE(win.w.tall_text->text(), QStringLiteral("160"));

    // A screen reader tells the key with the window, and with the picture.
    QCOMPARE(QAccessible::queryAccessibleInterface(&win.w)->text(QAccessible::Description),
             QStringLiteral("F1キーでバージョン情報を表示します。"));
    QCOMPARE(QAccessible::queryAccessibleInterface(win.w.ham_picture)->text(QAccessible::Description),
             QStringLiteral("クリックするかF1キーで、バージョン情報を表示します"));
}

// Supplies main() with a QApplication, which the widgets need. The generated moc code is included
// below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestPercent)
#include "test_percent.moc"
