#pragma once

#include "links/shure/common/PSMCommandKind.h"
#include "links/shure/common/ShureLineSimulatorCheck.h"

#include <QList>
#include <QString>
#include <QStringList>

/// The simulator check of a Shure receiver family, for its manager
/// (ShureReceiverManager or the family's own): on the line families' check
/// (one simulated receiver added and removed again), the receiver lists it
/// keeps aside and the family's timetable. The family's part adds its steps
/// (runSimulatorCheckStep) and lists itself beside the manager's other
/// parts. Owned by the manager. GUI thread.
///
///     class ULXDSimulatorCheck final : public ShureReceiverSimulatorCheck<ULXDManager> {
///         QStringList runSimulatorCheckStep(int step, const QString& host) override;
///     };
template<class Manager> class ShureReceiverSimulatorCheck : public ShureLineSimulatorCheck
{
public:
    explicit ShureReceiverSimulatorCheck(Manager& receivers)
        : ShureLineSimulatorCheck(receivers)
        , m_receivers(receivers)
    {
    }

    /// The receiver lists (hosts, order, names, models, removed).
    [[nodiscard]] QStringList simulatorCheckKeys() const override
    {
        return {Manager::kHostsKey, Manager::kOrderKey, Manager::kNamesKey, Manager::kModelsKey,
                Manager::kRemovedKey};
    }
    [[nodiscard]] QList<qint64> simulatorCheckSteps() const override
    {
        return m_receivers.rules().checkSteps;
    }
    [[nodiscard]] qint64 simulatorCheckEndMs() const override { return m_receivers.rules().checkEndMs; }

protected:
    [[nodiscard]] Manager& receivers() const { return m_receivers; }

    /// The writes to a channel every family makes: a name that needs
    /// cleaning, a frequency outside the band (refused with the band
    /// message), one inside it, a gain and the mute.
    template<class Channel> void writeCheckChannel(const Channel& channel, qint64 outsideKHz) const
    {
        m_receivers.setName(channel, QStringLiteral("Lead Vox!"));
        m_receivers.setFrequency(channel, outsideKHz);
        m_receivers.setFrequency(channel, 512350);
        m_receivers.setGain(channel, 7);
        m_receivers.engine().send(PSMCommandKind::write, channel.deviceId,
                                  QStringLiteral("SET ") + QString::number(channel.index) +
                                      QStringLiteral(" AUDIO_MUTE ON"));
    }

private:
    Manager& m_receivers;
};
