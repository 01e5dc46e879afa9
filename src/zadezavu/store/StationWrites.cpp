// The writing face's leaf operations, each run over its unit in
// operations/, the station's own writes (its name and the offline front),
// and the parts the face hands out.

#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/StationFacts.h"

#include "foundation/params/DeviceName.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/StationNickname.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/rules/BulkApply.h"
#include "zadezavu/store/PairingPeriod.h"
#include "zadezavu/store/StationNotifier.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StoreIdentity.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/LinkRouting.h"
#include "zadezavu/store/operations/PreferenceWrites.h"
#include "zadezavu/store/operations/RFMoves.h"
#include "zadezavu/store/operations/RFWrites.h"
#include "zadezavu/store/operations/RecordWrites.h"
#include "zadezavu/store/operations/StationPairing.h"

#include <utility>

namespace {

// Gives the tab's user interface its write operations. Most methods pass their arguments with
// *m_path to a unit in operations/ and return that unit's task; renaming the station and adding
// offline devices are done here. The pairing methods also drive a PairingPeriod that is made on
// first use. An outcome is either empty success or the failure, and failures from the path's
// write() are passed on without being reported again.
const QString kSitePath = QStringLiteral("/api/device/site");

} // namespace

// LinkRouting is handed to InEarRouting, and both to RFMoves, while m_preferences goes to
// RFWrites. Members are initialised in the order the class declares them, whatever the order here,
// so the declarations must keep the path first and each unit after those it needs.
StationWrites::StationWrites(std::unique_ptr<StationWritePath> path,
                             std::unique_ptr<PreferenceWrites> preferences, StationRead& read,
                             const StationState& connection, const StoreIdentity& identity,
                             const std::shared_ptr<OfflineStation>& offline, StationNotifier& notifier)
    : m_path(std::move(path))
    , m_read(read)
    , m_connection(connection)
    , m_identity(identity)
    , m_offline(offline)
    , m_notifier(notifier)
    , m_links(std::make_unique<LinkRouting>(*m_path, read, *this))
    , m_inEar(std::make_unique<InEarRouting>(*m_path, read, *this, *m_links))
    , m_moves(std::make_unique<RFMoves>(*m_path, read, *this, *m_links, *m_inEar))
    , m_preferences(std::move(preferences))
    , m_rf(std::make_unique<RFWrites>(*m_path, read, *this, *m_preferences))
{
}

StationWrites::~StationWrites() = default;

PairingPeriod& StationWrites::pairingPeriod()
{
    // The empty name matches a child of any name, so the type alone decides. Limiting the search
    // to direct children keeps it from finding one that belongs to a nested object.
    if (auto* period = findChild<PairingPeriod*>(QString(), Qt::FindDirectChildrenOnly))
        return *period;
    // Made on the first call with this object as parent, which lets the search above find it next
    // time and deletes it along with the face.
    return *new PairingPeriod(this, m_connection);
}

// ---- device, input and output writes (RecordWrites) -------------------------------------------

QCoro::Task<StationWrites::Outcome> StationWrites::setDevice(MobileDevice device, JSONValue::Object fields)
{
    // The arguments are moved into the unit's task, which can run on after this call has returned.
    return RecordWrites::setDevice(*m_path, std::move(device), std::move(fields));
}

QCoro::Task<StationWrites::Outcome> StationWrites::setInput(qint64 inputId, JSONValue::Object fields)
{
    return RecordWrites::setInput(*m_path, inputId, std::move(fields));
}

QCoro::Task<StationWrites::Outcome> StationWrites::setOutput(qint64 outputId, JSONValue::Object fields)
{
    return RecordWrites::setOutput(*m_path, outputId, std::move(fields));
}

// The result is a BulkApply::Outcome for the whole list of devices, not the outcome of a single
// write.
QCoro::Task<BulkApply::Outcome> StationWrites::applyToDevices(QList<qint64> mtUids, JSONValue::Object values)
{
    return RecordWrites::applyToDevices(*m_path, std::move(mtUids), std::move(values));
}

// ---- pairing and device actions (StationPairing) -----------------------------------------------

QCoro::Task<StationWrites::Outcome> StationWrites::setPairing(bool on)
{
    // Pairing mode ends by itself a while after it was switched on, from
    // wherever that was done.
    if (on)
        pairingPeriod().renew();
    else
        pairingPeriod().end();
    // By now the period has been renewed or ended. It does not wait for the station's answer, and
    // nothing here takes it back if the request fails.
    return StationPairing::setPairing(*m_path, on);
}

QCoro::Task<StationWrites::Outcome> StationWrites::pair(qint64 mtUid)
{
    // Every pairing gives the user a fresh period.
    pairingPeriod().renew();
    return StationPairing::pair(*m_path, mtUid);
}

QCoro::Task<StationWrites::Outcome> StationWrites::removePairable(qint64 mtUid)
{
    return StationPairing::removePairable(*m_path, mtUid);
}

QCoro::Task<StationWrites::Outcome> StationWrites::identify(MobileDevice device)
{
    return StationPairing::identify(*m_path, std::move(device));
}

QCoro::Task<StationWrites::Outcome> StationWrites::identifyBaseStation()
{
    return StationPairing::identifyBaseStation(*m_path);
}

// ---- the station itself ---------------------------------------------------------------------------

QCoro::Task<StationWrites::Outcome> StationWrites::renameBaseStation(QString name)
{
    StationAccess& s = *m_path;
    const StoreAlive self = s.lifetime();
    // The emptiness test looks at the cleaned name, the same one that is sent, so input that
    // cleaning reduces to nothing is refused before any request.
    const QString cleaned = StationFacts::cleanedStationName(name);
    if (cleaned.isEmpty())
        co_return s.fail(L("Nimi ei tohi olla tühi.", "The name cannot be empty."));
    const std::optional<JSONValue> body = JSONValue::object({{QStringLiteral("deviceName"), cleaned}});
    const QString put = QStringLiteral("PUT");
    const RequestResult answer = co_await s.write(put, kSitePath, body);
    // write() has already reported this failure; calling fail() here would report it twice.
    if (!answer)
        co_return std::unexpected(answer.error());
    // The station has accepted the name, but with the tab gone m_identity and m_notifier may not
    // be touched. The empty failure carries no text to show.
    if (!self)
        co_return std::unexpected(RequestFailure{});
    // The station's own name shows from now on: the local nickname goes.
    const bool hadNickname = StationNickname::forget(m_identity.host);
    // Read back before listeners are told, so that they find the station's new name in place. A
    // rejected rename never gets this far and keeps the nickname.
    co_await s.refresh(kSitePath);
    // The rename itself succeeded, so a tab closed during the read still ends in success.
    if (!self)
        co_return {};
    if (hadNickname)
        m_notifier.notify(&StationRead::nicknameChanged);
    co_return {};
}

// ---- offline front -----------------------------------------------------------------------------------

std::shared_ptr<OfflineStation> StationWrites::offlineStation() const
{
    // May be null, so callers must test it as renameOffline does. The returned pointer shares
    // ownership.
    return m_offline;
}

void StationWrites::renameOffline(const QString& name)
{
    if (!m_offline)
        return;
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    // Straight to the station: a rename is neither logged nor an error to show.
    const std::shared_ptr<OfflineStation> station = m_offline;
    // Compared before the request and setName() below, either of which could make the two names
    // equal.
    const bool renamed = station->name() != trimmed;
    const OfflineResult result =
        station->handle(QStringLiteral("PUT"), kSitePath,
                        JSONValue::object({{QStringLiteral("deviceName"), JSONValue(trimmed)}}));
    // This rename goes round the write path, so the events must be handed to the intake here or
    // the mirror would keep the old name.
    for (const OfflineEvent& event : result.events)
        m_path->ingest(event.path, event.value);
    // Set and saved whatever the request returned. Entering "Hall " for a station named "Hall" is
    // trimmed to the same name: it is saved again, but no change is announced.
    station->setName(trimmed);
    station->saveNow();
    if (renamed)
        m_notifier.notify(&StationRead::nicknameChanged);
}

QCoro::Task<StationWrites::Outcome> StationWrites::addOfflineDevice(QString type, QString name,
                                                                    QString serial)
{
    StationAccess& s = *m_path;
    // A real station gets no request; the caller receives a failure with this text.
    if (!m_identity.isOffline)
        co_return s.fail(L("Seadmeid saab niimoodi lisada ainult offline baasjaamale.",
                           "Devices can only be added this way to an offline base station."));
    JSONValue::Object fields{{QStringLiteral("type"), JSONValue(type)},
                             {QStringLiteral("name"), JSONValue(DeviceName::sanitize(name))}};
    // The serial is optional: blank input leaves the field out instead of sending an empty one,
    // and " 123 " is sent as "123".
    if (const QString trimmed = serial.trimmed(); !trimmed.isEmpty())
        fields.insert(QStringLiteral("serial"), JSONValue(trimmed));
    const QString method = QStringLiteral("POST");
    const QString path = QStringLiteral("/api/mts/paired/all");
    const std::optional<JSONValue> body(JSONValue(std::move(fields)));
    const RequestResult answer = co_await s.write(method, path, body);
    if (!answer)
        co_return std::unexpected(answer.error());
    // The station's answer is dropped, so the caller learns only that the device was accepted.
    co_return {};
}

// Only tells listeners; it neither changes the offline station nor saves it.
void StationWrites::announceChange()
{
    m_notifier.notify(&StationRead::offlineChanged);
}
