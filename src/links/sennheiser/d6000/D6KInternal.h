#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/net/SSC.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QStringList>
#include <cmath>
#include <limits>
#include <optional>

/// Small helpers the Digital 6000 manager's files share.
namespace D6KInternal {

/// The time that makes a renewal due at the next tick.
inline QDateTime distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

/// Milliseconds from `then` to `now`; an absent time lies in the distant past.
inline qint64 ageMs(const std::optional<QDateTime>& then, const QDateTime& now)
{
    return then ? then->msecsTo(now) : std::numeric_limits<qint64>::max();
}

inline std::optional<QDateTime> entry(const QMap<QString, QDateTime>& map, const QString& key)
{
    const auto it = map.constFind(key);
    return it == map.cend() ? std::nullopt : std::optional(it.value());
}

/// The paths as one tree with null leaves.
inline JSONValue::Object leafTree(const QList<QStringList>& paths)
{
    JSONValue::Object tree;
    for (const QStringList& path : paths)
        SSC::insert(path, JSONValue(), tree);
    return tree;
}

/// Spaces, tabs and the other horizontal space separators at both ends
/// removed; line breaks stay.
inline QString trimmedHorizontal(const QString& text)
{
    auto blank = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

/// The first `count` characters (code points, so a pair of surrogates is
/// never split).
inline QString firstCharacters(const QString& text, qint64 count)
{
    qsizetype end = 0;
    for (qint64 seen = 0; end < text.size() && seen < count; ++seen)
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate()
                   ? 2
                   : 1;
    return text.first(end);
}

/// A number a receiver reported for a limit, cut towards zero; the fallback
/// when it is absent, not finite or beyond any kHz or length it could mean.
inline qint64 wholeLimit(std::optional<double> value, qint64 fallback)
{
    return value && std::isfinite(*value) && std::abs(*value) < 1e15 ? static_cast<qint64>(*value) : fallback;
}

} // namespace D6KInternal
