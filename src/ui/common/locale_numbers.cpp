// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/locale_numbers.h"

#include <QLineEdit>
#include <QLocale>

#include <vector>

#include "core/messages/messages.h"
#include "core/text/number_text.h"
#include "platform/message_service.h"

namespace zn {

namespace {

// The parts of a text that holds one plain number: [first, last) without the
// blanks around it, the positions of its decimal marks in the mantissa, and
// whether the whole text is such a number at all.
struct PlainNumberParts {
    bool number = false;
    qsizetype first = 0, last = 0;
    std::vector<qsizetype> marks;
};

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

PlainNumberParts SplitPlainNumber(const QString& text, const QString& marks)
{
    PlainNumberParts parts;
    qsizetype i = 0, end = text.size();
    while (i < end && text[i].isSpace())
        ++i;
    while (end > i && text[end - 1].isSpace())
        --end;
    parts.first = i;
    parts.last = end;
    if (i < end && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    int digits = 0;
    for (; i < end; ++i) {
        if (IsAsciiDigit(text[i]))
            ++digits;
        else if (marks.contains(text[i]))
            parts.marks.push_back(i);
        else
            break;
    }
    if (digits == 0)
        return parts;
    if (i < end && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        if (i < end && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        const qsizetype exponent = i;
        while (i < end && IsAsciiDigit(text[i]))
            ++i;
        if (i == exponent)
            return parts;
    }
    parts.number = i == end;
    return parts;
}

// The marks a typed number may use: '.', ',' and the locale's own.
QString TypedMarks()
{
    QString marks = QStringLiteral(".,");
    const QString own = ShownDecimalMark();
    if (own.size() == 1 && !marks.contains(own))
        marks += own;
    return marks;
}

} // namespace

QString ShownDecimalMark()
{
    return QLocale().decimalPoint();
}

QString ShownNumber(std::string_view programText)
{
    QString text =
        QString::fromUtf8(programText.data(), static_cast<qsizetype>(programText.size()));
    const PlainNumberParts parts = SplitPlainNumber(text, QStringLiteral("."));
    if (!parts.number || parts.marks.size() != 1)
        return text;
    text.replace(parts.marks.front(), 1, ShownDecimalMark());
    return text;
}

QString ShownNumber(double value)
{
    return ShownNumber(GeneralNumberText(value));
}

std::string ProgramNumberText(const QString& typed)
{
    const PlainNumberParts parts = SplitPlainNumber(typed, TypedMarks());
    if (!parts.number || parts.marks.size() > 1)
        return typed.toStdString();
    QString number = typed.mid(parts.first, parts.last - parts.first);
    if (!parts.marks.empty())
        number.replace(parts.marks.front() - parts.first, 1, u'.');
    return number.toStdString();
}

bool HasThousandsSeparators(const QString& typed)
{
    const PlainNumberParts parts = SplitPlainNumber(typed, TypedMarks());
    return parts.number && parts.marks.size() > 1;
}

namespace {

// Applies a conversion of one word to each run of non-blank characters.
template <class Convert> QString EachNumberWord(const QString& text, Convert convert)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype end = i;
        const bool blank = text[i].isSpace();
        while (end < text.size() && text[end].isSpace() == blank)
            ++end;
        const QString run = text.mid(i, end - i);
        out += blank ? run : convert(run);
        i = end;
    }
    return out;
}

} // namespace

QString ShownNumberList(std::string_view programText)
{
    return EachNumberWord(
        QString::fromUtf8(programText.data(), static_cast<qsizetype>(programText.size())),
        [](const QString& word) { return ShownNumber(word.toStdString()); });
}

std::string ProgramNumberList(const QString& typed)
{
    return EachNumberWord(
               typed,
               [](const QString& word) { return QString::fromStdString(ProgramNumberText(word)); })
        .toStdString();
}

bool ListHasThousandsSeparators(const QString& typed)
{
    bool found = false;
    EachNumberWord(typed, [&found](const QString& word) {
        found = found || HasThousandsSeparators(word);
        return word;
    });
    return found;
}

std::string ThousandsSeparatorMessage(const QString& typed)
{
    return "\"" + typed.trimmed().toStdString() +
           "\" is not a number that can be read: type it without thousands separators, with "
           "at most one decimal mark (\",\" or \".\").";
}

bool ReadNumberBox(QLineEdit& box, std::string& programText)
{
    const QString typed = box.text();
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
