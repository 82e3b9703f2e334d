/*
 * Gives marked widgets their own accessible interfaces through a factory registered with Qt. The
 * setters record a role or a number mark as a dynamic property on the widget, and interfaceFor
 * reads it back when Qt asks for that widget's interface. Because Qt keeps an interface once made,
 * each setter then discards one that does not fit the new property. A number label's value is
 * parsed from its text, so showNumber has only the text to update before it announces the change.
 */
#include "ui/accessible_control.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QVariant>

namespace {

constexpr const char* kRoleProperty = "armiloAccessibleRole";
constexpr const char* kNumberProperty = "armiloNumberLabel";

// A label whose name says what it counts; its text is its value.
class NumberLabelAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit NumberLabelAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return label()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // valueInterface() comes through here; without this branch it would be null, and
        // setNumberLabel would take even a fresh interface for a stale one.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Text that is not an integer, such as that of a label still empty, reads as 0.
    QVariant currentValue() const override { return label()->text().toInt(); }
    // Shown, never set.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
};

QAccessibleInterface* interfaceFor(const QString&, QObject* object) {
    // The widget check makes the cast below valid; a null result leaves the object to Qt's other
    // factories.
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // The number mark is tested first, so a label that also has a role property still reports
    // StaticText.
    if (auto* label = qobject_cast<QLabel*>(widget);
        label != nullptr && label->property(kNumberProperty).toBool())
        return new NumberLabelAccessible(label);
    const QVariant role = widget->property(kRoleProperty);
    // Name and description are the widget's.
    if (role.isValid())
        return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
    return nullptr;
}

void installFactoryOnce() {
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    (void)installed;
}

// An interface made before the property was set (while a screen reader
// listens, building a control already sends it events) goes, so that the
// next one asked for is made anew.
template <class Stale> void dropStaleInterface(QWidget* control, Stale stale) {
    // The query makes an interface if none exists, so the property must already be set: the new
    // one then fits and stays.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(control);
    if (made != nullptr && stale(*made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void setAccessibleRole(QWidget* control, QAccessible::Role role) {
    installFactoryOnce();
    control->setProperty(kRoleProperty, static_cast<int>(role));
    dropStaleInterface(control, [role](QAccessibleInterface& made) { return made.role() != role; });
}

void setNumberLabel(QLabel* label) {
    installFactoryOnce();
    label->setProperty(kNumberProperty, true);
    dropStaleInterface(label,
                       [](QAccessibleInterface& made) { return made.valueInterface() == nullptr; });
}

void showNumber(QLabel* label, int number) {
    const QString text = QString::number(number);
    if (label->text() == text)
        return;
    // The text changes before the event goes out, since a listener may answer it by reading
    // currentValue().
    label->setText(text);
    QAccessibleValueChangeEvent event(label, number);
    QAccessible::updateAccessibility(&event);
}

void updateAccessibleName(QWidget* control, const QString& name) {
    // Setting the name tells it, also when it is the same.
    if (control->accessibleName() != name)
        control->setAccessibleName(name);
}
