#include "display/ham_count.h"

#include "app/fonts.h"
#include "app/icons.h"
#include "measure/percent.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QKeyEvent>
#include <QShowEvent>

namespace pomrick {
namespace {

using namespace form;
using K = Kind;

constexpr Control controls[] = {
    {"counter",      K::label,   "", 240, 240, 90, 270, 0, "", auto_size},
    {"ham_count_ok", K::command, "", 2400, 840, 1095, 495, 1, "OK", is_default, "OK"},
};

const WindowDef ham_count_layout{"ポムリック", 6000, 1515, controls};

} // namespace

ham_count::ham_count(const percent &main, QImage picture)
    : main(main), picture(std::move(picture)), form(this, ham_count_layout, window_fonts())
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(hamster_icon());
    counter = form.get<FormLabel>("counter");
    ham_count_ok = form.get<QPushButton>("ham_count_ok");
    connect(ham_count_ok, &QPushButton::clicked, this, &ham_count::ham_count_ok_Click);
    setAccessibleDescription(QStringLiteral("Ctrl+C ではむちゃんたちの絵をクリップボードにコピーします"));
    Form_Load();
}

void ham_count::showEvent(QShowEvent *e)
{
    // Shown by the program, not again by the window manager after the
    // window was minimised: that keeps the place the user left it in.
    if (!e->spontaneous()) {
        centre_on_screen(this);
        form.focus_first();
    }
    QDialog::showEvent(e);
}

void ham_count::keyPressEvent(QKeyEvent *e)
{
    // People like to share this picture: Ctrl+C puts the hamsters on the
    // clipboard, as painted and without the dialog over them.
    if (e->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setImage(picture);
        return;
    }
    QDialog::keyPressEvent(e);
}

void ham_count::Form_Load()
{
    counter->set_caption(QStringLiteral("あなたの中のはむちゃんたち ") + QString::number(main.vham)
                         + QStringLiteral("匹 です(^-^)。"));
}

void ham_count::ham_count_ok_Click()
{
    accept();
}

} // namespace pomrick
