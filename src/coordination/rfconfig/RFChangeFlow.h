#pragma once

#include "coordination/rfconfig/RFConfigModel.h"
#include "zadezavu/store/StationFaces.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class StoreLoop;
class StationRead;
class StationWrites;

/// The writes the RF configuration page starts after a confirmation, and
/// the watch that follows a bandwidth or power change: ten checks one second
/// apart (on the shared clock) of the channel's connected devices; a fall
/// raises the drop banner, whose "Restore previous" sends the old value
/// without asking. Every write checks the read-only rule again when it runs
/// and puts the reason in lastError instead of sending. Owned by the page;
/// destroying it ends the watches still waiting. GUI thread.
class RFChangeFlow : public QObject
{
    Q_OBJECT
public:
    static constexpr int kChecks = 10;
    static constexpr qint64 kCheckIntervalMs = 1000;

    explicit RFChangeFlow(StationWrites* writes, QObject* parent = nullptr);
    ~RFChangeFlow() override;

    /// The channel under watch; nothing when none.
    [[nodiscard]] std::optional<qint64> watching() const { return m_watching; }
    [[nodiscard]] const std::optional<RFDropBanner>& dropBanner() const { return m_banner; }
    void clearDropBanner();

    /// Sends the change and, for a bandwidth or power change accepted while
    /// devices were connected, watches them.
    QCoro::Task<> applyRFChange(RFSettingChange change);
    /// Drops the banner and sends its previous value (answer not examined).
    void restorePrevious();
    /// Sends the channel's new frequency; an accepted one is toasted. True
    /// when the station took it.
    QCoro::Task<bool> applyFrequency(qint64 channelId, double kHz);
    /// Sends one channel member at once (the Active/Muted switch, a fix
    /// confirmed in the fix button's own alert); the answer is not examined.
    QCoro::Task<> writeMember(qint64 channelId, QString key, JSONValue value);

Q_SIGNALS:
    /// watching() or dropBanner() changed.
    void changed();

private:
    void setWatching(std::optional<qint64> id);
    void setBanner(std::optional<RFDropBanner> banner);

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    std::optional<qint64> m_watching;
    std::optional<RFDropBanner> m_banner;
    QList<std::weak_ptr<StoreLoop>> m_loops;
};
