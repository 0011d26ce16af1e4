// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

class QComboBox;
class QListWidget;

namespace zn {

// A window loaded without being shown whose chart list mirrors the user's
// chart list (the subsidiary, dynamic and multi-wheel entry windows and the
// chart page window). A window that lays out its own controls creates
// ChartList itself (withList false); otherwise the form holds the list alone.
class ChartListForm : public QWidget {
  public:
    ChartListForm(const QString& name, QWidget* parent, bool withList = true);
    QListWidget* ChartList = nullptr;
    QComboBox* cmbAltRadix = nullptr; // the dynamic entry window only
};

} // namespace zn
