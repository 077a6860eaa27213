#include "about/about.h"

#include "app/fonts.h"
#include "app/icons.h"
#include "app/version.h"

#include <QPushButton>
#include <QShowEvent>

namespace pomrick {
namespace {

using namespace form;
using K = Kind;

// The about box, in twips; the two lines together make an etched separator.
constexpr Control controls[] = {
    {"cmdOK",      K::command, "", 3720, 1320, 1095, 495, 0, "OK", is_default, "OK"},
    {"picIcon",    K::picture, "", 240, 240, 540, 540, 1, ""},
    {"lblTitle",   K::label,   "", 1200, 240, 1290, 270, 2, "ポムリック", auto_size | bold},
    {"lblVersion", K::label,   "", 3120, 240, 120, 270, 3, "", auto_size | bold},
    {"copyright",  K::label,   "", 1200, 600, 3600, 240, 4, "© 2026 Pomrick. All rights reserved.", auto_size | small_font},
    {"web",        K::label,   "", 240, 1320, 2865, 240, 5, "Web: https://pomrick.example.org/", auto_size | small_font},
    {"mail",       K::label,   "", 240, 1560, 2685, 240, 6, "E-mail: hello@pomrick.example.org", auto_size | small_font},
    {"Line1",      K::line,    "", 240, 1080, 4560, 15, -1, "", shadow_colour},
    {"Line2",      K::line,    "", 240, 1094, 4560, 15, -1, "", highlight_colour},
};

const WindowDef about_layout{"バージョン情報", 5040, 1980, controls};

} // namespace

QString version_text(int major, int minor, int revision)
{
    return QStringLiteral("Ver. %1.%2%3").arg(major).arg(minor).arg(revision);
}

about::about() : form(this, about_layout, window_fonts())
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(program_icon());

    cmdOK = form.get<QPushButton>("cmdOK");
    picIcon = form.get<FormPicture>("picIcon");
    lblTitle = form.get<FormLabel>("lblTitle");
    lblVersion = form.get<FormLabel>("lblVersion");
    copyright = form.get<FormLabel>("copyright");
    web = form.get<FormLabel>("web");
    mail = form.get<FormLabel>("mail");
    Line1 = form.widget("Line1");
    Line2 = form.widget("Line2");

    picIcon->set_image(program_picture());
    picIcon->setAccessibleName(QStringLiteral("ポムリック"));

    connect(cmdOK, &QPushButton::clicked, this, &about::cmdOK_Click);
    Form_Load();
}

void about::showEvent(QShowEvent *e)
{
    // Shown by the program, not again by the window manager after the
    // window was minimised: that keeps the place the user left it in.
    if (!e->spontaneous()) {
        form::centre_on_screen(this);
        form.focus_first();
    }
    QDialog::showEvent(e);
}

void about::Form_Load()
{
    lblVersion->set_caption(version_text(version::major, version::minor, version::revision));
}

void about::cmdOK_Click()
{
    accept();
}

} // namespace pomrick
