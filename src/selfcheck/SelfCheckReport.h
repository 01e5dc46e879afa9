#pragma once

#include "foundation/settings/SelfCheckTexts.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

/// The lines of one report, in order, written with one more line feed.
class SelfCheckLines
{
public:
    void append(const QString& line) { m_lines.append(line); }
    [[nodiscard]] const QStringList& lines() const { return m_lines; }
    /// The lines joined by line feeds, with one more at the end.
    [[nodiscard]] QString text() const;
    /// Writes text() to `path` in one step (a failed write is left silent)
    /// and calls `quit` (the application's end when empty).
    void finish(const QString& path, const std::function<void()>& quit) const;

private:
    QStringList m_lines;
};

/// User-defaults entries a check may change, as they were when it began;
/// restore() gives each its former value back and removes those that were
/// absent. GUI thread.
class SelfCheckKeptKeys
{
public:
    explicit SelfCheckKeptKeys(QStringList keys);
    void restore() const;

private:
    QStringList m_keys;
    QVariantMap m_kept;
};
