#pragma once

#include <QList>
#include <QString>

class StationRead;

/// The store's facts that are no mirrored resource and are told once per
/// event-loop turn (nicknameChanged, …), each under the name the turn's
/// telling knows it by: no path, so that no resource kind can take one.
namespace StoreFacts {

struct Fact
{
    void (StationRead::*signal)();
    QString name;
};

[[nodiscard]] const QList<Fact>& all();
/// The fact told per turn by this signal; nullptr for one sent as it happens.
[[nodiscard]] const Fact* of(void (StationRead::*signal)());

} // namespace StoreFacts
