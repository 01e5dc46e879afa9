#include "zadezavu/store/operations/RFWrites.h"

#include "platform/UserDefaults.h"
#include "zadezavu/store/AntennaScan.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/operations/AntennaBindings.h"
#include "zadezavu/store/operations/PreferenceWrites.h"
#include "zadezavu/store/operations/RFChannelWrites.h"

RFWrites::RFWrites(StationAccess& access, StationRead& read, StationWrites& writes,
                   PreferenceWrites& preferences)
    : m_access(access)
    , m_read(read)
    , m_writes(writes)
    , m_preferences(preferences)
{
}

QCoro::Task<RFWrites::Outcome> RFWrites::setAntennaChannel(Antenna antenna, QString binding, bool on)
{
    // What is used after a wait: the part goes with its store.
    StationAccess& access = m_access;
    StationRead& read = m_read;
    PreferenceWrites& preferences = m_preferences;
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(read))
        co_return access.fail(*reason);
    const StoreAlive self = access.lifetime();
    const bool scanning = on && AntennaBindings::padded(antenna).contains(QStringLiteral("Scan"));
    const Outcome written = co_await AntennaBindings::putBindings(
        access, antenna.id, AntennaBindings::change(antenna, binding, on));
    if (!self)
        co_return written;
    if (written && scanning) {
        UserDefaults::standard().remove(StationPreferences::scanRestoreKey(read, antenna.id));
        preferences.markScanStart(antenna.id, false);
    }
    if (!access.liveUpdates()) {
        co_await access.refresh(QStringLiteral("/api/rf/antennas"));
        if (!self)
            co_return written;
    }
    co_return written;
}

QCoro::Task<RFWrites::Outcome> RFWrites::putBindings(Antenna antenna, QStringList bindings)
{
    return AntennaBindings::putBindings(m_access, antenna.id, std::move(bindings));
}

QCoro::Task<> RFWrites::setAntennaScan(Antenna antenna, bool on)
{
    return AntennaScan::setAntennaScan(m_writes, std::move(antenna), on);
}

QCoro::Task<RFWrites::Outcome> RFWrites::identifyAntenna(QString antennaId, bool on)
{
    return AntennaBindings::identify(m_access, std::move(antennaId), on);
}

QCoro::Task<RFWrites::Outcome> RFWrites::setRFChannel(qint64 channelId, QString key, JSONValue value)
{
    return RFChannelWrites::setMember(m_access, channelId, std::move(key), std::move(value));
}

QCoro::Task<RFWrites::Outcome> RFWrites::switchRFChannelOn(qint64 channelId)
{
    return RFChannelWrites::switchOn(m_access, channelId);
}
