#pragma once

#include "foundation/data/JSONValue.h"
#include "links/sennheiser/l6000/ChargerRecords.h"

#include <QList>
#include <QMap>
#include <QSet>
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

// ---- subscriptions -------------------------------------------------------------------------

/// The trees a charger is subscribed to, without the leaves in `skip`
/// ("/"-joined): one per module 1…4 that keeps a leaf (its type and each
/// bay's detection, LED and parameters), then the device's warnings; at
/// most five, a tree left empty is left out.
[[nodiscard]] QList<JSONValue::Object> subscriptionTrees(const QSet<QString>& skip);
/// One datagram per tree of subscriptionTrees(skip): a subscription
/// ("count" 1000, "lifetime" 30) or, with `cancel`, its cancellation.
///
///     → {"osc":{"state":{"subscribe":[{"#":{"count":1000,"lifetime":30},"slot1":{…}}]}}}
[[nodiscard]] QList<JSONValue> subscriptionBatch(const QSet<QString>& skip, bool cancel);

/// What one datagram on a subscription link tells.
struct SubscriptionDatagram
{
    /// It confirms the subscription: a notification or an answered subscribe.
    bool answered = false;
    /// It refuses the subscription (an error not about one leaf, or an
    /// error envelope naming no error).
    bool refused = false;
    /// An error 310: renew at once.
    bool renew = false;
    /// Leaves the charger does not know (errors 404 and 454), "/"-joined.
    QSet<QString> unsupported;
    /// The values it carries, in order, each an object of "device" or
    /// "slot…" members (keys trimmed).
    QList<JSONValue::Object> notifications;

    friend bool operator==(const SubscriptionDatagram&, const SubscriptionDatagram&) = default;
};
/// Reads one datagram of a subscription link (answers to subscribe
/// batches, notifications, errors); a value that is no object tells nothing.
[[nodiscard]] SubscriptionDatagram readSubscriptionDatagram(const JSONValue& datagram);
/// Takes one notification into the charger: warnings, and per bay the
/// values it carries over the bay's last raw ones. True when it names a
/// bay the charger does not have or another module type than the bays
/// have: only a full read can rebuild the bays, so none is made up here.
bool applyNotification(const JSONValue::Object& notification, ChargerInfo& into);

// ---- writes ------------------------------------------------------------------------------

/// Flashes the LED of one bay (module and bay given), else of the whole
/// charger.
[[nodiscard]] JSONValue identifyRequest(std::optional<int> module, std::optional<int> bay);
[[nodiscard]] JSONValue storageModeRequest(bool on);
/// The charger answered a write without an error.
[[nodiscard]] bool writeAccepted(const std::optional<JSONValue>& answer);

// ---- the schema dump ---------------------------------------------------------------------

/// The question for the schema ("osc" → "schema" → null), or its second
/// form (an array holding one empty object).
[[nodiscard]] JSONValue schemaQuestion(bool secondForm);
/// The question for a branch's schema: the branch path with a null leaf,
/// bare or in an array.
[[nodiscard]] JSONValue branchQuestion(const QStringList& path, bool inArray);
/// The schema object of an answer to schemaQuestion(); nothing for no
/// answer, an error, or no schema object in it.
[[nodiscard]] std::optional<JSONValue::Object> readSchema(const std::optional<JSONValue>& answer);
/// The object at the branch path in an answer to branchQuestion(path).
[[nodiscard]] std::optional<JSONValue::Object> readBranch(const std::optional<JSONValue>& answer,
                                                          const QStringList& path);
/// The paths of every empty object inside the value (below `prefix`),
/// through nested objects, in member order; arrays are not entered.
[[nodiscard]] QList<QStringList> collectBranches(const JSONValue& value, const QStringList& prefix);
/// The paths of every member that is no object, through nested objects,
/// sorted by the "/"-joined text.
[[nodiscard]] QList<QStringList> collectLeaves(const JSONValue& value, const QStringList& prefix);
/// Whether a dump may ask the leaf's value: never a path whose last key
/// names an action (identify, reset, reboot, restart, factory, in any
/// letter case and anywhere in the key), nor an "osc" path ending in
/// subscribe. A schema must never make the dump trigger anything.
[[nodiscard]] bool dumpAsks(const QStringList& path);
/// The well-known paths every dump asks, in order (38).
[[nodiscard]] const QList<QStringList>& dumpKnownPaths();
/// The question for one path's value (a null leaf).
[[nodiscard]] JSONValue valueQuestion(const QStringList& path);
/// What a dump keeps of a leaf's answer: the value at the path when the
/// answer holds one and no error, else the whole answer.
[[nodiscard]] JSONValue dumpLeafValue(const JSONValue& answer, const QStringList& path);
/// "/" followed by the path joined with "/".
[[nodiscard]] QString dumpKey(const QStringList& path);
/// Letters, marks, digits, "-", "_" and "." stay, anything else becomes
/// "_"; "unknown" for an empty result.
[[nodiscard]] QString safeFileName(const QString& text);
/// "l6000-" + the safe file id + ".json".
[[nodiscard]] QString dumpFileName(const QString& fileId);

} // namespace ChargerCodec
