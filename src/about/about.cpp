#include "about/about.h"

#include "about/about_layout.h"

#include "form/fonts.h"
#include "core/icons.h"
#include "core/version.h"

#include <QPushButton>
#include <QShowEvent>

namespace pomrick {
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
    picIcon = form.get<form::FormPicture>("picIcon");
    lblTitle = form.get<form::FormLabel>("lblTitle");
    lblVersion = form.get<form::FormLabel>("lblVersion");
    copyright = form.get<form::FormLabel>("copyright");
    web = form.get<form::FormLabel>("web");
    mail = form.get<form::FormLabel>("mail");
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
