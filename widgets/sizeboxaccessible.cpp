/*
 * Answers accessibility queries by forwarding to the SizeBox itself, keeping no copy of its value;
 * other interface and text types fall through to QAccessibleWidget.
 */
#include "widgets/sizeboxaccessible.h"

#include "widgets/accessiblefactory.h"
#include "widgets/sizebox.h"

#include <limits>

SizeBoxAccessible::SizeBoxAccessible(SizeBox *box)
    : QAccessibleWidget(box, QAccessible::SpinBox)
{ }

void SizeBoxAccessible::install()
{
    installAccessibleFactory<SizeBoxAccessible, SizeBox>();
}

void *SizeBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast moves to the second base; a bare this would reach Qt as the wrong subobject.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString SizeBoxAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value) return box()->text();
    return QAccessibleWidget::text(type);
}

QVariant SizeBoxAccessible::currentValue() const
{
    return box()->value();
}

void SizeBoxAccessible::setCurrentValue(const QVariant &value)
{
    // A variant that does not convert to a number writes 0.
    box()->setValue(value.toInt());
}

QVariant SizeBoxAccessible::maximumValue() const
{
    return std::numeric_limits<int>::max();
}

QVariant SizeBoxAccessible::minimumValue() const
{
    return std::numeric_limits<int>::min();
}

SizeBox *SizeBoxAccessible::box() const
{
    // The static cast holds because the constructor accepts only a SizeBox.
    return static_cast<SizeBox *>(widget());
}
