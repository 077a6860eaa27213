#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class QIcon;
class QWidget;

// What the program in a browser says to, and takes from, its web page
// (pomrick.html, beside this file): the fonts the page has fetched, that the program is up,
// what a screen reader should say, and that the program has ended.
namespace pomrick::web {

// A font file the page fetched beside the program.
struct PageFont {
    QString name;
    QByteArray data;
};

// Waits for the font files the page started to fetch as it loaded, and
// returns those that arrived; a file that did not arrive is left out, and
// the page says that the program could not start. Call before the application object exists, while
// nothing else of Qt runs that could be entered while the program waits.
std::vector<PageFont> fetch_page_fonts();

// Adds the fonts to the application's font database.
void add_fonts(const std::vector<PageFont> &fonts);

// Once `main` has been painted, the program is up: the page takes its
// progress indication away and gives the keyboard to the program.
void tell_ready_once_painted(QWidget &main);

// Makes `icon` the page's icon, the one the browser shows on its tab.
void set_page_icon(const QIcon &icon);

// Puts `text` into the page's live region, which a screen reader in the
// browser reads out; the canvas itself has nothing to read.
void say(const QString &text);

// A page cannot end the program that runs in it: the program's windows go,
// and the page says that the program has ended.
void end_program();

} // namespace pomrick::web
