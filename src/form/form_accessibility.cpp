#include "form/form_accessibility.h"

#include "form/announce.h"
#include "form/form.h"
#include "form/form_widgets.h"

#include <QAccessibleWidget>
#include <QDialog>

namespace pomrick::form {
namespace {

class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(FormPicture *picture) : QAccessibleWidget(picture) {}

    // Asked each time: the interface may be made before the window has
    // connected the picture's click.
    QAccessible::Role role() const override
    {
        const auto *picture = static_cast<const FormPicture *>(widget());
        if (picture->pressable())
            return QAccessible::Button;
        return picture->image().isNull() ? QAccessible::Grouping : QAccessible::Graphic;
    }

    QStringList actionNames() const override
    {
        if (role() == QAccessible::Button)
            return {pressAction()};
        return QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        // Queued: a click may open a modal dialog, and the request from the
        // accessibility bus must be answered before that dialog runs.
        if (name == pressAction() && role() == QAccessible::Button)
            QMetaObject::invokeMethod(static_cast<FormPicture *>(widget()), &FormPicture::clicked,
                                      Qt::QueuedConnection);
        else
            QAccessibleWidget::doAction(name);
    }
};

// A label is known by its text alone, in words: "身長(&T)" is read "身長", as
// the text box it names is. Qt would name an empty label inside a frame after
// the frame's caption, so an empty value of 参考値 would be read out as
// "参考値".
class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(FormLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const auto *label = static_cast<const FormLabel *>(widget());
        if (!label->accessibleName().isEmpty())
            return label->accessibleName();
        return spoken_text(label->text());
    }
};

// A borderless frame that the form has named after the caption leading into
// it is that option group; unnamed, it only fills space and is passed over.
class PlainFrameAccessible : public QAccessibleWidget {
public:
    explicit PlainFrameAccessible(FormPlainFrame *frame) : QAccessibleWidget(frame) {}

    QAccessible::Role role() const override
    {
        return widget()->accessibleName().isEmpty() ? QAccessible::Client : QAccessible::Grouping;
    }
};

QAccessibleInterface *form_accessible(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (auto *picture = qobject_cast<FormPicture *>(widget))
        return new PictureAccessible(picture);
    if (auto *label = qobject_cast<FormLabel *>(widget))
        return new LabelAccessible(label);
    if (auto *frame = qobject_cast<FormPlainFrame *>(widget))
        return new PlainFrameAccessible(frame);
    if (qobject_cast<Announcer *>(widget))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (qobject_cast<FormLine *>(widget))
        return new QAccessibleWidget(widget, QAccessible::Separator);
    // The program's own plain top-level widgets would otherwise be reported
    // as fillers; dialogs and Qt's own pop-ups know what they are.
    if (widget->isWindow() && !qobject_cast<QDialog *>(widget)
        && QLatin1String(widget->metaObject()->className()).startsWith(QLatin1String("pomrick::")))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void install_accessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(form_accessible);
        return true;
    }();
    (void)installed;
}

} // namespace pomrick::form
