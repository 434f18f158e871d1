#pragma once

#include <QCollator>
#include <QItemSelectionModel>
#include <QListWidget>

#include <functional>
#include <optional>

// A single-selection list box with the classic type-ahead search. Typed characters build a
// prefix, which a key 500 ms or more after the previous one empties first and Backspace
// shortens; after each key the first entry from the top that begins with the prefix (case
// ignored, as family names compare) becomes current, entry 0 when the prefix is empty, and
// the list raises currentRowChanged as for a choice by mouse or arrow key, even when that
// entry was current already. Nothing changes when no entry matches. An entry whose name the list
// cuts short shows the whole name as its tooltip.
class ListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr);

    // The item view's own search (wrapping on from the current entry, its own timeout) never runs.
    void keyboardSearch(const QString &search) override;

    // Tests only: the clock, in milliseconds, that times the pause between keys; {} restores the
    // steady clock.
    static void setClockForTesting(std::function<qint64()> clock);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex &index, const QEvent *event = nullptr) const override;

private:
    void typeAhead(const QString &typed);
    int firstRowBeginningWith(const QString &prefix) const;
    void choose(int row);

    QString m_prefix;
    std::optional<qint64> m_lastKeyTime;
    QCollator m_collator;
};
