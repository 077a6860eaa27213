#include "form/form_widgets.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace pomrick::form {

FormLabel::FormLabel(QWidget *parent, bool auto_size, Anchor anchor)
    : QLabel(parent), auto_size(auto_size), anchor(anchor)
{
    setAutoFillBackground(true);
    setAlignment((anchor == Anchor::right    ? Qt::AlignRight
                  : anchor == Anchor::centre ? Qt::AlignHCenter
                                             : Qt::AlignLeft)
                 | Qt::AlignTop);
}

void FormLabel::set_caption(const QString &text)
{
    if (text == this->text())
        return;
    setText(text);
    if (auto_size)
        refit();
}

void FormLabel::refit()
{
    const QRect old = geometry();
    const QSize fit(std::max(1, sizeHint().width()), fontMetrics().height());
    int left = old.left();
    if (anchor == Anchor::right)
        left = old.left() + old.width() - fit.width();
    else if (anchor == Anchor::centre)
        left = old.left() + (old.width() - fit.width()) / 2;
    setGeometry(QRect(QPoint(left, old.top()), fit));
}

bool FormLabel::event(QEvent *e)
{
    if (e->type() == QEvent::Shortcut && access_target) {
        access_target();
        return true;
    }
    return QLabel::event(e);
}

bool FormFrame::event(QEvent *e)
{
    if (e->type() == QEvent::Shortcut && access_target) {
        access_target();
        return true;
    }
    return QGroupBox::event(e);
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
