// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/accessible_names.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

namespace zn {

namespace {

QString PlainCaption(QString text)
{
    // Mnemonic marks are not read out; "&&" is a literal ampersand.
    text.replace("&&", "\x01");
    text.remove('&');
    text.replace("\x01", "&");
    text = text.simplified();
    while (text.endsWith(':') || text.endsWith("..."))
        text.chop(text.endsWith(':') ? 1 : 3);
    return text.trimmed();
}

// What the user works with: every input, button, list and slider, and the
// panels that draw text of their own (those carry a name set by hand).
bool IsControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QProgressBar*>(w) || w->focusPolicy() != Qt::NoFocus;
}

QString KindOf(const QWidget* w)
{
    if (qobject_cast<const QAbstractButton*>(w))
        return QStringLiteral("button");
    if (qobject_cast<const QComboBox*>(w))
        return QStringLiteral("choice list");
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))
        return QStringLiteral("field");
    if (qobject_cast<const QAbstractItemView*>(w))
        return QStringLiteral("list");
    if (qobject_cast<const QAbstractSlider*>(w))
        return QStringLiteral("slider");
    if (qobject_cast<const QGroupBox*>(w))
        return QStringLiteral("group");
    if (qobject_cast<const QTabBar*>(w))
        return QStringLiteral("tabs");
    return QStringLiteral("control");
}

// The label that names a field: the one whose buddy it is, else the nearest
// label of the same parent that ends just before it on its line, else the
// one just above it.
QString LabelBefore(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    if (!parent)
        return {};
    const QRect at = w->geometry();
    const QLabel* best = nullptr;
    int bestDistance = 0;
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == w && !PlainCaption(label->text()).isEmpty())
            return PlainCaption(label->text());
        if (PlainCaption(label->text()).isEmpty() || label->isHidden())
            continue;
        const QRect l = label->geometry();
        int distance = -1;
        const bool sameLine = l.top() < at.bottom() && l.bottom() > at.top();
        if (sameLine && l.right() <= at.left() + 2)
            distance = at.left() - l.right();
        else if (l.bottom() <= at.top() + 2 && l.left() < at.right() && l.right() > at.left() &&
                 at.top() - l.bottom() < 2 * std::max(l.height(), 12))
            distance = 1000 + at.top() - l.bottom();
        if (distance >= 0 && distance < 400 + 1000 * (distance >= 1000) &&
            (!best || distance < bestDistance)) {
            best = label;
            bestDistance = distance;
        }
    }
    return best ? PlainCaption(best->text()) : QString();
}

QString NameOf(const QWidget* w)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        if (!PlainCaption(button->text()).isEmpty())
            return PlainCaption(button->text());
    if (const auto* group = qobject_cast<const QGroupBox*>(w))
        if (!PlainCaption(group->title()).isEmpty())
            return PlainCaption(group->title());
    if (w->isWindow() && !w->windowTitle().isEmpty())
        return w->windowTitle();
    const QString label = LabelBefore(w);
    if (!label.isEmpty())
        return label;
    if (!w->toolTip().isEmpty())
        return PlainCaption(w->toolTip());
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        if (!edit->placeholderText().isEmpty())
            return edit->placeholderText();
    const QString words = WordsOfObjectName(w->objectName());
    if (!words.isEmpty())
        return words;
    return KindOf(w);
}

void NameOne(QWidget* w)
{
    if (w->accessibleName().isEmpty())
        w->setAccessibleName(NameOf(w));
    if (w->accessibleDescription().isEmpty()) {
        const QString tip = PlainCaption(w->toolTip());
        w->setAccessibleDescription(!tip.isEmpty() && tip != w->accessibleName()
                                        ? tip
                                        : w->accessibleName() + " " + KindOf(w));
    }
}

// Plain QWidget windows of ours read as windows (a bare QWidget would be an
// anonymous pane to a screen reader).
QAccessibleInterface* WindowInterfaceOf(const QString& className, QObject* object)
{
    auto* w = qobject_cast<QWidget*>(object);
    if (!w || !w->isWindow() || className != QLatin1String("QWidget"))
        return nullptr;
    return new QAccessibleWidget(w, QAccessible::Window);
}

class AccessibleNamer : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow())
                NameControlsForAccessibility(w);
        }
        return false;
    }
};

} // namespace

QString WordsOfObjectName(const QString& objectName)
{
    QString name = objectName;
    name.remove(QRegularExpression(QStringLiteral("_\\d*$")));
    int i = 0;
    while (i < name.size() && name[i].isLower())
        ++i;
    // A name all in lower case is a word of its own; otherwise the lower-case
    // start is the kind prefix of the old control names (txt, lst, cmd ...).
    QString rest = i < name.size() ? name.mid(i) : name;
    QString words;
    for (int k = 0; k < rest.size(); ++k) {
        const QChar c = rest[k];
        if (c == '_') {
            words += ' ';
            continue;
        }
        if (k > 0 && c.isUpper() && (rest[k - 1].isLower() || rest[k - 1].isDigit()))
            words += ' ';
        words += c;
    }
    words = words.simplified();
    if (!words.isEmpty())
        words[0] = words[0].toUpper();
    return words;
}

void NameControlsForAccessibility(QWidget* root)
{
    if (!root)
        return;
    NameOne(root);
    for (QWidget* w : root->findChildren<QWidget*>())
        if (!w->isWindow() && IsControl(w))
            NameOne(w);
}

void InstallAccessibleNaming()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    QAccessible::installFactory(&WindowInterfaceOf);
    qApp->installEventFilter(new AccessibleNamer(qApp));
}

} // namespace zn
