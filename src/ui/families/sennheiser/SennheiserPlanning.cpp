/*
 * Supplies the numbers and texts of the planning bar, mostly by passing on to PlanningBarModel and
 * adding up per family. The usual path starts with kinds(); its list feeds the counts, and their
 * totals feed the label functions. Nothing is stored, so a caller that wants matching figures
 * passes one list through all of them.
 */
#include "ui/families/sennheiser/SennheiserPlanning.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"
#include "session/planning/PlanningBarModel.h"

namespace SennheiserPlanning {

QList<OtherSystemKind> kinds()
{
    QList<OtherSystemKind> out;
    // This fixed order carries over to the counts and to any menu built from them.
    for (const OtherSystemKind kind : {OtherSystemKind::d6000, OtherSystemKind::ewdx}) {
        if (OtherSystems::shared().isEnabled(kind))
            out.append(kind);
    }
    return out;
}

int offlineCount(OtherSystemKind kind)
{
    return PlanningBarModel::offlineCount(kind);
}

int offlineTotal(const QList<OtherSystemKind>& kinds)
{
    // An empty list, with both families switched off, gives 0.
    int total = 0;
    for (const OtherSystemKind kind : kinds)
        total += offlineCount(kind);
    return total;
}

QList<std::pair<OtherSystemKind, int>> waiting(const QList<OtherSystemKind>& kinds)
{
    QList<std::pair<OtherSystemKind, int>> out;
    // A family with nothing waiting keeps its entry with 0, which bindItem() words differently, so
    // it can still be offered for binding.
    for (const OtherSystemKind kind : kinds)
        out.append({kind, PlanningBarModel::waitingCount(kind)});
    return out;
}

int waitingTotal(const QList<std::pair<OtherSystemKind, int>>& waiting)
{
    int total = 0;
    // Takes the pairs already counted rather than asking again, so the total agrees with the
    // entries: 1 and 2 give 3.
    for (const auto& [kind, count] : waiting)
        total += count;
    return total;
}

bool rackEnabled(const QList<OtherSystemKind>& kinds)
{
    return PlanningBarModel::rackEnabled(kinds);
}

QString offlineText(int total)
{
    return PlanningBarModel::offlineText(total);
}

QString bindLabel(int waitingTotal)
{
    const QString text = PlanningBarModel::waitingText(waitingTotal);
    // The dot marks that something waits; at 0 the model's text stands alone.
    return waitingTotal == 0 ? text : QStringLiteral("● ") + text;
}

QString bindItem(OtherSystemKind kind, int waiting)
{
    // Zero is a case of its own: the entry then invites binding instead of naming a count.
    if (waiting == 0)
        return kind.title() + L(": seo päris seadmetega…", ": bind to real devices…");
    return kind.title() + QStringLiteral(": ") + QString::number(waiting) +
           L(" võrgus ootamas…", " waiting on the network…");
}

} // namespace SennheiserPlanning
