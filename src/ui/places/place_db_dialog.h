// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/places/place_db_model.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zn {

class TabbedList;

// The place database window ("Place Database"): the user's place file, and
// the place picker of every window when the atlas is not in use. Created
// once and hidden, never closed, so it keeps its list and record.
class PlaceDbDialog : public QDialog {
  public:
    explicit PlaceDbDialog(QWidget* parent = nullptr);

    PlaceDbModel& Model() { return model_; }

    // Shows the window modally for the window that asked (by
    // LookupCallerName); "&Select" hands the place back to it.
    int ShowFor(QWidget* caller);

    // The zone table window: caption and table to preselect in, the choice
    // (below 0: none) out. Unset: the time-zone tables list.
    PlaceDbModel::TableChooser ChooseTable;
    // The copy chooser. Unset: the copy window.
    std::function<void()> ShowCopy;

    TabbedList* Places = nullptr;
    QLineEdit *Placename = nullptr, *Country = nullptr, *TimezoneEntry = nullptr,
              *Latitude = nullptr, *Longitude = nullptr;
    QLineEdit *FileName = nullptr, *Records = nullptr, *SelRecs = nullptr;
    QRadioButton *FirstLast = nullptr, *LastLast = nullptr;
    QPushButton *OKButton = nullptr, *EnterButton = nullptr, *AddButton = nullptr,
                *ZoneButton = nullptr, *btnZTable = nullptr, *PurgeButton = nullptr,
                *CopyButton = nullptr, *FindButton = nullptr, *ClearButton = nullptr,
                *AllButton = nullptr, *FileButton = nullptr, *CancelButton = nullptr;

    void OKButton_Click();
    void PurgeButton_Click();
    void FindButton_Click();
    void btnZTable_Click();
    void AddButton_Click();
    void EnterButton_Click();
    void CancelButton_Click();
    void ZoneButton_Click();
    void FileButton_Click();
    void CopyButton_Click();
    // Double click on the window's background (the list's too, below its
    // rows): the current record read again and shown.
    void ShowCurrentAgain();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void reject() override;

  private:
    void Fill();
    void ShowFields();
    void ToFields();
    void SetBrowsing(bool browsing);
    void ListClicked();
    PlaceDbModel model_;
    QWidget* caller_ = nullptr;
    bool clicksHandled_ = false;
};

// The one place database window, made on first use and kept hidden.
PlaceDbDialog& SharedPlaceDbDialog();

// The place picker of a window that wants a place: the atlas look-up
// dialog while the atlas is in use ("ACSAtlas"), else the place database
// window. LookupCallerName must be set first.
void ShowPlacePicker(QWidget* caller, const std::function<void()>& showAtlas);

} // namespace zn
