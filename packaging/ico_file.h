#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace pomrick {

// A Windows icon file (.ico) holding `images`, each as an uncompressed
// 32-bit bitmap with its transparency mask, the form every Windows version
// and resource compiler reads. Each image is at most 256 pixels a side.
QByteArray ico_file(const QList<QImage> &images);

} // namespace pomrick
