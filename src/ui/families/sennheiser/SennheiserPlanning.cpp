#include "ui/families/sennheiser/SennheiserPlanning.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"

namespace SennheiserPlanning {

QList<OtherSystemKind> kinds()
{
    QList<OtherSystemKind> out;
    for (const OtherSystemKind kind : {OtherSystemKind::d6000, OtherSystemKind::ewdx}) {
        if (OtherSystems::shared().isEnabled(kind))
            out.append(kind);
    }
    return out;
}

int offlineCount(OtherSystemKind kind)
{
    int count = 0;
    for (const SessionDevice& device : SessionManager::shared().planned().value(kind.rawValue())) {
        if (device.id.startsWith(QLatin1String("offline-")))
            ++count;
    }
    return count;
}

int offlineTotal(const QList<OtherSystemKind>& kinds)
{
    int total = 0;
    for (const OtherSystemKind kind : kinds)
        total += offlineCount(kind);
    return total;
}

QList<std::pair<OtherSystemKind, int>> waiting(const QList<OtherSystemKind>& kinds)
{
    QList<std::pair<OtherSystemKind, int>> out;
    for (const OtherSystemKind kind : kinds)
        out.append({kind, int(SessionSync::waiting(kind).size())});
    return out;
}

int waitingTotal(const QList<std::pair<OtherSystemKind, int>>& waiting)
{
    int total = 0;
    for (const auto& [kind, count] : waiting)
        total += count;
    return total;
}

int onlineDevices(const QList<OtherSystemKind>& kinds)
{
    int count = 0;
    for (const OtherSystemKind kind : kinds) {
        const auto* devices = FamilyRegistry::shared().role<FamilyDevicesRole>(kind);
        if (!devices)
            continue;
        for (const FamilyDevice& device : devices->familyDevices()) {
            if (!device.id.startsWith(QLatin1String("offline-")) && SessionSync::isLive(kind, device))
                ++count;
        }
    }
    return count;
}

QString offlineText(int total)
{
    return QString::number(total) + L(" offline-seadet", " offline devices");
}

QString bindLabel(int waitingTotal)
{
    if (waitingTotal == 0)
        return L("Seo päris seadmetega…", "Bind to real devices…");
    return QStringLiteral("● ") + QString::number(waitingTotal) +
           L(" võrgus ootamas", " waiting on the network");
}

QString bindItem(OtherSystemKind kind, int waiting)
{
    if (waiting == 0)
        return kind.title() + L(": seo päris seadmetega…", ": bind to real devices…");
    return kind.title() + QStringLiteral(": ") + QString::number(waiting) +
           L(" võrgus ootamas…", " waiting on the network…");
}

} // namespace SennheiserPlanning
