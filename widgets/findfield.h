#pragma once

#include <QLineEdit>

class QListWidget;

// A find field over a list: its text is looked for in every entry, as any part of it and in any
// letter case, with no timeout. matched() names the first entry that holds it; Up and Down step to
// the previous and the next such entry, wrapping around; Enter raises chosen() for the entry found,
// Esc raises closed(). The field only reports: what a match does to the list is its owner's choice.
class FindField : public QLineEdit
{
    Q_OBJECT
public:
    FindField(QListWidget *list, QWidget *parent = nullptr);

signals:
    void matched(int row);
    void chosen(int row);
    void closed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void findFirst();
    void step(int direction);
    bool holdsText(int row) const;

    QListWidget *m_list;
    int m_match = -1; // the entry found, -1 while none is
};
