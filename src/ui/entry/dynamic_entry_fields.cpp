// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/dynamic_entry_fields.h"

#include <cmath>

#include "core/basic/file_open.h"
#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/text/trim.h"
#include "core/time/date_input.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "core/values/zodiac_text.h"
#include "platform/message_service.h"
#include "platform/record_io.h"

namespace zn {

namespace {
// Moves the settings of the dynamic entry window between its named controls, the run request and
// the setup files. The code reaches controls by string name through a form interface, and the Map
// classes answer from plain maps with a fallback for absent names. CollectDynamicEntrySettings
// checks the form and fills a request, taking its switches from TakeDynamicEntrySwitches.
// SaveDynamicSetup packs the form into one fixed-length record of a file, and ReadDynamicSetup
// puts such a record back. Both sides must agree on the switch slots and on a rate packed with a
// modulus into one number.
template <typename Map, typename V> V FieldOr(const Map& map, const std::string& key, V fallback)
{
    const auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

constexpr int kFieldsExclamation = 48;
constexpr int kFieldsInformation = 64;

// Builds the name of a numbered control, so "CheckDyn" and 5 give "CheckDyn5". The result is a
// lookup key and must match the control's name exactly.
std::string FieldName(const char* name, int n)
{
    return std::string(name) + std::to_string(n);
}

// A whole number of 1..32767 at the start of the text, else 0.
int PeriodOfText(const std::string& text)
{
    // Rounding comes before the range test, so 0.4 becomes 0 and is refused, while 32767.4 becomes
    // 32767 and passes.
    const double value = std::nearbyint(ValOr(text, 0));
    // Written as a negated test so that NaN, which fails both comparisons, is refused too. The
    // upper limit is what a 16-bit period field can hold.
    if (!(value >= 1 && value <= 32767))
        return 0;
    return static_cast<int>(value);
}

// The year the period reaches from the start year (whole years, rounded up).
int EndYearOf(int startYear, int period, int unit)
{
    // The division drops the remainder and the added 1 covers it: 400 days from 2000 give 2000 + 1
    // + 1 = 2002. An exact multiple also gains the extra year, so 12 months from 2000 give 2002. A
    // period in years needs no rounding and is added as it is.
    switch (unit) {
    case dpuDays:
        return startYear + period / 365 + 1;
    case dpuMonths:
        return startYear + period / 12 + 1;
    default:
        return startYear + period;
    }
}
void ShowSetupError(const std::string& text, const std::string& description,
                    const std::string& title)
{
    ShowMessage(text + "\r\n\r\n" + description, msg::OKOnly | msg::Critical, title);
}

// A rate code (0-5) x 1000 plus a modulus of at most 360 degrees: anything
// else (NaN, 3e38) is a damaged record, whose rate no conversion can take.
bool PackedRateInRange(float packed)
{
    // Rate code 2 with a modulus of 90 is packed as 2090. A value such as 5400 is below 6000 but
    // carries a modulus of 400, so the second test is needed as well.
    return std::isfinite(packed) && packed >= 0 && packed < 6000 &&
           ModulusOfItemData(packed) <= 360;
}

// The modulus as an angle text the angle parser reads back.
std::string ModulusText(double modulus)
{
    return FormatSignedDMS(modulus + 0.00001, 0, 1, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse,
                           VbFalse);
}

} // namespace

std::string MapDynamicEntryFields::Text(const std::string& c) const
{
    return FieldOr(texts, c, std::string());
}
bool MapDynamicEntryFields::Option(const std::string& c) const
{
    return FieldOr(options, c, false);
}
int MapDynamicEntryFields::Check(const std::string& c) const
{
    return FieldOr(checks, c, 0);
}
bool MapDynamicEntryFields::Enabled(const std::string& c) const
{
    // The map lists disabled controls, so a name that is absent counts as enabled.
    return !FieldOr(disabled, c, false);
}
double MapDynamicEntryFields::ItemData(const std::string& c) const
{
    return FieldOr(itemData, c, 0.0);
}

// Translates the form's boxes into the numbered switches of s. For a report the result tells
// whether at least one technique is on, which the caller needs before it may run; for an ephemeris
// it is true in every case. The use decides how the precession and converse boxes are stored and
// whether the ephemeris type is read.
bool TakeDynamicEntrySwitches(const DynamicEntryFields& form, bool report, DynamicSwitchUse use,
                              DynamicSettings& s)
{
    if (report) {
        bool anyTechnique = false;
        for (int n = 1; n <= kDynamicSwitchCount; ++n) {
            const std::string box = FieldName("CheckDyn", n);
            // A ticked box that is disabled counts as off, so a choice the form has greyed out
            // does not reach the switches.
            const bool on = form.Enabled(box) && form.Check(box) == 1;
            s.DynamicSwitches[n] = ToVbBool(on);
            // Only the slots up to dsDirectionsToRadix are techniques. The later ones refine a
            // report and cannot make one by themselves.
            if (on && n <= dsDirectionsToRadix)
                anyTechnique = true;
        }
        // This slot holds a sum of codes from two boxes instead of a true or false value, so it is
        // written after the loop, which would otherwise overwrite it.
        s.DynamicSwitches[dsEclipsesAndVoid] = static_cast<std::int16_t>(
            (form.Check("CheckDyn13") == 1 ? kEclipseCodeEclipses : 0) +
            (form.Check("CheckDyn17") == 1 ? kEclipseCodeVoidOfCourse : 0));
        return anyTechnique;
    }
    // Clears what an earlier report or ephemeris left in these slots, since the lines below only
    // turn switches on.
    for (int n = 1; n <= 14; ++n)
        s.DynamicSwitches[n] = 0;
    if (form.Option("optEphem0"))
        s.DynamicSwitches[dsTransitsToRadix] = VbTrue;
    if (form.Option("optEphem1"))
        s.DynamicSwitches[dsProgsToRadix] = VbTrue;
    if (form.Option("optEphem2"))
        s.DynamicSwitches[dsDirectionsToRadix] = VbTrue;
    if (use == DynamicSwitchUse::Run) {
        // Types other than 2 and 3 set neither parallels switch.
        const double ephemType = form.ItemData("cmbEphemType");
        if (ephemType == 2)
            s.DynamicSwitches[dsParallelsOfDeclination] = VbTrue;
        else if (ephemType == 3)
            s.DynamicSwitches[dsParallelsOfLatitude] = VbTrue;
        // A run receives the raw check value, so a ticked box arrives as 1. The other use stores a
        // VB truth value instead, so code that reads these slots should test for non-zero and not
        // compare with VbTrue.
        s.DynamicSwitches[dsPrecession] = static_cast<std::int16_t>(form.Check("CheckDyn15"));
        s.DynamicSwitches[dsConverse] = static_cast<std::int16_t>(form.Check("CheckDyn16"));
    } else {
        s.DynamicSwitches[dsPrecession] = ToVbBool(form.Check("CheckDyn15") != 0);
        s.DynamicSwitches[dsConverse] = ToVbBool(form.Check("CheckDyn16") != 0);
    }
    // The seven flags are passed in box order, chkEph0 first.
    std::array<bool, 7> boxes{};
    for (int n = 0; n < 7; ++n)
        boxes[static_cast<std::size_t>(n)] = form.Check(FieldName("chkEph", n)) != 0;
    SetEphemerisSwitches(s, boxes);
    return true;
}

// Checks the fields one after another and stops at the first bad one, returning false. Where a
// single field is to blame, it also gets the focus. On success both the request block and the
// settings are replaced.
bool CollectDynamicEntrySettings(DynamicEntryFields& form, DynamicRequestBlock& block,
                                 DynamicSettings& settings)
{
    // All work is done on copies, which are assigned back only at the end. A refusal halfway
    // therefore leaves the caller's block and settings as they were.
    DynamicRequestBlock b = block;
    DynamicSettings s = settings;

    const auto progMethod = static_cast<std::uint8_t>(form.ItemData("cmbProgs"));
    const auto dirMethod = static_cast<std::uint8_t>(form.ItemData("cmbDirns"));
    b.ProgressionMethod = progMethod;
    b.DirectionMethod = dirMethod;

    int day = 0, month = 0, year = 0, style = 0;
    VbBool failed = VbFalse;
    ParseDate(form.Text("ChartDate"), day, month, year, failed, style, true, LastEntryMonth, 0);
    if (failed) {
        form.Focus("ChartDate");
        return false;
    }
    b.StartDate = DateTimeRecord{};
    b.StartDate.year = static_cast<std::int16_t>(year);
    // A month or day outside its range is stored as 1, so a parsed month of 0 becomes January.
    b.StartDate.month = static_cast<std::uint8_t>(month >= 1 && month <= 12 ? month : 1);
    b.StartDate.day = static_cast<std::uint8_t>(day >= 1 && day <= 31 ? day : 1);

    float zone = 0;
    std::string abbreviation;
    ParseTimeZone(form.Text("TimezoneEntry"), zone, abbreviation, failed, true);
    if (failed) {
        form.Focus("TimezoneEntry");
        return false;
    }
    b.ZoneOffset = zone;
    // Texts are cut to the lengths the request allows; the place, country and description below
    // are treated the same way.
    b.ZoneAbbreviation = abbreviation.substr(0, kDynamicZoneChars);

    double latitude = 0, longitude = 0;
    ParseLatitude(form.Text("Latitude"), latitude, failed);
    if (failed) {
        form.Focus("Latitude");
        return false;
    }
    ParseLongitude(form.Text("Longitude"), longitude, failed);
    if (failed) {
        form.Focus("Longitude");
        return false;
    }
    b.Place = TrimBlanks(form.Text("Placename")).substr(0, kDynamicPlaceChars);
    b.Country = TrimBlanks(form.Text("Country")).substr(0, kDynamicPlaceChars);
    b.Latitude = static_cast<float>(latitude);
    b.Longitude = static_cast<float>(longitude);

    // Years are the default: they apply when neither the day nor the month button is chosen.
    const int unit = form.Option("OptionDay")     ? dpuDays
                     : form.Option("OptionMonth") ? dpuMonths
                                                  : dpuYears;
    const int period = PeriodOfText(form.Text("Period"));
    if (period == 0) {
        // PeriodOfText gives 0 for every refusal, so the text is evaluated again to choose the
        // message. An entry of 0 gets the first one; 0.4 or 40000 gets the second.
        ShowMessage(ValOr(form.Text("Period"), NAN) == 0 ? "Period must be non-zero."
                                                         : "Period must be from 1 to 32767.",
                    kFieldsExclamation, "Invalid Period");
        form.Focus("Period");
        return false;
    }
    // Needs the start date parsed above, because the limit applies to the year the period reaches
    // as well as to the year it starts in.
    const int endYear = EndYearOf(b.StartDate.year, period, unit);
    if (b.StartDate.year < kDynamicFirstYear || endYear > kDynamicLastYear) {
        ShowMessage("The period must end within the years " + std::to_string(kDynamicFirstYear) +
                        " to " + std::to_string(kDynamicLastYear) + ".",
                    kFieldsExclamation, "Invalid Period");
        form.Focus("Period");
        return false;
    }
    b.Period = static_cast<std::int16_t>(period);
    b.PeriodCode = PackPeriodCode(unit, form.Option("OptionNatal") ? 1 : 0);

    s.ProgressionMethod = progMethod;
    s.DirectionMethod = dirMethod;
    // The point files come from the settings, not from a control of the form.
    for (int n = 0; n < kDynamicPointFileCount; ++n)
        b.PointFiles[static_cast<std::size_t>(n)] =
            TrimBlanks(s.DynamicPointFiles[static_cast<std::size_t>(n)]);
    b.Description = TrimBlanks(form.Text("SetupList")).substr(0, kDynamicDescriptionChars);
    // The automatic daylight saving flag is added to the mode number, so a reader of Mode must
    // separate the two.
    b.Mode = static_cast<std::uint8_t>(s.DynamicEntryMode +
                                       (form.Check("chkAutoDST") == 1 ? kDynamicModeAutoDST : 0));

    const bool report = s.DynamicEntryMode == kDynamicModeReport;
    const bool anyTechnique = TakeDynamicEntrySwitches(form, report, DynamicSwitchUse::Run, s);
    if (report) {
        b.GlyphsOn = s.DynGlyphsOn;
        b.ColorsOn = s.DynColorsOn;
        b.BoldOn = s.DynBoldOn;
        b.SortOrder = s.DynSort;
        // Without a technique there is nothing to report. The switches were taken into the copy,
        // so this refusal does not alter the caller's settings either.
        if (!anyTechnique) {
            ShowMessage("You must select at least one transits, progs or directions method in "
                        "order to produce a report.",
                        kFieldsInformation, "Cannot Generate Report");
            return false;
        }
        // A report has no modulus entry and uses the full circle: rate code 2 is packed as 2360.
        b.RateAndModulus = static_cast<float>(form.ItemData("btnMultiplier") * 1000 + 360);
    } else {
        double modulus = 0;
        ParseAngle(form.Text("ModAng"), modulus, failed);
        if (failed) {
            form.Focus("ModAng");
            return false;
        }
        // Same packing with the modulus typed by the user: rate code 2 and 90 degrees give 2090.
        b.RateAndModulus = static_cast<float>(form.ItemData("btnMultiplier") * 1000 + modulus);
    }
    for (int n = 1; n <= kDynamicSwitchCount; ++n)
        b.Switches[n] = s.DynamicSwitches[n];

    block = b;
    settings = s;
    return true;
}

bool MapDynamicSetupForm::Visible(const std::string& c) const
{
    // A control is visible when it is absent from the map or listed there as false.
    const auto it = hidden.find(c);
    return it == hidden.end() || !it->second;
}

// Despite its name this only reveals the two parallels boxes; a second call leaves them shown. The
// counter records how often it was asked.
void MapDynamicSetupForm::TogglePlls()
{
    ++togglePllsCalls;
    hidden["CheckDyn10"] = false;
    hidden["CheckDyn11"] = false;
}

// Writes the form as one record of the setup file for this kind and returns its 1-based number. A
// record of 0 appends, another number overwrites that record. On failure it returns 0 with failed
// set to -1, and the settings supply only the point files.
std::int16_t SaveDynamicSetup(DynamicSetupForm& form, const DynamicSettings& settings,
                              const std::string& name, std::int16_t record, int kind,
                              std::int16_t& failed)
{
    failed = 0;
    const std::string path = DynamicSetupPath(kind);
    if (path.empty()) {
        failed = -1;
        return 0;
    }

    DynamicSetupRecord r;
    r.Name = TrimBlanks(name);
    r.StartDate = TrimBlanks(form.Text("ChartDate"));
    const double period = std::nearbyint(ValOr(form.Text("Period"), NAN));
    // Tests only that the number fits 16 bits, again negated to catch NaN. The stricter limit of 1
    // to 32767 is applied when a run is collected.
    if (!(period >= -32768 && period <= 32767)) {
        ShowSetupError("Unable to save this dynamic setup.", "Overflow", "Save Error");
        failed = -1;
        return 0;
    }
    r.Period = static_cast<std::int16_t>(period);
    // These unit numbers are the file's own, 1 for days, 2 for months and 3 for years, and
    // ReadDynamicSetup maps them back to the same buttons.
    r.PeriodUnit = static_cast<std::int16_t>(form.Option("OptionYear")    ? 3
                                             : form.Option("OptionMonth") ? 2
                                                                          : 1);
    r.Relocated = ToVbBool(form.Option("OptionReloc"));
    const double rateCode = form.ItemData("btnMultiplier");
    if (kind == dskEphemeris) {
        // An ephemeris record uses the switch slots differently from a report: 1 to 3 hold the
        // optEphem buttons and 4 holds chkEph6. The kind must therefore match when the record is
        // read.
        for (int n = 0; n < 3; ++n)
            r.Switches[static_cast<std::size_t>(n) + 1] =
                ToVbBool(form.Option(FieldName("optEphem", n)));
        r.Switches[4] = static_cast<std::int16_t>(form.Check("chkEph6"));
        const double ephemType = form.ItemData("cmbEphemType");
        r.Switches[dsParallelsOfDeclination] = ToVbBool(ephemType == 2);
        r.Switches[dsParallelsOfLatitude] = ToVbBool(ephemType == 3);
        double modulus = 0;
        VbBool refused = VbFalse;
        ParseAngle(form.Text("ModAng"), modulus, refused);
        if (refused) {
            // The parser has shown why; a setup with a wrong modulus is not kept.
            form.Focus("ModAng");
            failed = -1;
            return 0;
        }
        r.PackedRate = static_cast<float>(rateCode * 1000 + modulus);
    } else {
        for (int n = 1; n <= kDynamicSwitchCount; ++n)
            r.Switches[static_cast<std::size_t>(n)] =
                static_cast<std::int16_t>(form.Check(FieldName("CheckDyn", n)));
        r.Switches[dsEclipsesAndVoid] = static_cast<std::int16_t>(
            (form.Check("CheckDyn13") == 1 ? kEclipseCodeEclipses : 0) +
            (form.Check("CheckDyn17") == 1 ? kEclipseCodeVoidOfCourse : 0));
        r.PackedRate = static_cast<float>(rateCode * 1000 + 360);
        // Stored inverted, so a zero here means that automatic daylight saving is on.
        r.NoAutoDST = ToVbBool(form.Check("chkAutoDST") != 1);
    }
    for (int f = 0; f < kDynamicPointFileCount; ++f)
        r.PointFiles[static_cast<std::size_t>(f)] =
            TrimBlanks(settings.DynamicPointFiles[static_cast<std::size_t>(f)]);
    r.ProgressionMethod = static_cast<std::int16_t>(form.ItemData("cmbProgs"));
    r.DirectionMethod = static_cast<std::int16_t>(form.ItemData("cmbDirns"));
    r.DateRule = form.DateRule();

    // Done before the write, which a read-only file could otherwise block.
    ClearReadOnly(path);
    std::string bytes, error;
    if (!ReadDynamicSetupFile(path, bytes, error)) {
        ShowSetupError("Unable to save this dynamic setup.", error, "Save Error");
        failed = -1;
        return 0;
    }
    // A partial record at the end of the file is not counted.
    const std::size_t count = bytes.size() / kDynamicSetupRecordLength;
    const std::size_t number = record == 0 ? count + 1 : static_cast<std::size_t>(record);
    // Going one past the last record is allowed, but leaving a gap is not. With 5 records, 0
    // becomes 6, 3 overwrites the third and 7 is refused. The negative test is separate because
    // the conversion to an unsigned type would hide the sign.
    if (record < 0 || number > count + 1 || number > kMaxDynamicSetupRecords) {
        ShowSetupError("Unable to save this dynamic setup.", "Bad record number", "Save Error");
        failed = -1;
        return 0;
    }
    const std::size_t at = (number - 1) * kDynamicSetupRecordLength;
    // Grows the file when appending. A partial tail is overwritten by the new record, which keeps
    // the records aligned.
    if (bytes.size() < at + kDynamicSetupRecordLength)
        bytes.resize(at + kDynamicSetupRecordLength, '\0');
    // The packed record must be exactly one record long; another length would shift every record
    // after it.
    bytes.replace(at, kDynamicSetupRecordLength, PackDynamicSetupRecord(r));
    if (!WriteFileAtomically(path, bytes, &error)) {
        ShowSetupError("Unable to save this dynamic setup.", error, "Save Error");
        failed = -1;
        return 0;
    }
    return static_cast<std::int16_t>(number);
}

// Loads one record into the form and the settings. The file, the record number and the packed rate
// are checked before anything is changed, but the date is parsed last, so a refused date sets
// failed to -1 with the other fields already loaded.
void ReadDynamicSetup(DynamicSetupForm& form, DynamicSettings& settings, std::int16_t record,
                      int kind, std::int16_t& failed)
{
    failed = 0;
    const std::string path = DynamicSetupPath(kind);
    std::string bytes, error;
    if (path.empty() || !ReadDynamicSetupFile(path, bytes, error)) {
        ShowSetupError("Unable to read this dynamic setup.", error, "Read Error");
        failed = -1;
        return;
    }
    const std::size_t count = bytes.size() / kDynamicSetupRecordLength;
    if (record < 1 || static_cast<std::size_t>(record) > count) {
        ShowSetupError("Unable to read this dynamic setup.", "Bad record number", "Read Error");
        failed = -1;
        return;
    }
    // Record numbers start at 1 and byte positions at 0, so record 3 begins after two record
    // lengths.
    const DynamicSetupRecord r = UnpackDynamicSetupRecord(std::string_view(bytes).substr(
        (static_cast<std::size_t>(record) - 1) * kDynamicSetupRecordLength));
    if (!PackedRateInRange(r.PackedRate)) {
        ShowSetupError("Unable to read this dynamic setup.", "Bad record", "Read Error");
        failed = -1;
        return;
    }
    const auto& sw = r.Switches;

    form.SetText("ChartDate", TrimBlanks(r.StartDate));
    form.SetText("Period", std::to_string(r.Period));
    // An unknown unit leaves the period buttons as they are.
    if (r.PeriodUnit >= 1 && r.PeriodUnit <= 3)
        form.SetOption(r.PeriodUnit == 1   ? "OptionDay"
                       : r.PeriodUnit == 2 ? "OptionMonth"
                                           : "OptionYear",
                       true);
    form.SetOption("OptionReloc", r.Relocated != 0);
    form.SetOption("OptionNatal", r.Relocated == 0);
    form.SetCheck("chkAutoDST", r.NoAutoDST != 0 ? 0 : 1);

    if (kind == dskEphemeris) {
        for (int n = 0; n < 3; ++n)
            form.SetOption(FieldName("optEphem", n), sw[static_cast<std::size_t>(n) + 1] != 0);
        // The list is set by position, counted from 0, while saving looks at item data: types 2
        // and 3 are positions 1 and 2. Declination wins if both switches are set.
        form.SetListIndex("cmbEphemType", sw[dsParallelsOfDeclination] != 0 ? 1
                                          : sw[dsParallelsOfLatitude] != 0  ? 2
                                                                            : 0);
        form.SetText("ModAng", ModulusText(ModulusOfItemData(r.PackedRate)));
        // chkEph6 is the seventh box, hence slot 7 here; the setting and the box are kept in step.
        settings.EphemerisSwitches[7] = ToVbBool(sw[4] != 0);
        form.SetCheck("chkEph6", sw[4] != 0 ? 1 : 0);
    } else {
        // The skipped slot holds the combined code and is unpacked into its two boxes below.
        for (int n = 1; n <= kDynamicSwitchCount; ++n)
            if (n != dsEclipsesAndVoid)
                form.SetCheck(FieldName("CheckDyn", n),
                              sw[static_cast<std::size_t>(n)] != 0 ? 1 : 0);
        const int code = sw[dsEclipsesAndVoid];
        // Must be tested before the bits: -1 has all of them set and would tick both boxes.
        if (code == -1) {
            // Kept before the code existed: the switch meant eclipses.
            form.SetCheck("CheckDyn13", 1);
            form.SetCheck("CheckDyn17", 0);
        } else {
            form.SetCheck("CheckDyn13", (code & kEclipseCodeEclipses) ? 1 : 0);
            form.SetCheck("CheckDyn17", (code & kEclipseCodeVoidOfCourse) ? 1 : 0);
        }
        // A saved tick on a hidden box would take effect unseen, so the parallels boxes are
        // toggled into view. One call serves both, and focus moves only if the window is showing.
        if ((sw[dsParallelsOfLatitude] != 0 && !form.Visible("CheckDyn11")) ||
            (sw[dsParallelsOfDeclination] != 0 && !form.Visible("CheckDyn10"))) {
            form.TogglePlls();
            if (form.FormVisible())
                form.Focus("SetupList");
        }
    }

    for (int f = 0; f < kDynamicPointFileCount; ++f)
        settings.DynamicPointFiles[static_cast<std::size_t>(f)] =
            TrimBlanks(r.PointFiles[static_cast<std::size_t>(f)]);
    form.SetRateCode(static_cast<int>(std::nearbyint(RateCodeOfItemData(r.PackedRate))));
    // A method number outside the known range falls back to 1, so the lists below are not asked
    // for a damaged value.
    settings.ProgressionMethod = r.ProgressionMethod >= 1 && r.ProgressionMethod <= 15
                                     ? r.ProgressionMethod
                                     : std::int16_t{1};
    settings.DirectionMethod =
        r.DirectionMethod >= 1 && r.DirectionMethod <= 8 ? r.DirectionMethod : std::int16_t{1};
    form.SelectByItemData("cmbProgs", settings.ProgressionMethod);
    form.SelectByItemData("cmbDirns", settings.DirectionMethod);

    DateRuleRecord rule = r.DateRule;
    int day = 0, month = 0, year = 0, style = 0;
    VbBool refused = VbFalse;
    // The date is read back from the form, where it was set above, to give the rule the same start
    // date as the setup.
    ParseDate(form.Text("ChartDate"), day, month, year, refused, style, true, LastEntryMonth, 0);
    if (refused) {
        // The rule is still handed over, with the date it was saved with.
        form.SetDateRule(rule);
        failed = -1;
        return;
    }
    rule.Year = static_cast<std::int16_t>(year);
    rule.Month = static_cast<std::uint8_t>(month >= 1 && month <= 12 ? month : 1);
    rule.Day = static_cast<std::uint8_t>(day >= 1 && day <= 31 ? day : 1);
    form.SetDateRule(rule);
}

} // namespace zn
