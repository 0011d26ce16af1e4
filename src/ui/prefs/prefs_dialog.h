// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/prefs/prefs_boxes.h"
#include "ui/prefs/prefs_chooser_steps.h"
#include "ui/prefs/prefs_commands.h"
#include "ui/prefs/prefs_model.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QVBoxLayout;

namespace zn {

PrefsChoosers DefaultPrefsChoosers();

// The preferences dialog ("Preferences"): seventeen tabs over the
// preferences model; the tag names the tab it opens on. Every showing fills
// the tabs from the settings again; OK applies them, Cancel and Escape drop
// them.
class PrefsDialog : public QDialog {
  public:
    explicit PrefsDialog(QWidget* parent = nullptr, PrefsServices services = DefaultPrefsServices(),
                         PrefsChoosers choosers = DefaultPrefsChoosers());

    PrefsModel& Model() { return model_; }
    // Fills the tabs and selects the tab of the tag (Form_Activate).
    void Activate(const std::string& tag);
    QTabWidget* Tabs() const { return tbsOptions; }
    // The page widget of a tab position.
    QWidget* Page(int position) const;

    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Cancel, Escape and the title bar's close: the atlas chosen on the
    // Places tab gives way to the stored one.
    void reject() override;

  private:
    // Each tab's controls, made on the body of its frame (Frame).
    void CalculationsPage(QWidget* frame);
    void ProgsPage(QWidget* frame);
    void ZodiacPage(QWidget* frame);
    void HousesPage(QWidget* frame);
    void PointsPage(QWidget* frame);
    void ViewMenuPage(QWidget* frame);
    void MiscPage(QWidget* frame);
    void ComplimentsPage(QWidget* frame);
    void DatesPage(QWidget* frame);
    void InterpsPage(QWidget* frame);
    void PlacesPage(QWidget* frame);
    void ChartsPage(QWidget* frame);
    void AutoRunPage(QWidget* frame);
    void EphemeridesPage(QWidget* frame);
    void StationsPage(QWidget* frame);
    void EclipsesPage(QWidget* frame);
    void GlyphsPage(QWidget* frame);

    // A titled page frame with a bold caption, as every tab shows it; the
    // controls go on the body it returns.
    QWidget* Frame(QWidget* page, int position);
    // A tab's plain boxes of options and switches, into its frame's grid
    // cells or down its column.
    QGroupBox* MakeBox(QWidget* frame, const PrefsBoxRow& row);
    void PlaceBoxes(QWidget* frame, QGridLayout& grid, std::span<const PrefsBoxRow> rows);
    void PlaceBoxes(QWidget* frame, QVBoxLayout& column, std::span<const PrefsBoxRow> rows);
    // Radio buttons named base_0.. in a group box, joined in a button group.
    QButtonGroup* Options(QGroupBox* box, const char* base, const std::vector<const char*>& texts,
                          const std::vector<int>& ids = {});

    // The button and option rows of prefs_commands.h, once every page is made.
    void ConnectCommands();
    void ShowAgain(PrefsShown shown);
    void FromModel();
    void ToModel();
    // The controls of the plain field rows, by their names.
    QCheckBox* SwitchBox(const char* name) const;
    QButtonGroup* ChoiceGroup(const char* base) const;
    void ShowZodiac();
    void ShowProgLists();
    void ShowPoints();
    void ShowPlaces();
    void ShowViewMenu();
    void ShowStationControls();
    void ShowDates();
    void ShowAutoRun();
    void OkClicked();

    PrefsModel model_;
    PrefsChoosers choosers_;
    bool filling_ = false;
    QTabWidget* tbsOptions = nullptr;

    QListWidget *lstHouses = nullptr, *lstHouses2 = nullptr;

    QButtonGroup* optZodType = nullptr;
    QComboBox *lstZodiac = nullptr, *cmbUserZodiac = nullptr;

    QComboBox *cmbAngProgs = nullptr, *cmbPrimaryRate = nullptr, *cmbPrimaryConverse = nullptr,
              *cmbUserProgRate = nullptr, *cmbUserDirRate = nullptr;

    std::array<QLineEdit*, 2> txtDefCentury{}, txtYear{};
    QSpinBox* UpDown1 = nullptr;
    QButtonGroup* optCalendar = nullptr;
    QCheckBox* chkCalendarOverride = nullptr;

    QButtonGroup* optStations = nullptr;
    std::array<QSpinBox*, 2> UDStationDays{};
    QLineEdit *txtStationDegs = nullptr, *txtStationSpeed = nullptr;
    QSpinBox* UDStationSpeedRatio = nullptr;

    std::array<QButtonGroup*, 6> optGlyph{};
    QListWidget* lstPoints = nullptr;

    QButtonGroup* optAtlas = nullptr;
    QPushButton* btnAtlasRefresh = nullptr;
    QLabel *lblAtlasInfo = nullptr, *lblDefPlace = nullptr;
    QListWidget* lstFavPlaces = nullptr;

    QLabel* lblSwissEph = nullptr;
    QButtonGroup* optWP = nullptr;
    QLineEdit* txtWP = nullptr;
    QPushButton* btnBrowse = nullptr;
    std::array<QLineEdit*, 6> CompText{};
    QCheckBox* chkCompliments = nullptr;

    QLabel *lblAutoTask = nullptr, *lblAutoTaskDesc = nullptr;
    QTreeWidget* lstViewMenu = nullptr;
};

// Opens the dialog modally on the tab of `tag` ("" the tab last shown).
void ShowPreferences(const std::string& tag, QWidget* parent);

// Called with the dialog once it shows, in place of waiting for the user
// (tests); empty: the dialog waits.
extern std::function<void(PrefsDialog&)> PrefsDialogShown;

} // namespace zn
