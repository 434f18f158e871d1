#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// The integer entry used for every font size: a line edit with up and down buttons, no bounds.
// changed() comes synchronously after every change of the text, and only then.
class SizeBox : public QWidget
{
    Q_OBJECT
public:
    explicit SizeBox(QWidget *parent = nullptr);

    int value() const; // the text read as a whole number, 0 when it is none
    void setValue(int value); // decimal text, unclamped
    void step(int delta); // as the up and down buttons step: from the value read, stopping at the 32-bit ends
    QString text() const;
    QLineEdit *editor() const { return m_edit; }
    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

    // The reading rule: leading blanks, one sign, decimal digits or hex after $, x, X or 0x;
    // nothing after the digits; 32 bits. Anything else reads as 0.
    static int readValue(const QString &text);

    QSize sizeHint() const override;

signals:
    void changed();

private:
    QLineEdit *m_edit;
    QToolButton *m_up;
    QToolButton *m_down;
};
