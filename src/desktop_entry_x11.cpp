/*
 * Looks up three X11 atoms once, then watches the application's events and writes the entry name
 * onto each top-level window when its platform surface is created. The filter object keeps the
 * connection, the UTF-8 name and the atoms for the windows that follow. Without an X11 connection
 * or a name, no filter is installed.
 */
#include "desktop_entry_x11.h"

#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>

namespace pomrick {
namespace {

class DesktopEntryNamer : public QObject {
public:
    DesktopEntryNamer(xcb_connection_t *connection, QByteArray entry)
        : QObject(qGuiApp), connection(connection), entry(std::move(entry))
    {
        // Asked for together, answered in one round trip.
        const std::array<const char *, 3> names{"_KDE_NET_WM_DESKTOP_FILE", "_GTK_APPLICATION_ID", "UTF8_STRING"};
        std::array<xcb_intern_atom_cookie_t, 3> cookies{};
        for (std::size_t i = 0; i < names.size(); ++i)
            cookies[i] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(qstrlen(names[i])), names[i]);
        // A failed lookup leaves XCB_ATOM_NONE in its slot, which name_entry() tests for. libxcb
        // allocates each reply with malloc, so the caller frees it; freeing null does nothing.
        for (std::size_t i = 0; i < names.size(); ++i) {
            xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
            atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
            std::free(reply);
        }
        qGuiApp->installEventFilter(this);
    }

protected:
    // A window's X11 window exists from its platform surface on, before it
    // is first mapped, which is when a window manager reads the properties.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::PlatformSurface
            && static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType()
                == QPlatformSurfaceEvent::SurfaceCreated) {
            if (auto *window = qobject_cast<QWindow *>(watched); window && window->isTopLevel())
                name_entry(static_cast<xcb_window_t>(window->winId()));
        }
        // False lets the event go on to its window; true would swallow it.
        return false;
    }

private:
    void name_entry(xcb_window_t window)
    {
        const xcb_atom_t utf8_string = atoms[2];
        if (utf8_string == XCB_ATOM_NONE)
            return;
        // Format 8 makes the length a count of bytes, so a name of non-ASCII characters needs the
        // UTF-8 size, not the character count.
        for (xcb_atom_t property : {atoms[0], atoms[1]})
            if (property != XCB_ATOM_NONE)
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, utf8_string, 8,
                                    static_cast<std::uint32_t>(entry.size()), entry.constData());
    }

    xcb_connection_t *connection;
    QByteArray entry;
    std::array<xcb_atom_t, 3> atoms{};
};

} // namespace

void name_desktop_entry_on_x11()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QString entry = QGuiApplication::desktopFileName();
    if (!x11 || !x11->connection() || entry.isEmpty())
        return;
    // The application object is the parent and deletes the filter.
    new DesktopEntryNamer(x11->connection(), entry.toUtf8());
}

} // namespace pomrick
