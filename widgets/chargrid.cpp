#include "widgets/chargrid.h"

#include "platform/shell.h"
#include "widgets/chargridaccessible.h"
#include "widgets/hairline.h"
#include "widgets/inkplacement.h"

#include <QAccessible>
#include <QDrag>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>

namespace {

const QColor kSilver(192, 192, 192);
const QColor kGrey(128, 128, 128);
constexpr int kLineWidth = 1;
constexpr int kTextInset = 2;
constexpr int kWheelStep = 120;
// Cells are laid out at most this large, so that a cell's rectangle and the positions of its
// neighbours stay well inside int range; a cell this size is already far beyond any screen.
constexpr int kMaxCellSize = 1 << 24;
// Far-away cells report rectangles this far out at most.
constexpr qint64 kMaxCoordinate = 1 << 29;
// The natural size of the grid is its full extent, but no more than this.
constexpr qint64 kMaxHintSize = 1024;

int clampCoordinate(qint64 value)
{
    return int(std::clamp(value, -kMaxCoordinate, kMaxCoordinate));
}

} // namespace

CharGrid::CharGrid(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_cells(qsizetype(m_cols) * m_rows)
    , m_qfont(m_font.toQFont())
{
    CharGridAccessible::install();
    setFocusPolicy(Qt::StrongFocus);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContentsOnFirstShow);
    viewport()->setBackgroundRole(QPalette::Base);
    // The wheel over a scroll bar is the wheel over the grid: it moves the current row.
    horizontalScrollBar()->installEventFilter(this);
    verticalScrollBar()->installEventFilter(this);
    updateScrollBars();
}

// After a change of the cells' number or size: new scroll ranges, size hint and drawing.
void CharGrid::relayout()
{
    updateScrollBars();
    updateGeometry();
    viewport()->update();
}

void CharGrid::setColCount(int count)
{
    count = std::max(1, count);
    if (count == m_cols) return;
    QVector<QByteArray> cells(qsizetype(count) * m_rows);
    const int kept = std::min(count, m_cols);
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < kept; ++c)
            cells[qsizetype(r) * count + c] = m_cells[qsizetype(r) * m_cols + c];
    }
    m_cells.swap(cells);
    m_cols = count;
    m_col = std::min(m_col, m_cols - 1);
    relayout();
}

void CharGrid::setRowCount(int count)
{
    count = std::max(1, count);
    if (count == m_rows) return;
    m_cells.resize(qsizetype(m_cols) * count);
    m_rows = count;
    m_row = std::min(m_row, m_rows - 1);
    relayout();
}

void CharGrid::setDefaultColWidth(int width)
{
    m_colWidth = width;
    relayout();
    keepCurrentInView();
}

void CharGrid::setDefaultRowHeight(int height)
{
    m_rowHeight = height;
    relayout();
    keepCurrentInView();
    emit rowsLaidOut();
}

// Cells of another size, or a view of another size, would otherwise leave the current cell
// wherever the first visible row and column put it, out of sight of the readout's cell.
void CharGrid::keepCurrentInView()
{
    if (!m_pressed) showCell(m_col, m_row);
}

QByteArray CharGrid::cell(int col, int row) const
{
    if (col < 0 || col >= m_cols || row < 0 || row >= m_rows) return {};
    return m_cells[qsizetype(row) * m_cols + col];
}

void CharGrid::setCell(int col, int row, const QByteArray &text)
{
    if (col < 0 || col >= m_cols || row < 0 || row >= m_rows) return;
    m_cells[qsizetype(row) * m_cols + col] = text;
    viewport()->update(cellRect(col, row));
}

QRect CharGrid::cellRect(int col, int row) const
{
    const qint64 x = (qint64(col) - leftCol()) * (cellWidth() + kLineWidth);
    const qint64 y = (qint64(row) - topRow()) * (cellHeight() + kLineWidth);
    return QRect(clampCoordinate(x), clampCoordinate(y), cellWidth(), cellHeight());
}

void CharGrid::setFontObject(const platform::FontObject &font)
{
    // A family drawn by byte shows other characters for the same codes, so every cell has a new
    // name. Only an accessibility client hears of that, so only for one are the two families
    // compared: asking loads each family's font at the grid's size, even while the grid is hidden.
    const bool renamesCells = QAccessible::isActive() && font.byteDrawing() != m_font.byteDrawing();
    m_font = font;
    m_qfont = m_font.toQFont();
    m_rawFont = QRawFont(); // loaded at the next paint: a hidden grid loads no font
    if (renamesCells)
        redrawCodes();
    else
        viewport()->update();
}

void CharGrid::redrawCodes()
{
    viewport()->update();
    if (!QAccessible::isActive()) return;
    for (int index = 0; index < m_cols * m_rows; ++index) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        renamed.setChild(index);
        QAccessible::updateAccessibility(&renamed);
    }
}

bool CharGrid::event(QEvent *event)
{
    // The copy keys belong to the grid while it has the focus, before any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride && isCopyKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

bool CharGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        int col = 0;
        int row = 0;
        // Beyond the cells the grid's own tooltip, its hint, shows.
        if (cellAt(help->pos(), &col, &row)) {
            emit toolTipRequested(col, row, help->globalPos());
            return true;
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void CharGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect area = event->rect() & viewport()->rect();
    const QPalette &colours = viewport()->palette();
    const QColor base = colours.color(QPalette::Base);
    const qint64 pitchX = cellWidth() + kLineWidth;
    const qint64 pitchY = cellHeight() + kLineWidth;
    const int left = leftCol();
    const int top = topRow();

    // What lies beyond the last column and below the last row is background.
    const int gridRight = int(std::min<qint64>((m_cols - left) * pitchX, viewport()->width()));
    const int gridBottom = int(std::min<qint64>((m_rows - top) * pitchY, viewport()->height()));
    const QRect grid = QRect(0, 0, gridRight, gridBottom) & area;
    painter.fillRect(QRect(gridRight, area.top(), area.right() + 1 - gridRight, area.height()) & area, base);
    painter.fillRect(
        QRect(area.left(), gridBottom, area.width(), area.bottom() + 1 - gridBottom) & area, base);
    if (grid.isEmpty()) return;

    // The grid lines are whatever the cells leave uncovered: the last device pixel of each column's
    // and each row's pitch, so that a line is one sharp pixel on a scaled screen too.
    painter.fillRect(grid, base.rgb() == kSilver.rgb() ? kGrey : kSilver);
    if (cellWidth() == 0 || cellHeight() == 0) return;
    const qreal linePixel = hairline::pixel(painter);

    // Only the cells inside the paint rectangle are drawn: with a huge font or many cells,
    // what can't be seen costs nothing.
    const int firstCol = left + int(grid.left() / pitchX);
    const int lastCol = std::min<qint64>(m_cols - 1, left + grid.right() / pitchX);
    const int firstRow = top + int(grid.top() / pitchY);
    const int lastRow = std::min<qint64>(m_rows - 1, top + grid.bottom() / pitchY);
    const QRawFont &raw = rawFont();
    if (m_gapsAsked) {
        m_gapsAsked = false;
        // After this paint: what is told of the gaps may change other controls.
        QMetaObject::invokeMethod(this, &CharGrid::gapsKnown, Qt::QueuedConnection);
    }
    const auto ground = [&](const QRect &rect) {
        return QRectF(rect.x(), rect.y(), rect.width() + kLineWidth - linePixel,
            rect.height() + kLineWidth - linePixel);
    };
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstCol; c <= lastCol; ++c) {
            const QRectF cell = ground(cellRect(c, r));
            const bool current = c == m_col && r == m_row;
            const QByteArray &bytes = m_cells[qsizetype(r) * m_cols + c];
            // A character the family lacks shows on a tint, so that its missing-glyph box is not
            // taken for a byte the code page leaves undefined.
            const bool lacking = !current && bytes.size() == 1
                && platform::codeShown(uchar(bytes.front()), m_font, &raw)
                    == platform::CodeShown::NotInFamily;
            QPalette::ColorRole fill = current ? QPalette::Highlight : QPalette::Base;
            if (lacking) fill = QPalette::Button;
            painter.fillRect(cell, colours.color(fill));
            const QString text = displayTextOf(bytes);
            if (text.isEmpty()) continue;
            painter.setClipRect(cell & QRectF(area));
            painter.setPen(colours.color(current ? QPalette::HighlightedText : QPalette::Text));
            // The font's glyph for every code, also where a text layout would hide the character.
            const QGlyphRun run = platform::glyphRunOf(text, raw);
            const QPointF pen(cell.x() + kTextInset, cell.y() + kTextInset + m_ascent);
            // Ink in a cell's outermost device pixels reads as cut by the grid line: a glyph that
            // would reach them and fits without them is moved clear of them.
            const QRectF inside = cell.adjusted(linePixel, linePixel, -linePixel, -linePixel);
            painter.drawGlyphRun(inkplacement::penInside(run, pen, inside, 1 / linePixel), run);
            painter.setClipping(false);
        }
    }

    if (window()->focusWidget() == this) {
        const QRect rect = cellRect(m_col, m_row);
        if (rect.intersects(area)) {
            // Every other device pixel along the inside of the current cell's colour.
            const QBrush dots(colours.color(QPalette::HighlightedText), Qt::Dense4Pattern);
            hairline::drawFrame(painter, ground(rect), dots, dots);
        }
    }
}

void CharGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    keepCurrentInView();
}

void CharGrid::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    // A grid that could not become the window's focused control does nothing more.
    if (event->button() != Qt::LeftButton || window()->focusWidget() != this) {
        event->ignore();
        return;
    }
    event->accept();
    int col = 0;
    int row = 0;
    // A press beyond the last column or row starts nothing, so its release raises nothing.
    m_pressPos = event->position().toPoint();
    m_pressed = cellAt(m_pressPos, &col, &row);
    m_pressedCell = QPoint(col, row);
    if (m_pressed) moveCurrent(col, row, false);
}

// While the button is held, the current cell follows the pointer over the cells.
void CharGrid::followPointer(QPoint pos)
{
    int col = 0;
    int row = 0;
    if (cellAt(pos, &col, &row)) moveCurrent(col, row, false);
}

void CharGrid::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    event->accept();
    const QPoint pos = event->position().toPoint();
    // Inside the grid the button selects; past the drag distance and out of the grid the cell goes along.
    if (!viewport()->rect().contains(pos)
        && (pos - m_pressPos).manhattanLength() >= QGuiApplication::styleHints()->startDragDistance()) {
        dragOut();
        return;
    }
    followPointer(pos);
}

// The pressed cell's character leaves as text, for any program that takes a drop; the pressed cell
// is the current one, as a click on it makes it.
void CharGrid::dragOut()
{
    m_pressed = false;
    moveCurrent(m_pressedCell.x(), m_pressedCell.y());
    auto *data = new QMimeData;
    data->setText(characterText(m_col, m_row));
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
    emit clicked();
}

void CharGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    followPointer(event->position().toPoint());
    m_pressed = false;
    showCell(m_col, m_row);
    emit clicked();
}

void CharGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first click of the pair has already set the cell and raised its event.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    setFocus(Qt::MouseFocusReason);
    m_pressed = false;
}

void CharGrid::keyPressEvent(QKeyEvent *event)
{
    if (isCopyKey(event)) {
        event->accept();
        copyCurrent();
        return;
    }
    // Shift changes nothing here (there is no range selection); Alt and Meta combinations
    // belong to the window.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers & ~Qt::ControlModifier) {
        event->ignore();
        return;
    }
    const bool ctrl = modifiers & Qt::ControlModifier;
    int col = m_col;
    int row = m_row;
    int left = leftCol();
    int top = topRow();
    switch (event->key()) {
    case Qt::Key_Up:
        ctrl ? --top : --row;
        break;
    case Qt::Key_Down:
        ctrl ? ++top : ++row;
        break;
    case Qt::Key_Left:
        if (ctrl) {
            col -= colPage();
            left -= colPage();
        } else {
            --col;
        }
        break;
    case Qt::Key_Right:
        if (ctrl) {
            col += colPage();
            left += colPage();
        } else {
            ++col;
        }
        break;
    case Qt::Key_PageUp:
        if (ctrl) {
            row = top;
        } else {
            row -= rowPage();
            top -= rowPage();
        }
        break;
    case Qt::Key_PageDown:
        if (ctrl) {
            row = std::min(m_rows - 1, top + std::max(1, fullyVisibleRows()) - 1);
        } else {
            row += rowPage();
            top += rowPage();
        }
        break;
    case Qt::Key_Home:
        col = 0;
        if (ctrl) row = 0;
        break;
    case Qt::Key_End:
        col = m_cols - 1;
        if (ctrl) row = m_rows - 1;
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
    scrollTo(left, top);
    if (ctrl && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) return;
    if (moveCurrent(col, row)) emit clicked();
}

void CharGrid::wheelEvent(QWheelEvent *event)
{
    // The wheel moves the current row instead of scrolling; scrolling follows the cell.
    event->accept();
    m_wheel += event->angleDelta().y();
    while (m_wheel <= -kWheelStep) {
        m_wheel += kWheelStep;
        if (moveCurrent(m_col, m_row + 1)) emit clicked();
    }
    while (m_wheel >= kWheelStep) {
        m_wheel -= kWheelStep;
        if (moveCurrent(m_col, m_row - 1)) emit clicked();
    }
}

// The current cell is where the keyboard's context menu opens; in the viewport's coordinates, as
// the mouse's context menu position is.
QVariant CharGrid::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImCursorRectangle) return QRectF(cellRect(m_col, m_row));
    return QAbstractScrollArea::inputMethodQuery(query);
}

void CharGrid::scrollContentsBy(int, int)
{
    // Scrolling is by whole cells: every cell moves, so the whole view is drawn again.
    viewport()->update();
}

bool CharGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel
        && (watched == horizontalScrollBar() || watched == verticalScrollBar())) {
        wheelEvent(static_cast<QWheelEvent *>(event));
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void CharGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    // The grid's own focus is announced once this event is over; the current cell has to come
    // after it, or a screen reader would stay on the grid. A move in the meantime says it already.
    m_announcePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_announcePending && hasFocus()) announceCurrent();
            m_announcePending = false;
        },
        Qt::QueuedConnection);
}

void CharGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

QSize CharGrid::viewportSizeHint() const
{
    const qint64 width = qint64(m_cols) * (cellWidth() + kLineWidth);
    const qint64 height = qint64(m_rows) * (cellHeight() + kLineWidth);
    return QSize(int(std::min(width, kMaxHintSize)), int(std::min(height, kMaxHintSize)));
}

int CharGrid::cellWidth() const
{
    // A negative width lays out as 0: only the grid lines remain.
    return std::clamp(m_colWidth, 0, kMaxCellSize);
}

int CharGrid::cellHeight() const
{
    return std::clamp(m_rowHeight, 0, kMaxCellSize);
}

int CharGrid::leftCol() const
{
    return horizontalScrollBar()->value();
}

int CharGrid::topRow() const
{
    return verticalScrollBar()->value();
}

int CharGrid::fullyVisibleCols() const
{
    // A cell counts as fully visible when its own pixels are; its grid line may be cut.
    const qint64 count = (qint64(viewport()->width()) + kLineWidth) / (cellWidth() + kLineWidth);
    return int(std::min<qint64>(count, m_cols));
}

int CharGrid::fullyVisibleRows() const
{
    const qint64 count = (qint64(viewport()->height()) + kLineWidth) / (cellHeight() + kLineWidth);
    return int(std::min<qint64>(count, m_rows));
}

int CharGrid::colPage() const
{
    return std::max(1, fullyVisibleCols() - 1);
}

int CharGrid::rowPage() const
{
    return std::max(1, fullyVisibleRows() - 1);
}

bool CharGrid::cellAt(QPoint pos, int *col, int *row) const
{
    // A grid line belongs to the cell before it.
    if (!viewport()->rect().contains(pos)) return false;
    const qint64 c = leftCol() + pos.x() / (cellWidth() + kLineWidth);
    const qint64 r = topRow() + pos.y() / (cellHeight() + kLineWidth);
    if (c >= m_cols || r >= m_rows) return false;
    *col = int(c);
    *row = int(r);
    return true;
}

void CharGrid::updateScrollBars()
{
    // The last cell can be scrolled up to the right or bottom edge, never further.
    const int cols = std::max(1, fullyVisibleCols());
    horizontalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setPageStep(cols);
    horizontalScrollBar()->setRange(0, m_cols - cols);
    const int rows = std::max(1, fullyVisibleRows());
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(rows);
    verticalScrollBar()->setRange(0, m_rows - rows);
}

void CharGrid::scrollTo(int left, int top)
{
    horizontalScrollBar()->setValue(left);
    verticalScrollBar()->setValue(top);
}

void CharGrid::showCell(int col, int row)
{
    int left = leftCol();
    const int cols = std::max(1, fullyVisibleCols());
    if (col < left)
        left = col;
    else if (col > left + cols - 1)
        left = col - cols + 1;
    int top = topRow();
    const int rows = std::max(1, fullyVisibleRows());
    if (row < top)
        top = row;
    else if (row > top + rows - 1)
        top = row - rows + 1;
    scrollTo(left, top);
}

// While the mouse button is down the view stays put, so that the cell under the mouse is the
// one the user points at; the cell is scrolled into view once the button is released.
bool CharGrid::moveCurrent(int col, int row, bool show)
{
    col = std::clamp(col, 0, m_cols - 1);
    row = std::clamp(row, 0, m_rows - 1);
    const bool moved = col != m_col || row != m_row;
    if (moved) {
        viewport()->update(cellRect(m_col, m_row));
        m_col = col;
        m_row = row;
        viewport()->update(cellRect(m_col, m_row));
    }
    if (show) showCell(m_col, m_row);
    if (moved) announceCurrent();
    return moved;
}

// Loaded again once the fonts have been let go: a font kept beside the ones the other views load
// anew for the same family would draw its glyphs differently.
bool CharGrid::hasRawFont() const
{
    return m_rawFont.isValid() && m_rawFontRelease == platform::fontReleaseCount();
}

const QRawFont &CharGrid::rawFont() const
{
    if (!hasRawFont()) {
        m_rawFont = QRawFont::fromFont(m_qfont);
        m_rawFontRelease = platform::fontReleaseCount();
        // The text's top lies at the cell's top plus the inset, as the original platform placed it.
        m_ascent = platform::windowsMetrics(m_qfont).ascent;
    }
    return m_rawFont;
}

platform::CodeShown CharGrid::codeShown(unsigned char code) const
{
    if (!isVisible() && !hasRawFont()) {
        m_gapsAsked = true;
        return platform::codeShown(code, m_font, nullptr);
    }
    return platform::codeShown(code, m_font, &rawFont());
}

QString CharGrid::displayTextOf(const QByteArray &text) const
{
    // A cell holds one code; the font decides which character shows it.
    if (text.size() == 1) return QString(platform::displayChar(uchar(text.front()), m_font));
    return platform::displayText(text, m_font);
}

bool CharGrid::isCopyKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier && (event->key() == Qt::Key_C || event->key() == Qt::Key_Insert))
        return true;
    return event->matches(QKeySequence::Copy);
}

QString CharGrid::characterText(int col, int row) const
{
    const QByteArray text = cell(col, row);
    if (text.size() != 1) return displayTextOf(text);
    const char32_t character = platform::unicodeCharacter(uchar(text.front()), m_font);
    return QString::fromUcs4(&character, 1);
}

void CharGrid::copyCurrent() const
{
    platform::copyText(characterText(m_col, m_row));
}

// Tells assistive technology which cell is now selected and, with the focus here, focused.
void CharGrid::announceCurrent()
{
    m_announcePending = false;
    if (!QAccessible::isActive()) return;
    const int child = m_row * m_cols + m_col;
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(child);
        QAccessible::updateAccessibility(&focus);
    }
    QAccessibleEvent selection(this, QAccessible::Selection);
    selection.setChild(child);
    QAccessible::updateAccessibility(&selection);
}
