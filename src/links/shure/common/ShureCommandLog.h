#pragma once

#include <QString>
#include <QStringList>

/// The command log of a Shure family's page: one line per command sent
/// ("→"), message received ("←") or line event ("•"), the newest kept.
namespace ShureCommandLog {

/// Appends "HH:mm:ss host arrow text" (local time of the shared Clock) and
/// drops the oldest lines beyond `limit`.
void append(QStringList& log, const QString& host, const QString& arrow, const QString& text,
            qsizetype limit);

} // namespace ShureCommandLog
