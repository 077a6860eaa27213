#pragma once

#include <QValidator>

class QLineEdit;

namespace pomrick::form {

// Keeps a text box from holding half a character. Qt cuts whatever goes
// into a box with a maximum length (typed, pasted, set, or committed by an
// input method) at that length in UTF-16 units, where a character beyond
// the Basic Multilingual Plane, such as an emoji, takes two: a cut between
// them leaves half of it. Such a half is dropped, so the cut comes before
// the character. A change of which nothing is left but that half is taken
// back whole, as a key past the limit is, and raises no change of the text.
class WholeCharacters : public QValidator {
    Q_OBJECT
public:
    // Made for `box` and installed as its validator; `box` owns it.
    explicit WholeCharacters(QLineEdit *box);

    State validate(QString &text, int &cursor) const override;

    // A validator of the window's own (see add_validator), run first.
    void set_first(const QValidator *validator) { first = validator; }

private:
    QLineEdit *box;
    const QValidator *first = nullptr;
    // The box's text as last accepted.
    mutable QString accepted;
};

// Gives a text box of a form a validator of the window's own, such as one
// that narrows what is entered; `validator` stays the caller's. A box with
// a maximum length keeps its whole characters: the window's validator runs
// first on every change, and then no half character is left whatever it did.
void add_validator(QLineEdit *box, QValidator *validator);

} // namespace pomrick::form
