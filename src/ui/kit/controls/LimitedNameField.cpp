/*
 * A line edit that passes typing through the device name rule and reports how editing ended.
 * m_lastText holds the last accepted name: edits are checked against it, and a commit sends it. In
 * inline mode the field ends once, by key, outside click or loss of focus, and m_finished stops
 * later attempts. In form mode finish() can run repeatedly and loss of focus commits nothing.
 */
#include "ui/kit/controls/LimitedNameField.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/controls/DeviceNameRule.h"
#include "ui/kit/input/OutsideClickFilter.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QKeyEvent>
#include <QPointer>

LimitedNameField::LimitedNameField(Mode mode, QWidget* parent)
    : QLineEdit(parent)
    , m_mode(mode)
{
    UIScale::track(this, [this] { setMinimumHeight(UIScale::px(this, 22)); });
    connect(this, &QLineEdit::textEdited, this, &LimitedNameField::textWasEdited);
}

LimitedNameField::~LimitedNameField()
{
    m_finished = true; // going away is no commit
}

// setText() does not send textEdited, so a name set here bypasses the rule and emits no
// nameChanged; it becomes the base for the next edit.
void LimitedNameField::setName(const QString& name)
{
    if (text() != name)
        setText(name);
    m_lastText = name;
}

void LimitedNameField::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    if (!m_autoFocus || m_finished)
        return;
    setFocus(Qt::OtherFocusReason);
    deselect();
    if (m_mode == Mode::inline_ && !m_filter) {
        m_filter = new OutsideClickFilter(this, [this](OutsideClickFilter::Where where) {
            if (m_finished)
                return false;
            finish(End::commit);
            return where == OutsideClickFilter::Where::sameWindow;
        });
    }
}

void LimitedNameField::textWasEdited(const QString& current)
{
    const auto result = DeviceNameRule::process(m_lastText, current, m_sanitize);
    if (result.text != current) {
        const qsizetype oldLength = current.size();
        const qsizetype newLength = result.text.size();
        const qsizetype start = cursorPosition();
        // The caret moves left by the number of characters dropped: going from 18 to 16 with the
        // caret at 10 gives 8, and the result never falls below 0. It is worked out before
        // setText(), which moves the caret to the end.
        const qsizetype caret =
            std::clamp<qsizetype>(start - std::max<qsizetype>(0, oldLength - newLength), 0, newLength);
        setText(result.text);
        setCursorPosition(int(caret));
        if (result.blocked) {
            KitLook::beep();
            Q_EMIT beeped();
        }
    }
    if (result.shortened)
        ToastCenter::shared().show(L("Nimi lühendati 16 märgini", "Name shortened to 16 characters"));
    const bool changed = result.text != m_lastText;
    m_lastText = result.text;
    if (changed)
        Q_EMIT nameChanged(m_lastText);
}

bool LimitedNameField::endOnce()
{
    if (m_finished)
        return false;
    m_finished = true;
    delete m_filter;
    m_filter = nullptr;
    return true;
}

void LimitedNameField::finish(End end)
{
    const QString text = m_lastText;
    // The field is marked finished before a signal goes out, so a slot that hides it, and so takes
    // its focus, causes no second commit.
    if (m_mode == Mode::inline_ && !endOnce())
        return;
    switch (end) {
    case End::commit: Q_EMIT committed(text); break;
    case End::cancel: Q_EMIT cancelled(); break;
    case End::tab:
        Q_EMIT committed(text);
        Q_EMIT tabbed();
        break;
    case End::backTab:
        Q_EMIT committed(text);
        Q_EMIT backTabbed();
        break;
    }
}

bool LimitedNameField::event(QEvent* event)
{
    // Caught here because QWidget::event() uses Tab to move the focus before keyPressEvent() would
    // see it. Shift+Tab may arrive as Backtab or as Tab with Shift.
    if (m_mode == Mode::inline_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            finish(key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier)
                       ? End::backTab
                       : End::tab);
            return true;
        }
    }
    return QLineEdit::event(event);
}

// Return and Escape stay accepted and go no further, so a surrounding dialog does not act on them
// as well.
void LimitedNameField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        finish(End::commit);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        finish(End::cancel);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void LimitedNameField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (m_mode != Mode::inline_ || m_finished || event->reason() == Qt::PopupFocusReason)
        return;
    QPointer<LimitedNameField> self(this);
    // The commit waits for a later turn of the event loop, so another ending, such as Escape, can
    // come first; the check below then drops this one.
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && !self->m_finished)
                self->finish(End::commit);
        },
        Qt::QueuedConnection);
}
