/*
 * Every way of ending the entry leads to finish(), where m_finished lets only the first one
 * through to the handler. Keys and outside clicks finish at once, while a loss of focus finishes
 * through a queued call. The field only reports its text and the Alt state; reading the number is
 * left to the handler.
 */
#include "ui/kit/controls/NumberEntryField.h"

#include "ui/kit/scale/KitText.h"

#include "ui/kit/input/OutsideClickFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

NumberEntryField::NumberEntryField(const QString& initialText, NumberEntryLogic logic, FinishHandler onFinish,
                                   QWidget* parent)
    : QLineEdit(initialText, parent)
    , m_logic(std::move(logic))
    , m_onFinish(std::move(onFinish))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFont(KitText::steadyDigits(font()));
}

NumberEntryField::~NumberEntryField()
{
    // Going away is no commit.
    m_finished = true;
}

void NumberEntryField::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    if (m_finished)
        return;
    setFocus(Qt::OtherFocusReason);
    selectAll();
    // The filter is made at the first show and kept for later ones, until finish() deletes it.
    if (!m_filter) {
        m_filter = new OutsideClickFilter(this, [this](OutsideClickFilter::Where where) {
            if (m_finished)
                return false;
            finish(true);
            return where == OutsideClickFilter::Where::sameWindow;
        });
    }
}

void NumberEntryField::stepBy(int steps)
{
    // Steps start from the text now in the field, so a typed but uncommitted number is the base.
    const QString next = m_logic.stepped(text(), steps);
    setText(next);
    selectAll();
}

void NumberEntryField::finish(bool commit, std::optional<bool> option)
{
    if (m_finished)
        return;
    m_finished = true;
    delete m_filter;
    m_filter = nullptr;
    // Key events pass the Alt state they carried; endings without one, such as a click or a loss
    // of focus, ask for the keyboard's present state.
    const bool alt = option.value_or(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier));
    if (m_onFinish) {
        // The handler is moved out first, so its captures stay alive during the call whatever it
        // does to this field.
        auto handler = std::move(m_onFinish);
        m_onFinish = nullptr;
        handler(commit ? std::optional<QString>(text()) : std::nullopt, alt);
    }
}

bool NumberEntryField::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab must be caught here: QWidget's event() uses it to move the focus before
        // keyPressEvent() would see it.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            finish(true, key->modifiers().testFlag(Qt::AltModifier));
            return true;
        }
    }
    return QLineEdit::event(event);
}

void NumberEntryField::keyPressEvent(QKeyEvent* event)
{
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: finish(true, event->modifiers().testFlag(Qt::AltModifier)); return;
    case Qt::Key_Escape: finish(false, false); return;
    case Qt::Key_Up: stepBy(shift ? 10 : 1); return;
    case Qt::Key_Down: stepBy(shift ? -10 : -1); return;
    default: QLineEdit::keyPressEvent(event);
    }
}

void NumberEntryField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The field's own context menu takes the focus only for a moment.
    if (m_finished || event->reason() == Qt::PopupFocusReason)
        return;
    // Whatever took the focus, the entry ends with one commit, after the
    // event that moved the focus is done.
    QPointer<NumberEntryField> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            // Another ending may have come before this queued call runs, so the state is checked
            // again.
            if (self && !self->m_finished)
                self->finish(true);
        },
        Qt::QueuedConnection);
}
