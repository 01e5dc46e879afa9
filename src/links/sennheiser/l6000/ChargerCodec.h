#pragma once

#include "foundation/data/JSONValue.h"
#include "links/sennheiser/l6000/ChargerRecords.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <optional>

/// The L 6000 charger's SSC answers read into charger records, and the
/// requests that ask for them. A read is one combined identity request
/// (name, identity, MAC list, storage mode, warnings), then one request per
/// charging module 1…4 (its type and, per bay, battery detection, battery
/// parameters and LED):
///
///     → {"slot2":{"type":null,"subslot1":{"accu_detection":null,…},…}}
///     ← {"slot2":{"type":1,"subslot1":{"accu_detection":true,
///                 "accu_parameter":[31.5,8250,…],"led":"YELLOW_FLASHING"},…}}
///
/// Answers come as path → value maps (paths joined by "/"), as SSC::get()
/// returns them; anything outside the expected shapes counts as not
/// reported, so no input makes a bay break its rules (no measured value
/// without a battery, a state of charge within 0…100, a type name exactly
/// with its code, one bay per id). Pure: no network, any thread.
namespace ChargerCodec {

/// The paths of the identity request.
[[nodiscard]] QList<QStringList> chargerIdentityPaths();
/// The paths of the request for module 1…4.
[[nodiscard]] QList<QStringList> chargerModulePaths(int module);

/// A whole charger from its identity answer and the answers of modules
/// 1, 2, … in order (an empty map for a module that did not answer):
/// identity, bays and whether it is a charger at all. Reachable; the host
/// is the caller's to fill in.
[[nodiscard]] SSCFetchResult readCharger(const QMap<QString, JSONValue>& identity,
                                         const QList<QMap<QString, JSONValue>>& modules);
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

// ---- the name ------------------------------------------------------------------------------

/// The question for the name's limits: "osc" → "limits" → the name's path,
/// in an array (the first form a charger may take) or bare.
[[nodiscard]] JSONValue nameLimitQuestion(bool inArray);
/// The name limit (characters) in an answer to nameLimitQuestion(); nothing
/// for no answer, an error or a description without a positive bound.
[[nodiscard]] std::optional<qint64> readNameLimit(const std::optional<JSONValue>& answer);
/// The first `limit` characters of the name as people count them (an
/// accented letter or an emoji is one); the name itself when it fits.
[[nodiscard]] QString cutToLimit(const QString& name, qint64 limit);
/// The request that writes the name.
[[nodiscard]] JSONValue nameWrite(const QString& name);
/// The request that reads the name.
[[nodiscard]] JSONValue nameQuestion();
/// What the answer to nameWrite(name) tells: refused (an error), accepted
/// (it echoes the name), no reply; nothing when only a read-back can tell.
[[nodiscard]] std::optional<ChargerNameWrite> readNameWritten(const std::optional<JSONValue>& answer,
                                                              const QString& name);
/// What the answer to nameQuestion() after a write of `name` tells.
[[nodiscard]] ChargerNameWrite readNameReadBack(const std::optional<JSONValue>& answer, const QString& name);

} // namespace ChargerCodec
