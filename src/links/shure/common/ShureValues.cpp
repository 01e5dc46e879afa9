#include "links/shure/common/ShureValues.h"

#include "foundation/data/TextBlanks.h"
#include "links/shure/common/PSMParse.h"

#include <cmath>
#include <limits>

namespace ShureValues {

std::optional<int> integer(const QString& value, std::optional<int> none)
{
    const std::optional<int> v = PSMParse::intValue(value);
    if (!v || (none && *v == *none))
        return std::nullopt;
    return v;
}

std::optional<int> offsetInteger(const QString& value, int offset, std::optional<int> none)
{
    const std::optional<int> v = integer(value, none);
    if (!v)
        return std::nullopt;
    const qint64 shifted = qint64(*v) - offset;
    if (shifted < std::numeric_limits<int>::min() || shifted > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(shifted);
}

std::optional<double> number(QString text, bool dropPlus)
{
    if (dropPlus)
        text.remove(u'+');
    bool ok = false;
    const double v = TextBlanks::blanksTrimmed(text).toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional(v) : std::nullopt;
}

std::optional<int> kHzDigits(const QString& value)
{
    qint64 kHz = 0;
    bool any = false;
    for (QChar c : value) {
        if (c < u'0' || c > u'9')
            continue;
        any = true;
        kHz = kHz * 10 + (c.unicode() - u'0');
        if (kHz > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return any ? std::optional(int(kHz)) : std::nullopt;
}

std::optional<QString> text(const QString& value, QLatin1StringView none)
{
    return value == none ? std::nullopt : std::optional(value);
}

} // namespace ShureValues
