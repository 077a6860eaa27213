#pragma once

#include "form/form_dialog.h"
#include "form/form_widgets.h"

class QPushButton;

namespace pomrick {

// The version text: "Ver. ", major, ".", then minor and revision run
// together (1.2 revision 1 reads "Ver. 1.21").
QString version_text(int major, int minor, int revision);

// The about box: title, version and the maker's contact lines. It is made
// anew for each opening and closes by OK, the close box or Alt+F4; Escape
// does nothing.
class about : public form::FormDialog {
    Q_OBJECT
public:
    about();

    QPushButton *cmdOK;
    form::FormPicture *picIcon;
    form::FormLabel *lblTitle, *lblVersion, *copyright, *web, *mail;
    QWidget *Line1, *Line2;

private:
    void Form_Load();
    void cmdOK_Click();
};

} // namespace pomrick
