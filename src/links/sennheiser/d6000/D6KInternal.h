#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/net/SSC.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QStringList>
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

} // namespace D6KInternal
