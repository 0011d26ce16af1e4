// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/clients/invoice_settings.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/basic/vb.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "platform/program_state.h"

namespace zn {

namespace {

// Keeps one receipt settings object for the program and moves its fields to and from the settings
// file. Settings() creates it on the first request and at once calls ReadFromIni; SaveToIni writes
// the same keys back in one batch. A new field therefore needs its key in both methods.
std::unique_ptr<InvoiceSettingsClass> g_settings;

// Destroys the object, so a reference from Settings() must not be kept across a reset. The next
// request reads the file again.
ZN_PROGRAM_STATE_RESET(kResetData + 42, InvoiceSettings, [] { g_settings.reset(); });

// Converting a double beyond the range of float is undefined, so the value is clamped just inside
// it: 1e39 becomes 3.4e38. Infinity and NaN give 0.
float SingleOf(double value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<float>(std::clamp(value, -3.4e38, 3.4e38));
}

} // namespace

InvoiceSettingsClass::InvoiceSettingsClass()
    : Title1(SettingDefault(kReceiptMainTitleKey)),
      BottomLeft(SettingDefault(kReceiptBottomLeftKey)),
      BottomRight(SettingDefault(kReceiptBottomRightKey)),
      Column1(SettingDefault(kReceiptTitleCol1Key)), Column2(SettingDefault(kReceiptTitleCol2Key)),
      Column3(SettingDefault(kReceiptTitleCol3Key)),
      RowHourly(SettingDefault(kReceiptTextLine1Key)), RowTax(SettingDefault(kReceiptTextLine2Key))
{
}

void InvoiceSettingsClass::ReadFromIni()
{
    HourlyRate = SingleOf(ReadSettingValue(kReceiptRateKey));
    TaxRate = SingleOf(ReadSettingValue(kReceiptTaxRateKey));
    CurrencySymbol = ReadSetting(kReceiptCurrencySymbolKey);
    CurrencyName = ReadSetting(kReceiptCurrencyNameKey);
    Title1 = ReadSetting(kReceiptMainTitleKey);
    Title2 = ReadSetting(kReceiptTitle2Key);
    Column1 = ReadSetting(kReceiptTitleCol1Key);
    Column2 = ReadSetting(kReceiptTitleCol2Key);
    Column3 = ReadSetting(kReceiptTitleCol3Key);
    RowHourly = ReadSetting(kReceiptTextLine1Key);
    RowTax = ReadSetting(kReceiptTextLine2Key);
    BottomLeft = ReadSetting(kReceiptBottomLeftKey);
    BottomRight = ReadSetting(kReceiptBottomRightKey);
    const double nameType = ReadSettingValue(kReceiptNameTypeKey);
    // The clamp keeps the number within 16 bits, not within 1 to 3: 40000 gives 32767. NaN and
    // infinity are caught first and give 3.
    NameType =
        std::isfinite(nameType)
            ? static_cast<std::int32_t>(RoundHalfEven(std::clamp(nameType, -32768.0, 32767.0)))
            : 3;
}

bool InvoiceSettingsClass::SaveToIni() const
{
    // One rewrite of the settings file for the whole group: the new rate
    // never stands beside the old currency.
    SettingsWriteBatch batch;
    bool written = WriteSettingValue(kReceiptRateKey, HourlyRate);
    // "&=" does not short-circuit, so the remaining fields are still written after one has failed.
    written &= WriteSettingValue(kReceiptTaxRateKey, TaxRate);
    written &= WriteSetting(kReceiptCurrencySymbolKey, CurrencySymbol);
    written &= WriteSetting(kReceiptCurrencyNameKey, CurrencyName);
    written &= WriteSetting(kReceiptMainTitleKey, Title1);
    written &= WriteSetting(kReceiptTitle2Key, Title2);
    written &= WriteSetting(kReceiptTitleCol1Key, Column1);
    written &= WriteSetting(kReceiptTitleCol2Key, Column2);
    written &= WriteSetting(kReceiptTitleCol3Key, Column3);
    written &= WriteSetting(kReceiptTextLine1Key, RowHourly);
    written &= WriteSetting(kReceiptTextLine2Key, RowTax);
    written &= WriteSetting(kReceiptBottomLeftKey, BottomLeft);
    written &= WriteSetting(kReceiptBottomRightKey, BottomRight);
    written &= WriteSettingValue(kReceiptNameTypeKey, NameType);
    // Commit stands on the left so that it runs even when a write has failed.
    return batch.Commit() && written;
}

InvoiceSettingsClass& Settings()
{
    if (!g_settings) {
        g_settings = std::make_unique<InvoiceSettingsClass>();
        g_settings->ReadFromIni();
    }
    return *g_settings;
}

} // namespace zn
