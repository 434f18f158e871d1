#include "widgets/panesplitter.h"

#include "widgets/hairline.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

#include <algorithm>

namespace {

// The drag line: the bar's own size, drawn in a half-tone hatch over whatever lies below.
class HatchedLine : public QRubberBand
{
public:
    explicit HatchedLine(QWidget *parent)
        : QRubberBand(QRubberBand::Line, parent)
    { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QBrush(palette().color(QPalette::WindowText), Qt::Dense4Pattern));
    }
};

// Lays a widget into the splitter; it shows with the splitter unless it was hidden on purpose.
void adopt(QWidget *widget, QWidget *splitter)
{
    const bool hidden = widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    widget->setParent(splitter);
    if (!hidden) widget->show();
}

// The extent a pane is laid out at: none below zero, and no more than a widget can be, so that
// the geometry stays within 32 bits whatever extent it keeps.
int shownExtent(int extent)
{
    return std::clamp(extent, 0, QWIDGETSIZE_MAX);
}

} // namespace

// The bar: a raised strip the user drags. While a drag lasts, it watches the whole application
// for Esc, so that Esc cancels the drag wherever the keyboard focus is, and the focus stays put.
class PaneSplitterBar : public QWidget
{
public:
    explicit PaneSplitterBar(PaneSplitter *splitter)
        : QWidget(splitter)
        , m_splitter(splitter)
    {
        setCursor(splitter->m_edge == PaneSplitter::Edge::Left ? Qt::SplitHCursor : Qt::SplitVCursor);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        hairline::drawFrame(painter, rect(), palette().light(), palette().dark());
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton || m_dragging) return;
        m_offset = along(event->position().toPoint());
        m_dragging = true;
        qApp->installEventFilter(this);
        showLine(event);
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (m_dragging) showLine(event);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!m_dragging || event->button() != Qt::LeftButton) return;
        const int extent = target(event);
        finish();
        m_splitter->setPaneExtent(extent);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
        if (!key || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
            return QWidget::eventFilter(watched, event);
        // Claim Esc before any shortcut sees it, then cancel on the key press itself.
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        else
            finish();
        return true;
    }

private:
    int along(QPoint p) const { return m_splitter->m_edge == PaneSplitter::Edge::Left ? p.x() : p.y(); }

    // The extent the pane would take if the mouse button went up now.
    int target(QMouseEvent *event) const
    {
        const int barStart = along(mapTo(m_splitter, event->position().toPoint())) - m_offset;
        const int extent = m_splitter->m_edge == PaneSplitter::Edge::Left
            ? barStart
            : m_splitter->height() - barStart - PaneSplitter::kBarThickness;
        return m_splitter->clampedDrag(extent);
    }

    void showLine(QMouseEvent *event)
    {
        QRubberBand *line = m_splitter->m_line;
        line->setGeometry(m_splitter->barRect(target(event)));
        line->raise();
        line->show();
    }

    void finish()
    {
        m_dragging = false;
        qApp->removeEventFilter(this);
        m_splitter->m_line->hide();
    }

    PaneSplitter *m_splitter;
    int m_offset = 0;
    bool m_dragging = false;
};

PaneSplitter::PaneSplitter(Edge edge, QWidget *pane, QWidget *filler, QWidget *parent)
    : QWidget(parent)
    , m_edge(edge)
    , m_pane(pane)
    , m_filler(filler)
{
    adopt(m_filler, this);
    adopt(m_pane, this);
    m_bar = new PaneSplitterBar(this);
    m_line = new HatchedLine(this);
    m_line->hide();
    relayout();
}

void PaneSplitter::setPaneExtent(int extent)
{
    m_extent = extent;
    relayout();
}

void PaneSplitter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

int PaneSplitter::room() const
{
    return m_edge == Edge::Left ? width() : height();
}

// Where the bar lies beside a pane of the given extent. A pane larger than the room pushes the
// bar and the neighbour out of sight rather than being cut down.
QRect PaneSplitter::barRect(int extent) const
{
    const int e = shownExtent(extent);
    if (m_edge == Edge::Left) return QRect(e, 0, kBarThickness, height());
    return QRect(0, height() - e - kBarThickness, width(), kBarThickness);
}

void PaneSplitter::relayout()
{
    const int e = shownExtent(m_extent);
    const int rest = std::max(room() - e - kBarThickness, 0);
    const QRect bar = barRect(m_extent);
    m_bar->setGeometry(bar);
    if (m_edge == Edge::Left) {
        m_pane->setGeometry(0, 0, e, height());
        m_filler->setGeometry(bar.right() + 1, 0, rest, height());
    } else {
        m_pane->setGeometry(0, bar.bottom() + 1, width(), e);
        m_filler->setGeometry(0, 0, width(), rest);
    }
}

// The pane keeps at least the minimum and leaves the neighbour the minimum; a drag that ends at
// the minimum or below collapses the pane. When the room is too small for both, the
// neighbour's share wins and the pane collapses.
int PaneSplitter::clampedDrag(int extent) const
{
    const int maximum = room() - kMinimum - kBarThickness;
    if (extent < kMinimum)
        extent = kMinimum;
    else if (extent > maximum)
        extent = maximum;
    return extent <= kMinimum ? 0 : extent;
}
