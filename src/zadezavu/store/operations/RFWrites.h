#pragma once

#include "foundation/data/JSONValue.h"
#include "zadezavu/records/Antenna.h"
#include "zadezavu/store/StoreOutcome.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

class PreferenceWrites;
class StationAccess;
class StationRead;
class StationWrites;

/// What the RF page and the scans change: the antennas' bindings,
/// identification and scanning, and the RF channels' own settings. A part of
/// a tab's write face, handed out by it (StationWrites::rf()), over the
/// store's write path and mirror (AntennaBindings, AntennaScan,
/// RFChannelWrites). GUI thread.
class RFWrites
{
public:
    using Outcome = StoreOutcome;

    RFWrites(StationAccess& access, StationRead& read, StationWrites& writes, PreferenceWrites& preferences);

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

private:
    StationAccess& m_access;
    StationRead& m_read;
    StationWrites& m_writes;
    PreferenceWrites& m_preferences;
};
