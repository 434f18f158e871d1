// Names and roles for assistive technology: what a screen reader announces for each control.
#include "app/typoscopef.h"

void TTyposcopeF::nameForAccessibility()
{
}
