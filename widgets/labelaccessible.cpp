/*
 * Answers a Label's name query with its raw caption, unless the widget has an accessible name set.
 */
#include "widgets/labelaccessible.h"

#include "widgets/accessiblefactory.h"
#include "widgets/label.h"

LabelAccessible::LabelAccessible(Label *label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{ }

void LabelAccessible::install()
{
    installAccessibleFactory<LabelAccessible, Label>();
}

QString LabelAccessible::text(QAccessible::Text type) const
{
    // The cast below is sound because the constructor accepts only a Label.
    if (type == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<Label *>(widget())->caption();
    return QAccessibleWidget::text(type);
}
