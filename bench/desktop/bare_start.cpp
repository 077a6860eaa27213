// The start-up baseline: the least a Qt Widgets program does to show one
// line of Japanese text, in the same font the program falls back to.

#include <QApplication>
#include <QFont>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("ポムリック"));
    QFont font(QStringLiteral("VL Gothic"));
    font.setPixelSize(16);
    label.setFont(font);
    label.show();
    return QApplication::exec();
}
