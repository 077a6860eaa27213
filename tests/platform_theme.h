#pragma once

// For runs under a chosen platform theme: whether Qt really loaded the
// theme the run asked for, so that a missing plugin fails the run instead of
// quietly testing the default theme again.

#include <QFile>
#include <QString>

namespace pomrick::testing {

inline bool requested_theme_loaded()
{
    if (qEnvironmentVariable("QT_QPA_PLATFORMTHEME") != QLatin1String("gtk3"))
        return true;
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libqgtk3.so");
}

} // namespace pomrick::testing
