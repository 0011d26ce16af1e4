// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// The main section of the settings files.
inline constexpr const char* kMainSection = "Zenthra";
// The main settings file's name in the Settings folder, and of the
// installation's copy.
inline constexpr const char* kSettingsFileName = "Zenthra9.ini";
// The value of "VersionMark" in the main section: the settings and user files
// of this version. An older mark asks for the user files update.
inline constexpr int kVersionMark = 9008;

// A key that code reads or writes on its own, outside the settings loaded
// into ProgramSettings (core/settings/program_settings.h): start-up state, the
// installation's folders, warnings the user turned off. Each is declared once
// below, with its section and default; the settings table lists them beside
// the loaded keys, and they are read and written only through
// ReadSetting/WriteSetting (core/files/settings_access.h).
struct SettingKey {
    const char* section;
    const char* key;
    const char* defaultText; // a number's default as text
    // A default that depends on where the program runs, in place of defaultText.
    std::string (*defaultOf)() = nullptr;
};

// The default of a declared key: its text, or what defaultOf gives where the
// program runs.
inline std::string SettingDefault(const SettingKey& key)
{
    return key.defaultOf ? key.defaultOf() : key.defaultText;
}

// A list kept one entry a key: prefix + 1, prefix + 2, ... in one section. A
// missing entry reads as an empty text.
struct SettingKeyList {
    const char* section;
    const char* prefix;
};

// The defaults that depend on the folder table (core/files/folder_paths.cpp):
// the user files folder in Documents, and the standard single-wheel page.
std::string StandardUserFolder();
std::string StandardUniPage();

// Start-up.
inline constexpr SettingKey kLanguageKey{kMainSection, "Language", ""};
// 2 and above: the start skips the repair of the folder paths.
inline constexpr SettingKey kBypassIniRepairKey{kMainSection, "BypassINIRepair", "0"};
inline constexpr SettingKey kLastSessionBeginKey{kMainSection, "LastSessionBegin", ""};
// A missing mark counts as the oldest version whose files are updated.
inline constexpr SettingKey kVersionMarkKey{kMainSection, "VersionMark", "7000"};
// 0 once the installation's settings were copied into the user's file.
inline constexpr SettingKey kFirstRunKey{kMainSection, "FirstRun", "-1"};
// Days the program file may age before the first run offers the update check.
inline constexpr SettingKey kFirstUpdateCheckDaysKey{kMainSection, "FirstUpdateCheckDays", "180"};
inline constexpr SettingKey kLastUniPageKey{kMainSection, "LastUniPage", "", StandardUniPage};
inline constexpr SettingKey kPublisherNameKey{"Support", "PublisherName", "Brennock Inc."};
inline constexpr SettingKey kSupportHomeKey{"Support", "Home", ""};
// The support e-mail and update page addresses a distributor configures.
inline constexpr SettingKey kSupportTechKey{"Support", "Tech", ""};
inline constexpr SettingKey kSupportSuggestionsKey{"Support", "Suggestions", ""};
inline constexpr SettingKey kSupportUpdatesKey{"Support", "Updates", ""};

// Folders. The first two are keys of the installation's copy of the settings.
inline constexpr SettingKey kSystemDataPathKey{kMainSection, "SystemDataPath", ""};
inline constexpr SettingKey kUserFolderKey{kMainSection, "UserFolder", "", StandardUserFolder};
inline constexpr SettingKey kSwissEphemPathKey{kMainSection, "SwissEphemPath", ""};
inline constexpr SettingKey kInterpPathKey{kMainSection, "InterpPath", ""};

// Warnings: 0 when the user asked not to see it again.
inline constexpr SettingKey kIllinoisWarningKey{kMainSection, "IllinoisWarning", "-1"};
// The texts of the last missing ephemeris files warning, not shown again.
inline constexpr SettingKey kSwissEphFilesNotedKey{kMainSection, "SwissEphFilesNoted", ""};

// Fonts. The screen and printer fonts are written with the loaded settings.
inline constexpr SettingKey kScreenFontKey{kMainSection, "ScreenFont", "KV Sans Serif 3"};
inline constexpr SettingKey kPrinterFontKey{kMainSection, "PrinterFont", "VU Vozade 3"};
inline constexpr SettingKey kScreenFontStrategyKey{kMainSection, "ScreenFontStrategy", "1"};

// The chosen glyph of the points and signs that have alternatives: the
// option's glyph code; the default is the first option.
inline constexpr SettingKey kCapricornGlyphKey{kMainSection, "CapricornGlyph", "137"};
inline constexpr SettingKey kPlutoGlyphKey{kMainSection, "PlutoGlyph", "193"};
inline constexpr SettingKey kUranusGlyphKey{kMainSection, "UranusGlyph", "191"};
inline constexpr SettingKey kNeptuneGlyphKey{kMainSection, "NeptuneGlyph", "192"};
inline constexpr SettingKey kErisGlyphKey{kMainSection, "ErisGlyph", "242"};
inline constexpr SettingKey kPartOfSpiritGlyphKey{kMainSection, "PartOfSpiritGlyph", "218"};

// The wheel display switches, -1 on and 0 off; "NonPropHouses" holds the
// inverse of the proportional houses switch.
inline constexpr SettingKey kNonPropHousesKey{kMainSection, "NonPropHouses", "0"};
inline constexpr SettingKey kExpandHousesKey{kMainSection, "ExpandHouses", "-1"};
inline constexpr SettingKey kAspectLinesKey{kMainSection, "AspectLines", "-1"};
inline constexpr SettingKey kAspectGlyphsKey{kMainSection, "AspectGlyphs", "-1"};
inline constexpr SettingKey kShowNodalOppositionKey{kMainSection, "ShowNodalOpposition", "0"};

// Where the picture copy dialog sends a picture: destination and file type in
// one code 1..10; read each time the dialog opens, written by its OK.
inline constexpr SettingKey kCopyDestinationKey{kMainSection, "CopyDestination", "1"};

// The main window's toolbar buttons, a key of the form settings file.
inline constexpr SettingKey kToolbarButtonsKey{"Toolbar1", "Buttons", ""};

// The news and links service's options, keys of its own file in the Settings
// folder. Flags are -1 and 0; the interval is in days (10000 marks a freshly
// installed file). The last check and download are dates written yyyymmdd;
// the default lies before any list the service published.
inline constexpr const char* kNewsSettingsFileName = "kvznuser.ini";
inline constexpr SettingKey kNewsAutoCheckKey{"System", "AutoCheck", "-1"};
inline constexpr SettingKey kNewsAutoCheckIntervalKey{"System", "AutoCheckInterval", "7"};
inline constexpr SettingKey kNewsAutoCheckShowOnUpdateKey{"System", "AutoCheckShowOnUpdate", "-1"};
inline constexpr SettingKey kNewsLastCheckKey{"System", "LastCheck", "20160501"};
inline constexpr SettingKey kNewsLastDownloadKey{"System", "LastDownload", "20160501"};

// The page browser: whether previews show the pages' pictures ("True" or
// "False"), and the page designer program that creates and edits pages (a
// full path; the program is not part of this installation).
inline constexpr SettingKey kShowImagesKey{"Page Browser", "Show_Images", "True"};
inline constexpr SettingKey kPageDesignerKey{kMainSection, "PageDesigner", ""};

// The receipt settings of the appointments (the invoice preferences): the
// price of an hour, the tax in percent, the currency symbol put before every
// amount (empty: the system's currency format) and name, the receipt's
// titles, column headings, row labels and closing texts, and which names head
// the client block (1 the client's, 2 the company's, 3 both).
inline constexpr const char* kAppointmentSection = "Appointment";
inline constexpr SettingKey kReceiptRateKey{kAppointmentSection, "Rate", "60"};
inline constexpr SettingKey kReceiptTaxRateKey{kAppointmentSection, "TaxRate", "15"};
inline constexpr SettingKey kReceiptCurrencySymbolKey{kAppointmentSection, "CurrencySymbol", ""};
inline constexpr SettingKey kReceiptCurrencyNameKey{kAppointmentSection, "CurrencyName", ""};
inline constexpr SettingKey kReceiptMainTitleKey{kAppointmentSection, "MainTitle",
                                                 "RECEIPT - APPOINTMENT OF _Weekday_, _date_"};
inline constexpr SettingKey kReceiptTitle2Key{kAppointmentSection, "Title2", ""};
inline constexpr SettingKey kReceiptTitleCol1Key{kAppointmentSection, "TitleCol1", "Object"};
inline constexpr SettingKey kReceiptTitleCol2Key{kAppointmentSection, "TitleCol2", "Time"};
inline constexpr SettingKey kReceiptTitleCol3Key{kAppointmentSection, "TitleCol3", "Price"};
inline constexpr SettingKey kReceiptTextLine1Key{kAppointmentSection, "TextLine1",
                                                 "Astrology Meeting"};
inline constexpr SettingKey kReceiptTextLine2Key{kAppointmentSection, "TextLine2", "Tax"};
inline constexpr SettingKey kReceiptBottomLeftKey{kAppointmentSection, "TextBottomLeft",
                                                  "by check, Mastercard or Visa"};
inline constexpr SettingKey kReceiptBottomRightKey{kAppointmentSection, "TextBottomRight",
                                                   "Thank you!"};
inline constexpr SettingKey kReceiptNameTypeKey{kAppointmentSection, "NameType", "3"};

// Every key above, for the settings table.
// The task automation: the task file run at start-up and the one the task
// list last used (full paths; "" for none).
inline constexpr SettingKey kAutoRunTaskFileKey{"Assistant", "AutoFile", ""};
inline constexpr SettingKey kLastTaskFileKey{"Assistant", "LastFile", ""};

inline constexpr const SettingKey* kSingleSettingKeys[] = {
    &kLanguageKey,
    &kBypassIniRepairKey,
    &kLastSessionBeginKey,
    &kVersionMarkKey,
    &kFirstRunKey,
    &kLastUniPageKey,
    &kPublisherNameKey,
    &kSupportHomeKey,
    &kSupportTechKey,
    &kSupportSuggestionsKey,
    &kSupportUpdatesKey,
    &kSystemDataPathKey,
    &kUserFolderKey,
    &kSwissEphemPathKey,
    &kInterpPathKey,
    &kIllinoisWarningKey,
    &kSwissEphFilesNotedKey,
    &kFirstUpdateCheckDaysKey,
    &kScreenFontKey,
    &kPrinterFontKey,
    &kScreenFontStrategyKey,
    &kCapricornGlyphKey,
    &kPlutoGlyphKey,
    &kUranusGlyphKey,
    &kNeptuneGlyphKey,
    &kErisGlyphKey,
    &kPartOfSpiritGlyphKey,
    &kNonPropHousesKey,
    &kExpandHousesKey,
    &kAspectLinesKey,
    &kAspectGlyphsKey,
    &kShowNodalOppositionKey,
    &kCopyDestinationKey,
    &kToolbarButtonsKey,
    &kNewsAutoCheckKey,
    &kNewsAutoCheckIntervalKey,
    &kNewsAutoCheckShowOnUpdateKey,
    &kNewsLastCheckKey,
    &kNewsLastDownloadKey,
    &kShowImagesKey,
    &kPageDesignerKey,
    &kReceiptRateKey,
    &kReceiptTaxRateKey,
    &kReceiptCurrencySymbolKey,
    &kReceiptCurrencyNameKey,
    &kReceiptMainTitleKey,
    &kReceiptTitle2Key,
    &kReceiptTitleCol1Key,
    &kReceiptTitleCol2Key,
    &kReceiptTitleCol3Key,
    &kReceiptTextLine1Key,
    &kReceiptTextLine2Key,
    &kReceiptBottomLeftKey,
    &kReceiptBottomRightKey,
    &kReceiptNameTypeKey,
    &kAutoRunTaskFileKey,
    &kLastTaskFileKey,
};

// Lists. The recent pages of the pages menu; the recent chart files and
// folders (loaded with the settings, written when the main window closes).
inline constexpr SettingKeyList kUserPageList{kMainSection, "UserPage"};
inline constexpr SettingKeyList kChartsMRUList{"ChartsMRU", "File"};
inline constexpr SettingKeyList kFoldersMRUList{"FoldersMRU", "Folder"};
// The recent values behind the rate and SVP boxes, most recent first, -999
// for an empty entry.
inline constexpr SettingKeyList kRecentSVPList{"Zodiac", "UserZodiac"};
inline constexpr SettingKeyList kRecentProgRateList{"Progressions", "UserRate"};
inline constexpr SettingKeyList kRecentDirRateList{"Directions", "UserRate"};

} // namespace zn
