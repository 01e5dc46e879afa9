#include "ui/kit/controls/CommitTextField.h"

#include "foundation/data/TextBlanks.h"
#include "ui/kit/input/TabNavigation.h"
#include "ui/kit/scale/UIScale.h"

#include <QFocusEvent>

CommitTextField::CommitTextField(const QString& value, const QString& placeholder, double width,
                                 QWidget* parent)
    : QLineEdit(value, parent)
    , m_value(value)
{
    setPlaceholderText(placeholder);
    if (width > 0)
        UIScale::track(this, [this, width] { setFixedWidth(UIScale::px(this, width)); });
    connect(this, &QLineEdit::returnPressed, this, &CommitTextField::commit);
    connect(this, &QLineEdit::textEdited, this, [this] { m_committed.reset(); });
    showStart();
}

void CommitTextField::showStart()
{
    // A line edit keeps its cursor in sight, and setting a text puts it at the end: a long name would show
    // only its end while nobody edits it.
    setCursorPosition(0);
}

std::optional<QString> CommitTextField::commitText(const QString& edited, const QString& shown)
{
    const QString trimmed = TextBlanks::blanksTrimmed(edited);
    if (trimmed == shown)
        return std::nullopt;
    return trimmed;
}

void CommitTextField::setValue(const QString& value)
{
    if (value == m_value)
        return;
    m_value = value;
    m_committed.reset();
    if (!hasFocus()) {
        setText(value);
        showStart();
    }
}

void CommitTextField::commit()
{
    const std::optional<QString> text = commitText(this->text(), m_value);
    if (!text || text == m_committed)
        return;
    m_committed = text;
    Q_EMIT committed(*text);
}

void CommitTextField::joinTabChain(const QString& id, TabForm* form)
{
    m_inChain = true;
    TabNavigation::attach(this, id, form);
}

void CommitTextField::focusInEvent(QFocusEvent* event)
{
    // A refused entry of a chain field gives way to the stored value once
    // the user comes back to it.
    if (m_inChain && text() != m_value) {
        setText(m_value);
        m_committed.reset();
    }
    QLineEdit::focusInEvent(event);
}

void CommitTextField::focusOutEvent(QFocusEvent* event)
{
    commit();
    QLineEdit::focusOutEvent(event);
    // Left for another field, it shows its start again, as before it was edited; a menu over it or another
    // window in front keeps the place.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        showStart();
}
