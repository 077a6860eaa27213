// Every window against its design, written down here row by row: each
// control's name, kind, container, place and size in twips, tab place, text,
// tooltip, access key and settings, checked twice over: the layout table
// must say exactly this, and the window built from it must show it.

#include "about/about.h"
#include "about/about_layout.h"
#include "core/icons.h"
#include "core/species.h"
#include "display/ham_count.h"
#include "display/ham_count_layout.h"
#include "display/ham_count_view.h"
#include "form/form_def.h"
#include "form/form_widgets.h"
#include "measure/percent.h"
#include "measure/percent_layout.h"
#include "program.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <span>

#include "platform_theme.h"

using namespace pomrick;
using namespace pomrick::form;

namespace {

using K = Kind;

// One control as designed. Places are in twips from the container's corner:
// the client area (""), a frame's outer corner, or the inside of a picture
// box's border.
struct Row {
    const char *name;
    Kind kind;
    const char *container;
    int left, top, width, height;
    int tab; // -1 for none
    const char *text; // as designed, with '&' before the access key
    unsigned settings = none;
    const char *tooltip = nullptr;
    int max_length = 0;
    char key = 0; // the access key
    const char *shown = nullptr; // the text once the window is loaded, where its load handler sets one
};

// The main window.
const Row percent_rows[] = {
    {"ham_picture",  K::picture,     "", 360, 120, 540, 540, 47, ""},
    {"Label1",       K::label,       "", 1200, 120, 6135, 270, 22, "あなたが体内で飼育しているはむの数を計算します。", auto_size | bold},
    {"Label2",       K::label,       "", 1200, 480, 4560, 270, 23, "正直にデータを入力して下さいね(笑)。", auto_size | bold},
    {"data",         K::frame,       "", 120, 840, 5415, 1935, 30, "個人データ"},
    {"go",           K::command,     "", 120, 2880, 2655, 495, 42, "計算実行(&G)", is_default, "計算実行", 0, 'G'},
    {"view",         K::command,     "", 2880, 2880, 2655, 495, 43, "見てみよう(&V)", disabled, "見てみよう", 0, 'V'},
    {"clear",        K::command,     "", 120, 3480, 2655, 495, 45, "全消去(&C)", none, "全消去", 0, 'C'},
    {"end",          K::command,     "", 2880, 3480, 2655, 495, 46, "終了(&Q)", is_cancel, "終了", 0, 'Q'},
    {"result_box",   K::picture,     "", 120, 4080, 5415, 1335, 21, ""},
    {"ham_frame1",   K::frame,       "", 5640, 840, 3615, 2895, 17, "はむの種類(&H)", none, nullptr, 0, 'H'},
    {"ham_frame2",   K::plain_frame, "", 5760, 1200, 3255, 1095, 18, "&H", none, nullptr, 0, 'H'},
    {"ref",          K::frame,       "", 5640, 3960, 3615, 1455, 26, "参考値"},

    {"tall",         K::label,       "data", 240, 360, 975, 375, 2, "身長(&T)", none, nullptr, 0, 'T'},
    {"tall_text",    K::text_box,    "data", 1560, 360, 735, 375, 3, "", none, nullptr, 5},
    {"cm",           K::label,       "data", 2400, 360, 375, 255, 4, "cm"},
    {"weight",       K::label,       "data", 240, 840, 945, 375, 5, "体重(&W)", auto_size, nullptr, 0, 'W'},
    {"weight_text",  K::text_box,    "data", 1560, 840, 735, 375, 6, "", none, nullptr, 5},
    {"kg",           K::label,       "data", 2400, 840, 345, 375, 7, "kg", auto_size},
    {"fat",          K::label,       "data", 240, 1320, 1365, 375, 8, "体脂肪率(&F)", auto_size, nullptr, 0, 'F'},
    {"fat_text",     K::text_box,    "data", 1560, 1320, 735, 375, 9, "", none, nullptr, 5},
    {"percentage",   K::label,       "data", 2400, 1320, 315, 270, 10, "%", auto_size},
    {"sex_frame",    K::plain_frame, "data", 2880, 240, 2415, 855, 31, ""},
    {"age_frame",    K::plain_frame, "data", 2880, 1200, 2415, 615, 32, ""},

    {"sex",          K::label,       "sex_frame", 120, 120, 795, 270, 11, "性別(&S)", auto_size, nullptr, 0, 'S'},
    {"woman",        K::option,      "sex_frame", 1080, 120, 1335, 255, 12, "女性", selected},
    {"man",          K::option,      "sex_frame", 1080, 480, 1095, 300, 13, "男性"},

    {"age",          K::label,       "age_frame", 120, 0, 915, 375, 14, "年齢(&A)", auto_size, nullptr, 0, 'A'},
    {"under",        K::option,      "age_frame", 1080, 0, 1455, 255, 15, "29歳以下", selected},
    {"over",         K::option,      "age_frame", 1080, 360, 1335, 255, 16, "30歳以上"},

    {"ham_label",    K::label,       "ham_frame1", 720, 1680, 2160, 270, 1, "平均体重120gで計算", auto_size | align_centre},
    {"ham_picture1", K::picture,     "ham_frame1", 1560, 2160, 480, 480, 19, "", no_border, "ゴールデンハムスター"},
    {"ham_picture2", K::picture,     "ham_frame1", 1560, 2160, 480, 480, 20, "", no_border | hidden, "ジャンガリアンハムスター"},
    {"ham_picture3", K::picture,     "ham_frame1", 1560, 2160, 480, 480, 0, "", no_border | hidden, "ロボロフスキーハムスター"},

    {"golden",       K::option,      "ham_frame2", 0, 0, 2895, 300, 39, "ゴールデンハムスター", selected},
    {"dzungar",      K::option,      "ham_frame2", 0, 360, 3375, 255, 40, "ジャンガリアンハムスター"},
    {"robo",         K::option,      "ham_frame2", 0, 720, 3495, 255, 41, "ロボロフスキーハムスター"},

    {"result",       K::label,       "result_box", 120, 120, 90, 375, 24, "", auto_size},
    {"result2",      K::label,       "result_box", 120, 480, 90, 375, 25, "", auto_size},
    {"result3",      K::label,       "result_box", 120, 840, 90, 270, 44, "", auto_size},

    {"ref1",         K::label,       "ref", 240, 360, 645, 270, 27, "BMI =", auto_size},
    {"ref1_text",    K::label,       "ref", 1920, 360, 90, 270, 33, "", auto_size | align_right},
    {"ref1_lavel",   K::label,       "ref", 2160, 360, 900, 270, 36, "(20～24)", auto_size},
    {"ref2",         K::label,       "ref", 240, 720, 960, 270, 29, "肥満度 =", auto_size},
    {"ref2_text",    K::label,       "ref", 1920, 720, 90, 270, 34, "", auto_size | align_right},
    {"ref2_lavel",   K::label,       "ref", 2160, 720, 1350, 270, 37, "% (-10～10)", auto_size},
    {"ref3",         K::label,       "ref", 240, 1080, 1200, 270, 28, "理想体重 =", auto_size},
    {"ref3_text",    K::label,       "ref", 1920, 1080, 90, 270, 35, "", auto_size | align_right},
    {"ref3_lavel",   K::label,       "ref", 2160, 1080, 225, 270, 38, "kg", auto_size},
};

// The count dialog, loaded for 104 hamsters.
const Row ham_count_rows[] = {
    {"counter",      K::label,   "", 240, 240, 90, 270, 0, "", auto_size, nullptr, 0, 0, "あなたの中のはむちゃんたち 104匹 です(^-^)。"},
    {"ham_count_ok", K::command, "", 2400, 840, 1095, 495, 1, "OK", is_default, "OK"},
};

// The about box. The two lines are one pixel high.
const Row about_rows[] = {
    {"cmdOK",      K::command, "", 3720, 1320, 1095, 495, 0, "OK", is_default, "OK"},
    {"picIcon",    K::picture, "", 240, 240, 540, 540, 1, ""},
    {"lblTitle",   K::label,   "", 1200, 240, 1290, 270, 2, "ポムリック", auto_size | bold},
    {"lblVersion", K::label,   "", 3120, 240, 120, 270, 3, "", auto_size | bold, nullptr, 0, 0, "Ver. 1.21"},
    {"copyright",  K::label,   "", 1200, 600, 3600, 240, 4, "© 2026 Pomrick. All rights reserved.", auto_size | small_font},
    {"web",        K::label,   "", 240, 1320, 2865, 240, 5, "Web: https://pomrick.example.org/", auto_size | small_font},
    {"mail",       K::label,   "", 240, 1560, 2685, 240, 6, "E-mail: hello@pomrick.example.org", auto_size | small_font},
    {"Line1",      K::line,    "", 240, 1080, 4560, 15, -1, ""},
    {"Line2",      K::line,    "", 240, 1094, 4560, 15, -1, "", highlight_colour},
};

// Each window as designed: its caption, its client area in twips, its
// controls, its icon, the picture box that shows an icon's picture and what a
// screen reader is told of it, and what it is told of the window.
struct Design {
    const char *window;
    const char *caption;
    int client_width, client_height;
    std::span<const Row> rows;
    const WindowDef &layout;
    bool hamster_icon; // the window icon is the hamster picture's, or else the program's
    const char *picture_box;
    bool hamster_picture; // what the picture box shows: the hamster picture, or else the program icon's
    const char *picture_name;
    const char *picture_description;
    const char *description;
};

const Design designs[] = {
    {"main window", "ポムリック", 9390, 5535, percent_rows, percent_layout, false, "ham_picture", true, "ポムリック",
     "クリックするかF1キーで、バージョン情報を表示します", "F1キーでバージョン情報を表示します。"},
    {"count dialog", "ポムリック", 6000, 1515, ham_count_rows, ham_count_layout, true, nullptr, false, nullptr, nullptr,
     "Ctrl+C ではむちゃんたちの絵をクリップボードにコピー、Ctrl+S で PNG ファイルに保存します"},
    {"about box", "バージョン情報", 5040, 1980, about_rows, about_layout, false, "picIcon", false, "ポムリック", "", ""},
};

// Twips to pixels, 15 to one, to the nearest.
constexpr int px(int twips)
{
    return (twips + 7) / 15;
}

QString text_of(const char *text)
{
    return QString::fromUtf8(text ? text : "");
}

// A window made as the program makes it, shown.
struct Shown {
    bool ended = false;
    std::unique_ptr<QWidget> window;

    explicit Shown(const QString &which)
    {
        if (which == "main window")
            window = show_main_window([this] { return make_main_window([this] { ended = true; }); });
        else if (which == "count dialog")
            window.reset(new ham_count(104, {}));
        else
            window = std::make_unique<about>();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    QWidget *control(const char *name) const { return window->findChild<QWidget *>(QString::fromUtf8(name)); }
};

const Design &design_of(const QString &window)
{
    for (const Design &design : designs)
        if (window == QLatin1String(design.window))
            return design;
    qFatal("no design for %s", qPrintable(window));
}

const Control *layout_row(const WindowDef &layout, const char *name)
{
    for (const Control &control : layout.controls)
        if (qstrcmp(control.name, name) == 0)
            return &control;
    return nullptr;
}

bool is_tab_stop(Kind kind)
{
    return kind == K::text_box || kind == K::option || kind == K::command;
}

// Where an access key of the label or frame at tab place `tab` sends the
// focus: the next tab stop that is enabled and shown, an option group at its
// selected option.
const Row *access_target(std::span<const Row> rows, int tab)
{
    const Row *next = nullptr;
    for (const Row &row : rows)
        if (is_tab_stop(row.kind) && row.tab > tab && !(row.settings & (disabled | hidden))
            && (!next || row.tab < next->tab))
            next = &row;
    if (next && next->kind == K::option)
        for (const Row &row : rows)
            if (row.kind == K::option && qstrcmp(row.container, next->container) == 0 && (row.settings & selected))
                return &row;
    return next;
}

} // namespace

class TestLayouts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(testing::requested_theme_loaded()); }
    void every_control_is_as_designed_data();
    void every_control_is_as_designed();
    void every_window_is_as_designed_data();
    void every_window_is_as_designed();
    void access_keys_reach_what_the_design_says();
    void species_are_one_row_each();
    void canvas_is_named_for_what_it_shows();
};

void TestLayouts::every_control_is_as_designed_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("index");
    for (const Design &design : designs)
        for (std::size_t i = 0; i < design.rows.size(); ++i)
            QTest::addRow("%s, %s", design.window, design.rows[i].name) << design.window << int(i);
}

void TestLayouts::every_control_is_as_designed()
{
    QFETCH(QString, window);
    QFETCH(int, index);
    const Design &design = design_of(window);
    const Row &row = design.rows[std::size_t(index)];

    // The layout table says exactly this.
    const Control *control = layout_row(design.layout, row.name);
    QVERIFY2(control, "the layout has no such row");
    QCOMPARE(control->kind, row.kind);
    QCOMPARE(QString::fromUtf8(control->container), QString::fromUtf8(row.container));
    QCOMPARE(QRect(control->left, control->top, control->width, control->height),
             QRect(row.left, row.top, row.width, row.height));
    QCOMPARE(control->tab, row.tab);
    QCOMPARE(text_of(control->text), text_of(row.text));
    QCOMPARE(control->flags, row.settings);
    QCOMPARE(text_of(control->tooltip), text_of(row.tooltip));
    QCOMPARE(control->max_length, row.max_length);

    // And the window shows it.
    Shown shown(window);
    QWidget *w = shown.control(row.name);
    QVERIFY2(w, "the window has no such control");
    QWidget *container = *row.container ? shown.control(row.container) : shown.window.get();
    QCOMPARE(w->parentWidget(), container);
    // Inside a picture box, places count from within its 2-pixel border.
    const QPoint origin = qobject_cast<FormPicture *>(container) ? QPoint(2, 2) : QPoint(0, 0);
    const QRect box = QRect(px(row.left), px(row.top), px(row.width), px(row.height)).translated(origin);
    const QString text = text_of(row.shown ? row.shown : row.text);
    QCOMPARE(w->toolTip(), text_of(row.tooltip));
    QCOMPARE(w->isEnabled(), !(row.settings & disabled));
    QCOMPARE(w->isVisibleTo(shown.window.get()), !(row.settings & hidden));
    const bool window_font = !(row.settings & (bold | small_font));
    QCOMPARE(w->font().bold(), bool(row.settings & bold));
    if (row.settings & small_font)
        QVERIFY(w->font().pixelSize() < shown.window->font().pixelSize());
    if (window_font)
        QCOMPARE(w->font(), shown.window->font());

    switch (row.kind) {
    case K::label: {
        auto *label = qobject_cast<FormLabel *>(w);
        QVERIFY2(label, "not a label");
        QCOMPARE(label->text(), text);
        const QRect set = label->text_box();
        if (!(row.settings & auto_size) || text.isEmpty()) {
            // A fixed label, or an empty one that has not refitted yet.
            QCOMPARE(set, box);
            break;
        }
        // An auto-size label fits its text, to the whole pixel, on one line
        // of the font's height, keeping its left edge, its right edge or its
        // centre.
        const QSizeF laid_out = QFontMetricsF(label->font()).size(Qt::TextSingleLine | Qt::TextShowMnemonic, text);
        QCOMPARE(set.width(), qCeil(laid_out.width()));
        QCOMPARE(set.height(), label->fontMetrics().height());
        QCOMPARE(set.top(), box.top());
        if (row.settings & align_right)
            QCOMPARE(set.x() + set.width(), box.x() + box.width());
        else if (row.settings & align_centre)
            QVERIFY2(qAbs(2 * set.x() + set.width() - (2 * box.x() + box.width())) <= 1,
                     qPrintable(QStringLiteral("centred on %1").arg(set.x() + set.width() / 2.0)));
        else
            QCOMPARE(set.left(), box.left());
        break;
    }
    case K::text_box: {
        auto *edit = qobject_cast<QLineEdit *>(w);
        QVERIFY2(edit, "not a text box");
        QCOMPARE(edit->geometry(), box);
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->maxLength(), row.max_length);
        break;
    }
    case K::option: {
        auto *option = qobject_cast<QRadioButton *>(w);
        QVERIFY2(option, "not an option button");
        QCOMPARE(option->geometry(), box);
        QCOMPARE(option->text(), text);
        QCOMPARE(option->isChecked(), bool(row.settings & selected));
        break;
    }
    case K::command: {
        auto *button = qobject_cast<QPushButton *>(w);
        QVERIFY2(button, "not a command button");
        QCOMPARE(button->geometry(), box);
        QCOMPARE(button->text(), text);
        QCOMPARE(button->isDefault(), bool(row.settings & is_default));
        break;
    }
    case K::frame: {
        auto *frame = qobject_cast<FormFrame *>(w);
        QVERIFY2(frame, "not a frame with a border");
        QCOMPARE(frame->geometry(), box);
        QCOMPARE(frame->title(), text);
        break;
    }
    case K::plain_frame: {
        // Its caption, if any, is not shown.
        QVERIFY2(qobject_cast<FormPlainFrame *>(w), "not a borderless frame");
        QCOMPARE(w->geometry(), box);
        break;
    }
    case K::picture: {
        auto *picture = qobject_cast<FormPicture *>(w);
        QVERIFY2(picture, "not a picture box");
        // A picture box fits its picture: 32 pixels, inside a 2-pixel sunken
        // border unless it has none. The box of the design says as much.
        QCOMPARE(picture->geometry(), box);
        QCOMPARE(picture->frameWidth(), (row.settings & no_border) ? 0 : 2);
        if (picture->frameWidth() > 0)
            QCOMPARE(picture->frameShadow(), QFrame::Sunken);
        break;
    }
    case K::line: {
        QVERIFY2(qobject_cast<FormLine *>(w), "not a line");
        QCOMPARE(w->geometry(), box);
        QCOMPARE(w->backgroundRole(), (row.settings & highlight_colour) ? QPalette::Light : QPalette::Dark);
        break;
    }
    }
}

void TestLayouts::every_window_is_as_designed_data()
{
    QTest::addColumn<QString>("window");
    for (const Design &design : designs)
        QTest::newRow(design.window) << design.window;
}

void TestLayouts::every_window_is_as_designed()
{
    QFETCH(QString, window);
    const Design &design = design_of(window);
    // No control beyond the design's.
    QStringList designed, laid_out;
    for (const Row &row : design.rows)
        designed << QString::fromUtf8(row.name);
    for (const Control &control : design.layout.controls)
        laid_out << QString::fromUtf8(control.name);
    QCOMPARE(laid_out, designed);
    QCOMPARE(QString::fromUtf8(design.layout.caption), QString::fromUtf8(design.caption));
    QCOMPARE(QSize(design.layout.client_width, design.layout.client_height),
             QSize(design.client_width, design.client_height));

    Shown shown(window);
    QCOMPARE(shown.window->windowTitle(), QString::fromUtf8(design.caption));
    QCOMPARE(shown.window->size(), QSize(px(design.client_width), px(design.client_height)));
    const QIcon icon = design.hamster_icon ? hamster_icon() : program_icon();
    for (const int size : {16, 32})
        QCOMPARE(shown.window->windowIcon().pixmap(size).toImage(), icon.pixmap(size).toImage());
    QCOMPARE(shown.window->accessibleDescription(), QString::fromUtf8(design.description));
    if (design.picture_box) {
        const auto *picture = qobject_cast<FormPicture *>(shown.control(design.picture_box));
        QVERIFY(picture);
        const QPixmap expected = design.hamster_picture ? hamster_picture() : program_picture();
        QCOMPARE(picture->image().toImage(), expected.toImage());
        QCOMPARE(picture->accessibleName(), QString::fromUtf8(design.picture_name));
        QCOMPARE(picture->accessibleDescription(), QString::fromUtf8(design.picture_description));
    }

    // Tab visits the tab stops in the order of their tab places, and comes
    // back to the first.
    QList<const Row *> stops;
    for (const Row &row : design.rows)
        if (is_tab_stop(row.kind))
            stops << &row;
    std::sort(stops.begin(), stops.end(), [](const Row *a, const Row *b) { return a->tab < b->tab; });
    QStringList expected, chain;
    for (const Row *row : stops)
        expected << QString::fromUtf8(row->name);
    QWidget *first = shown.control(stops.front()->name);
    QWidget *w = first;
    do {
        if (expected.contains(w->objectName()) && w->focusPolicy() != Qt::NoFocus)
            chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w != first && chain.size() <= expected.size());
    QCOMPARE(chain, expected);
    // A new window has the focus on its first tab stop.
    QCOMPARE(QApplication::focusWidget(), first);
}

void TestLayouts::access_keys_reach_what_the_design_says()
{
    Shown shown(QStringLiteral("main window"));
    for (const Row &row : percent_rows) {
        if (!row.key || row.kind == K::plain_frame) // a caption not shown holds no key of its own
            continue;
        QCOMPARE(QKeySequence::mnemonic(text_of(row.text)), QKeySequence(Qt::ALT | Qt::Key(row.key)));
        if (row.settings & disabled)
            continue;
        shown.control("clear")->setFocus();
        if (row.kind == K::command) {
            QSignalSpy pressed(static_cast<QPushButton *>(shown.control(row.name)), &QPushButton::clicked);
            QTest::keyClick(shown.window.get(), row.key, Qt::AltModifier);
            QTRY_COMPARE(pressed.size(), 1);
        } else {
            QTest::keyClick(shown.window.get(), row.key, Qt::AltModifier);
            const Row *target = access_target(percent_rows, row.tab);
            QVERIFY(target);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromUtf8(target->name));
        }
    }
    // Escape presses the cancel button.
    for (const Row &row : percent_rows) {
        if (!(row.settings & is_cancel))
            continue;
        QSignalSpy pressed(static_cast<QPushButton *>(shown.control(row.name)), &QPushButton::clicked);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(pressed.size(), 1);
    }
    QVERIFY(shown.ended);
}

void TestLayouts::species_are_one_row_each()
{
    // The species as the main window offers them: option, grams (its Tag),
    // what ham_label reads, the picture shown, and the name that is the
    // option's caption and the picture's tooltip. 160 cm, 50 kg and 25 %
    // make 12500 g of body fat: 104, 313 and 417 hamsters.
    const struct {
        const char *option;
        int grams;
        const char *ham_label;
        const char *picture;
        const char *name;
        int count;
    } species[] = {
        {"golden", 120, "平均体重120gで計算", "ham_picture1", "ゴールデンハムスター", 104},
        {"dzungar", 40, "平均体重40gで計算", "ham_picture2", "ジャンガリアンハムスター", 313},
        {"robo", 30, "平均体重30gで計算", "ham_picture3", "ロボロフスキーハムスター", 417},
    };
    QCOMPARE(species_table.size(), std::size(species));
    Shown shown(QStringLiteral("main window"));
    auto &main = static_cast<percent &>(*shown.window);
    main.tall_text->setText(QStringLiteral("160"));
    main.weight_text->setText(QStringLiteral("50"));
    main.fat_text->setText(QStringLiteral("25"));
    // In reverse, so that each choice is a change.
    for (std::size_t i = std::size(species); i-- > 0;) {
        const auto &s = species[i];
        const Species &row = species_table[i];
        QCOMPARE(int(row.grams), s.grams);
        QCOMPARE(QString::fromUtf8(row.option), QString::fromUtf8(s.option));
        QCOMPARE(QString::fromUtf8(row.picture_box), QString::fromUtf8(s.picture));
        QCOMPARE(QString::fromUtf8(row.ham_label), QString::fromUtf8(s.ham_label));
        QCOMPARE(QString::fromUtf8(row.name), QString::fromUtf8(s.name));
        QCOMPARE(species_by_grams(s.grams), &row);

        auto *option = static_cast<QRadioButton *>(shown.control(s.option));
        option->click();
        QVERIFY(option->isChecked());
        QCOMPARE(main.ham_label->text(), QString::fromUtf8(s.ham_label));
        for (const char *picture : {"ham_picture1", "ham_picture2", "ham_picture3"})
            QCOMPARE(shown.control(picture)->isVisible(), qstrcmp(picture, s.picture) == 0);
        // Each picture box shows its species' picture.
        const auto *picture = static_cast<FormPicture *>(shown.control(s.picture));
        QCOMPARE(picture->image().toImage(), pixmap_from_grid(parse_pixel_rows(row.picture)).toImage());
        main.go->click();
        QCOMPARE(int(main.ham_weight), s.grams);
        QCOMPARE(int(main.vham), s.count);
    }
    QCOMPARE(species_by_grams(100), nullptr);
}

void TestLayouts::canvas_is_named_for_what_it_shows()
{
    // The canvas has no controls: task switchers know it by the program's
    // name, a screen reader by the count it shows.
    ham_count_view canvas;
    canvas.show_hamsters(104, 120, QGuiApplication::primaryScreen());
    QCOMPARE(canvas.windowTitle(), QStringLiteral("ポムリック"));
    QCOMPARE(canvas.accessibleName(), QStringLiteral("はむちゃんたち 104匹"));
    QCOMPARE(canvas.windowIcon().pixmap(32).toImage(), hamster_icon().pixmap(32).toImage());
}

QTEST_MAIN(TestLayouts)
#include "test_layouts.moc"
