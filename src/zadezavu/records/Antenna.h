#pragma once

#include "foundation/data/JSONValue.h"

#include <QString>
#include <QStringList>

/// One antenna of a base station: the resource "/api/rf/antennas/<id>", whose
/// last path component is the id. The object stays as the station sent it;
/// the accessors never fail. A short-lived snapshot.
struct Antenna
{
    QString id;
    JSONValue json;

    /// "state"; "?" when absent.
    [[nodiscard]] QString state() const;
    /// The state in the interface language ("Töötab" / "Working", …); a state
    /// the application does not know is shown unchanged.
    [[nodiscard]] QString stateLabel() const;
    /// What the antenna serves: the "binding" of the first "bindings" element
    /// ("Scan", "RfChannel0", "RfChannel1", "Off"); "Off" when there is none.
    [[nodiscard]] QString binding() const;
    /// The "bindings" entries ordered by "subAntennaId" (a number or a
    /// numeric text, rounded; missing or unreadable counts as 0; ties keep
    /// their order), each as its "binding" text or "Off". Empty when
    /// "bindings" is no array.
    [[nodiscard]] QStringList bindings() const;

    friend bool operator==(const Antenna& a, const Antenna& b) = default;
};

[[nodiscard]] inline size_t qHash(const Antenna& a, size_t seed = 0)
{
    return qHash(a.json, qHash(a.id, seed));
}
