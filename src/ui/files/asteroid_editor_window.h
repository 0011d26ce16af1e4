// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/files/asteroid_editor_model.h"

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;

namespace zn {

// A sorted asteroid list as a view model: one row per item, any number of
// rows without one widget item each.
class AsteroidItemsModel : public QAbstractListModel {
  public:
    explicit AsteroidItemsModel(QObject* parent) : QAbstractListModel(parent) {}
    void SetItems(const std::vector<AsteroidListItem>* items, const QString& placeholder = {});
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    const std::vector<AsteroidListItem>* items_ = nullptr;
    QString placeholder_;
};

// "Asteroid Selection": the asteroids of one selection file, picked from
// those available at its location.
class AsteroidEditor : public QDialog {
  public:
    explicit AsteroidEditor(QWidget* parent = nullptr);

    // Reads the file and the available list of its location.
    void Open(const std::string& path, const std::string& name);
    AsteroidEditModel& Model() { return model_; }

    // Builds the location's list when asked or missing, then reads it.
    void UpdateAsteroidList(bool refresh);
    void ChooseLocation(int source);
    void Refresh();
    void ClickAvailable(int row);
    void ClickSelected(int row);
    void QuickSelect(bool on);
    void SetOrder(bool byName);
    bool Save();
    // Cancel; during the "astpath" search it stops the search.
    void reject() override;

    // The folder browser (tests put a scripted one here): "" when cancelled.
    std::function<std::string()> browseFolder;
    // Roots the "astpath" search walks (tests narrow them).
    std::vector<std::string> searchRoots = AstpathSearchRoots();

    QLineEdit* txtDesc = nullptr;
    QLineEdit* txtPath = nullptr;
    QListView* PointOn = nullptr;
    QListView* PointOff = nullptr;
    QLabel* lblSelected = nullptr;
    QLabel* lblAvailable = nullptr;
    std::array<QRadioButton*, 3> optLocation{};
    std::array<QRadioButton*, 2> optOrder{};
    std::array<QLineEdit*, 2> txtRange{};
    QLabel* StatusBar1 = nullptr;

  private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Status(const std::string& text);
    void SetLocationButton(int source);
    // The folder of an outside asteroid set; "" to fall back to our own.
    std::string FindOutsideFolder();

    AsteroidEditModel model_;
    AsteroidItemsModel* onModel_ = nullptr;
    AsteroidItemsModel* offModel_ = nullptr;
    QLabel* FileName = nullptr;
    QPushButton* btnCancel = nullptr;
    std::string path_;
    bool ready_ = false;
    bool searching_ = false;
    bool stopSearch_ = false;
};

void RegisterAsteroidEditor();

} // namespace zn
