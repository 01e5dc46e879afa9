#include "session/HubRules.h"

#include "foundation/families/FamilyLabels.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "session/SessionSync.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"

#include <algorithm>

namespace HubRules {

Card zadezavuCard(const QList<ReadTab>& listed, qint64 sinceStartMs)
{
    const SystemCount count = SystemCounts::zadezavu(listed);
    const auto offline = std::ranges::count_if(
        listed, [](const ReadTab& tab) { return tab && StationIdentity::isOffline(*tab.read); });
    QStringList parts;
    if (count.total >= 1)
        parts.append(QString::number(count.online) + QStringLiteral(" / ") + QString::number(count.total) +
                     L(" baasjaama ühendatud", " base stations connected"));
    if (offline >= 1)
        parts.append(QString::number(offline) + L(" offline baasjaama", " offline base stations"));
    Card card;
    card.status = parts.isEmpty() ? L("Baasjaamu pole lisatud", "No base stations added")
                                  : parts.join(QStringLiteral(" · "));
    card.color = count.total == 0 && offline >= 1 ? SystemCountColor::purple : count.color(sinceStartMs);
    return card;
}

Card familyCard(OtherSystemKind kind, qint64 sinceStartMs)
{
    const OtherSystems& systems = OtherSystems::shared();
    if (!systems.isEnabled(kind))
        return Card{L("Välja lülitatud", "Turned off"), SystemCountColor::secondary, std::nullopt, false};
    const SystemCount count = SystemCounts::of(kind);
    return Card{count.text(sinceStartMs), count.color(sinceStartMs),
                FamilyLabels::shortLabel(systems.access(kind)), true};
}

void turnOn(OtherSystemKind kind)
{
    OtherSystems& systems = OtherSystems::shared();
    systems.setEnabled(true, kind);
    systems.setAccess(SystemAccess::viewOnly, kind);
}

bool showsEmptyBar(OtherSystemKind kind)
{
    const OtherSystems& systems = OtherSystems::shared();
    return systems.isEnabled(kind) && systems.access(kind) == SystemAccess::offline &&
           SystemCounts::of(kind).total == 0;
}

bool offersPlanning(OtherSystemKind kind)
{
    return SessionSync::systems().contains(kind);
}

QString emptyBarText(OtherSystemKind kind)
{
    return kind.title() + L(" on ühenduseta režiimis – seadmeid võrgust ei otsita.",
                            " is in offline mode – devices are not searched on the network.");
}

int tileSizeIndex(qint64 tileSize)
{
    return int(std::clamp<qint64>(tileSize, 0, 2));
}

int tileWidth(qint64 tileSize)
{
    static constexpr int kWidths[] = {170, 215, 275};
    return kWidths[tileSizeIndex(tileSize)];
}

bool familyShown(OtherSystemKind kind, bool present)
{
    return present && OtherSystems::shared().isEnabled(kind);
}

bool holdsDevices(OtherSystemKind kind)
{
    const FamilyDevicesRole* devices = FamilyRegistry::shared().role<FamilyDevicesRole>(kind);
    return devices && !devices->familyDevices().isEmpty();
}

QString subtitle(const QStringList& texts)
{
    QStringList shown;
    for (const QString& text : texts) {
        if (!text.isEmpty())
            shown.append(text);
    }
    return shown.join(QStringLiteral(" · "));
}

} // namespace HubRules
