#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMetaMethod>
#include <QPixmap>

#include <functional>
#include <optional>

namespace pomrick::form {

enum class Anchor { left, right, centre };

// A one-line opaque label. Its text is set in a box: the layout's own for a
// fixed-size label; for an auto-size one, the box its text fits, refitted
// whenever set_caption changes it, keeping its left edge, right edge or
// centre where the layout put it. Glyphs may reach past that box (a "g"
// below the line, an underlined access key), so the label itself also covers
// whatever ink they have there: no text is ever cut.
class FormLabel : public QLabel {
    Q_OBJECT
public:
    FormLabel(QWidget *parent, const QRect &box, bool auto_size, Anchor anchor);

    void set_caption(const QString &text);
    // Where the text is set, in the parent's coordinates; the anchors of the
    // layout hold for this box.
    QRect text_box() const { return box; }
    // Gives the label's access key the control it names, and where pressing
    // it sends the focus; set by the form.
    void set_access_key(QWidget *named, std::function<void()> target);

protected:
    bool event(QEvent *e) override;
    void changeEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    friend class DeferredFitting;
    void refit();
    void fit();

    QRect box;
    bool auto_size;
    Anchor anchor;
    std::function<void()> access_target;
    // What the text measures in the label's font: the width and height of
    // its layout, and the ink of its glyphs without an underline. Measuring
    // shapes the text, and a label is often fitted again with both the same
    // (as it is given its access key), so the figures are kept for the text
    // and font they were taken in.
    struct Measure {
        QString text;
        QFont font;
        QSizeF layout;
        QRect ink;
    };
    std::optional<Measure> measured;
};

// While one is alive, labels put off fitting themselves to their texts, the
// costliest part of building a window (shaping each text and loading its
// glyphs), and the last one to end fits them all. The program builds and
// shows its main window inside one: the window manager then maps the
// window while the labels are fitted, where the program would otherwise
// only wait for it, and both are done before the window's first paint.
class DeferredFitting {
public:
    DeferredFitting();
    ~DeferredFitting();
    DeferredFitting(const DeferredFitting &) = delete;
    DeferredFitting &operator=(const DeferredFitting &) = delete;
};

// A frame with an etched border and its caption in the top edge, drawn the
// same in every style so that its opaque labels match its inside. Its access
// key passes the focus on like a label's does.
class FormFrame : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;
    void set_access_target(std::function<void()> target) { access_target = std::move(target); }

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    std::function<void()> access_target;
};

// A borderless frame that only holds controls, mostly an option group; the
// form names such a group after the caption whose access key leads into it.
class FormPlainFrame : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

// A picture box: an image in its inner area, with a 2-pixel sunken border or
// none, sized to fit the image. It may also hold other controls.
class FormPicture : public QFrame {
    Q_OBJECT
public:
    FormPicture(QWidget *parent, bool border);

    void set_image(const QPixmap &image);
    const QPixmap &image() const { return picture; }
    // Whether clicking it does anything.
    bool pressable() const { return isSignalConnected(QMetaMethod::fromSignal(&FormPicture::clicked)); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QPixmap picture;
};

// A one-pixel line in a system colour; two of them make an etched rule.
class FormLine : public QWidget {
    Q_OBJECT
public:
    FormLine(QWidget *parent, QPalette::ColorRole colour);
};

} // namespace pomrick::form
