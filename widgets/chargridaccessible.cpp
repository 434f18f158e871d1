/*
 * Presents a character grid to assistive technology as a table whose cells are made on demand.
 * Lookups by place, screen point, focus and selection work out a child index with indexOfCell()
 * and end in child(), the one spot that creates a cell and remembers its registered id, so a place
 * keeps one interface. A cell stores only its place and a guarded pointer to the grid, and reads
 * the rest from the grid at each query. The table's destructor deletes the cells it registered.
 */
#include "widgets/chargridaccessible.h"

#include "platform/codepage.h"
#include "widgets/accessiblefactory.h"
#include "widgets/chargrid.h"

#include <QPointer>

namespace {

// One cell of the grid. It is no object of its own: it finds its text, place and state in the
// grid each time it is asked.
class CharGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    CharGridCellAccessible(CharGrid *grid, int col, int row)
        : m_grid(grid)
        , m_col(col)
        , m_row(row)
    { }

    bool isValid() const override
    {
        // The pointer turns null when the grid is destroyed, and the grid can shrink after the
        // cell was made, so both are tested at each call: a cell at row 13 is valid in 14 rows and
        // invalid in 13. child() passes no negative place, so the lower bounds need no test.
        return m_grid && m_col < m_grid->colCount() && m_row < m_grid->rowCount();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_grid); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    void setText(QAccessible::Text, const QString &) override { }

    QString text(QAccessible::Text type) const override
    {
        if (type != QAccessible::Name || !isValid()) return {};
        const QByteArray bytes = m_grid->cell(m_col, m_row);
        if (bytes.isEmpty()) return {};
        // Plain char may be signed: byte E9 would then widen to -23 instead of code 233.
        const auto code = static_cast<unsigned char>(bytes.front());
        const platform::FontObject &font = m_grid->fontObject();
        return CharGridAccessible::cellName(
            code, platform::displayChar(code, font), m_grid->codeShown(code), font.name());
    }

    QRect rect() const override
    {
        if (!isValid()) return {};
        const QRect cell = m_grid->cellRect(m_col, m_row);
        // Only the corner needs mapping from viewport to screen coordinates; the size is the same
        // in both.
        return QRect(m_grid->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        // This must come before the grid is used below, as m_grid may be null here.
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.readOnly = true;
        state.selectable = true;
        state.focusable = true;
        state.selected = isSelected();
        state.focused = state.selected && m_grid->hasFocus();
        // A cell scrolled out of view remains a child of the table and is only marked as unseen.
        if (!m_grid->viewport()->rect().intersects(m_grid->cellRect(m_col, m_row))) {
            state.invisible = true;
            state.offscreen = true;
        }
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The caller casts the void pointer straight back to the table cell type, so it must point
        // at that base, whose address can differ from the object's start.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this)
                                                       : nullptr;
    }

    bool isSelected() const override { return isValid() && m_grid->col() == m_col && m_grid->row() == m_row; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_col; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    QPointer<CharGrid> m_grid;
    int m_col;
    int m_row;
};

} // namespace

CharGridAccessible::CharGridAccessible(CharGrid *grid)
    : QAccessibleWidget(grid, QAccessible::Table)
{ }

CharGridAccessible::~CharGridAccessible()
{
    // The cells have no QObject whose destruction would make Qt drop them, so they are deleted
    // here by id.
    for (QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
}

QString CharGridAccessible::cellName(
    unsigned char code, QChar shown, platform::CodeShown how, const QString &family)
{
    // Padded to two digits: code 10 gives "0a", then "0A".
    const QString hex = QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
    QString name = QStringLiteral("code %1, hex %2").arg(code).arg(hex);
    // A space, a control or format character, or a private-use glyph of a symbol font reads as nothing.
    if (!shown.isSpace() && shown.isPrint() && shown.category() != QChar::Other_PrivateUse)
        name.prepend(QString(shown) + QStringLiteral(", "));
    if (how == platform::CodeShown::NotInFamily) name += QStringLiteral(", not in %1").arg(family);
    if (how == platform::CodeShown::UndefinedInPage)
        name += QStringLiteral(", undefined in %1").arg(platform::ansiCodePage());
    return name;
}

void CharGridAccessible::install()
{
    installAccessibleFactory<CharGridAccessible, CharGrid>();
}

CharGrid *CharGridAccessible::grid() const
{
    return static_cast<CharGrid *>(widget());
}

int CharGridAccessible::indexOfCell(int col, int row) const
{
    return row * grid()->colCount() + col;
}

void *CharGridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

// The cells are the table's children; the scroll bars are left out, as a screen reader scrolls
// by moving among the cells.
int CharGridAccessible::childCount() const
{
    return grid()->colCount() * grid()->rowCount();
}

QAccessibleInterface *CharGridAccessible::child(int index) const
{
    // This also guards the division below: with no columns childCount() is 0 and every index
    // returns here.
    if (index < 0 || index >= childCount()) return nullptr;
    const int cols = grid()->colCount();
    // The inverse of indexOfCell(): with 16 columns index 37 is column 5, row 2, and 2 * 16 + 5 is
    // 37 again. The place is the key because an index changes its meaning with the column count:
    // with 8 columns 37 is column 5, row 4.
    const QPoint place(index % cols, index / cols);
    const auto known = m_cells.constFind(place);
    if (known != m_cells.constEnd()) return QAccessible::accessibleInterface(*known);
    auto *cell = new CharGridCellAccessible(grid(), place.x(), place.y());
    m_cells.insert(place, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int CharGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const QAccessibleTableCellInterface *cell
        = child ? const_cast<QAccessibleInterface *>(child)->tableCellInterface() : nullptr;
    // The parent test turns away a cell of another grid, whose column and row would give a
    // plausible index here.
    if (!cell || child->parent() != this) return -1;
    return indexOfCell(cell->columnIndex(), cell->rowIndex());
}

QAccessibleInterface *CharGridAccessible::childAt(int x, int y) const
{
    const QPoint pos = grid()->viewport()->mapFromGlobal(QPoint(x, y));
    for (int row = 0; row < grid()->rowCount(); ++row) {
        for (int col = 0; col < grid()->colCount(); ++col) {
            if (grid()->cellRect(col, row).contains(pos)) return child(indexOfCell(col, row));
        }
    }
    return nullptr;
}

QAccessibleInterface *CharGridAccessible::focusChild() const
{
    return grid()->hasFocus() ? child(indexOfCell(grid()->col(), grid()->row())) : nullptr;
}

QAccessibleInterface *CharGridAccessible::cellAt(int row, int column) const
{
    // Without the column test, column 16 of row 0 in a 16-column grid would become index 16, which
    // is column 0 of row 1. Rows come first here, but columns come first in indexOfCell().
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    return child(indexOfCell(column, row));
}

QList<QAccessibleInterface *> CharGridAccessible::selectedCells() const
{
    return {cellAt(grid()->row(), grid()->col())};
}

int CharGridAccessible::columnCount() const
{
    return grid()->colCount();
}

int CharGridAccessible::rowCount() const
{
    return grid()->rowCount();
}
