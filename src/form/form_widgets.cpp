#include "form/form_widgets.h"

#include "form/text_ink.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pomrick::form {

namespace {

// The labels put off while a DeferredFitting is alive (the program's
// windows are built on the main thread only).
int fittings_deferred = 0;
std::vector<QPointer<FormLabel>> &labels_to_fit()
{
    static std::vector<QPointer<FormLabel>> labels;
    return labels;
}

} // namespace

DeferredFitting::DeferredFitting()
{
    ++fittings_deferred;
}

DeferredFitting::~DeferredFitting()
{
    if (--fittings_deferred > 0)
        return;
    const std::vector<QPointer<FormLabel>> labels = std::move(labels_to_fit());
    labels_to_fit().clear();
    for (const QPointer<FormLabel> &label : labels)
        if (label)
            label->fit();
}

FormLabel::FormLabel(QWidget *parent, const QRect &box, bool auto_size, Anchor anchor)
    : QLabel(parent), box(box), auto_size(auto_size), anchor(anchor)
{
    setAlignment((anchor == Anchor::right    ? Qt::AlignRight
                  : anchor == Anchor::centre ? Qt::AlignHCenter
                                             : Qt::AlignLeft)
                 | Qt::AlignTop);
    setGeometry(box);
}

void FormLabel::set_caption(const QString &text)
{
    if (text == this->text())
        return;
    setText(text);
    refit();
}

void FormLabel::set_access_key(QWidget *named, std::function<void()> target)
{
    // The buddy makes the label draw and register its access key, and its
    // underline is ink to make room for.
    setBuddy(named);
    access_target = std::move(target);
    refit();
}

void FormLabel::paintEvent(QPaintEvent *e)
{
    // Opaque over its box only: where glyphs overhang it, a neighbour's
    // overhanging ink may lie too, and the label must not paint it over.
    QPainter(this).fillRect(QRect(box.topLeft() - pos(), box.size()), palette().brush(backgroundRole()));
    QLabel::paintEvent(e);
}

void FormLabel::changeEvent(QEvent *e)
{
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        refit();
}

void FormLabel::refit()
{
    if (fittings_deferred > 0) {
        std::vector<QPointer<FormLabel>> &labels = labels_to_fit();
        if (std::find(labels.begin(), labels.end(), this) == labels.end())
            labels.emplace_back(this);
        return;
    }
    fit();
}

void FormLabel::fit()
{
    const QFontMetrics metrics = fontMetrics();
    if (!measured || measured->text != text() || measured->font != font()) {
        // The text's layout, to a fraction of a pixel: the label's own text
        // width is its whole pixels rounded up, as Qt's whole-pixel metrics
        // have it.
        const QSizeF layout = QFontMetricsF(font()).size(Qt::TextShowMnemonic | Qt::TextSingleLine, text());
        measured = Measure{text(), font(), layout, text().isEmpty() ? QRect() : text_ink(font(), text())};
    }
    const QSizeF layout = measured->layout;
    const int advance = int(std::ceil(layout.width()));
    if (auto_size) {
        const QSize fit(std::max(1, advance), metrics.height());
        int left = box.left();
        if (anchor == Anchor::right)
            left = box.left() + box.width() - fit.width();
        else if (anchor == Anchor::centre)
            left = box.left() + (box.width() - fit.width()) / 2;
        box = QRect(QPoint(left, box.top()), fit);
    }

    // The ink of the glyphs as set in the box.
    QRect covered = box;
    if (!text().isEmpty()) {
        const bool underline = buddy() && style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this);
        QRect ink = underline ? with_underline(font(), measured->ink) : measured->ink;
        int offset = 0;
        if (anchor == Anchor::right)
            offset = box.width() - advance;
        else if (anchor == Anchor::centre)
            offset = (box.width() - advance) / 2;
        ink.translate(box.left() + offset, box.top());
        covered |= ink;
        // Text whose layout does not fit the rectangle it is drawn in gets
        // clipped to it, and the layout may be a fraction of a pixel larger
        // than the box's whole pixels.
        covered |= QRect(QPoint(box.left() + offset, box.top()), QSize(advance, int(std::ceil(layout.height()))));
    }
    // The text is laid out from the box's anchored corner into the rest of
    // the label, so that it is set where the box says and the glyphs that
    // overhang it are neither clipped nor moved.
    QMargins margins(0, box.top() - covered.top(), 0, 0);
    if (anchor == Anchor::left)
        margins.setLeft(box.left() - covered.left());
    else if (anchor == Anchor::right)
        margins.setRight(covered.right() - box.right());
    else {
        const int side = std::max(box.left() - covered.left(), covered.right() - box.right());
        covered.setLeft(box.left() - side);
        covered.setRight(box.right() + side);
    }
    setContentsMargins(margins);
    setGeometry(covered);
}

namespace {

// A label's or a frame's access key sends the focus where the form says.
bool take_access_key(QEvent *e, const std::function<void()> &target)
{
    if (e->type() != QEvent::Shortcut || !target)
        return false;
    target();
    return true;
}

} // namespace

bool FormLabel::event(QEvent *e)
{
    return take_access_key(e, access_target) || QLabel::event(e);
}

bool FormFrame::event(QEvent *e)
{
    return take_access_key(e, access_target) || QGroupBox::event(e);
}

void FormFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QRect border = rect().adjusted(0, metrics.height() / 2, -1, -1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(border.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(border.adjusted(1, 1, 0, 0));
    if (title().isEmpty())
        return;
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic;
    const QRect caption(QPoint(8, 0), metrics.size(flags, title()));
    painter.fillRect(caption.adjusted(-2, 0, 2, 0), palette().window());
    style()->drawItemText(&painter, caption, flags, palette(), isEnabled(), title(), QPalette::WindowText);
}

FormPicture::FormPicture(QWidget *parent, bool border) : QFrame(parent)
{
    if (border) {
        setFrameShape(QFrame::WinPanel);
        setFrameShadow(QFrame::Sunken);
    } else {
        setFrameShape(QFrame::NoFrame);
    }
}

void FormPicture::set_image(const QPixmap &image)
{
    picture = image;
    const int border = 2 * frameWidth();
    resize(image.deviceIndependentSize().toSize() + QSize(border, border));
    update();
}

void FormPicture::paintEvent(QPaintEvent *e)
{
    QFrame::paintEvent(e);
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(contentsRect().topLeft(), picture);
}

void FormPicture::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
    QFrame::mouseReleaseEvent(e);
}

FormLine::FormLine(QWidget *parent, QPalette::ColorRole colour) : QWidget(parent)
{
    setBackgroundRole(colour);
    setAutoFillBackground(true);
}

} // namespace pomrick::form
