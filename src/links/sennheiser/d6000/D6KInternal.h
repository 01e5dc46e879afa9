#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <limits>
#include <optional>

/// Small helpers the Digital 6000 manager's files share.
namespace D6KInternal {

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

} // namespace D6KInternal
