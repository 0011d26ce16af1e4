// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

class QPixmap;
class QWidget;

namespace zn {

// The main window's background picture (the "MainBackGraphicFile" setting,
// an SVG drawing or any image Qt reads) scaled to cover `size` with its
// aspect kept and centred; a null pixmap when the file is missing or unreadable.
QPixmap MainBackgroundPicture(const QString& file, const QSize& size);

} // namespace zn
