// The Grid page: the character grid and its readout, the grid's font size and family, and the
// square-cell auto-fit.
#include "widgets/sizebox.h"
#include "app/typoscopef.h"
#include "widgets/chargrid.h"
#include "widgets/label.h"

#include <QAction>

#include <cstdint>
#include <limits>

namespace {

constexpr int kFirstGridCode = 32;

// n / d rounded to the nearest integer, an exact half going to the even neighbour (d > 0).
std::int64_t divideRoundingToEven(std::int64_t n, std::int64_t d)
{
    std::int64_t q = n / d;
    std::int64_t r = n % d;
    if (r < 0) {
        --q;
        r += d;
    }
    if (2 * r > d || (2 * r == d && q % 2 != 0))
        ++q;
    return q;
}

// The cell margin: 3h/10 rounded as an extended-precision product by 0.3 rounds it. Exact halves
// go to the even neighbour, except where 0.3's representation error tips the product above the half.
std::int64_t cellMargin(std::int64_t h)
{
    const std::int64_t q = 3 * h / 10;
    const std::int64_t r = 3 * h % 10;
    if (r < 5)
        return q;
    if (r > 5)
        return q + 1;
    std::int64_t p = 1;
    while (p * 2 <= q)
        p *= 2;
    if (2 * q + 1 <= 3 * p)
        return q % 2 == 0 ? q : q + 1;
    return q + 1;
}

int saturated(std::int64_t value)
{
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(value);
}

} // namespace

void TTyposcopeF::FillCharGrid(CharGrid *grid)
{
    if (!grid)
        return;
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
    if (size == GetGridFontSize())
        return;
    platform::FontObject font = CharSG->fontObject();
    font.setSize(size);
    CharSG->setFontObject(font);
    GridFontSizeSE->setValue(size);
    UpdateGridCellSize();
}

void TTyposcopeF::GridFontSizeSEChange()
{
    SetGridFontSize(GridFontSizeSE->value());
}

void TTyposcopeF::SetGridFontName(const QString &name)
{
    if (CharSG->fontObject().name() == name)
        return;
    platform::FontObject gridFont = CharSG->fontObject();
    gridFont.setName(name);
    CharSG->setFontObject(gridFont);
    platform::FontObject readoutFont = CharST->fontObject();
    readoutFont.setName(name);
    CharST->setFontObject(readoutFont);
    // The readout keeps its code; a symbol family shows that code through another character.
    CharST->setCaption(QString(platform::displayChar(m_readoutCode, readoutFont)));
    UpdateGridCellSize();
}

int TTyposcopeF::GetGridFontHeight() const
{
    const platform::FontObject &font = CharSG->fontObject();
    // Sizes whose height does not fit in 32 bits saturate instead of wrapping.
    const std::int64_t n = saturated(-std::int64_t(font.size()) * font.pixelsPerInch());
    return int(divideRoundingToEven(n, 72));
}

void TTyposcopeF::UpdateGridCellSize()
{
    if (!FCellAutoFeet)
        return;
    const std::int64_t h = std::abs(std::int64_t(GetGridFontHeight()));
    const int cell = saturated(h + cellMargin(h));
    CharSG->setDefaultRowHeight(cell);
    CharSG->setDefaultColWidth(cell);
}

void TTyposcopeF::SetCellAutoFeet(bool on)
{
    if (on == FCellAutoFeet)
        return;
    FCellAutoFeet = on;
    CellAutoFeetA->setChecked(on);
    if (on)
        UpdateGridCellSize();
}

void TTyposcopeF::CellAutoFeetAExecute()
{
    SetCellAutoFeet(CellAutoFeetA->isChecked());
}
