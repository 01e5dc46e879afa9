#pragma once

#include "links/shure/psm1000/PSMFound.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

/// Whether a host found by discovery or typed in is a PSM 1000 transmitter:
/// opens TCP 2202, asks for the device name and model, and decides.
///
///     → "< GET DEVICE_NAME >\r\n< GET MODEL >\r\n"
///     ← "< REP DEVICE_NAME {Monitor 3} >"
///     ← "< REP MODEL {P10T} >"                   found, named "Monitor 3"
///     ← "< REP MODEL {AD4Q} >"                   none: another device
///
/// Only a host whose MODEL begins with "P10T" is a transmitter (PSM commands
/// sent to other devices are unsafe): found once both answers are in, or
/// with an empty name when the name has not come kAnswerMs after
/// connecting. Another model, no model within kAnswerMs, refused,
/// unreachable, not connected within kConnectTimeoutMs or nothing decided
/// within kDeadlineMs: none. Bytes are counted under "PSM 1000". The caller
/// sets `viaSLP` and `shureHint`. Times on the shared Clock; GUI thread.
namespace PSMProbe {

static constexpr quint16 kPort = 2202;
static constexpr qint64 kConnectTimeoutMs = 1000;
static constexpr qint64 kDeadlineMs = 2000;
static constexpr qint64 kAnswerMs = 1200;

/// Starts one probe; `done` runs once, unless `context` is destroyed first.
void start(const QString& host, quint16 port, QObject* context,
           std::function<void(std::optional<PSMFound>)> done);

/// The same as a coroutine.
[[nodiscard]] QCoro::Task<std::optional<PSMFound>> run(QString host, quint16 port = kPort);

} // namespace PSMProbe
