// The click-to-canvas baseline: the least a Qt Widgets program does to
// answer a button with a picture over the whole screen. The picture is
// ready before the click and the window is kept between views, so a view
// costs only showing a window and putting its image.
//
// Enter on the focused button shows the picture; Enter or Escape on the
// picture hides it again; Escape in the main window ends the program.

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {

// A screenful of something to look at, drawn once at start-up.
QImage ready_picture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < size.height(); y += 40)
        for (int x = 0; x < size.width(); x += 40)
            painter.fillRect(x + 8, y + 8, 24, 24, QColor(0xc0, 0x80 + (x / 40) % 64, 0x40));
    return image;
}

class Canvas : public QWidget {
public:
    Canvas(const QImage &picture, QWidget *main) : picture(picture), main(main)
    {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QPainter painter(this);
        painter.drawImage(e->rect(), picture, e->rect());
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
            hide();
            main->activateWindow();
            return;
        }
        QWidget::keyPressEvent(e);
    }

private:
    const QImage &picture;
    QWidget *main;
};

class Main : public QWidget {
protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Escape) {
            close();
            return;
        }
        QWidget::keyPressEvent(e);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QFont font(QStringLiteral("VL Gothic"));
    font.setPixelSize(16);
    QApplication::setFont(font);

    Main main;
    auto *layout = new QVBoxLayout(&main);
    auto *view = new QPushButton(QStringLiteral("見てみよう(&V)"));
    // Enter clicks a focused button at once, as on the program's buttons;
    // outside a dialog Qt leaves that off.
    view->setAutoDefault(true);
    layout->addWidget(view);
    main.show();
    view->setFocus();

    const QImage picture = ready_picture(main.screen()->geometry().size());
    std::unique_ptr<Canvas> canvas;
    QObject::connect(view, &QPushButton::clicked, [&] {
        if (!canvas)
            canvas = std::make_unique<Canvas>(picture, &main);
        QScreen *screen = main.screen();
        canvas->setScreen(screen);
        canvas->setGeometry(screen->geometry());
        canvas->showFullScreen();
    });
    const int status = QApplication::exec();
    canvas.reset();
    return status;
}
