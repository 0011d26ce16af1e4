// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "calc/dynamic/dynamic_settings.h"
#include "calc/dynamic/dynamic_setups.h"

namespace zn {

// The fields of the dynamic report entry form, by their control names:
// texts "ChartDate", "TimezoneEntry", "Latitude", "Longitude", "Placename",
// "Country", "Period", "ModAng"; options "OptionDay", "OptionMonth",
// "OptionNatal", "optEphem0".."optEphem2"; check boxes "CheckDyn1".."CheckDyn17",
// "chkEph0".."chkEph6", "chkAutoDST"; item data "cmbProgs", "cmbDirns",
// "cmbEphemType", and "btnMultiplier" (its tag, the rate code);
// "SetupList" the text of the chosen stored setup.
class DynamicEntryFields {
  public:
    virtual ~DynamicEntryFields() = default;
    virtual std::string Text(const std::string& control) const = 0;
    virtual bool Option(const std::string& control) const = 0;
    // Check box value 0 or 1, and whether the box is enabled.
    virtual int Check(const std::string& control) const = 0;
    virtual bool Enabled(const std::string& control) const = 0;
    virtual double ItemData(const std::string& control) const = 0;
    virtual void Focus(const std::string& control) = 0;
};

// A stand-in backed by maps; what is not set reads empty, false, 0 and
// enabled.
class MapDynamicEntryFields : public DynamicEntryFields {
  public:
    std::map<std::string, std::string> texts;
    std::map<std::string, bool> options;
    std::map<std::string, int> checks;
    std::map<std::string, bool> disabled;
    std::map<std::string, double> itemData;
    std::string focused;

    std::string Text(const std::string& c) const override;
    bool Option(const std::string& c) const override;
    int Check(const std::string& c) const override;
    bool Enabled(const std::string& c) const override;
    double ItemData(const std::string& c) const override;
    void Focus(const std::string& c) override { focused = c; }
};

// The earliest and latest years a run may reach (the library's analytic
// range).
constexpr int kDynamicFirstYear = -3000;
constexpr int kDynamicLastYear = 3000;

// How the switches are taken from the form. A run takes the ephemeris
// type's parallels switch and the precession and converse boxes as they are
// (1 ticked); a queued job keeps the type out of its switches (the queue
// puts the form back and collects it again when it runs the job) and the
// two boxes as -1.
enum class DynamicSwitchUse { Run, Queue };

// The request switches 1..16 the form's boxes give, into
// settings.DynamicSwitches: for a report the event boxes (a disabled box
// counts as not ticked) and the eclipse code of switch 13; for the ephemeris
// the moving-chart options and, through SetEphemerisSwitches, the graph
// options. True unless a report has no transits, progressions or directions
// box ticked.
bool TakeDynamicEntrySwitches(const DynamicEntryFields& form, bool report, DynamicSwitchUse use,
                              DynamicSettings& settings);

// Checks the entry form and, only when every check passes, writes the block
// and the program-wide settings (switches, methods, report switches). False,
// with the focus put on the offending field and a message shown by the
// parser or here, when the settings are refused; nothing is then changed.
bool CollectDynamicEntrySettings(DynamicEntryFields& form, DynamicRequestBlock& block,
                                 DynamicSettings& settings);

// The entry form as the stored setups read and write it: the fields of
// DynamicEntryFields plus what reading a setup puts back.
class DynamicSetupForm : public DynamicEntryFields {
  public:
    virtual void SetText(const std::string& control, const std::string& text) = 0;
    virtual void SetOption(const std::string& control, bool on) = 0;
    virtual void SetCheck(const std::string& control, int value) = 0;
    virtual bool Visible(const std::string& control) const = 0;
    virtual bool FormVisible() const = 0;
    // Shows the parallels check boxes.
    virtual void TogglePlls() = 0;
    virtual void SetListIndex(const std::string& control, int index) = 0;
    virtual void SelectByItemData(const std::string& control, double itemData) = 0;
    // The multiplier menu: sets the multiplier button and its tag.
    virtual void SetRateCode(int code) = 0;
    virtual DateRuleRecord DateRule() const = 0;
    virtual void SetDateRule(const DateRuleRecord& rule) = 0;
};

// A stand-in backed by maps (the fields of MapDynamicEntryFields); every
// control is visible unless listed in `hidden`.
class MapDynamicSetupForm : public DynamicSetupForm {
  public:
    MapDynamicEntryFields fields;
    std::map<std::string, bool> hidden;
    std::map<std::string, int> listIndex;
    bool formVisible = false;
    int togglePllsCalls = 0;
    DateRuleRecord dateRule;

    std::string Text(const std::string& c) const override { return fields.Text(c); }
    bool Option(const std::string& c) const override { return fields.Option(c); }
    int Check(const std::string& c) const override { return fields.Check(c); }
    bool Enabled(const std::string& c) const override { return fields.Enabled(c); }
    double ItemData(const std::string& c) const override { return fields.ItemData(c); }
    void Focus(const std::string& c) override { fields.Focus(c); }
    void SetText(const std::string& c, const std::string& text) override { fields.texts[c] = text; }
    void SetOption(const std::string& c, bool on) override { fields.options[c] = on; }
    void SetCheck(const std::string& c, int value) override { fields.checks[c] = value; }
    bool Visible(const std::string& c) const override;
    bool FormVisible() const override { return formVisible; }
    void TogglePlls() override;
    void SetListIndex(const std::string& c, int index) override { listIndex[c] = index; }
    void SelectByItemData(const std::string& c, double value) override
    {
        fields.itemData[c] = value;
    }
    void SetRateCode(int code) override { fields.itemData["btnMultiplier"] = code; }
    DateRuleRecord DateRule() const override { return dateRule; }
    void SetDateRule(const DateRuleRecord& rule) override { dateRule = rule; }
};

// Writes the form's settings as record `record` of the kind's file, or
// appends them when `record` is 0; returns the record number written. On
// failure `failed` is -1 and 0 is returned: a modulus angle the parser
// refuses (its message shown), a record number outside the file, a file
// that cannot be written ("Save Error" shown). The file is replaced whole.
std::int16_t SaveDynamicSetup(DynamicSetupForm& form, const DynamicSettings& settings,
                              const std::string& name, std::int16_t record, int kind,
                              std::int16_t& failed);

// Puts record `record` into the form and the program-wide settings (point
// files, methods, the lunations switch). failed -1 when the record cannot be
// read ("Read Error" shown) or its date is refused by the date parser.
void ReadDynamicSetup(DynamicSetupForm& form, DynamicSettings& settings, std::int16_t record,
                      int kind, std::int16_t& failed);

} // namespace zn
