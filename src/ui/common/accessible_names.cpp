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
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include "ui/common/accessible_name_rules.h"

namespace zn {

namespace {

// Gives widgets accessible names and descriptions from what is already on the window.
// InstallAccessibleNaming puts an event filter on the application; whenever a window is shown, the
// filter hands it to NameControlsForAccessibility, which runs NameOne on the window and its
// controls. NameOne takes the name from NameOf, which tries captions, labels, tool tips and object
// names in turn and falls back to KindOf. Only empty names and descriptions are filled, so showing
// a window again changes nothing already set.
QString PlainCaption(const QString& text)
{
    return QString::fromStdString(SpokenCaption(text.toStdString()));
}

NamedArea AreaOf(const QRect& r)
{
    return {r.left(), r.top(), r.right(), r.bottom()};
}

// What the user works with: every input, button, list and slider, and the
// panels that draw text of their own (those carry a name set by hand).
bool IsControl(const QWidget* w)
{
    // The focus policy test at the end admits custom widgets that take the focus but derive from
    // none of these classes. Plain labels and containers without focus stay out.
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QProgressBar*>(w) || w->focusPolicy() != Qt::NoFocus;
}

// Gives the word that ends a made-up description and serves as the last resort for a name. Kinds
// without a word of their own, such as progress bars, read as "control".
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
    // Both geometries are relative to the same parent, so they compare directly; this is why only
    // the parent's direct children are searched.
    const NamedArea at = AreaOf(w->geometry());
    const QLabel* best = nullptr;
    int bestDistance = 0;
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        // A buddy wins at once, even when hidden or when a nearer label came earlier in the loop.
        if (label->buddy() == w && !PlainCaption(label->text()).isEmpty())
            return PlainCaption(label->text());
        // isHidden tells only of a label hidden itself, so labels still count when their parent is
        // not on screen yet.
        if (PlainCaption(label->text()).isEmpty() || label->isHidden())
            continue;
        const int distance = LabelDistance(at, AreaOf(label->geometry()));
        // The strict comparison lets the first label in child order win a tie.
        if (distance >= 0 && (!best || distance < bestDistance)) {
            best = label;
            bestDistance = distance;
        }
    }
    return best ? PlainCaption(best->text()) : QString();
}

// The order matters: a widget's own text comes before its surroundings, and the object name comes
// near the end because users never see it. An icon button without a caption falls through to the
// label, tool tip and later steps.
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
    // The name must be set before the description, which is compared with it and may be built from
    // it.
    if (w->accessibleName().isEmpty())
        w->setAccessibleName(NameOf(w));
    if (w->accessibleDescription().isEmpty()) {
        const QString tip = PlainCaption(w->toolTip());
        // A tool tip that only repeats the name adds nothing, so the kind is told instead: a
        // "Save" button without a tip is described as "Save button".
        w->setAccessibleDescription(!tip.isEmpty() && tip != w->accessibleName()
                                        ? tip
                                        : w->accessibleName() + " " + KindOf(w));
    }
}

// Plain QWidget windows of ours read as windows (a bare QWidget would be an
// anonymous pane to a screen reader).
QAccessibleInterface* WindowInterfaceOf(const QString& className, QObject* object)
{
    // Returning null leaves the object to Qt's other interface factories, so dialogs and child
    // widgets keep their usual roles.
    auto* w = qobject_cast<QWidget*>(object);
    if (!w || !w->isWindow() || className != QLatin1String("QWidget"))
        return nullptr;
    return new QAccessibleWidget(w, QAccessible::Window);
}

// As a filter on the application it sees the events of all widgets but acts only on a window being
// shown. Controls added to an open window are not named by it until the window is shown again.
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
        // False lets the event go on to its receiver; true would swallow it.
        return false;
    }
};

} // namespace

QString WordsOfObjectName(const QString& objectName)
{
    return QString::fromStdString(ObjectNameWords(objectName.toStdString()));
}

void NameControlsForAccessibility(QWidget* root)
{
    if (!root)
        return;
    NameOne(root);
    // The search goes through all levels. Windows nested under `root` are passed over, since the
    // filter names them when they are shown themselves.
    for (QWidget* w : root->findChildren<QWidget*>())
        if (!w->isWindow() && IsControl(w))
            NameOne(w);
}

void InstallAccessibleNaming()
{
    static bool installed = false;
    // Without an application object nothing is marked as installed, so a later call can still
    // succeed. A second filter would only repeat the work.
    if (installed || !qApp)
        return;
    installed = true;
    QAccessible::installFactory(&WindowInterfaceOf);
    // The application owns the filter as its parent and deletes it.
    qApp->installEventFilter(new AccessibleNamer(qApp));
}

} // namespace zn
