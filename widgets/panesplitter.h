#pragma once

#include <QWidget>

class QRubberBand;

// A pane docked to one edge of its parent, a splitter bar beside it, and a neighbour that fills
// the rest. The pane keeps the extent it is given (no clamping from code); dragging the bar shows
// a hatched line and applies on release, clamped to [30, room - bar - 30], a drag to 30 or less
// collapses the pane to 0, and Esc cancels the drag.
class PaneSplitter : public QWidget
{
    Q_OBJECT
public:
    enum class Edge { Left, Bottom };
    static constexpr int kMinimum = 30;
    static constexpr int kBarThickness = 7;

    PaneSplitter(Edge edge, QWidget *pane, QWidget *filler, QWidget *parent = nullptr);

    int paneExtent() const { return m_extent; } // width of a left pane, height of a bottom pane
    void setPaneExtent(int extent);
    QWidget *bar() const { return m_bar; } // the splitter control itself, 7 px thick

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class PaneSplitterBar;
    void relayout();
    int clampedDrag(int extent) const;
    int room() const;
    QRect barRect(int extent) const;
    Edge m_edge;
    QWidget *m_pane;
    QWidget *m_filler;
    QWidget *m_bar;
    QRubberBand *m_line; // the hatched line that shows where a drag will put the bar
    int m_extent = 0;
};
