#pragma once

#include "links/shure/axient/AXReceiver.h"
#include "links/shure/axient/AXRecords.h"
#include "links/shure/common/AXBand.h"
#include "links/shure/common/PSMCommandKind.h"
#include "links/shure/common/ShureReceiverManager.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

/// The one model of the Axient Digital family: the receivers the user
/// added ("axient.hosts", planned "offline-…" and simulated "sim-ad4q-<n>"
/// ones included), their channels as the views read them, and the engine
/// that keeps them in step: one line link per receiver on TCP 2202 (the
/// Shure line engine) and one AXReceiver per host.
///
/// Engine: while the family is switched on and not offline (viewed or not),
/// tick() runs at once and then every second on the shared Clock. A
/// receiver without a line is connected (back-off 2, 4, 8, 16, then 30 s,
/// counted afresh once a line gets ready); a ready one is asked "GET 0 ALL",
/// kept alive by "GET MODEL" whenever the last poll is more than 10 s old
/// and dropped as "Not responding" after more than 25 s of silence (counted
/// from the moment it got ready); while something views the family every
/// channel streams meters every 200 ms, and meters older than 2 s are
/// cleared. Replies are read by AXParse; devices() changes at most once per
/// 120 ms and only when it differs field by field.
///
///     AxientManager& axient = AxientManager::shared();
///     QObject::connect(&axient, &AxientManager::changed, view, [&] { view->show(axient.devices()); });
///     axient.send(AxientManager::Kind::identify, host, u"SET FLASH ON"_s);
///
/// Writes never change a record: values change only when the receiver
/// answers. A receiver that is not connected shows the open work's plan.
/// One process-wide instance (SharedInstance, reset in tests). GUI thread.
class AxientManager final : public ShureReceiverManager<AXReceiver>
{
    Q_OBJECT
public:
    static AxientManager& shared();

    static inline const QString kHostsKey = QStringLiteral("axient.hosts");
    static inline const QString kOrderKey = QStringLiteral("axient.order");
    static inline const QString kNamesKey = QStringLiteral("axient.names");
    static inline const QString kModelsKey = QStringLiteral("axient.models");
    static inline const QString kRemovedKey = QStringLiteral("axient.removed");
    /// NetworkStats target of every Axient Digital connection.
    static inline const QString kStatsTarget = QStringLiteral("Axient Digital");

    /// What a command is for: `read` for the engine's own polls, `meter`
    /// for meter rates (never logged), `identify` for flashing (no guard,
    /// the user hears of a receiver not connected), `write` for every change
    /// of a setting (the write guard).
    using Kind = PSMCommandKind;

    /// Reads the saved state and queues the first access check.
    AxientManager();
    ~AxientManager() override;

    // ---- writes ---------------------------------------------------------------------------
    static constexpr int kMinKHz = 470000;
    static constexpr int kMaxKHz = 1260000;

    /// Why writes are refused now (view only, or off or offline); none when
    /// the family is on and online. In the current language.
    [[nodiscard]] static std::optional<QString> writeBlockReason();
    /// The band of the host's receiver in the Axient band table.
    [[nodiscard]] std::optional<AXBand> band(const QString& host) const override;
    /// A setting of the channel's actively linked ShowLink transmitter (the
    /// lowest slot "LINKED.ACTIVE"): "SET n key slot value"; a toast when none is.
    void slotSet(const AXChannel& channel, const QString& key, const QString& value);
    /// The ShowLink transmitter's name, cleaned.
    void setTxName(const AXChannel& channel, const QString& name);

    // ---- receiver list and discovery ------------------------------------------------------
    /// The model prefix a found receiver's probe accepts.
    static inline const QString kModelPrefix = QStringLiteral("AD4");

    // ---- diagnostics ----------------------------------------------------------------------
    /// "Axient", the last message and the command log.
    [[nodiscard]] QString diagnosticsName() const override { return QStringLiteral("Axient"); }
    [[nodiscard]] QStringList diagnosticsLog() const override { return log(); }

    // ---- the simulator check (AxientSimulatorCheck.cpp) -----------------------------------
    /// The receiver lists (hosts, order, names, models, removed).
    [[nodiscard]] QStringList simulatorCheckKeys() const override;
    /// The read with the channel writes at 2.5 s, the read-back at 4.5 s.
    [[nodiscard]] QList<qint64> simulatorCheckSteps() const override;
    /// 7 s.
    [[nodiscard]] qint64 simulatorCheckEndMs() const override { return 7000; }
    QString addCheckSimulator() override;
    QStringList runSimulatorCheckStep(int step, const QString& host) override;

protected:
    ShureLearnt readReplies(AXReceiver& rx, const QStringList& lines, const QDateTime& now) override;

private:
    // The line engine's view of the family.
    [[nodiscard]] QStringList readyRequests(const ShureLineUnit& unit) const override;
};
