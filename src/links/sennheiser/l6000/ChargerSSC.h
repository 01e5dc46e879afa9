#pragma once

#include "foundation/net/SSC.h"
#include "links/sennheiser/l6000/ChargerRecords.h"

#include <QCoroTask>
#include <optional>

/// The L 6000 charger over SSC: the requests ChargerCodec builds, sent with
/// SSC::get() and SSC::request() and their answers read by ChargerCodec.
/// Traffic is counted under "L 6000". GUI thread.
namespace ChargerSSC {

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

} // namespace ChargerSSC
