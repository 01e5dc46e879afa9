#pragma once

#include <QString>
#include <QStringList>

/// The command log a Shure family keeps for its page's log sheet: one line
/// per command sent ("→"), message received ("←") or line event ("•"),
/// oldest first, the newest kept.
namespace ShureCommandLog {

/// Appends "HH:mm:ss host arrow text" (local time of the shared Clock) and
/// drops the oldest lines beyond `limit`.
void append(QStringList& log, const QString& host, const QString& arrow, const QString& text,
            qsizetype limit);

} // namespace ShureCommandLog
