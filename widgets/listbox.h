#pragma once

#include <QCollator>
#include <QItemSelectionModel>
#include <QListWidget>

#include <optional>

// A single-selection list box with the classic type-ahead search. Typed characters build a
// prefix, which a key pressed 500 ms or more after the previous one (by the keys' own time
// stamps) empties first and Backspace
// shortens; after each key the first entry from the top that begins with the prefix (case
// ignored, as family names compare) becomes current, the first entry shown when the prefix is
// empty, and the list raises chosen() as for a choice by mouse or arrow key, even when that entry
// was current already. Nothing changes when no entry matches. The search and the moving keys
// (arrows, Home, End, the page keys) pass over entries a find field hides. An entry whose name the
// list cuts short shows the whole name as its tooltip.
class ListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr);

    // The item view's own search (wrapping on from the current entry, its own timeout) never runs.
    void keyboardSearch(const QString &search) override;

signals:
    // An entry became current (by mouse, key or code), or the search chose the current one again.
    void chosen(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex &index, const QEvent *event = nullptr) const override;

private:
    void typeAhead(const QString &typed, quint64 keyTime);
    int firstRowBeginningWith(const QString &prefix) const;
    int nearestShownRow(int row, int direction) const;
    // The part of the view across its whole width, reaching to the whole entries at its edges.
    QRect wholeEntriesAcross(const QRect &part) const;
    void choose(int row);

    QString m_prefix;
    std::optional<quint64> m_lastKeyTime; // milliseconds, the key event's time stamp
    QCollator m_collator;
};
