#pragma once

#include "links/shure/axient/AXSimulator.h"
#include "links/shure/axient/AxientManager.h"
#include "support/ShureLineClient.h"
#include "support/ShureReceiverTestKit.h"

#include <QStringList>

/// The receiver test kit over the Axient Digital manager and simulator.
class AxientTestKit
    : public ShureReceiverTestKit<AxientTestKit, AxientManager, AXSimulator, OtherSystemKind::axient>
{
public:
    static inline const QString kSim1 = QStringLiteral("sim-ad4q-1");

    /// The host is connected and the whole "GET 0 ALL" arrived (its last
    /// channel's sample included).
    [[nodiscard]] static bool settled(const AxientManager& manager, const QString& host);
    /// The settings commands sent to the host, in order, as the log shows
    /// them ("SET 1 AUDIO_MUTE OFF"), without meter rates.
    [[nodiscard]] static QStringList sentSets(const AxientManager& manager, const QString& host);
};
