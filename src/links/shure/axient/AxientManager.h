#pragma once

#include "links/shure/axient/AXReceiver.h"
#include "links/shure/axient/AXRecords.h"
#include "links/shure/axient/AXWriteLines.h"
#include "links/shure/axient/AxientSimulatorCheck.h"
#include "links/shure/common/ShureReceiverManager.h"

/// The one model of the Axient Digital family (AD4D, AD4Q receivers) on
/// the Shure receivers' manager: stored keys "axient.…", simulated
/// receivers "sim-ad4q-<n>", one AXReceiver per host whose replies AXParse
/// reads, the Axient band table, and the family's own writes to the
/// actively linked ShowLink transmitter.
///
///     AxientManager& axient = AxientManager::shared();
///     QObject::connect(&axient, &AxientManager::changed, view, [&] { view->show(axient.devices()); });
///     axient.engine().send(AxientManager::Kind::identify, host, u"SET FLASH ON"_s);
///
/// One process-wide instance (SharedInstance, reset in tests). GUI thread.
class AxientManager final : public ShureReceiverManager<AXReceiver, "axient", OtherSystemKind::axient>
{
    Q_OBJECT
public:
    static AxientManager& shared();

    /// NetworkStats target of every Axient Digital connection.
    static inline const QString kStatsTarget = QStringLiteral("Axient Digital");
    /// The model prefix a found receiver's probe accepts.
    static inline const QString kModelPrefix = QStringLiteral("AD4");
    /// What any Axient Digital receiver may be sent, and coordination's
    /// range for one without a band.
    static constexpr int kMinKHz = 470000;
    static constexpr int kMaxKHz = 1260000;

    /// Reads the saved state and queues the first access check.
    AxientManager();
    ~AxientManager() override;

    /// The band of the host's receiver in the Axient band table.
    [[nodiscard]] std::optional<AXBand> band(const QString& host) const override;
    /// A setting of the channel's actively linked ShowLink transmitter (the
    /// lowest slot "LINKED.ACTIVE"): "SET n key slot value"; a toast when none is.
    void slotSet(const AXChannel& channel, AXWriteLines::Slot setting, const QString& value);
    /// The ShowLink transmitter's name, cleaned.
    void setTxName(const AXChannel& channel, const QString& name);
    /// The ShowLink transmitter's offset in dB (within −12…21), RF mute,
    /// power mode (a value of the page's power choices), −12 dB pad and
    /// inverted polarity.
    void setSlotOffset(const AXChannel& channel, int dB);
    void setSlotRfMute(const AXChannel& channel, bool mute);
    void setSlotPowerMode(const AXChannel& channel, const QString& mode);
    void setSlotPad(const AXChannel& channel, bool on);
    void setSlotPolarity(const AXChannel& channel, bool inverted);
    /// The receiver's own name, cleaned; nothing for one that cleans to
    /// nothing. True when it went to the line.
    bool setReceiverName(const QString& host, const QString& name);

    [[nodiscard]] const AxientSimulatorCheck& simulatorCheck() const { return m_check; }

protected:
    ShureLearnt readReplies(AXReceiver& rx, const QStringList& lines, const QDateTime& now) override;
    [[nodiscard]] QList<const FamilyRolePart*> roleParts() const override
    {
        return ShureReceiverManager::roleParts() << &m_check;
    }

private:
    AxientSimulatorCheck m_check{*this};
};
