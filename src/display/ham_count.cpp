#include "display/ham_count.h"

#include "form/fonts.h"
#include "core/icons.h"
#include "display/ham_count_layout.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QKeyEvent>
#include <QShowEvent>

namespace pomrick {
ham_count::ham_count(std::int16_t vham, std::function<QImage()> picture)
    : vham(vham), picture(std::move(picture)), form(this, ham_count_layout, window_fonts())
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(hamster_icon());
    counter = form.get<form::FormLabel>("counter");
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
        form::centre_on_screen(this);
        form.focus_first();
    }
    QDialog::showEvent(e);
}

void ham_count::keyPressEvent(QKeyEvent *e)
{
    // People like to share this picture: Ctrl+C puts the hamsters on the
    // clipboard, as painted and without the dialog over them.
    if (e->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setImage(picture ? picture() : QImage());
        return;
    }
    QDialog::keyPressEvent(e);
}

void ham_count::Form_Load()
{
    counter->set_caption(QStringLiteral("あなたの中のはむちゃんたち ") + QString::number(vham)
                         + QStringLiteral("匹 です(^-^)。"));
}

void ham_count::ham_count_ok_Click()
{
    accept();
}

} // namespace pomrick
