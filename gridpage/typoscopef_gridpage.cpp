// The Grid page: the character grid and its readout, the grid's font size and family, and the
// square-cell auto-fit.
#include "app/typoscopef.h"
#include "platform/codepage.h"
#include "platform/muldiv.h"
#include "platform/shell.h"
#include "platform/unicodename.h"
#include "widgets/chargrid.h"
#include "widgets/hinttracker.h"
#include "widgets/label.h"
#include "widgets/sizebox.h"
#include "widgets/tabsheet.h"

#include <QAction>
#include <QLabel>
#include <QToolTip>

#include <cstdint>

namespace {

constexpr int kFirstGridCode = 32;

// "65  $41": a code in decimal and in hexadecimal.
QString codeText(unsigned char code)
{
    return QStringLiteral("%1  $%2").arg(code).arg(code, 2, 16, QLatin1Char('0')).toUpper();
}

unsigned char cellCode(const CharGrid *grid, int col, int row)
{
    const QByteArray text = grid->cell(col, row);
    return text.isEmpty() ? 0 : static_cast<unsigned char>(text.at(0));
}

} // namespace

void TTyposcopeF::FillCharGrid(CharGrid *grid)
{
    grid->setRowCount(14);
    grid->setColCount(16);
    grid->setDefaultRowHeight(24);
    grid->setDefaultColWidth(30);
    unsigned char code = kFirstGridCode;
    for (int row = 0; row < 14; ++row) {
        for (int col = 0; col < 16; ++col)
            grid->setCell(col, row, QByteArray(1, char(code++)));
    }
}

void TTyposcopeF::CharSGClick()
{
    ShowReadout(cellCode(CharSG, CharSG->col(), CharSG->row()));
}

// The readout: the code's character in the grid's family, its code, and its Unicode identity.
void TTyposcopeF::ShowReadout(unsigned char code)
{
    m_readoutCode = code;
    CharST->setCaption(QString(platform::displayChar(code, CharST->fontObject())));
    CodeST->setCaption(codeText(code));
    // A grid out of sight is named when it shows: naming a character reads the Unicode name
    // tables, for nobody to see.
    if (!GridTS->isVisibleTo(this)) return;
    CharNameST->setText(CharIdentity(code));
    CharNameST->adjustSize();
    // A narrow window cuts the name at the tool bar's edge: the label's tooltip holds it whole.
    CharNameST->setToolTip(CharNameST->text());
}

// A byte the code page leaves without a character, in a family that shows the code page.
bool TTyposcopeF::IsUndefinedCode(unsigned char code) const
{
    return CharSG->codeShown(code) == platform::CodeShown::UndefinedInPage;
}

// "U+20AC EURO SIGN", "not in C059: U+0439 CYRILLIC SMALL LETTER SHORT I" or "undefined in 1252".
QString TTyposcopeF::CharIdentity(unsigned char code) const
{
    const platform::CodeShown shown = CharSG->codeShown(code);
    if (shown == platform::CodeShown::UndefinedInPage)
        return QStringLiteral("undefined in %1").arg(platform::ansiCodePage());
    const QString identity
        = platform::unicodeIdentity(platform::unicodeCharacter(code, CharSG->fontObject()));
    if (shown == platform::CodeShown::NotInFamily)
        return QStringLiteral("not in %1: %2").arg(CharSG->fontObject().name(), identity);
    return identity;
}

// "€  U+20AC EURO SIGN  128  $80"; the grid's hint stays in the status bar.
void TTyposcopeF::CharSGToolTip(int col, int row, const QPoint &globalPos)
{
    const unsigned char code = cellCode(CharSG, col, row);
    QString tip = CharIdentity(code) + QStringLiteral("  ") + codeText(code);
    if (!IsUndefinedCode(code)) {
        const char32_t character = platform::unicodeCharacter(code, CharSG->fontObject());
        tip.prepend(QString::fromUcs4(&character, 1) + QStringLiteral("  "));
    }
    QToolTip::showText(
        globalPos, tip, CharSG->viewport(), CharSG->cellRect(col, row), HintTracker::kToolTipShownMs);
}

// A family chosen while the grid was out of sight: once it shows, the name line says whether the
// family lacks the readout's character.
void TTyposcopeF::CharSGGapsKnown()
{
    ShowReadout(m_readoutCode);
}

void TTyposcopeF::GridTSShow()
{
    ShowReadout(m_readoutCode);
}

int TTyposcopeF::GetGridFontSize() const
{
    return CharSG->fontObject().size();
}

void TTyposcopeF::SetGridFontSize(int size)
{
    if (size == GetGridFontSize()) return;
    CharSG->setFontObject(CharSG->fontObject().withSize(size));
    GridFontSizeSE->setValue(size);
    UpdateGridCellSize();
}

void TTyposcopeF::GridFontSizeSEChange()
{
    SetGridFontSize(GridFontSizeSE->value());
}

void TTyposcopeF::SetGridFontName(const QString &name)
{
    if (CharSG->fontObject().name() == name) return;
    CharSG->setFontObject(CharSG->fontObject().withName(name));
    CharST->setFontObject(CharST->fontObject().withName(name));
    // The readout keeps its code; a symbol family shows that code through another character.
    ShowReadout(m_readoutCode);
    UpdateGridCellSize();
}

int TTyposcopeF::GetGridFontHeight() const
{
    const platform::FontObject &font = CharSG->fontObject();
    // Sizes whose height does not fit in 32 bits saturate instead of wrapping.
    const std::int64_t n = platform::saturated(-std::int64_t(font.size()) * font.pixelsPerInch());
    return int(platform::divideRoundingToEven(n, 72));
}

void TTyposcopeF::UpdateGridCellSize()
{
    if (!FCellAutoFeet) return;
    const std::int64_t h = std::abs(std::int64_t(GetGridFontHeight()));
    const int cell = platform::saturated(h + platform::cellMargin(h));
    CharSG->setDefaultRowHeight(cell);
    CharSG->setDefaultColWidth(cell);
}

void TTyposcopeF::SetCellAutoFeet(bool on)
{
    if (on == FCellAutoFeet) return;
    FCellAutoFeet = on;
    CellAutoFeetA->setChecked(on);
    if (on) UpdateGridCellSize();
}

void TTyposcopeF::CellAutoFeetAExecute()
{
    SetCellAutoFeet(CellAutoFeetA->isChecked());
}

void TTyposcopeF::CharSGContextMenu(const QPoint &pos)
{
    showContextMenu(CharSGMenu, CharSG, pos);
}

void TTyposcopeF::CopyCharAExecute()
{
    CharSG->copyCurrent();
}

// The readout's code, "65  $41".
void TTyposcopeF::CopyCodeAExecute()
{
    platform::copyText(CodeST->caption());
}

// "U+0041": the character a copy gives, by its code point.
void TTyposcopeF::CopyUnicodeAExecute()
{
    platform::copyText(
        platform::codePointText(platform::unicodeCharacter(m_readoutCode, CharSG->fontObject())));
}
