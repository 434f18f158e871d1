#pragma once

#include "platform/fontobject.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPoint>

class CharGrid;

// What assistive technology sees of a character grid: a table whose cells are the grid's cells,
// each named after the character it shows and its code; the current cell is the selected one.
class CharGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit CharGridAccessible(CharGrid *grid);
    ~CharGridAccessible() override;

    // "A, code 65, hex 41"; a code that shows no visible character is named by its code alone. A
    // cell that shows the missing-glyph box says why, as the grid's name line does: "й, code
    // 233, hex E9, not in C059" or "code 152, hex 98, undefined in 1251".
    static QString cellName(unsigned char code, QChar shown, platform::CodeShown how, const QString &family);
    // Makes every CharGrid use this interface; later calls do nothing.
    static void install();

    CharGrid *grid() const;
    // The child index of a cell: row by row, left to right.
    int indexOfCell(int col, int row) const;

    // QAccessibleInterface
    void *interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // There is no range selection: whole rows and columns are never selected.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override { }

private:
    // Cells, by column and row, are made when first asked for and live as long as the grid's own
    // interface; a cell that a smaller grid leaves out reports itself invalid.
    mutable QHash<QPoint, QAccessible::Id> m_cells;
};
