// What the X server shows, read back through the test's own connection to
// it: screen grabs, pixel probes and the artifact folder the pictures go to.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

namespace screen {

// The root window's contents (all mapped windows) in `area`.
QImage grab(const QRect& area);
QColor pixel(QPoint at);

// build/e2e-artifacts, next to the test program; made on first use.
QString artifactFolder();
// Saves `image` there as `name`.png and returns its path.
QString keep(const QImage& image, const QString& name);

} // namespace screen
