#include "widgets/statusbar.h"

#include <QLabel>
#include <QSizeGrip>

#include <algorithm>

namespace {

constexpr int kTopLip = 2; // the bar's top line stays clear of the panels
constexpr int kGap = 2; // between two panels

} // namespace

StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent)
{ }

QLabel *StatusBar::addPanel(int width)
{
    // A child of the bar, placed by the bar itself: the bar's own layout would hand its width on
    // to the window as a minimum.
    auto *label = new QLabel(this);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setIndent(2);
    m_panels.append({label, width});
    placePanels();
    return label;
}

QSize StatusBar::minimumSizeHint() const
{
    return QSize(0, QStatusBar::minimumSizeHint().height());
}

void StatusBar::resizeEvent(QResizeEvent *event)
{
    QStatusBar::resizeEvent(event);
    placePanels();
}

void StatusBar::placePanels()
{
    const QSizeGrip *grip = isSizeGripEnabled() ? findChild<QSizeGrip *>() : nullptr;
    const int end = width() - (grip ? grip->sizeHint().width() : 0);
    int left = 0;
    for (qsizetype i = 0; i < m_panels.size(); ++i) {
        const bool last = i == m_panels.size() - 1;
        const int panelWidth = last ? std::max(0, end - left) : m_panels[i].width;
        m_panels[i].label->setGeometry(left, kTopLip, panelWidth, height() - kTopLip);
        left += panelWidth + kGap;
    }
}
