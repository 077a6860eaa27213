#pragma once

#include <QTranslator>

namespace pomrick {

// Everything around the program's own Japanese windows in the user's
// language: Qt's texts (the text boxes' context menu, the buttons of Qt's
// dialogs) from the catalogues installed with Qt, and the program's texts on
// the command line from its own, built into it. The user's languages are
// QLocale's, from LANGUAGE, LC_ALL, LC_MESSAGES and LANG as Qt reads them;
// the first of them with a catalogue wins, and English is the program's
// own, so "en:ja" stays English.
class Translations {
public:
    // Loads the catalogues and puts them to use, for as long as this object
    // lives. Needs the application object, though not a display.
    Translations();
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

private:
    QTranslator qt;
    QTranslator own;
};

} // namespace pomrick
