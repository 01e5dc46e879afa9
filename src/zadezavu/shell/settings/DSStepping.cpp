#include "zadezavu/shell/settings/DSStepping.h"

#include "foundation/settings/AppLanguage.h"

#include <QKeySequence>
#include <algorithm>
#include <cmath>

namespace DSStepping {

double snap(double value, const Range& range, double step)
{
    const double q = step > 0 ? step : 1;
    const double rounded = std::round(value / q) * q;
    return std::min(std::max(rounded, range.lower), range.upper);
}

double typed(std::optional<double> value, double entered, bool relative, const Range& range, double step)
{
    return snap(relative ? value.value_or(0) + entered : entered, range, step);
}

std::optional<double> arrow(std::optional<double> value, double direction, bool shift, const Range& range,
                            double step)
{
    const double base = value.value_or(range.lower);
    const double next = snap(base + direction * step * (shift ? 10 : 1), range, step);
    if (value && next == *value)
        return std::nullopt;
    return next;
}

QString keyName(Qt::KeyboardModifier modifier)
{
    QString text = QKeySequence(modifier).toString(QKeySequence::NativeText);
    if (text.endsWith(u'+'))
        text.chop(1);
    return text;
}

QString upTip(const QString& name)
{
    const QString shift = keyName(Qt::ShiftModifier);
    return name + L(": üks samm üles (", ": one step up (") + shift + L(" = 10 sammu)", " = 10 steps)");
}

QString downTip(const QString& name)
{
    const QString shift = keyName(Qt::ShiftModifier);
    return name + L(": üks samm alla (", ": one step down (") + shift + L(" = 10 sammu)", " = 10 steps)");
}

QString lockTip(const QString& text, const std::optional<QString>& readOnlyReason)
{
    if (!readOnlyReason)
        return text;
    return text + L(" – muuta ei saa: ", " – can’t be changed: ") + *readOnlyReason;
}

QString lockLine(const QString& reason)
{
    return L("Muuta ei saa: ", "Can’t change: ") + reason;
}

} // namespace DSStepping
