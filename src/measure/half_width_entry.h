#pragma once

#include <QValidator>

namespace pomrick {

// Keeps a measurement box's text in half-width. An input method in
// full-width mode commits "１６０．５", which is twice as wide as the box and
// would leave it showing "０．５"; once committed (by the input method, by
// pasting or by typing) it reads "160.5", the number the calculation takes it
// for. Only the full-width forms of ASCII and the ideographic space change
// (half_width), each into one character, so the box's limit of five
// characters counts what was typed. What is still being composed is the
// input method's own and stays as it is shown.
class HalfWidthEntry : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;

    // Narrows `input` in place, keeping the cursor where it was; every text
    // is acceptable, since the calculation judges the numbers.
    State validate(QString &input, int &pos) const override;
};

} // namespace pomrick
