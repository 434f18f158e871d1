// The font list: choosing a family applies it to every view that shows characters.
#include "app/typoscopef.h"
#include "widgets/label.h"
#include "widgets/memo.h"

#include <QListWidget>

void TTyposcopeF::FontsLBClick()
{
    const QListWidgetItem *current = FontsLB->currentItem();
    if (!current) return;
    const QString name = current->text();
    FontNameL->setCaption(name);
    SetMemoFontName(AllCharsM, name);
    SetMemoFontName(SampleTextM, name);
    SetGridFontName(name);
    for (Label *title : {AbCapTextL, AbCapHilightL, AbCapShadowL}) {
        platform::FontObject font = title->fontObject();
        font.setName(name);
        title->setFontObject(font);
    }
}

void TTyposcopeF::SetMemoFontName(Memo *memo, const QString &name)
{
    platform::FontObject font = memo->fontObject();
    font.setName(name);
    memo->setFontObject(font);
}
