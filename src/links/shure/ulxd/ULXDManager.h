#pragma once

#include "links/shure/common/ShureReceiverManager.h"
#include "links/shure/ulxd/ULXDSimulatorCheck.h"
#include "links/shure/ulxd/ULXReceiver.h"
#include "links/shure/ulxd/ULXRecords.h"
#include "links/shure/ulxd/ULXWriteLines.h"

#include <QMap>

/// The one model of the ULX-D family (ULXD4, ULXD4D, ULXD4Q receivers) on
/// the Shure receivers' manager: stored keys "ulxd.…", simulated receivers
/// "sim-ulxd-<n>", one ULXReceiver per host whose replies ULXParse reads.
/// A ready receiver is also asked its ten device keys and its seventeen
/// transmitter keys. Bands come from the ULX-D table: the one the receiver
/// reports, else one chosen by hand ("ulxd.bands"). Writes to a planned
/// receiver go into the plan, a live write is noted there once sent; the
/// family's own writes are the group and channel, the receiver's name,
/// encryption and a new key.
///
///     ULXDManager& ulxd = ULXDManager::shared();
///     QObject::connect(&ulxd, &ULXDManager::changed, view, [&] { view->show(ulxd.devices()); });
///     ulxd.engine().send(ULXDManager::Kind::identify, host, u"SET FLASH ON"_s);
///
/// One process-wide instance (SharedInstance, reset in tests). GUI thread.
class ULXDManager final : public ShureReceiverManager<ULXReceiver, "ulxd", OtherSystemKind::ulxd>
{
    Q_OBJECT
public:
    static ULXDManager& shared();
    /// The receiver keys asked once a line gets ready, after "GET 0 ALL".
    [[nodiscard]] static const QStringList& deviceKeys();
    /// The transmitter keys asked for every channel ("GET 0 key") once a
    /// line gets ready and at refresh().
    [[nodiscard]] static const QStringList& txKeys();

    static inline const QString kBandsKey = QStringLiteral("ulxd.bands");
    /// NetworkStats target of every ULX-D connection.
    static inline const QString kStatsTarget = QStringLiteral("ULX-D");
    /// The model prefix a found receiver's probe accepts.
    static inline const QString kModelPrefix = QStringLiteral("ULXD");
    /// What any ULX-D receiver may be sent, before its band is asked.
    static constexpr int kWriteMinKHz = 174000;
    static constexpr int kWriteMaxKHz = 1805000;
    /// The tuning range of a channel whose receiver has no band.
    static constexpr int kCoordMinKHz = 470000;
    static constexpr int kCoordMaxKHz = 960000;

    /// Reads the saved state and queues the first access check.
    ULXDManager();
    ~ULXDManager() override;

    /// The band chosen by hand per receiver ("ulxd.bands").
    [[nodiscard]] const QMap<QString, QString>& manualBands() const { return m_manualBands; }
    /// The band frequencies are checked against: the one the receiver
    /// reports, else the one chosen by hand; none when neither is in the table.
    [[nodiscard]] std::optional<AXBand> band(const QString& id) const override;
    /// Chooses a band by hand (none: forgets it) and stores "ulxd.bands";
    /// the receiver is told nothing.
    void setManualBand(const std::optional<QString>& code, const QString& id);

    /// Both 1…99 ("%02d,%02d"), else a toast and nothing sent.
    void setGroupChannel(const ULXChannel& channel, int group, int number);
    /// The receiver's own name, cleaned; nothing for an empty one.
    void setDeviceName(const QString& host, const QString& name);
    /// "OFF", "AUTO" or "MANUAL" exactly (anything else is ignored); once
    /// sent, the reminder to IR-sync the transmitters.
    void setEncryption(const QString& host, const QString& mode);
    /// A new key, only while the receiver reports "MANUAL"; else a toast.
    void regenerateKey(const QString& host);
    /// A receiver switch; High Density, once sent, brings the reminder to
    /// IR-sync the transmitters.
    void setSwitch(const QString& host, ULXWriteLines::Switch which, bool on);
    /// A receiver mode, one of the page's choices.
    void setMode(const QString& host, ULXWriteLines::Mode which, const QString& mode);
    /// The reminder that a changed setting reaches the transmitters only by IR sync.
    static void needsSync();

    [[nodiscard]] const ULXDSimulatorCheck& simulatorCheck() const { return m_check; }

protected:
    void readFamilyDefaults() override;
    [[nodiscard]] QStringList readyRequests(const ShureLineUnit& unit) const override;
    [[nodiscard]] QStringList refreshRequests() const override;
    ShureLearnt readReplies(ULXReceiver& rx, const QStringList& lines, const QDateTime& now) override;
    [[nodiscard]] QList<const FamilyRolePart*> roleParts() const override
    {
        return ShureReceiverManager::roleParts() << &m_check;
    }

private:
    QMap<QString, QString> m_manualBands;
    ULXDSimulatorCheck m_check{*this};
};
