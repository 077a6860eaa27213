#include "measure/percent.h"

#include "core/icons.h"
#include "core/species.h"
#include "form/announce.h"
#include "form/fonts.h"
#include "form/presented.h"
#include "form/whole_characters.h"
#include "measure/half_width_entry.h"
#include "measure/percent_layout.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace pomrick {
namespace {

const QString calculate_caption = QStringLiteral("計算実行(&G)");
const QString calculate_tip = QStringLiteral("計算実行");
const QString recalculate_caption = QStringLiteral("再計算実行(&G)");
const QString recalculate_tip = QStringLiteral("再計算実行");

void on_selected(QRadioButton *option, QObject *context, std::function<void()> handler)
{
    QObject::connect(option, &QRadioButton::toggled, context, [handler = std::move(handler)](bool on) {
        if (on)
            handler();
    });
}

} // namespace

percent::percent(Actions actions) : form(this, percent_layout, window_fonts()), actions(std::move(actions))
{
    if (!this->actions.end_program)
        this->actions.end_program = [] { QCoreApplication::exit(0); };

    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(program_icon());

    tall_text = form.get<QLineEdit>("tall_text");
    weight_text = form.get<QLineEdit>("weight_text");
    fat_text = form.get<QLineEdit>("fat_text");
    woman = form.get<QRadioButton>("woman");
    man = form.get<QRadioButton>("man");
    under = form.get<QRadioButton>("under");
    over = form.get<QRadioButton>("over");
    golden = form.get<QRadioButton>("golden");
    dzungar = form.get<QRadioButton>("dzungar");
    robo = form.get<QRadioButton>("robo");
    go = form.get<QPushButton>("go");
    view = form.get<QPushButton>("view");
    clear = form.get<QPushButton>("clear");
    end = form.get<QPushButton>("end");
    result = form.get<form::FormLabel>("result");
    result2 = form.get<form::FormLabel>("result2");
    result3 = form.get<form::FormLabel>("result3");
    ref1_text = form.get<form::FormLabel>("ref1_text");
    ref2_text = form.get<form::FormLabel>("ref2_text");
    ref3_text = form.get<form::FormLabel>("ref3_text");
    ham_label = form.get<form::FormLabel>("ham_label");
    ham_picture = form.get<form::FormPicture>("ham_picture");
    ham_picture1 = form.get<form::FormPicture>("ham_picture1");
    ham_picture2 = form.get<form::FormPicture>("ham_picture2");
    ham_picture3 = form.get<form::FormPicture>("ham_picture3");

    ham_picture->set_image(hamster_picture());
    ham_picture->setAccessibleName(QStringLiteral("ポムリック"));
    ham_picture->setAccessibleDescription(QStringLiteral("クリックするかF1キーで、バージョン情報を表示します"));
    // The keyboard's way to the about box, which otherwise only a click on a
    // picture opens. A screen reader says it with the window's name.
    setAccessibleDescription(QStringLiteral("F1キーでバージョン情報を表示します。"));
    auto *about_key = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(about_key, &QShortcut::activated, this, &percent::ham_picture_Click);
    constexpr void (percent::*species_handlers[])() = {&percent::golden_Click, &percent::dzungar_Click,
                                                       &percent::robo_Click};
    for (std::size_t i = 0; i < species_table.size(); ++i) {
        const Species &species = species_table[i];
        species_options[i] = form.get<QRadioButton>(species.option);
        species_pictures[i] = form.get<form::FormPicture>(species.picture_box);
        species_pictures[i]->set_image(pixmap_from_grid(parse_pixel_rows(species.picture)));
        on_selected(species_options[i], this, [this, handler = species_handlers[i]] { (this->*handler)(); });
    }

    for (QLineEdit *box : {tall_text, weight_text, fat_text})
        form::add_validator(box, new HalfWidthEntry(box));
    connect(tall_text, &QLineEdit::textChanged, this, &percent::tall_text_Change);
    connect(weight_text, &QLineEdit::textChanged, this, &percent::weight_text_Change);
    connect(fat_text, &QLineEdit::textChanged, this, &percent::fat_text_Change);
    on_selected(woman, this, [this] { woman_Click(); });
    on_selected(man, this, [this] { man_Click(); });
    on_selected(under, this, [this] { under_Click(); });
    on_selected(over, this, [this] { over_Click(); });
    connect(go, &QPushButton::clicked, this, &percent::go_Click);
    connect(view, &QPushButton::clicked, this, &percent::View_Click);
    connect(clear, &QPushButton::clicked, this, &percent::clear_Click);
    connect(end, &QPushButton::clicked, this, &percent::end_Click);
    for (form::FormPicture *picture : {ham_picture, ham_picture1, ham_picture2, ham_picture3})
        connect(picture, &form::FormPicture::clicked, this, &percent::ham_picture_Click);

    Form_Load();
}

void percent::showEvent(QShowEvent *e)
{
    if (!shown_before) {
        shown_before = true;
        form::centre_on_screen(this);
        form.focus_first();
    }
    QWidget::showEvent(e);
}

void percent::closeEvent(QCloseEvent *e)
{
    e->accept();
    actions.end_program();
}

void percent::render()
{
    // go offers to recalculate only while a shown result is out of date.
    const bool stale = state == State::stale;
    go->setText(stale ? recalculate_caption : calculate_caption);
    go->setToolTip(stale ? recalculate_tip : calculate_tip);
    go->setAccessibleName(form::spoken_text(go->text()));
    view->setEnabled(state == State::current);
    result->set_caption(shown.result);
    result2->set_caption(shown.result2);
    result3->set_caption(shown.result3);
    ref1_text->set_caption(shown.ref1_text);
    ref2_text->set_caption(shown.ref2_text);
    ref3_text->set_caption(shown.ref3_text);
    ham_label->set_caption(QString::fromUtf8(species_shown->ham_label));
    for (std::size_t i = 0; i < species_table.size(); ++i)
        species_pictures[i]->setVisible(&species_table[i] == species_shown);
}

void percent::change_state(State next, const ham_result &texts)
{
    state = next;
    shown = texts;
    render();
}

void percent::Form_Load()
{
    // Results and values empty, view disabled, the first species shown;
    // emptying the boxes and choosing the options below then finds nothing
    // to mark out of date.
    species_shown = &species_table[0];
    change_state(State::empty, {});
    tall_text->setText({});
    weight_text->setText({});
    fat_text->setText({});
    woman->setChecked(true);
    under->setChecked(true);
}

void percent::recal()
{
    // A shown count stays on screen, marked out of date; the view is no
    // longer offered for it.
    if (state == State::current)
        state = State::stale;
    render();
}

const Species &percent::selected_species() const
{
    for (std::size_t i = 0; i < species_table.size(); ++i)
        if (species_options[i]->isChecked())
            return species_table[i];
    return species_table[0]; // one of the options is always selected
}

void percent::go_Click()
{
    // Whatever it gives, the new state has go back in its calculate caption.
    const Species &species = selected_species();
    const ham_result texts = ham_calc(tall_text->text(), weight_text->text(), fat_text->text(),
                                      woman->isChecked() ? Sex::woman : Sex::man,
                                      under->isChecked() ? AgeBand::under_30 : AgeBand::from_30, species.grams);
    if (texts.valid) {
        ham_weight = species.grams;
        vham = texts.count;
    }
    change_state(texts.valid ? State::current : State::refused, texts);
    form::announce(this, spoken_result(texts));
}

void percent::clear_Click()
{
    // Emptied, go is back in its calculate caption; emptying the boxes then
    // finds nothing to mark out of date.
    change_state(State::empty, {});
    tall_text->setText({});
    weight_text->setText({});
    fat_text->setText({});
}

void percent::show_species(const Species &species)
{
    species_shown = &species;
    recal();
}

void percent::golden_Click()
{
    show_species(species_table[0]);
}

void percent::dzungar_Click()
{
    show_species(species_table[1]);
}

void percent::robo_Click()
{
    show_species(species_table[2]);
}

void percent::ham_picture_Click()
{
    if (actions.show_about)
        actions.show_about(*this);
}

void percent::View_Click()
{
    // The display takes the main window's place on its screen until the
    // count dialog has been closed; the window then comes back as it was.
    setCursor(Qt::WaitCursor);
    if (actions.show_hamsters)
        actions.show_hamsters(vham, ham_weight, screen());
    form::hide_presented(*this);
    unsetCursor();
    if (actions.show_count)
        actions.show_count(vham);
    // Made visible in its own state: show() would take the platform's
    // default state for a new window, which in a browser is full screen.
    setVisible(true);
    activateWindow();
}

void percent::end_Click()
{
    actions.end_program();
}

} // namespace pomrick
