#pragma once

#include <QString>

namespace pomrick::form {

// Captions carry their access key as an ampersand before the letter
// ("身長(&T)"); "&&" stands for an ampersand itself.

// The caption as it is drawn: "身長(&T)" shows "身長(T)", with the T underlined.
QString shown_text(const QString &caption);

// Whether the caption marks an access key.
bool has_access_key(const QString &caption);

// The caption as a screen reader should say it, without the access-key
// marker: "身長(&T)" reads "身長", "&OK" reads "OK".
QString spoken_text(const QString &caption);

} // namespace pomrick::form
