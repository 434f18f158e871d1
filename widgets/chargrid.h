#pragma once

#include "platform/fontobject.h"

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QFont>
#include <QRawFont>
#include <QVector>

// A grid of one-byte cells of fixed size: every column defaultColWidth() wide and every row
// defaultRowHeight() high, each followed by a 1 px grid line. The current cell is drawn in the
// highlight colours; clicked() comes after the user has moved or clicked the current cell.
// Ctrl+C and Ctrl+Insert copy the current cell's character: the one shown, or in a family drawn
// by byte the one its glyph stands for; dragging a cell out of the grid carries the same as text.
// After a change of the cells' size or of the view's, the view scrolls just far enough to show the
// current cell.
class CharGrid : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit CharGrid(QWidget *parent = nullptr);

    int colCount() const { return m_cols; }
    void setColCount(int count);
    int rowCount() const { return m_rows; }
    void setRowCount(int count);
    // Setting a default size re-lays out and repaints the whole grid, even when unchanged.
    int defaultColWidth() const { return m_colWidth; }
    void setDefaultColWidth(int width);
    int defaultRowHeight() const { return m_rowHeight; }
    void setDefaultRowHeight(int height);

    QByteArray cell(int col, int row) const;
    void setCell(int col, int row, const QByteArray &text);
    int col() const { return m_col; }
    int row() const { return m_row; }
    QRect cellRect(int col, int row) const; // in viewport coordinates

    const platform::FontObject &fontObject() const { return m_font; }
    void setFontObject(const platform::FontObject &font);
    // Whether a code shows its glyph, or the missing-glyph box for a gap of the family or of the
    // code page. A hidden grid loads no font for it: until it has drawn its font it tells only the
    // code page's gaps, and says gapsKnown() once it can tell the family's too.
    platform::CodeShown codeShown(unsigned char code) const;
    // What copying or dragging a cell gives (see platform::unicodeCharacter).
    QString characterText(int col, int row) const;
    void copyCurrent() const;
    // The codes show other characters now (another code page): every cell is drawn and named anew.
    void redrawCodes();

signals:
    void clicked();
    // Every setDefaultRowHeight() lays out and repaints all rows again, also for an unchanged
    // height; this says it happened. A repaint or a geometry can't show it: paints coalesce and an
    // unchanged height leaves every geometry as it was, yet each re-layout costs a full repaint.
    void rowsLaidOut();
    // The pointer rests over a cell: its tooltip is asked for.
    void toolTipRequested(int col, int row, const QPoint &globalPos);
    void gapsKnown();

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void scrollContentsBy(int dx, int dy) override;

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    QSize viewportSizeHint() const override;

    int cellWidth() const;
    int cellHeight() const;
    int leftCol() const;
    int topRow() const;
    int fullyVisibleCols() const;
    int fullyVisibleRows() const;
    int colPage() const;
    int rowPage() const;
    bool cellAt(QPoint pos, int *col, int *row) const;
    void followPointer(QPoint pos);
    void relayout();
    void updateScrollBars();
    void scrollTo(int left, int top);
    void showCell(int col, int row);
    void keepCurrentInView();
    bool moveCurrent(int col, int row, bool show = true); // true when the current cell changed
    QString displayTextOf(const QByteArray &text) const;
    bool hasRawFont() const;
    const QRawFont &rawFont() const;
    static bool isCopyKey(const QKeyEvent *event);
    void dragOut();
    void announceCurrent();

    int m_cols = 16;
    int m_rows = 14;
    int m_colWidth = 30;
    int m_rowHeight = 24;
    int m_col = 0;
    int m_row = 0;
    bool m_pressed = false;
    QPoint m_pressPos; // in the viewport
    QPoint m_pressedCell; // column, row
    int m_wheel = 0;
    QVector<QByteArray> m_cells;
    platform::FontObject m_font;
    QFont m_qfont; // m_font realised once, not per cell and paint
    // m_qfont as the cells draw it, loaded when first needed
    mutable QRawFont m_rawFont;
    mutable int m_rawFontRelease = 0; // platform::fontReleaseCount() when m_rawFont was loaded
    mutable int m_ascent = 0;
    mutable bool m_gapsAsked = false; // codeShown() was asked before the font was loaded
    bool m_announcePending = false;
};
