#pragma once

#include "foundation/data/JSONValue.h"
#include "records/zadezavu/AudioPort.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/records/Antenna.h"
#include "zadezavu/store/StoreOutcome.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <expected>
#include <memory>
#include <optional>

class InEarRouting;
class LinkRouting;
class PreferenceWrites;
class RFMoves;
class StationAccess;
class StationRead;
class ZadezavuStore;
namespace BulkApply {
struct Outcome;
}
namespace StoreResources {
class NewestFailure;
}

/// What changes a base-station tab's station, or what the application keeps
/// of it: the operations, each reporting its outcome to its caller, and the
/// preferences kept per station. A face the tab's store owns, handed to
/// the code that writes; no other face leads here, and only the folders the
/// layering table lets write include this header.
///
/// Every operation reports to its caller: done, or that operation's own
/// failure, whose text it also shows in lastError. A message built from an
/// earlier step's failure takes it from that step's outcome, never from
/// lastError, so two operations under way at once never report each
/// other's failure. The operations are run from here over operations/: the
/// leaf ones each in a unit of its own, the routing ones by the parts that
/// share them (LinkRouting, InEarRouting, RFMoves), which call each other
/// through this face. GUI thread.
class StationWrites : public QObject
{
    Q_OBJECT
public:
    /// A tab's handle (or store) seen as this face, nullptr for none.
    [[nodiscard]] static StationWrites* of(const std::shared_ptr<ZadezavuStore>& store);
    [[nodiscard]] static StationWrites& of(ZadezavuStore& store);
    /// What the writes change, of the same tab: a writer reads what it changes.
    [[nodiscard]] StationRead& read() { return m_read; }
    /// The store as its operations see it (the write path and the mirror's
    /// intake), for what works as one: the API console takes a read's answer in.
    [[nodiscard]] StationAccess& access();
    // The routing operations, parts of this face that call each other: links
    // and the outputs playing them, inputs onto in-ear receivers, and RF
    // mismatches and moves.
    [[nodiscard]] LinkRouting& links() { return *m_links; }
    [[nodiscard]] InEarRouting& inEar() { return *m_inEar; }
    [[nodiscard]] RFMoves& moves() { return *m_moves; }
    /// What the application keeps of the station (the device order, defaults, planned modes).
    [[nodiscard]] PreferenceWrites& preferences() { return *m_preferences; }

    /// Why one request or operation did not succeed (see StoreFailure).
    using RequestFailure = StoreFailure;
    using RequestResult = StoreReply;
    /// What an operation tells its caller: done, or why not (see StoreOutcome).
    using Outcome = StoreOutcome;

    // ---- the write path ---------------------------------------------------------------------
    /// The single write path, reporting to its caller alone: a 2xx answer, or
    /// the failure of exactly this request. Leaves lastError alone, so that of
    /// two requests under way at once neither sees the other's failure.
    QCoro::Task<RequestResult> request(QString method, QString path,
                                       std::optional<JSONValue> body = std::nullopt);
    /// request() for callers that show failures in lastError: the station's
    /// answer whatever its status, or nothing when the request was refused
    /// before sending or not answered; a failure's text becomes lastError.
    /// Callers test the status themselves.
    QCoro::Task<std::optional<APIResponse>> send(QString method, QString path,
                                                 std::optional<JSONValue> body = std::nullopt);
    /// Adds an entry at the front of the request log (path and note masked)
    /// and keeps the newest WriteGate::kLogLimit.
    void addLogEntry(const QString& method, const QString& path, std::optional<int> status,
                     const QString& note);
    /// Shows a failure's text to the user (lastError).
    void setLastError(const std::optional<QString>& text);

    // ---- device, input and output writes ------------------------------------------
    // Each adds the record's identity keys to a copy of the fields and PUTs
    // it; a refusal is the caller's failure and is shown in lastError.
    /// Adds "mtUid" and "type" (the record's type, "?" without one): pass the
    /// current record, not a bare id.
    QCoro::Task<Outcome> setDevice(MobileDevice device, JSONValue::Object fields);
    /// Adds "inputId".
    QCoro::Task<Outcome> setInput(qint64 inputId, JSONValue::Object fields);
    /// Adds "outputId".
    QCoro::Task<Outcome> setOutput(qint64 outputId, JSONValue::Object fields);
    /// Writes the values, fitted to each device's type, to the devices one
    /// after another; which devices were updated, passed over or failed,
    /// with the one-line summary.
    QCoro::Task<BulkApply::Outcome> applyToDevices(QList<qint64> mtUids, JSONValue::Object values);

    // ---- pairing and device actions -----------------------------------------------------
    /// Switches pairing mode; an accepted switch re-reads the pairing state and the waiting devices.
    QCoro::Task<Outcome> setPairing(bool on);
    /// Pairs a waiting device; true when the station accepted it. Both device lists are re-read.
    QCoro::Task<Outcome> pair(qint64 mtUid);
    /// Dismisses a waiting device (by its item, else by the collection).
    QCoro::Task<Outcome> removePairable(qint64 mtUid);
    QCoro::Task<Outcome> identify(MobileDevice device);
    QCoro::Task<Outcome> identifyBaseStation();

    // ---- antenna bindings and RF channel settings -----------------------------------------
    /// Binds both sub-antennas of the port to `binding` ("RfChannel<id>"), or
    /// (on false) turns the entries serving it "Off", starting from the copy
    /// of the antenna the caller holds. A read-only store sends nothing and
    /// shows the reason in lastError. Binding a scanning port drops its
    /// "scanRestore." and "scanStart." keys once the station took the write
    /// (a refused one keeps them, so the scan can still be ended with its
    /// channels restored). With live updates off the antennas are read again.
    QCoro::Task<Outcome> setAntennaChannel(Antenna antenna, QString binding, bool on);
    /// PUTs the port's bindings, one entry per sub-antenna in list order.
    QCoro::Task<Outcome> putBindings(Antenna antenna, QStringList bindings);
    /// Switches the antenna to scanning or back (see AntennaScan::setAntennaScan).
    QCoro::Task<> setAntennaScan(Antenna antenna, bool on);
    /// Starts (on) or stops the antenna port's identification; a refusal is
    /// the caller's failure and is shown in lastError.
    QCoro::Task<Outcome> identifyAntenna(QString antennaId, bool on);
    // A refusal is the caller's failure and is shown in lastError; the
    // read-only rule is the caller's to check before.
    /// PUTs one member of the RF channel (see RFChannelWrites::setMember).
    QCoro::Task<Outcome> setRFChannel(qint64 channelId, QString key, JSONValue value);
    /// Switches the RF channel to Active; while live updates are off the
    /// channels are read again (see RFChannelWrites::switchOn).
    QCoro::Task<Outcome> switchRFChannelOn(qint64 channelId);

    // ---- the station itself -------------------------------------------------------------------
    /// Renames the station after the device-name rules (at most 32 allowed
    /// characters, blanks trimmed). A failure when the name is empty after
    /// cleaning (nothing sent) or the station refused it. A success drops the
    /// local nickname and reads the site again.
    QCoro::Task<Outcome> renameBaseStation(QString name);
    /// Writes IPv4 settings ({"method","address","netmask","gateway"}) to
    /// "DantePrimary" or "DanteSecondary", first on the collection, then,
    /// when the station does not take that (400, 404, 405, 415, 422), on the
    /// port's own path. Any other name, the Control port above all, is
    /// refused before anything is sent, as is a store that may not write.
    /// A failure when not accepted.
    QCoro::Task<Outcome> setDanteNetwork(QString name, JSONValue::Object ipv4);

    // ---- offline front ---------------------------------------------------------------------
    /// Renames the bound offline station and writes its file at once; blanks change nothing.
    void renameOffline(const QString& name);
    /// Adds a planned device to the offline station, or says why not.
    QCoro::Task<Outcome> addOfflineDevice(QString type, QString name, QString serial);
    /// Tells the views that the offline station's colour changed (offlineChanged).
    void announceChange();

    ~StationWrites() override;

private:
    friend class PairingPeriod;
    friend class ZadezavuStore;
    StationWrites(ZadezavuStore& store, StationRead& read);
    [[nodiscard]] ZadezavuStore& store() { return m_store; }

    ZadezavuStore& m_store;
    StationRead& m_read;
    // The routing operations, which call each other directly.
    std::unique_ptr<LinkRouting> m_links;
    std::unique_ptr<InEarRouting> m_inEar;
    std::unique_ptr<RFMoves> m_moves;
    std::unique_ptr<PreferenceWrites> m_preferences;
};
