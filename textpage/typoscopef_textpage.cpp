// The Text page: the sample text with its size and style toggles, and the character list.
#include "app/typoscopef.h"
#include "platform/codepage.h"
#include "widgets/memo.h"
#include "widgets/sizebox.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace {

constexpr unsigned char kFirstListCode = 33;

void applyStyleFlag(Memo *memo, platform::FontStyle flag, bool on)
{
    const platform::FontObject &font = memo->fontObject();
    memo->setFontObject(font.withStyle(font.style().setFlag(flag, on)));
}

} // namespace

void TTyposcopeF::SetMemoFontSize(Memo *memo, int size)
{
    memo->setFontObject(memo->fontObject().withSize(size));
}

void TTyposcopeF::SampleTextSizeSEChange()
{
    SetMemoFontSize(SampleTextM, SampleTextSizeSE->value());
}

void TTyposcopeF::RichEditBold1Execute()
{
    applyStyleFlag(SampleTextM, platform::FontStyle::Bold, RichEditBold1->isChecked());
}

void TTyposcopeF::RichEditItalic1Execute()
{
    applyStyleFlag(SampleTextM, platform::FontStyle::Italic, RichEditItalic1->isChecked());
}

void TTyposcopeF::RichEditUnderline1Execute()
{
    applyStyleFlag(SampleTextM, platform::FontStyle::Underline, RichEditUnderline1->isChecked());
}

void TTyposcopeF::RichEditStrikeOut1Execute()
{
    applyStyleFlag(SampleTextM, platform::FontStyle::StrikeOut, RichEditStrikeOut1->isChecked());
}

void TTyposcopeF::FillCharList(Memo *lines)
{
    QByteArray text;
    // The counter wraps to 0 after 255, which ends the run.
    for (unsigned char code = kFirstListCode; code != 0; ++code)
        text.append(char(code));
    lines->setAnsiText(text);
}

void TTyposcopeF::AllFontSizeSEChange()
{
    SetMemoFontSize(AllCharsM, AllFontSizeSE->value());
}

// Said in the hint panel, where it stays until the next hint.
void TTyposcopeF::SampleTextMCharactersLost(const QStringList &characters)
{
    if (characters.isEmpty()) return;
    StatusPanel0->setText(QStringLiteral("%1 %2 not in code page %3: kept as ?")
                              .arg(characters.join(QStringLiteral(", ")),
                                  characters.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"))
                              .arg(platform::ansiCodePage()));
}

// The list's own entries (copy, select all), then the code pages.
void TTyposcopeF::AllCharsMContextMenu(const QPoint &pos)
{
    QMenu *menu = AllCharsM->createStandardContextMenu();
    menu->setObjectName(QStringLiteral("AllCharsMMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    menu->addMenu(CodePageMenu);
    showContextMenu(menu, AllCharsM, pos);
}
