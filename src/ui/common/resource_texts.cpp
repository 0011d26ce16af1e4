// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/resource_texts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>
#include <QWidget>

#include "core/tables/resource_strings.h"

namespace zn {

namespace {

// Puts string table entries on widgets as captions and tool tips. An entry is parsed into a
// ControlResourceText, whose flags tell Apply which parts to set, and SetCaption finds the
// property that serves as the widget's caption. The two public functions differ in the parser they
// use and in where the index comes from: the argument or the widget's Tag.
void SetCaption(QWidget* widget, const std::string& caption)
{
    const QString text = QString::fromStdString(caption);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(text);
    else if (widget->isWindow())
        widget->setWindowTitle(text);
}

void Apply(QWidget* widget, const ControlResourceText& text)
{
    // The flag decides, not the text: an empty part whose flag is set clears what the widget had.
    if (text.setCaption)
        SetCaption(widget, text.caption);
    if (text.setToolTip)
        widget->setToolTip(QString::fromStdString(text.toolTip));
}

int TagOf(const QWidget* widget)
{
    // A widget without the property yields an invalid QVariant, which reads as an empty text.
    return TagNumber(widget->property("Tag").toString().toStdString());
}

} // namespace

void SetControlResourceText(QWidget* control, int group, int index)
{
    if (control)
        Apply(control, ControlTextFromEntry(GetResourceText(group, index)));
}

void ApplyFormResourceTexts(QWidget* form, int group)
{
    if (!form)
        return;
    // The title takes the whole entry as it stands, without splitting off a tool tip.
    if (int tag = TagOf(form); tag > 0)
        form->setWindowTitle(QString::fromStdString(GetResourceText(group, tag)));
    // The search is recursive, so controls nested in group boxes are reached too.
    for (QWidget* child : form->findChildren<QWidget*>()) {
        int tag = TagOf(child);
        if (tag > 0)
            Apply(child, FormControlTextFromEntry(GetResourceText(group, tag)));
    }
}

} // namespace zn
