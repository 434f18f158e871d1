#include "widgets/sizebox.h"

#include "platform/integertext.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

constexpr int kRepeatDelay = 400;
constexpr int kRepeatInterval = 100;
constexpr int kButtonWidth = 15;

// True when the key would type its text into a line edit (the editor's own rule: Ctrl and
// Ctrl+Shift combinations are commands, not characters).
bool typesText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty()) return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    const QChar first = text.front();
    return first.isPrint() || first.category() == QChar::Other_Format
        || first.category() == QChar::Other_PrivateUse || first.isHighSurrogate();
}

bool isAcceptedCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-';
}

// The box's editor: digits, signs and the decimal separator go in, Up and Down step, any other
// character and Enter are refused with a beep. Paste and cut are left alone.
class SizeEdit : public QLineEdit
{
public:
    SizeEdit(std::function<void(int)> step, QWidget *parent)
        : QLineEdit(parent)
        , m_step(std::move(step))
    { }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Up:
            m_step(+1);
            event->accept();
            return;
        case Qt::Key_Down:
            m_step(-1);
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            refuse(event);
            return;
        default:
            break;
        }
        if (typesText(event) && !accepts(event->text())) {
            refuse(event);
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    static bool accepts(const QString &text)
    {
        const QString separator = QLocale().decimalPoint();
        if (text == separator) return true;
        for (QChar c : text) {
            if (!isAcceptedCharacter(c)) return false;
        }
        return true;
    }

    static void refuse(QKeyEvent *event)
    {
        QApplication::beep();
        event->accept();
    }

    std::function<void(int)> m_step;
};

} // namespace

SizeBox::SizeBox(QWidget *parent)
    : QWidget(parent)
    , m_edit(new SizeEdit([this](int delta) { step(delta); }, this))
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton *button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(kRepeatDelay);
        button->setAutoRepeatInterval(kRepeatInterval);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedWidth(kButtonWidth);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    }
    m_edit->setText(QStringLiteral("0"));
    m_edit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(m_up);
    buttons->addWidget(m_down);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit, 1);
    layout->addLayout(buttons);
    setFocusProxy(m_edit);
    resize(sizeHint());

    connect(m_edit, &QLineEdit::textChanged, this, &SizeBox::changed);
    // A step comes when the button is released over it, and then by auto-repeat while it is held.
    connect(m_up, &QToolButton::clicked, this, [this] { step(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
}

int SizeBox::value() const
{
    return readValue(m_edit->text());
}

void SizeBox::setValue(int value)
{
    m_edit->setText(QString::number(value)); // the editor reports only a text that differs
}

QString SizeBox::text() const
{
    return m_edit->text();
}

QSize SizeBox::sizeHint() const
{
    return QSize(52, 22);
}

int SizeBox::readValue(const QString &text)
{
    return platform::readInteger(text, platform::ZeroXPrefix::LowerCaseOnly).value_or(0);
}

void SizeBox::step(int delta)
{
    // A step past the end of the 32-bit range stays at the end rather than jumping to the
    // other end: holding the button would otherwise flip a huge size to a huge negative one.
    const qint64 next = qint64(value()) + delta;
    setValue(int(std::clamp<qint64>(next, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}
