#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "session/SystemCounts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class StationRead;
struct ReadTab;

/// The rules of the hub pages that need no widget: what the home page's
/// system cards say, when a family page's empty bar shows, what the
/// all-devices page lays out. Texts in the current language. GUI thread.
namespace HubRules {

/// What a system card shows.
struct Card
{
    QString status;
    SystemCountColor color = SystemCountColor::secondary;
    /// The access capsule's text; none for Zadezavu and a family turned off.
    std::optional<QString> access;
    bool enabled = true;

    friend bool operator==(const Card&, const Card&) = default;
};

/// The base stations' card, from the sidebar's tabs: live tabs and how many
/// are connected, offline stations counted apart ("No base stations added"
/// with neither).
[[nodiscard]] Card zadezavuCard(const QList<ReadTab>& listed, qint64 sinceStartMs);
/// A family's card: its count and access while switched on, else "Turned off".
[[nodiscard]] Card familyCard(OtherSystemKind kind, qint64 sinceStartMs);
/// Switches a family on in view-only access (the cards' and the search's "Turn on").
void turnOn(OtherSystemKind kind);

/// A family page's empty bar shows: the family is on, offline and holds no
/// real device (planned ones do not count).
[[nodiscard]] bool showsEmptyBar(OtherSystemKind kind);
/// The bar offers "Plan offline…": the family's devices can be planned.
[[nodiscard]] bool offersPlanning(OtherSystemKind kind);
/// "<title> is in offline mode – devices are not searched on the network."
[[nodiscard]] QString emptyBarText(OtherSystemKind kind);

/// The all-devices page's tile width in points for the tile-size setting
/// (170, 215, 275; clamped into 0…2).
[[nodiscard]] int tileWidth(qint64 tileSize);
/// The setting clamped into 0…2, as the sections lay tiles out.
[[nodiscard]] int tileSizeIndex(qint64 tileSize);
/// A family stands on the all-devices page: switched on (its mode does not
/// matter) and `present` (its own rule for holding devices).
[[nodiscard]] bool familyShown(OtherSystemKind kind, bool present);
/// The family holds any device, planned ones included (the rule for a
/// family that gives none of its own).
[[nodiscard]] bool holdsDevices(OtherSystemKind kind);

/// A found row's subtitle: the non-empty texts joined by " · ".
[[nodiscard]] QString subtitle(const QStringList& texts);

} // namespace HubRules
