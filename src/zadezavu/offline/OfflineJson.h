#pragma once

#include "foundation/data/JSONValue.h"

#include <QList>
#include <QSet>
#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>

/// Small readings of station documents shared by the offline station's
/// handlers, writers and rules. Internal to the offline station.
namespace OfflineJson {

/// The members of an object; empty for every other kind.
[[nodiscard]] inline JSONValue::Object members(const JSONValue& value)
{
    return value.objectValue().value_or(JSONValue::Object{});
}

[[nodiscard]] inline std::optional<qint64> intOf(const JSONValue::Object& object, const QString& key)
{
    const auto it = object.constFind(key);
    return it == object.cend() ? std::nullopt : it->intValue();
}

/// A link, channel or id member; -1 when missing or not a number.
[[nodiscard]] inline qint64 intOr(const JSONValue::Object& object, const QString& key, qint64 fallback = -1)
{
    return intOf(object, key).value_or(fallback);
}

[[nodiscard]] inline std::optional<QString> textOf(const JSONValue::Object& object, const QString& key)
{
    const auto it = object.constFind(key);
    return it == object.cend() ? std::nullopt : it->stringValue();
}

/// A number, or a text that reads completely as one; never NaN or infinite.
[[nodiscard]] inline std::optional<double> finiteNumber(const JSONValue& value)
{
    const auto d = value.doubleValue();
    if (!d || !std::isfinite(*d))
        return std::nullopt;
    return d;
}

/// Ids stay within what a JSON number holds exactly, so an id read from a
/// file is the one written back, and arithmetic on ids (the next id, the
/// partner of a stereo input) never overflows.
inline constexpr qint64 kMaxId = qint64(1) << 53;

/// An id text read as a whole number: an optional sign and decimal digits
/// only, at most kMaxId in size.
[[nodiscard]] inline std::optional<qint64> idInt(const QString& text)
{
    int start = (text.startsWith(u'+') || text.startsWith(u'-')) ? 1 : 0;
    if (text.size() <= start)
        return std::nullopt;
    for (int i = start; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 n = text.toLongLong(&ok, 10);
    if (!ok || n > kMaxId || n < -kMaxId)
        return std::nullopt;
    return n;
}

/// One more than the largest id among the keys (1 for none); when that
/// would pass kMaxId, the smallest positive id no key holds.
[[nodiscard]] inline qint64 nextId(const QList<QString>& keys)
{
    qint64 largest = 0;
    QSet<qint64> taken;
    for (const QString& key : keys) {
        if (const auto n = idInt(key)) {
            largest = std::max(largest, *n);
            taken.insert(*n);
        }
    }
    if (largest < kMaxId)
        return largest + 1;
    qint64 id = 1;
    while (taken.contains(id))
        ++id;
    return id;
}

[[nodiscard]] inline QString idText(qint64 id)
{
    return QString::number(id);
}

} // namespace OfflineJson
