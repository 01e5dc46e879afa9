#pragma once

#include "links/shure/psm1000/PSMConnResult.h"
#include "links/shure/psm1000/PSMTransmitter.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

/// What the connection log sheet shows of the manager's tests, links and
/// log, and what it copies. Plain functions; texts in the current language.
namespace PSMLogSheetTexts {

/// "Last 12 lines (sent → / received ← / event •)".
[[nodiscard]] QString logHeader(qsizetype lines);

enum class Dot : quint8 { none, ok, failed };
/// No result or still testing: none; connected: ok; every other outcome: failed.
[[nodiscard]] Dot resultDot(const std::optional<PSMConnResult>& result);
/// The result's text, or "–" when the host has none.
[[nodiscard]] QString resultText(const std::optional<PSMConnResult>& result);
/// "main link: connected" while live, else the transmitter's error, else
/// "main link: not connected".
[[nodiscard]] QString mainLinkText(const PSMDevice& device, const QDateTime& now);

/// One "TEST <host> <name>: <result>" line per transmitter, an empty line,
/// then the log text, joined by line feeds.
[[nodiscard]] QString copyText(const QList<PSMDevice>& devices, const QMap<QString, PSMConnResult>& tests,
                               const QString& logText);

/// "Test again" needs the family on, not offline, and a transmitter to test.
[[nodiscard]] bool canTest(bool familyOn, bool offline, bool anyHost);

} // namespace PSMLogSheetTexts
