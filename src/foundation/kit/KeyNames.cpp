#include "foundation/kit/KeyNames.h"

#include <QKeySequence>

namespace {

QString modifierName(Qt::KeyboardModifier modifier, const char* fallback)
{
    // A modifier alone has no text of its own; take it from a full sequence.
    QString text = QKeySequence(modifier | Qt::Key_A).toString(QKeySequence::NativeText);
    const qsizetype plus = text.lastIndexOf(u'+');
    text = plus > 0 ? text.left(plus) : QString();
    return text.isEmpty() ? QString::fromLatin1(fallback) : text;
}

} // namespace

QString KeyNames::alt()
{
    return modifierName(Qt::AltModifier, "Alt");
}

QString KeyNames::shift()
{
    return modifierName(Qt::ShiftModifier, "Shift");
}

QString KeyNames::control()
{
    return modifierName(Qt::ControlModifier, "Ctrl");
}
