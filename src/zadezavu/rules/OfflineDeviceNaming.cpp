#include "zadezavu/rules/OfflineDeviceNaming.h"

#include "foundation/data/Graphemes.h"
#include "foundation/params/DeviceName.h"

#include <QSet>
#include <limits>

namespace {

bool namingBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString namingTrim(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && namingBlank(text.at(first)))
        ++first;
    while (last > first && namingBlank(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

} // namespace

namespace OfflineDeviceNaming {

Split split(const QString& text)
{
    const QString trimmed = namingTrim(text);
    qsizetype start = trimmed.size();
    while (start > 0 && trimmed.at(start - 1) >= u'0' && trimmed.at(start - 1) <= u'9')
        --start;
    if (start == trimmed.size() || start == 0)
        return {trimmed, std::nullopt};
    bool ok = false;
    const qint64 number = QStringView(trimmed).mid(start).toLongLong(&ok);
    if (!ok)
        return {trimmed, std::nullopt};
    return {namingTrim(trimmed.left(start)), number};
}

QString compose(const QString& base, qint64 number)
{
    const QString digits = QString::number(number);
    const QString suffix = u' ' + digits;
    const QString piece = namingTrim(Graphemes::leading(base, DeviceName::kMaxLength - suffix.size()));
    return piece.isEmpty() ? digits : piece + suffix;
}

QStringList names(const QString& typed, int count, const QStringList& existing, const QString& fallbackBase)
{
    const QString clean = namingTrim(DeviceName::sanitize(typed));
    const Split parts = split(clean);
    const QString stem = parts.base.isEmpty() ? fallbackBase : parts.base;
    QSet<QString> taken;
    for (const QString& name : existing)
        taken.insert(name.toLower());
    if (count == 1 && !parts.number && !clean.isEmpty() && !taken.contains(clean.toLower()))
        return {clean};

    qint64 highest = 0;
    for (const QString& name : existing) {
        const std::optional<qint64> number = split(name).number;
        if (number && *number > highest && compose(stem, *number).toLower() == name.toLower())
            highest = *number;
    }
    if (taken.contains(stem.toLower()))
        highest = std::max<qint64>(highest, 1);
    if (count < 1)
        return {};
    const qint64 next = highest == std::numeric_limits<qint64>::max() ? highest : highest + 1;
    qint64 number = parts.number && *parts.number >= next ? *parts.number : next;

    QStringList result;
    do {
        const QString candidate = compose(stem, number);
        if (const QString key = candidate.toLower(); !taken.contains(key)) {
            result.append(candidate);
            taken.insert(key);
        }
        if (number == std::numeric_limits<qint64>::max())
            break;
        ++number;
    } while (number < kNumberLimit && result.size() < count);
    return result;
}

} // namespace OfflineDeviceNaming
