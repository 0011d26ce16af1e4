// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/locale_numbers.h"

#include <QLineEdit>
#include <QLocale>

#include "core/messages/messages.h"
#include "core/text/number_text.h"
#include "platform/message_service.h"
#include "ui/common/number_marks.h"

namespace zn {

// Converts numbers between the program's text form and the form shown in windows, by handing UTF-8
// text and the current decimal mark to the functions of number_marks.h. The mark is read from
// QLocale() at each call, so a changed default locale takes effect at once. ReadNumberBox joins
// the check, the message and the conversion for one box.
QString ShownDecimalMark()
{
    return QLocale().decimalPoint();
}

QString ShownNumber(std::string_view programText)
{
    return QString::fromStdString(ShownNumberText(programText, ShownDecimalMark().toStdString()));
}

QString ShownNumber(double value)
{
    return ShownNumber(GeneralNumberText(value));
}

std::string ProgramNumberText(const QString& typed)
{
    return ProgramNumberOf(typed.toStdString(), ShownDecimalMark().toStdString());
}

bool HasThousandsSeparators(const QString& typed)
{
    return HasThousandsMarks(typed.toStdString(), ShownDecimalMark().toStdString());
}

QString ShownNumberList(std::string_view programText)
{
    return QString::fromStdString(
        ShownNumberListText(programText, ShownDecimalMark().toStdString()));
}

std::string ProgramNumberList(const QString& typed)
{
    return ProgramNumberListOf(typed.toStdString(), ShownDecimalMark().toStdString());
}

bool ListHasThousandsSeparators(const QString& typed)
{
    return ListHasThousandsMarks(typed.toStdString(), ShownDecimalMark().toStdString());
}

std::string ThousandsSeparatorMessage(const QString& typed)
{
    return ThousandsMarkMessage(typed.toStdString());
}

bool ReadNumberBox(QLineEdit& box, std::string& programText)
{
    const QString typed = box.text();
    // This check must come first, because ProgramNumberText returns "1.234,5" unchanged without
    // reporting it. Other text that is no number, even an empty box, still gives true and is
    // passed on as typed.
    if (HasThousandsSeparators(typed)) {
        ShowMessage(ThousandsSeparatorMessage(typed), msg::Exclamation, "Invalid Number");
        box.setFocus();
        box.selectAll();
        return false;
    }
    programText = ProgramNumberText(typed);
    return true;
}

} // namespace zn
