#pragma once

#include <QString>
#include <QWidget>

namespace pomrick::form {

// Has a screen reader say `text` at once, as news from the window `where` is
// in, and leaves the keyboard focus where it is. For text that has just
// appeared on screen in answer to the user, such as a calculation's result,
// which a screen reader would otherwise leave unsaid until the user went
// looking for it. Empty text says nothing.
void announce(QWidget *where, const QString &text);

// What a window's announcements go out through: a hidden widget that
// assistive technology knows as a notification, named with the latest
// announcement. The first announcement in a window makes it.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget *window);

    void announce(const QString &text);

signals:
    // Each announcement as it goes out, whether or not anyone listens on the
    // accessibility bus.
    void announced(const QString &text);
};

} // namespace pomrick::form
