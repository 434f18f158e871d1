#pragma once

#include <QLineEdit>

class QListWidget;

// A find field over a list: its text is looked for in every entry, as any part of it and in any
// letter case, with no timeout. While it holds text the list shows only the entries that hold it,
// in their order. matched() names the first of them; Up and Down step to the previous and the next,
// wrapping around; Enter raises chosen() for the entry found; emptying the text shows the whole
// list again and raises cleared(); Esc shows the whole list again and raises closed(). open()
// shows the field again with the text it kept, selected, and the list shown as that text finds it.
// Which entry is current is its owner's choice.
class FindField : public QLineEdit
{
    Q_OBJECT
public:
    FindField(QListWidget *list, QWidget *parent = nullptr);

    void open();

signals:
    void matched(int row);
    void chosen(int row);
    void cleared();
    void closed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void findFirst();
    void step(int direction);
    void showWholeList();
    bool holdsText(int row) const;

    QListWidget *m_list;
    int m_match = -1; // the entry found, -1 while none is
};
