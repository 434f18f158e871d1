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
    SetAboutTitleFontName(name);
}

void TTyposcopeF::SetMemoFontName(Memo *memo, const QString &name)
{
    memo->setFontObject(memo->fontObject().withName(name));
}
