// Every text of every window is drawn whole and stands out from what is
// behind it, in a light and a dark palette. CTest runs this at device pixel
// ratios 1, 1.25 and 2, with the fallback font and with the desktop fonts
// Japanese users have (set through the GNOME platform theme).

#include "about/about.h"
#include "display/ham_count.h"
#include "form/captions.h"
#include "form/form_widgets.h"
#include "measure/percent.h"
#include "program.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace pomrick;

namespace {

// Colours as Breeze Dark and Adwaita-dark give them.
QPalette dark_palette()
{
    QPalette p;
    const QColor window(0x31, 0x36, 0x3b), base(0x23, 0x26, 0x29), text(0xef, 0xf0, 0xf1);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Light, window.lighter(150));
    p.setColor(QPalette::Midlight, window.lighter(125));
    p.setColor(QPalette::Mid, window.darker(120));
    p.setColor(QPalette::Dark, window.darker(150));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    p.setColor(QPalette::HighlightedText, text);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, text.darker(160));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x6e, 0x71, 0x75));
    return p;
}

// A control that shows text, with that text as it was given to it.
struct TextControl {
    QWidget *widget;
    QString text;
    bool underlines; // whether its access key is drawn underlined
};

QList<TextControl> text_controls(QWidget *window)
{
    QList<TextControl> found;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window))
            continue;
        const bool style_underlines = w->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, w);
        if (auto *label = qobject_cast<form::FormLabel *>(w))
            found.append({w, label->text(), style_underlines && label->buddy()});
        else if (auto *frame = qobject_cast<form::FormFrame *>(w))
            found.append({w, frame->title(), true}); // drawn with its access key shown
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            found.append({w, button->text(), style_underlines});
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            found.append({w, edit->text(), false});
    }
    found.removeIf([](const TextControl &c) { return c.text.isEmpty(); });
    return found;
}

// The window as it is shown, in device pixels.
QImage shot(QWidget *window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The window once more with one control's text drawn in no colour at all:
// the control's text colour, and only that, made transparent. The controls
// inside a frame keep their own colours.
QImage shot_without_text(QWidget *window, QWidget *control)
{
    const QPalette::ColorRole role = control->foregroundRole();
    for (QWidget *inside : control->findChildren<QWidget *>()) {
        QPalette own = inside->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            own.setColor(group, role, own.color(group, role));
        inside->setPalette(own);
    }
    const QPalette kept = control->palette();
    QPalette none = kept;
    none.setColor(role, Qt::transparent);
    control->setPalette(none);
    QImage image = shot(window);
    control->setPalette(kept);
    return image;
}

// The extents the same text can have when it is drawn with nothing to cut it
// off, in device pixels. Text is placed at fractions of a pixel (centred
// captions, fractional ratios), which moves its anti-aliased edges, so it is
// drawn at each quarter-pixel offset.
QSet<std::pair<int, int>> unclipped_ink(const TextControl &c, qreal ratio)
{
    const QFontMetrics metrics(c.widget->font());
    const int pad = 2 * metrics.height();
    const QSize logical(metrics.horizontalAdvance(c.text) + 2 * pad, metrics.height() + 2 * pad);
    const int flags = Qt::AlignLeft | Qt::AlignTop | (c.underlines ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
    QSet<std::pair<int, int>> extents;
    for (int dy = 0; dy < 4; ++dy) {
        for (int dx = 0; dx < 4; ++dx) {
            QImage image((QSizeF(logical) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            {
                QPainter painter(&image);
                painter.setFont(c.widget->font());
                painter.setPen(Qt::black);
                painter.translate(dx / (4 * ratio), dy / (4 * ratio));
                painter.drawText(QRect(QPoint(pad, pad), logical), flags, c.text);
            }
            QRect ink;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) > 0)
                        ink |= QRect(x, y, 1, 1);
            extents.insert({ink.width(), ink.height()});
        }
    }
    return extents;
}

double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The main window after the first worked example, the same with the height
// committed in full width, after refused input and after a count too large
// to show, the about box and the count dialog.
std::unique_ptr<QWidget> make_window(const QString &which)
{
    if (which == "about")
        return std::make_unique<about>();
    auto main = make_main_window([] {});
    main->tall_text->setText(QStringLiteral("160"));
    if (which == "full-width entry") {
        // As an input method in full-width mode commits it: twice as wide as
        // the box, until it is shown half-width.
        main->tall_text->clear();
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("１６０．５"));
        QApplication::sendEvent(main->tall_text, &commit);
    }
    main->weight_text->setText(which == "refused"    ? QStringLiteral("0")
                               : which == "too many" ? QStringLiteral("99999")
                                                     : QStringLiteral("50"));
    main->fat_text->setText(QStringLiteral("25"));
    main->go->click();
    if (which == "count")
        return std::make_unique<ham_count>(main->vham, QImage());
    if (which == "stale")
        main->dzungar->click();
    return main;
}

} // namespace

class TestText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void every_text_is_whole_and_legible_data();
    void every_text_is_whole_and_legible();
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }
};

void TestText::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The font this run is meant to see, so that a desktop font that was not
    // picked up fails rather than quietly testing the fallback again.
    const QString expected = qEnvironmentVariable("POMRICK_TEST_FONT", QStringLiteral("VL Gothic"));
    const auto main = make_main_window([] {});
    QCOMPARE(main->findChild<QWidget *>(QStringLiteral("tall"))->font().family(), expected);
}

void TestText::every_text_is_whole_and_legible_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("dark");
    for (const char *window : {"result", "full-width entry", "refused", "too many", "stale", "about", "count"}) {
        QTest::addRow("%s, light", window) << window << false;
        QTest::addRow("%s, dark", window) << window << true;
    }
}

void TestText::every_text_is_whole_and_legible()
{
    QFETCH(QString, window);
    QFETCH(bool, dark);
    if (dark)
        QApplication::setPalette(dark_palette());
    const std::unique_ptr<QWidget> w = make_window(window);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const qreal ratio = w->devicePixelRatioF();

    const QImage shown = shot(w.get());
    const QList<TextControl> controls = text_controls(w.get());
    QVERIFY(controls.size() >= 2);
    for (const TextControl &c : controls) {
        const QString what = c.widget->objectName() + QStringLiteral(" \"") + c.text + QLatin1Char('"');
        const QImage without = shot_without_text(w.get(), c.widget);
        QRect ink;
        double best = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) == without.pixel(x, y))
                    continue;
                ink |= QRect(x, y, 1, 1);
                best = std::max(best, contrast(shown.pixel(x, y), without.pixel(x, y)));
            }
        }
        const QSet<std::pair<int, int>> whole = unclipped_ink(c, ratio);
        QStringList sizes;
        for (const auto &[width, height] : whole)
            sizes << QStringLiteral("%1 x %2").arg(width).arg(height);
        QVERIFY2(whole.contains({ink.width(), ink.height()}),
                 qPrintable(QStringLiteral("%1 shows ink of %2 x %3 device pixels, drawn whole it is %4")
                                .arg(what)
                                .arg(ink.width())
                                .arg(ink.height())
                                .arg(sizes.join(QStringLiteral(" or ")))));
        // Text of a control that cannot be used is meant to recede.
        if (c.widget->isEnabled())
            QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("%1 has a contrast of %2 : 1").arg(what).arg(best)));
    }
}

QTEST_MAIN(TestText)
#include "test_text.moc"
