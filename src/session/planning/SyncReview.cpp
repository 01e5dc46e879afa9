/*
 * Holds which session and device differences are ticked and hands the ticked ones to SessionSync.
 * The choice is a set of ids, while the differences come in anew at each call, so every action
 * first passes through chosen() to match the two. appear() ticks all rows once, and retain() then
 * drops ids whose difference has gone. The rest groups the rows by family, words the texts and
 * picks the stations that have a setup.
 */
#include "session/planning/SyncReview.h"

#include "foundation/families/FamilyLabels.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationState.h"

#include <QStringList>
#include <algorithm>

QString SyncBannerRule::message(int count)
{
    return L("Sessiooni ja seadmete väärtused erinevad (", "Session and device values differ (") +
           QString::number(count) +
           L(") – nt sagedus või nimi muudeti seadmes või sessioonis.",
             ") – e.g. a frequency or name was changed on the device or in the session.");
}

QList<SyncFamilyBlock> SyncReview::blocks(const QList<SyncDiff>& diffs)
{
    QList<SyncFamilyBlock> out;
    // The outer loop runs over the families, so blocks follow planning order whatever the order of
    // the differences; rows within a block keep theirs.
    for (const OtherSystemKind kind : SessionSync::systems()) {
        SyncFamilyBlock block{kind,
                              kind.title(),
                              FamilyLabels::icon(kind),
                              FamilyLabels::shortLabel(OtherSystems::shared().access(kind)),
                              {}};
        for (const SyncDiff& diff : diffs) {
            if (diff.system == kind)
                block.rows.append(diff);
        }
        if (!block.rows.isEmpty())
            out.append(std::move(block));
    }
    return out;
}

void SyncReview::appear(const QList<SyncDiff>& shown)
{
    // exchange() returns the old value while setting the flag, so only the first call gets past.
    // That holds even when it is handed an empty list.
    if (std::exchange(m_initialized, true))
        return;
    for (const SyncDiff& diff : shown)
        m_selected.insert(diff.id());
}

void SyncReview::retain(const QList<SyncDiff>& diffs)
{
    QSet<QString> present;
    for (const SyncDiff& diff : diffs)
        present.insert(diff.id());
    // With a and b ticked and b and c present, only b stays ticked; c is not added.
    m_selected.intersect(present);
}

void SyncReview::setTicked(const QString& id, bool on)
{
    if (on)
        m_selected.insert(id);
    else
        m_selected.remove(id);
}

bool SyncReview::allTicked(const QList<SyncDiff>& diffs) const
{
    // An empty list counts as not all ticked. Ticks of differences outside the list do not matter,
    // since chosen() looks only at those handed in.
    return !diffs.isEmpty() && chosen(diffs).size() == diffs.size();
}

QString SyncReview::selectionText(bool allTicked)
{
    return allTicked ? L("Tühista valik", "Select none") : L("Vali kõik", "Select all");
}

void SyncReview::toggleAll(const QList<SyncDiff>& diffs)
{
    // Must be asked before the clear, since afterwards no tick would be left to count. A partial
    // choice becomes a full one, and only a full one is emptied.
    const bool none = allTicked(diffs);
    m_selected.clear();
    if (!none) {
        for (const SyncDiff& diff : diffs)
            m_selected.insert(diff.id());
    }
}

QList<SyncDiff> SyncReview::chosen(const QList<SyncDiff>& diffs) const
{
    QList<SyncDiff> out;
    for (const SyncDiff& diff : diffs) {
        if (m_selected.contains(diff.id()))
            out.append(diff);
    }
    return out;
}

void SyncReview::keep(const QList<SyncDiff>& diffs)
{
    // Copied out before the clear, because chosen() reads the set that is emptied next.
    const QList<SyncDiff> picked = chosen(diffs);
    m_selected.clear();
    SessionSync::adopt(picked);
}

QList<OtherSystemKind> SyncReview::send(const QList<SyncDiff>& diffs)
{
    const QList<SyncDiff> picked = chosen(diffs);
    const QList<OtherSystemKind> skipped = SessionSync::send(picked);
    // Refused as a whole, nothing was written: the choice stays for the
    // send that follows once the families are online.
    const bool refused = std::ranges::all_of(
        picked, [&skipped](const SyncDiff& diff) { return skipped.contains(diff.system); });
    if (!refused)
        m_selected.clear();
    if (!skipped.isEmpty())
        ToastCenter::shared().show(skippedText(skipped));
    return skipped;
}

QString SyncReview::skippedText(const QList<OtherSystemKind>& skipped)
{
    QStringList titles;
    for (const OtherSystemKind kind : skipped)
        titles.append(kind.title());
    return L("Saatmiseks lülita Online: ", "Switch to Online to send: ") + titles.join(QStringLiteral(", "));
}

QList<ReadTab> SyncReview::setupStations(const QList<ReadTab>& connectedReal)
{
    QList<ReadTab> out;
    for (const ReadTab& tab : connectedReal) {
        // The tab is tested before its read and connection are dereferenced; an empty one is left
        // out.
        if (tab && SessionManager::shared().setupFile(*tab.read, *tab.connection))
            out.append(tab);
    }
    return out;
}
