#pragma once

#include "links/family/FamilyDescriptor.h"

/// The rules the Shure receiver families (Axient Digital, ULX-D) share: a
/// receiver is held by its host, live while connected and heard in the
/// last 30 s, and named by its own name, else its model (or the model its
/// channel count implies) and its host.
class ShureReceiverDescriptor : public FamilyDescriptor
{
public:
    using FamilyDescriptor::FamilyDescriptor;

    bool isLive(const FamilyDevice& device, const QDateTime& now) const override;
    FamilyCandidate candidate(const FamilyDevice& device) const override;
    QString deviceName(const FamilyDevice& device, const QString& fallback) const override;
    SessionDevice sessionDevice(SessionDevice device) const override;
    std::optional<FamilyRemovalRow>
    removalRow(const QString& id, const std::optional<FamilyDeviceListing>& listed) const override;
    std::optional<FamilyLiveReport> liveReport(const LiveChannelReading& reading) const override;

protected:
    /// The model a receiver of `channels` channels is taken for when it reports none.
    [[nodiscard]] virtual QString defaultModel(qsizetype channels) const = 0;
    /// The model a removal row shows when the family lists none.
    [[nodiscard]] virtual QString removalModel() const = 0;
    /// The transmitter type a receiver reports while no transmitter is on air.
    [[nodiscard]] virtual QString unknownTransmitter() const = 0;

private:
    /// The trimmed name, else the model (or the default), a blank and the id.
    [[nodiscard]] QString receiverName(const FamilyDevice& device) const;
};
