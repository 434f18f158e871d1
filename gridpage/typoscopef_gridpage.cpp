// The Grid page: the character grid and its readout, the grid's font size and family, and the
// square-cell auto-fit.
#include "app/typoscopef.h"
#include "platform/muldiv.h"
#include "widgets/chargrid.h"
#include "widgets/label.h"
#include "widgets/sizebox.h"

#include <QAction>

#include <cstdint>

namespace {

constexpr int kFirstGridCode = 32;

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
    const QByteArray text = CharSG->cell(CharSG->col(), CharSG->row());
    const unsigned char code = text.isEmpty() ? 0 : static_cast<unsigned char>(text.at(0));
    m_readoutCode = code;
    CharST->setCaption(QString(platform::displayChar(code, CharST->fontObject())));
    CodeST->setCaption(QStringLiteral("%1  $%2").arg(code).arg(code, 2, 16, QLatin1Char('0')).toUpper());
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
    const platform::FontObject readoutFont = CharST->fontObject().withName(name);
    CharST->setFontObject(readoutFont);
    // The readout keeps its code; a symbol family shows that code through another character.
    CharST->setCaption(QString(platform::displayChar(m_readoutCode, readoutFont)));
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
