#include "form/announce.h"

#include "form/form_accessibility.h"

#include <QAccessible>

namespace pomrick::form {

// Why a notification: Orca reads out neither a label's new name (it drops
// name changes of labels) nor its new text (it follows text changes only
// where the focus is), and Qt 6.4's AT-SPI bridge drops QAccessible::Alert
// events and passes on no object attributes, so no live region either. What
// Orca does read out, wherever the focus is, is a notification being shown:
// it says the role and the name.
//
// The announcer stays hidden, so it takes no room, no focus and no place in
// a flat review of the window, where the labels already show the same text;
// it is only reported as shown each time it has something to say.
Announcer::Announcer(QWidget *window) : QWidget(window)
{
    install_accessibility();
    setObjectName(QStringLiteral("form_announcer"));
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::announce(const QString &text)
{
    setAccessibleName(text);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit announced(text);
}

void announce(QWidget *where, const QString &text)
{
    if (text.isEmpty())
        return;
    QWidget *window = where->window();
    auto *announcer = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new Announcer(window);
    announcer->announce(text);
}

} // namespace pomrick::form
