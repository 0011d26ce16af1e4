// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/invoice_prefs_controls.h"

namespace zn {

namespace {

// Ties each box of the receipt settings to its object name, row label and optional note. The
// settings window loops over the table through InvoiceBoxLabels, so the order of entries sets the
// order of rows and of the Tab key. The box value, not the position, picks the slot in the model.
constexpr InvoiceBoxLabel kInvoiceBoxes[] = {
    {ipCurrencySymbol, "txtCurrencySymbol",
     "Currency Symbol :", "(leave blank to use your system default value)"},
    {ipCurrencyName, "txtCurrencyName",
     "Currency name :", "(leave blank to use your system default value)"},
    {ipRate, "txtRate", "Your Hourly Rate :", nullptr},
    {ipTaxRate, "txtTaxRate", "Tax rate (%) :", "(leave blank to omit tax entry)"},
    {ipTitle1, "txtReceiptTitle", "Title 1:", nullptr},
    {ipTitle2, "txtReceiptTitle2", "Title 2:", nullptr},
    {ipColumn1, "txtTitleCol1", "Column 1:", nullptr},
    {ipRowHourly, "txtReceiptLine1", "Main Entry", nullptr},
    {ipRowTax, "txtReceiptLine2", "Tax Entry", nullptr},
    {ipColumn2, "txtTitleCol2", "Column 2:", nullptr},
    {ipColumn3, "txtTitleCol3", "Column 3:", nullptr},
    {ipBottomLeft, "txtReceiptBottomLeftText", "Bottom text1:", nullptr},
    {ipBottomRight, "txtReceiptBottomRightText", "Bottom text2:", nullptr},
};

} // namespace

std::span<const InvoiceBoxLabel> InvoiceBoxLabels()
{
    // The span refers to an array with static storage, so callers may keep it.
    return kInvoiceBoxes;
}

} // namespace zn
