#pragma once

#include "zadezavu/store/StationRead.h"

#include <QList>
#include <QString>

/// The store's facts that are no mirrored resource and are told once per
/// event-loop turn (nicknameChanged, …), each under the name the turn's
/// telling knows it by: no path, so that no resource kind can take one.
namespace StoreFacts {

struct Fact
{
    StationRead::FactSignal signal;
    QString name;
};

[[nodiscard]] const QList<Fact>& all();
/// The fact told per turn by this signal; nullptr for one sent as it happens.
[[nodiscard]] const Fact* of(StationRead::FactSignal signal);

} // namespace StoreFacts
