#include "form/form.h"

#include "form/captions.h"
#include "form/form_accessibility.h"
#include "form/form_keys.h"
#include "form/form_widgets.h"
#include "form/frame_rules.h"
#include "form/twips.h"
#include "form/whole_characters.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>

namespace pomrick::form {
namespace {

QRect px_rect(const Control &row)
{
    return QRect(px(row.left), px(row.top), px(row.width), px(row.height));
}

bool is_tab_stop(Kind kind)
{
    return kind == Kind::text_box || kind == Kind::option || kind == Kind::command;
}

Anchor anchor_of(unsigned flags)
{
    if (flags & align_right)
        return Anchor::right;
    if (flags & align_centre)
        return Anchor::centre;
    return Anchor::left;
}

} // namespace

void prepare_glyphs(const QWidget &window)
{
    QImage scratch(QSize(512, 64) * window.devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(window.devicePixelRatioF());
    scratch.fill(Qt::transparent);
    QPainter painter(&scratch);
    const auto draw = [&](const QWidget *w, const QString &text) {
        if (text.isEmpty() || !w->isVisibleTo(&window))
            return;
        painter.setFont(w->font());
        painter.drawText(QRect(0, 0, 512, 64), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, text);
    };
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        if (auto *label = qobject_cast<const QLabel *>(w))
            draw(w, label->text());
        else if (auto *button = qobject_cast<const QAbstractButton *>(w))
            draw(w, button->text());
        else if (auto *frame = qobject_cast<const QGroupBox *>(w))
            draw(w, frame->title());
    }
}

void centre_on_screen(QWidget *window)
{
    QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // A window larger than the screen keeps its top left on it, so that its
    // left labels and its title stay reachable.
    const int left = area.left() + std::max(0, (area.width() - window->width()) / 2);
    const int top = area.top() + std::max(0, (area.height() - window->height()) / 2);
    // The client area is what is placed: it is known before the window
    // manager adds a frame, so the window lands in the same place whenever
    // it is shown.
    window->setGeometry(QRect(QPoint(left, top), window->size()));
}

Form::Form(QWidget *window, const WindowDef &def, const Fonts &fonts) : window_(window)
{
    install_accessibility();
    window->setWindowTitle(QString::fromUtf8(def.caption));
    window->setFont(fonts.window);
    window->setFixedSize(px(def.client_width), px(def.client_height));
    keep_to_frame(window);

    for (const Control &row : def.controls) {
        QWidget *container = window;
        if (*row.container)
            container = widget(row.container); // a container comes before its controls
        QWidget *w = create(row, container, fonts);
        w->setObjectName(QString::fromUtf8(row.name));
        w->raise(); // later rows lie above earlier ones, as in the table
        widgets_.insert(w->objectName(), w);
        if (row.tab >= 0)
            by_tab_.push_back(&row);
    }
    std::sort(by_tab_.begin(), by_tab_.end(), [](const Control *a, const Control *b) { return a->tab < b->tab; });

    QWidget *previous = nullptr;
    for (const Control *row : by_tab_) {
        if (!is_tab_stop(row->kind))
            continue;
        QWidget *w = widgets_.value(QString::fromUtf8(row->name));
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
    link_access_keys();
    const QList<QWidget *> controls = widgets_.values();
    install_button_keys(window, controls, this);
}

QWidget *Form::create(const Control &row, QWidget *container, const Fonts &fonts)
{
    const QString text = QString::fromUtf8(row.text ? row.text : "");
    QWidget *w = nullptr;
    // A picture box's controls are placed from the inside of its border.
    QPoint origin;
    if (auto *box = qobject_cast<QFrame *>(container); box && qobject_cast<FormPicture *>(container))
        origin = box->contentsRect().topLeft();

    switch (row.kind) {
    case Kind::label: {
        auto *label = new FormLabel(container, px_rect(row).translated(origin), row.flags & auto_size,
                                    anchor_of(row.flags));
        if (row.flags & bold)
            label->setFont(fonts.bold);
        if (row.flags & small_font)
            label->setFont(fonts.small());
        label->set_caption(text);
        w = label;
        break;
    }
    case Kind::text_box: {
        auto *edit = new QLineEdit(container);
        if (row.max_length > 0) {
            edit->setMaxLength(row.max_length);
            new WholeCharacters(edit);
        }
        edit->setGeometry(px_rect(row).translated(origin));
        w = edit;
        break;
    }
    case Kind::option: {
        auto *option = new QRadioButton(text, container);
        option->setGeometry(px_rect(row).translated(origin));
        option->setAccessibleName(spoken_text(text));
        // Tab enters a group at its selected option, however it came to be
        // selected: Qt moves the tab stop only when an option gets the focus.
        QObject::connect(option, &QRadioButton::toggled, option, [option](bool on) {
            if (!on)
                return;
            for (auto *other : option->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
                other->setFocusPolicy(other == option ? Qt::StrongFocus : Qt::ClickFocus);
        });
        option->setChecked(row.flags & selected);
        w = option;
        break;
    }
    case Kind::command: {
        auto *button = new QPushButton(text, container);
        button->setAutoDefault(true); // Enter presses the button that has the focus
        button->setGeometry(px_rect(row).translated(origin));
        button->setAccessibleName(spoken_text(text));
        if (row.flags & is_default) {
            button->setDefault(true);
            default_ = button;
        }
        if (row.flags & is_cancel)
            cancel_ = button;
        w = button;
        break;
    }
    case Kind::frame: {
        auto *frame = new FormFrame(text, container);
        frame->setGeometry(px_rect(row).translated(origin));
        frame->setAccessibleName(spoken_text(text));
        w = frame;
        break;
    }
    case Kind::plain_frame: {
        w = new FormPlainFrame(container);
        w->setGeometry(px_rect(row).translated(origin));
        break;
    }
    case Kind::picture: {
        auto *picture = new FormPicture(container, !(row.flags & no_border));
        picture->setGeometry(px_rect(row).translated(origin));
        w = picture;
        break;
    }
    case Kind::line: {
        w = new FormLine(container, (row.flags & highlight_colour) ? QPalette::Light : QPalette::Dark);
        w->setGeometry(QRect(px(row.left), px(row.top), px(row.width), 1).translated(origin));
        break;
    }
    }
    // Whatever the kind, a screen reader says the tooltip of a control that
    // has no text of its own.
    if (row.tooltip) {
        w->setToolTip(QString::fromUtf8(row.tooltip));
        if (w->accessibleName().isEmpty() && text.isEmpty())
            w->setAccessibleName(w->toolTip());
    }
    if (row.flags & disabled)
        w->setEnabled(false);
    if (row.flags & hidden)
        w->setVisible(false);
    return w;
}

QWidget *Form::widget(const char *name) const
{
    QWidget *w = widgets_.value(QString::fromUtf8(name));
    if (!w)
        qFatal("form: the layout has no control called '%s'", name);
    return w;
}

void Form::wrong_kind(const char *name, const QWidget *control, const char *kind)
{
    qFatal("form: the control '%s' is a %s, not a %s", name, control->metaObject()->className(), kind);
}

QWidget *Form::next_tab_stop(int tab) const
{
    for (const Control *row : by_tab_) {
        if (row->tab <= tab || !is_tab_stop(row->kind))
            continue;
        QWidget *w = widgets_.value(QString::fromUtf8(row->name));
        if (!w->isEnabled() || !w->isVisibleTo(window_))
            continue;
        if (row->kind == Kind::option) {
            // An option group is entered at its selected option.
            for (auto *option : w->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
                if (option->isChecked())
                    w = option;
        }
        return w;
    }
    return nullptr;
}

void Form::focus_tab_stop_after(int tab) const
{
    if (QWidget *w = next_tab_stop(tab))
        w->setFocus(Qt::ShortcutFocusReason);
}

void Form::link_access_keys()
{
    for (const Control *row : by_tab_) {
        if (!row->text || !has_access_key(QString::fromUtf8(row->text)))
            continue;
        QWidget *w = widgets_.value(QString::fromUtf8(row->name));
        auto *label = qobject_cast<FormLabel *>(w);
        auto *frame = qobject_cast<FormFrame *>(w);
        if (!label && !frame)
            continue; // a button's access key is its own
        const int tab = row->tab;
        auto target = [this, tab] { focus_tab_stop_after(tab); };
        QWidget *named = next_tab_stop(tab);
        // An option group in a borderless frame is named by the caption that
        // leads into it, as the options in a frame are by the frame's title,
        // so that a screen reader says the group's name whichever option the
        // focus enters at.
        FormPlainFrame *group = nullptr;
        if (qobject_cast<QRadioButton *>(named))
            group = qobject_cast<FormPlainFrame *>(named->parentWidget());
        if (group && group->accessibleName().isEmpty())
            group->setAccessibleName(spoken_text(QString::fromUtf8(row->text)));
        if (label) {
            // The buddy makes the label draw and register its access key and
            // tells assistive technology what the label names: the text box,
            // or the option group rather than the option that happens to be
            // selected. Where the focus goes is still decided here, so that
            // an option group is entered at its selected option.
            label->set_access_key(group ? group : named, target);
            if (qobject_cast<QLineEdit *>(named) && named->accessibleName().isEmpty())
                named->setAccessibleName(spoken_text(label->text()));
        } else {
            frame->set_access_target(target);
        }
    }
}

void Form::focus_first() const
{
    focus_tab_stop_after(-1);
}

} // namespace pomrick::form
