#include "form/whole_characters.h"

#include <QLineEdit>

namespace pomrick::form {

WholeCharacters::WholeCharacters(QLineEdit *box) : QValidator(box), box(box), accepted(box->text())
{
    box->setValidator(this);
}

QValidator::State WholeCharacters::validate(QString &text, int &cursor) const
{
    const State state = first ? first->validate(text, cursor) : Acceptable;
    if (state == Invalid)
        return Invalid;
    QString whole;
    int dropped_before_cursor = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            whole += unit;
            whole += text[++i];
        } else if (unit.isSurrogate()) {
            dropped_before_cursor += i < cursor;
        } else {
            whole += unit;
        }
    }
    if (whole.size() == text.size()) {
        accepted = text;
        return state;
    }
    // An edit of which only the half is left is refused, and Qt takes it
    // back whole. Setting a text clears the undo history, and a refused set
    // text would be kept as it is, so there the text without the half is
    // set instead.
    if (whole == accepted && box->isUndoAvailable())
        return Invalid;
    text = whole;
    cursor -= dropped_before_cursor;
    return state;
}

void add_validator(QLineEdit *box, QValidator *validator)
{
    if (auto *whole = qobject_cast<WholeCharacters *>(const_cast<QValidator *>(box->validator())))
        whole->set_first(validator);
    else
        box->setValidator(validator);
}

} // namespace pomrick::form
