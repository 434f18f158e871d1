#pragma once

#include <QList>
#include <QStatusBar>

class QLabel;

// A status bar of fixed, lowered panels as the classic one has: each keeps its width, the last one
// takes what is left, and a window narrower than the panels simply cuts them off. The bar asks for
// no minimum width of its window.
class StatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent = nullptr);

    // A new panel of that width (the last one added stretches to the right end); its label shows the text.
    QLabel *addPanel(int width);
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placePanels();
    struct Panel
    {
        QLabel *label;
        int width;
    };
    QList<Panel> m_panels;
};
