#pragma once

#include "foundation/net/SSC.h"
#include "links/family/kit/DeviceTarget.h"
#include "links/sennheiser/l6000/ChargerRecords.h"

#include <QCoroTask>
#include <optional>
#include <stop_token>

/// The L 6000 charger over SSC: the requests ChargerCodec builds, sent with
/// SSC::get() and SSC::request() and their answers read by ChargerCodec.
/// Traffic is counted under "L 6000". GUI thread.
namespace ChargerSSC {

/// The traffic statistics' label of every L 6000 exchange.
inline const QString kStatsTarget = QStringLiteral("L 6000");

/// How long a found charger's service is resolved before it counts as unreachable.
inline constexpr qint64 kResolveTimeoutMs = 2000;

/// Where the target answers now: a typed one at its host and port (SSC's
/// when it names none), a found service resolved first on `browser` (an
/// empty host when it cannot be).
[[nodiscard]] QCoro::Task<SSCEndpoint> resolve(ServiceBrowser& browser, DeviceTarget target);

/// How a charger took a new name.
using WriteResult = ChargerNameWrite;

/// One full read of the charger at the endpoint (identity, then modules
/// 1…4); the unreachable result when it does not answer the identity
/// request, and then no module is asked.
[[nodiscard]] QCoro::Task<SSCFetchResult> fetchCharger(SSCEndpoint endpoint);
/// The charger's name limit (characters, asked in both forms of the limits
/// question); nothing when it reports none.
[[nodiscard]] QCoro::Task<std::optional<qint64>> nameLengthLimit(SSCEndpoint endpoint);
/// Writes the name and checks it, reading it back when the answer does not
/// echo it.
[[nodiscard]] QCoro::Task<WriteResult> setName(QString name, SSCEndpoint endpoint);
/// One request to the charger (identify, storage mode), counted as its traffic.
[[nodiscard]] QCoro::Task<SSC::Reply> request(JSONValue request, SSCEndpoint endpoint);

/// The most requests a dump makes for the schema, its branches and leaf
/// values (a branch may send its second form past it).
inline constexpr qint64 kDumpRequestLimit = 400;
/// Writes everything the charger tells about itself into
/// "<desktop>/Tellarion/l6000-<file id>.json": its schema (branches asked
/// one by one), the value of every leaf that names no action, the answers
/// to the well-known paths and a log of the schema requests, secrets
/// masked. Only reads. False when the folder or the file could not be
/// written; a charger that does not answer still gets its file. A stop
/// request ends it at once, writing nothing.
[[nodiscard]] QCoro::Task<bool> writeDump(SSCEndpoint endpoint, QString fileId, JSONValue identity,
                                          std::stop_token stop = {});

} // namespace ChargerSSC
