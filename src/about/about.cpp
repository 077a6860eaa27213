/*
 * Builds the about box from its layout table. The constructor finds the controls by name, then
 * sets the picture, connects OK and fills in the version, steps that use the pointers stored just
 * before.
 */
#include "about/about.h"

#include "about/about_layout.h"

#include "core/icons.h"
#include "core/version.h"

#include <QPushButton>

namespace pomrick {
QString version_text(int major, int minor, int revision)
{
    return QStringLiteral("Ver. %1.%2%3").arg(major).arg(minor).arg(revision);
}

about::about() : FormDialog(about_layout, program_icon())
{
    // The names must match the entries of the layout table, where the same strings are listed.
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

void about::Form_Load()
{
    // The layout gives this label an empty caption.
    lblVersion->set_caption(version_text(version::major, version::minor, version::revision));
}

void about::cmdOK_Click()
{
    accept();
}

} // namespace pomrick
