#pragma once

#include "links/shure/common/AXBand.h"
#include "links/shure/common/PSMCommandKind.h"
#include "links/shure/common/ShureReceiverManager.h"
#include "links/shure/ulxd/ULXReceiver.h"
#include "links/shure/ulxd/ULXRecords.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

/// The one model of the ULX-D family (ULXD4, ULXD4D, ULXD4Q receivers):
/// the receivers the user added ("ulxd.hosts", planned "offline-…" and
/// simulated "sim-ulxd-<n>" ones included), their channels as the views
/// read them, and the engine that keeps them in step: one line link per
/// receiver on TCP 2202 (the Shure line engine) and one ULXReceiver per host.
///
/// Engine: while the family is switched on and not offline (viewed or not),
/// tick() runs at once and then every second on the shared Clock. A
/// receiver without a line is connected (back-off 2, 4, 8, 16, then 30 s,
/// counted afresh once a line gets ready); a ready one is asked "GET 0 ALL",
/// its ten device keys and its seventeen transmitter keys, kept alive by
/// "GET MODEL" whenever the last poll is more than 10 s old and dropped as
/// "Not responding" after more than 25 s of silence (counted from the moment
/// it got ready); while something views the family every channel streams
/// meters every 200 ms, and meters older than 2 s are cleared. Replies are
/// read by ULXParse; devices() changes at most once per 120 ms and only
/// when it differs field by field.
///
///     ULXDManager& ulxd = ULXDManager::shared();
///     QObject::connect(&ulxd, &ULXDManager::changed, view, [&] { view->show(ulxd.devices()); });
///     ulxd.send(ULXDManager::Kind::identify, host, u"SET FLASH ON"_s);
///
/// Commands never change a record: values change only when the receiver
/// answers. A receiver that is not connected shows the open work's plan;
/// writes to a planned receiver go into the plan, a live write is noted
/// there once sent.
/// One process-wide instance (SharedInstance, reset in tests). GUI thread.
class ULXDManager final : public ShureReceiverManager<ULXReceiver>
{
    Q_OBJECT
public:
    static ULXDManager& shared();

    static inline const QString kHostsKey = QStringLiteral("ulxd.hosts");
    static inline const QString kOrderKey = QStringLiteral("ulxd.order");
    static inline const QString kNamesKey = QStringLiteral("ulxd.names");
    static inline const QString kModelsKey = QStringLiteral("ulxd.models");
    static inline const QString kRemovedKey = QStringLiteral("ulxd.removed");
    static inline const QString kBandsKey = QStringLiteral("ulxd.bands");
    /// NetworkStats target of every ULX-D connection.
    static inline const QString kStatsTarget = QStringLiteral("ULX-D");

    /// The receiver keys asked once a line gets ready, after "GET 0 ALL".
    [[nodiscard]] static const QStringList& deviceKeys();
    /// The transmitter keys asked for every channel ("GET 0 key") once a
    /// line gets ready and at refresh().
    [[nodiscard]] static const QStringList& txKeys();

    /// What a command is for: `read` for polls, `meter` for meter rates
    /// (never logged), `identify` for flashing (sent in view only too, the
    /// user hears of a receiver not connected), `write` for every change of
    /// a setting (the write guard).
    using Kind = PSMCommandKind;

    /// Reads the saved state and queues the first access check.
    ULXDManager();
    ~ULXDManager() override;

    // ---- published ------------------------------------------------------------------------
    /// The band chosen by hand per receiver ("ulxd.bands").
    [[nodiscard]] const QMap<QString, QString>& manualBands() const { return m_manualBands; }

    // ---- engine ---------------------------------------------------------------------------
    /// Why writes are refused now (view only, or off or offline); none when
    /// the family is on and online. In the current language.
    [[nodiscard]] static std::optional<QString> writeBlockReason();

    // ---- writes ---------------------------------------------------------------------------
    /// What any ULX-D receiver may be sent, before its band is asked.
    static constexpr int kWriteMinKHz = 174000;
    static constexpr int kWriteMaxKHz = 1805000;

    /// Both 1…99 ("%02d,%02d"), else a toast and nothing sent.
    void setGroupChannel(const ULXChannel& channel, int group, int number);
    /// The receiver's own name, cleaned; nothing for an empty one.
    void setDeviceName(const QString& host, const QString& name);
    /// "OFF", "AUTO" or "MANUAL" exactly (anything else is ignored); once
    /// sent, the reminder to IR-sync the transmitters.
    void setEncryption(const QString& host, const QString& mode);
    /// A new key, only while the receiver reports "MANUAL"; else a toast.
    void regenerateKey(const QString& host);
    /// The reminder that a changed setting reaches the transmitters only by IR sync.
    static void needsSync();
    /// The band frequencies are checked against: the one the receiver
    /// reports, else the one chosen by hand; none when neither is in the table.
    [[nodiscard]] std::optional<AXBand> band(const QString& id) const override;
    /// Chooses a band by hand (none: forgets it) and stores "ulxd.bands";
    /// the receiver is told nothing.
    void setManualBand(const std::optional<QString>& code, const QString& id);

    // ---- discovery ------------------------------------------------------------------------
    /// The model prefix a found receiver's probe accepts.
    static inline const QString kModelPrefix = QStringLiteral("ULXD");

    // ---- diagnostics ----------------------------------------------------------------------
    /// "ULX-D" and the last message; the command log stays on the family's page.
    [[nodiscard]] QString diagnosticsName() const override { return QStringLiteral("ULX-D"); }

    // ---- the simulator check (ULXDSimulatorCheck.cpp) -------------------------------------
    /// The receiver lists and the bands chosen by hand.
    [[nodiscard]] QStringList simulatorCheckKeys() const override;
    /// The read with the writes at 2.5 s, the key renewal again at 3.5 s,
    /// the read-back at 5.5 s.
    [[nodiscard]] QList<qint64> simulatorCheckSteps() const override;
    /// 7.5 s.
    [[nodiscard]] qint64 simulatorCheckEndMs() const override { return 7500; }
    /// One simulated receiver, its band chosen by hand as G51.
    QString addCheckSimulator() override;
    QStringList runSimulatorCheckStep(int step, const QString& host) override;

    // ---- coordination ---------------------------------------------------------------------
    /// The tuning range of a channel whose receiver has no band.
    static constexpr int kCoordMinKHz = 470000;
    static constexpr int kCoordMaxKHz = 960000;

protected:
    void readFamilyDefaults() override;
    [[nodiscard]] QStringList refreshRequests() const override;
    ShureLearnt readReplies(ULXReceiver& rx, const QStringList& lines, const QDateTime& now) override;

private:
    // The line engine's view of the family.
    [[nodiscard]] QStringList readyRequests(const ShureLineUnit& unit) const override;

    QMap<QString, QString> m_manualBands;
};
