#include "measure/percent.h"

#include "about/about.h"
#include "app/fonts.h"
#include "app/icons.h"
#include "display/display_sequence.h"
#include "form/announce.h"
#include "measure/ham_calc.h"
#include "measure/percent_layout.h"
#include "measure/species_pictures.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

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

percent::percent(std::function<void()> end_program)
    : form(this, percent_layout, window_fonts()), end_program(std::move(end_program))
{
    if (!this->end_program)
        this->end_program = [] { QCoreApplication::exit(0); };

    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(program_icon());

    ham_picture = form.get<form::FormPicture>("ham_picture");
    ham_picture1 = form.get<form::FormPicture>("ham_picture1");
    ham_picture2 = form.get<form::FormPicture>("ham_picture2");
    ham_picture3 = form.get<form::FormPicture>("ham_picture3");
    result_box = form.get<form::FormPicture>("result_box");
    Label1 = form.get<form::FormLabel>("Label1");
    Label2 = form.get<form::FormLabel>("Label2");
    tall = form.get<form::FormLabel>("tall");
    cm = form.get<form::FormLabel>("cm");
    weight = form.get<form::FormLabel>("weight");
    kg = form.get<form::FormLabel>("kg");
    fat = form.get<form::FormLabel>("fat");
    percentage = form.get<form::FormLabel>("percentage");
    sex = form.get<form::FormLabel>("sex");
    age = form.get<form::FormLabel>("age");
    ham_label = form.get<form::FormLabel>("ham_label");
    result = form.get<form::FormLabel>("result");
    result2 = form.get<form::FormLabel>("result2");
    result3 = form.get<form::FormLabel>("result3");
    ref1 = form.get<form::FormLabel>("ref1");
    ref1_text = form.get<form::FormLabel>("ref1_text");
    ref1_lavel = form.get<form::FormLabel>("ref1_lavel");
    ref2 = form.get<form::FormLabel>("ref2");
    ref2_text = form.get<form::FormLabel>("ref2_text");
    ref2_lavel = form.get<form::FormLabel>("ref2_lavel");
    ref3 = form.get<form::FormLabel>("ref3");
    ref3_text = form.get<form::FormLabel>("ref3_text");
    ref3_lavel = form.get<form::FormLabel>("ref3_lavel");
    data = form.get<form::FormFrame>("data");
    ham_frame1 = form.get<form::FormFrame>("ham_frame1");
    ref = form.get<form::FormFrame>("ref");
    ham_frame2 = form.widget("ham_frame2");
    sex_frame = form.widget("sex_frame");
    age_frame = form.widget("age_frame");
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

    ham_picture->set_image(hamster_picture());
    ham_picture1->set_image(species_picture(SpeciesPicture::golden));
    ham_picture2->set_image(species_picture(SpeciesPicture::dzungar));
    ham_picture3->set_image(species_picture(SpeciesPicture::robo));
    ham_picture->setAccessibleName(QStringLiteral("ポムリック"));
    ham_picture->setAccessibleDescription(QStringLiteral("バージョン情報を表示します"));

    // The species grams travel with their options, as the calculation reads them.
    golden->setProperty("Tag", QStringLiteral("120"));
    dzungar->setProperty("Tag", QStringLiteral("40"));
    robo->setProperty("Tag", QStringLiteral("30"));

    connect(tall_text, &QLineEdit::textChanged, this, &percent::tall_text_Change);
    connect(weight_text, &QLineEdit::textChanged, this, &percent::weight_text_Change);
    connect(fat_text, &QLineEdit::textChanged, this, &percent::fat_text_Change);
    on_selected(woman, this, [this] { woman_Click(); });
    on_selected(man, this, [this] { man_Click(); });
    on_selected(under, this, [this] { under_Click(); });
    on_selected(over, this, [this] { over_Click(); });
    on_selected(golden, this, [this] { golden_Click(); });
    on_selected(dzungar, this, [this] { dzungar_Click(); });
    on_selected(robo, this, [this] { robo_Click(); });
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
    end_program();
}

void percent::Form_Load()
{
    result->set_caption({});
    result2->set_caption({});
    result3->set_caption({});
    tall_text->setText({});
    weight_text->setText({});
    fat_text->setText({});
    ref1_text->set_caption({});
    ref2_text->set_caption({});
    ref3_text->set_caption({});
    woman->setChecked(true);
    under->setChecked(true);
    view->setEnabled(false);
    ham_label->set_caption(QStringLiteral("平均体重120gで計算"));
}

void percent::recal()
{
    view->setEnabled(false);
    if (!result->text().isEmpty() && result->text() != ham_texts::invalid_input) {
        go->setText(recalculate_caption);
        go->setToolTip(recalculate_tip);
        go->setAccessibleName(form::spoken_text(recalculate_caption));
    }
}

void percent::recal2()
{
    go->setText(calculate_caption);
    go->setToolTip(calculate_tip);
    go->setAccessibleName(form::spoken_text(calculate_caption));
}

void percent::go_Click()
{
    recal2();
    QRadioButton *species = golden->isChecked() ? golden : dzungar->isChecked() ? dzungar : robo;
    const int grams = species->property("Tag").toString().toInt();
    const ham_result r = ham_calc(tall_text->text(), weight_text->text(), fat_text->text(),
                                  woman->isChecked() ? Sex::woman : Sex::man,
                                  under->isChecked() ? AgeBand::under_30 : AgeBand::from_30, grams);
    if (r.valid) {
        ham_weight = static_cast<std::int16_t>(grams);
        view->setEnabled(true);
        vham = r.count;
    }
    result->set_caption(r.result);
    result2->set_caption(r.result2);
    result3->set_caption(r.result3);
    ref1_text->set_caption(r.ref1_text);
    ref2_text->set_caption(r.ref2_text);
    ref3_text->set_caption(r.ref3_text);
    form::announce(this, spoken_result(r));
}

void percent::clear_Click()
{
    result->set_caption({});
    result2->set_caption({});
    result3->set_caption({});
    tall_text->setText({});
    weight_text->setText({});
    fat_text->setText({});
    ref1_text->set_caption({});
    ref2_text->set_caption({});
    ref3_text->set_caption({});
    view->setEnabled(false);
    recal2();
}

void percent::show_species(const char *label, form::FormPicture *picture)
{
    ham_label->set_caption(QString::fromUtf8(label));
    ham_picture1->setVisible(picture == ham_picture1);
    ham_picture2->setVisible(picture == ham_picture2);
    ham_picture3->setVisible(picture == ham_picture3);
    recal();
}

void percent::golden_Click()
{
    show_species("平均体重120gで計算", ham_picture1);
}

void percent::dzungar_Click()
{
    show_species("平均体重40gで計算", ham_picture2);
}

void percent::robo_Click()
{
    show_species("平均体重30gで計算", ham_picture3);
}

void percent::ham_picture_Click()
{
    about box;
    box.exec();
}

void percent::View_Click()
{
    run_hamster_display(*this);
}

void percent::end_Click()
{
    end_program();
}

} // namespace pomrick
