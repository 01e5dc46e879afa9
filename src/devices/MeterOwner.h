#pragma once

#include "records/zadezavu/AudioPort.h"
#include "records/zadezavu/LinkMode.h"
#include "records/zadezavu/MobileDevice.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

class MeterStore;

/// What the meters, the level history and the monitoring sampler read of
/// the base station that owns them: its identity, its paired devices and
/// the ports and links that carry their audio. The station store implements
/// it over its mirror, so the models here need no store.
class MeterOwner
{
public:
    /// The station tab's UUID: the station part of level-history keys.
    [[nodiscard]] virtual QUuid id() const = 0;
    [[nodiscard]] virtual QString displayName() const = 0;
    /// The paired devices, in the user's order.
    [[nodiscard]] virtual QList<MobileDevice> devices() const = 0;
    /// The outputs that play the device's MIC link, in output order.
    [[nodiscard]] virtual QList<AudioPort> outputs(const MobileDevice& device) const = 0;
    /// The first input that feeds the device's IEM link.
    [[nodiscard]] virtual std::optional<AudioPort> input(const MobileDevice& device) const = 0;
    /// The mode of an existing link; nothing without the link or a known mode.
    [[nodiscard]] virtual std::optional<LinkMode> linkModeOf(qint64 linkId) const = 0;
    [[nodiscard]] virtual const MeterStore& meters() const = 0;

protected:
    ~MeterOwner() = default;
};
