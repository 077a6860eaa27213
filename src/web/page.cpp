#include "web/page.h"

#include <QApplication>
#include <QBuffer>
#include <QEvent>
#include <QFontDatabase>
#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <emscripten.h>

#include <cstdio>

namespace pomrick::web {
namespace {

// The page (pomrick.html, beside this file) keeps its work in `globalThis.pomrick`: the
// fetches of the font files, started as it loads so that they arrive
// together with the program, and what the program hands it.

// How many font files the page fetches.
EM_JS(int, page_font_count, (), {
    const page = globalThis.pomrick;
    return page && page.fonts ? page.fonts.length : 0;
});

// Waits for font file `index`; keeps its bytes for copy_page_font and
// returns their number, or -1 when the file did not arrive.
EM_ASYNC_JS(int, await_page_font, (int index), {
    const font = globalThis.pomrick.fonts[index];
    try {
        const bytes = new Uint8Array(await font.data);
        globalThis.pomrick.arrived = bytes;
        return bytes.length;
    } catch (error) {
        console.warn("pomrick: the font " + font.name + " did not arrive: " + error);
        return -1;
    }
});

EM_JS(void, copy_page_font, (char *into), {
    HEAPU8.set(globalThis.pomrick.arrived, into);
    globalThis.pomrick.arrived = undefined;
});

EM_JS(void, page_font_name, (int index, char *into, int size), {
    stringToUTF8(globalThis.pomrick.fonts[index].name, into, size);
});

// The page's own answers; a page without them (a bare test page) is left
// alone.
EM_JS(void, page_ready, (), {
    if (globalThis.pomrick && globalThis.pomrick.ready)
        globalThis.pomrick.ready();
});

EM_JS(void, page_icon, (const char *url), {
    let link = document.querySelector("link[rel=icon]");
    if (!link) {
        link = document.createElement("link");
        link.rel = "icon";
        document.head.appendChild(link);
    }
    link.href = UTF8ToString(url);
});

EM_JS(void, page_say, (const char *text), {
    if (globalThis.pomrick && globalThis.pomrick.say)
        globalThis.pomrick.say(UTF8ToString(text));
});

EM_JS(void, page_ended, (), {
    if (globalThis.pomrick && globalThis.pomrick.ended)
        globalThis.pomrick.ended();
});

} // namespace

std::vector<PageFont> fetch_page_fonts()
{
    std::vector<PageFont> fonts;
    const int count = page_font_count();
    for (int i = 0; i < count; ++i) {
        char name[256] = {};
        page_font_name(i, name, sizeof name);
        const int size = await_page_font(i);
        if (size < 0)
            continue;
        QByteArray data(size, Qt::Uninitialized);
        copy_page_font(data.data());
        fonts.push_back({QString::fromUtf8(name), std::move(data)});
    }
    return fonts;
}

void add_fonts(const std::vector<PageFont> &fonts)
{
    for (const PageFont &font : fonts)
        if (QFontDatabase::addApplicationFontFromData(font.data) < 0)
            std::fprintf(stderr, "pomrick: %s is not a font Qt can read\n", qPrintable(font.name));
}

void tell_ready_once_painted(QWidget &main)
{
    class OnFirstPaint : public QObject {
    public:
        explicit OnFirstPaint(QWidget &main) : QObject(&main) { main.installEventFilter(this); }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                watched->removeEventFilter(this);
                // After the paint, once its picture is on the canvas.
                QTimer::singleShot(0, this, [this] {
                    page_ready();
                    deleteLater();
                });
            }
            return false;
        }
    };
    new OnFirstPaint(main);
}

void set_page_icon(const QIcon &icon)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    icon.pixmap(32).save(&buffer, "PNG");
    page_icon(("data:image/png;base64," + png.toBase64()).constData());
}

void say(const QString &text)
{
    page_say(text.toUtf8().constData());
}

void end_program()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    page_ended();
}

} // namespace pomrick::web
