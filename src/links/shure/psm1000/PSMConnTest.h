#pragma once

#include "links/shure/psm1000/PSMConnResult.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>

/// The TCP connection test of a transmitter's control port: opens a plain
/// connection (nothing is sent), measures how long it takes and tells a made
/// connection from a refused one, a time-out and an unreachable network or
/// host. Uses its own socket, never a transmitter's line link.
///
///     PSMConnTest::start(host, 2202, this, [](PSMConnResult r) { show(r.text()); });
///     const PSMConnResult r = co_await PSMConnTest::run(host, 2202);
///
/// Exactly one result, at the latest kDeadlineMs (on the shared Clock) after
/// the start. GUI thread.
namespace PSMConnTest {

static constexpr quint16 kPort = 2202;
/// The connection's own time-out, reported as ETIMEDOUT.
static constexpr qint64 kConnectTimeoutMs = 3000;
/// The test's deadline, reported as a time-out.
static constexpr qint64 kDeadlineMs = 3200;

/// The result for a failed connection: `error` is the errno the connect
/// gave. Unreachable network or host (ENETDOWN, ENETUNREACH, EHOSTDOWN,
/// EHOSTUNREACH) is an error "Network/host unreachable (<description>)",
/// ETIMEDOUT a time-out, ECONNREFUSED refused, anything else an error with
/// the system's description. Dated now on the shared Clock.
[[nodiscard]] PSMConnResult classify(int error, int ms);

/// Starts one test; `done` runs once with the result, unless `context` is
/// destroyed first (the test then ends silently). A null context lets the
/// test run to its end on its own.
void start(const QString& host, quint16 port, QObject* context, std::function<void(PSMConnResult)> done);

/// The same as a coroutine.
[[nodiscard]] QCoro::Task<PSMConnResult> run(QString host, quint16 port = kPort);

} // namespace PSMConnTest
