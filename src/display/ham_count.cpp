#include "display/ham_count.h"

#include "core/icons.h"
#include "display/ham_count_layout.h"
#include "form/presented.h"

#include <QClipboard>
#include <QBuffer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace pomrick {

ham_count::ham_count(std::int16_t vham, QImage picture)
    : FormDialog(ham_count_layout, hamster_icon()), vham(vham), picture(std::move(picture))
{
    keep_centred();
    counter = form.get<form::FormLabel>("counter");
    ham_count_ok = form.get<QPushButton>("ham_count_ok");
    connect(ham_count_ok, &QPushButton::clicked, this, &ham_count::ham_count_ok_Click);
    // The keys are told where a screen reader says them; the dialog's own
    // text stays the one sentence.
    setAccessibleDescription(QStringLiteral("Ctrl+C ではむちゃんたちの絵をクリップボードにコピー、"
                                            "Ctrl+S で PNG ファイルに保存します"));
    Form_Load();
}

void ham_count::keyPressEvent(QKeyEvent *e)
{
    // People like to share this picture: Ctrl+C puts the hamsters on the
    // clipboard and Ctrl+S into a file, as painted and without the dialog
    // over them.
    if (e->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setImage(picture);
        return;
    }
    if (e->matches(QKeySequence::Save)) {
        save_picture();
        return;
    }
    FormDialog::keyPressEvent(e);
}

void ham_count::save_picture()
{
#ifdef Q_OS_WASM
    // A web page has no files of its own: the browser downloads the picture,
    // into the visitor's downloads or where it asks them.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    QFileDialog::saveFileContent(png, QStringLiteral("はむちゃんたち.png"));
#else
    // Qt's file dialog asks the desktop's own file chooser where there is
    // one (through the desktop portal, or the platform theme's dialog).
    form::PresentedDialog<QFileDialog> chooser(this, QStringLiteral("はむちゃんたちの絵を保存"));
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setNameFilter(QStringLiteral("PNG 画像 (*.png)"));
    chooser.setDefaultSuffix(QStringLiteral("png"));
    chooser.setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    chooser.selectFile(QStringLiteral("はむちゃんたち.png"));
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    // A picture that could not be written is not left for the user to find
    // missing later.
    if (!picture.save(chooser.selectedFiles().front(), "PNG"))
        QMessageBox::warning(this, windowTitle(), QStringLiteral("絵を保存できませんでした。"));
#endif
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
