#pragma once

#include "form/captions.h"
#include "form/form_def.h"

#include <QFont>
#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QPushButton;

namespace pomrick::form {

struct Fonts {
    QFont window; // every control's font unless its row asks for another
    QFont bold;
    // Asked for only by a window that has a row in the small font, since
    // finding it loads another font.
    std::function<QFont()> small;
};

// Builds a window's controls from its layout table onto `window` and keeps
// them by name. The window is sized to its client area, given its caption,
// its font and its tab order; access keys of labels and frames send the focus
// to the next tab stop (for an option group, its selected option); Enter
// presses the focused command button or else the default button, and Escape
// presses the cancel button or does nothing.
class Form {
public:
    Form(QWidget *window, const WindowDef &def, const Fonts &fonts);
    Form(const Form &) = delete; // the window's key filter keeps a pointer to it
    Form &operator=(const Form &) = delete;

    // The control called `name`. A name the layout lacks, or a control of
    // another kind than asked for, is a fault in the program: it stops at
    // once, naming the control, in every build.
    QWidget *widget(const char *name) const;

    template <class T>
    T *get(const char *name) const
    {
        QWidget *w = widget(name);
        auto *control = qobject_cast<T *>(w);
        if (!control)
            wrong_kind(name, w, T::staticMetaObject.className());
        return control;
    }

    QPushButton *default_button() const { return default_; }
    QPushButton *cancel_button() const { return cancel_; }

    // Puts the focus on the first tab stop, as a newly opened window has it.
    void focus_first() const;

private:
    [[noreturn]] static void wrong_kind(const char *name, const QWidget *control, const char *kind);
    QWidget *create(const Control &row, QWidget *container, const Fonts &fonts);
    void link_access_keys();
    QWidget *next_tab_stop(int tab) const;
    void focus_tab_stop_after(int tab) const;

    QWidget *window_;
    QHash<QString, QWidget *> widgets_;
    std::vector<const Control *> by_tab_; // controls with a tab place, in tab order
    QPushButton *default_ = nullptr;
    QPushButton *cancel_ = nullptr;
};

// Draws the text of every control of `window` once, off screen, so that the
// glyphs are ready when the window first paints. Call it right after showing
// the window: the glyphs are made while the window manager maps it, rather
// than after.
void prepare_glyphs(const QWidget &window);

// Moves a top-level window so its client area is centred on the screen it is
// on, or, where it is larger than the screen, at the screen's top left.
void centre_on_screen(QWidget *window);

} // namespace pomrick::form
