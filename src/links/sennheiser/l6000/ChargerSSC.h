#pragma once

#include "foundation/net/SSC.h"
#include "links/sennheiser/l6000/ChargerRecords.h"

#include <QCoroTask>
#include <QMap>
#include <QStringList>

/// Reading and naming L 6000 chargers over SSC. A read is one combined
/// identity request (name, identity, MAC list, storage mode, warnings),
/// then one request per charging module 1…4 (its type and, per bay,
/// battery detection, battery parameters and LED):
///
///     → {"slot2":{"type":null,"subslot1":{"accu_detection":null,…},…}}
///     ← {"slot2":{"type":1,"subslot1":{"accu_detection":true,
///                 "accu_parameter":[31.5,8250,…],"led":"YELLOW_FLASHING"},…}}
///
/// The parsers take a charger's answers as path → value maps (paths joined
/// by "/"), as SSC::get() returns them; anything outside the expected
/// shapes counts as not reported. GUI thread for the network calls.
namespace ChargerSSC {

/// The paths of the identity request.
[[nodiscard]] QList<QStringList> chargerIdentityPaths();
/// The paths of the request for module 1…4.
[[nodiscard]] QList<QStringList> chargerModulePaths(int module);

/// Fills the identity fields (name, product, serial with the MAC fallback,
/// firmware, storage mode, warnings) from the identity answer.
void readChargerIdentity(const QMap<QString, JSONValue>& values, SSCFetchResult& into);
/// The bays of one module's answer, appended in bay order: none when the
/// answer holds none of the module's paths or the module is a dummy panel
/// (type 0).
void readChargerModule(int module, const QMap<QString, JSONValue>& values, QList<ChargerSlot>& into);
/// Whether the device is an L 6000 charger, from its product text and the
/// bays read.
[[nodiscard]] bool isChargerProduct(const QString& product, bool hasBays);

/// One bay from its raw values (detection, battery parameters as an object
/// or an array, LED text).
[[nodiscard]] ChargerSlot makeSlot(int module, int sub, std::optional<qint64> moduleType,
                                   const std::optional<JSONValue>& detection,
                                   const std::optional<JSONValue>& param, const std::optional<QString>& led);
/// The module type's name; nothing without a code.
[[nodiscard]] std::optional<QString> moduleTypeName(std::optional<qint64> code);
/// The charger's warnings as one text; nothing for no warning.
[[nodiscard]] std::optional<QString> warningsText(const JSONValue& value);

/// One full read of the charger at the endpoint; the unreachable result
/// when it does not answer. Counted under "L 6000".
[[nodiscard]] QCoro::Task<SSCFetchResult> fetchCharger(SSCEndpoint endpoint);

/// How a charger took a new name.
enum class WriteResult : quint8 {
    accepted, ///< it reports the new name
    refused,  ///< it answered with an error or reports another name
    noReply,  ///< it did not answer the write or the read-back
};
/// The charger's name limit (characters, SSC::limitNumber of its "device" →
/// "name" schema); nothing when it reports none.
[[nodiscard]] QCoro::Task<std::optional<qint64>> nameLengthLimit(SSCEndpoint endpoint);
/// Writes the name and checks it, reading it back when the answer does not
/// echo it.
[[nodiscard]] QCoro::Task<WriteResult> setName(QString name, SSCEndpoint endpoint);

} // namespace ChargerSSC
