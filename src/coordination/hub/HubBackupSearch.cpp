/*
 * Picks one template channel per family, then fills that family's backups greedily: stored
 * frequencies first, new candidates after. Each accepted frequency joins the local copy of extra,
 * so later ones are judged against it. A count of zero or less yields an empty list.
 */
#include "coordination/hub/HubBackupSearch.h"

#include "links/family/FamilyRegistry.h"

#include <algorithm>
#include <array>

namespace HubBackupSearch {

QList<Work> workList(const QList<CoordChannel>& channels, const QMap<QString, QList<qint64>>& stored)
{
    QList<Work> out;
    for (const OtherSystemKind kind : FamilyRegistry::shared().ordered(FamilyOrder::backups)) {
        const auto templ = std::find_if(channels.cbegin(), channels.cend(), [kind](const CoordChannel& c) {
            return c.system == kind && !c.externalGroup;
        });
        if (templ == channels.cend())
            continue;
        const QString key = kind.rawValue();
        out.append(Work{key, *templ, stored.value(key)});
    }
    return out;
}

QList<qint64> familySearch(const CoordChannel& templ, qint64 count, const CoordPlan& plan,
                           const CoordInput& input, const QList<qint64>& stored,
                           QList<FrequencyCoordinator::ExtraCarrier> extra)
{
    QList<qint64> kept;
    for (const qint64 f : stored) {
        if (kept.size() >= count)
            break;
        // Rebuilt for each frequency, because extra may have grown since the last one.
        const FrequencyCoordinator::State st = FrequencyCoordinator::state(plan, input, std::nullopt, extra);
        if (FrequencyCoordinator::room(f, templ, st, input) >= 0) {
            kept.append(f);
            extra.append({f, templ});
        }
    }
    if (kept.size() < count) {
        const std::vector<qint64> candidates = FrequencyCoordinator::candidates(templ, input);
        while (kept.size() < count) {
            const FrequencyCoordinator::State st =
                FrequencyCoordinator::state(plan, input, std::nullopt, extra);
            std::optional<std::pair<qint64, qint64>> best; // kHz, room
            for (const qint64 f : candidates) {
                const qint64 r = FrequencyCoordinator::room(f, templ, st, input);
                // The strict comparison lets the earlier candidate win a tie. With rooms of 400,
                // 1200 and 3000 kHz in candidate order, 1200 is taken: the break below ends the
                // pass before 3000 is seen.
                if (r >= 0 && (!best || r > best->second))
                    best = std::pair{f, r};
                if (best && best->second > 999)
                    break;
            }
            // Without this exit the outer loop would never end once no candidate fits, as kept
            // would stop growing.
            if (!best)
                break;
            kept.append(best->first);
            extra.append({best->first, templ});
        }
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

} // namespace HubBackupSearch
