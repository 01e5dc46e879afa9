/*
 * Merges what the manager currently finds with what was seen earlier, so the sheet's rows keep
 * their places while discovery results come and go. appear() first records which receivers are in
 * use, then feeds the candidates into the remembered order that rows() follows. The addable lists
 * are successive filters over rows(), and add() hands the ids to the manager and records them for
 * state().
 */
#include "links/sennheiser/d6000/screen/D6KAddReceiversModel.h"

#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/screen/D6000PageModel.h"

#include <QHash>

D6KAddReceiversModel::D6KAddReceiversModel(D6000Manager& manager)
    : m_manager(manager)
{
}

void D6KAddReceiversModel::appear()
{
    const QStringList& selected = m_manager.selectedIds();
    // This is a snapshot: receivers taken into use later do not enter it, which lets state() tell
    // old from new.
    m_preexisting = QSet<QString>(selected.cbegin(), selected.cend());
    syncOrder(ids(m_manager.candidates()));
}

void D6KAddReceiversModel::syncOrder(const QStringList& candidateIds)
{
    // Ids are only ever appended. One whose candidate vanishes keeps its place, so it returns to
    // the same row if found again.
    for (const QString& id : candidateIds)
        if (!m_order.contains(id))
            m_order.append(id);
}

QList<D6KCandidate> D6KAddReceiversModel::rows() const
{
    QHash<QString, D6KCandidate> byId;
    for (const D6KCandidate& c : m_manager.candidates())
        byId.insert(c.id, c);
    QList<D6KCandidate> result;
    // With order a, b, c and candidates d, c, a the result is a, c, d: b has no candidate and is
    // skipped, d comes from the loop below.
    for (const QString& id : m_order)
        if (const auto it = byId.constFind(id); it != byId.cend())
            result.append(*it);
    for (const D6KCandidate& c : m_manager.candidates())
        if (!m_order.contains(c.id))
            result.append(c);
    return result;
}

QList<D6KCandidate> D6KAddReceiversModel::addable() const
{
    QList<D6KCandidate> result;
    for (const D6KCandidate& c : rows())
        if (!c.error && !m_manager.selectedIds().contains(c.id))
            result.append(c);
    return result;
}

QList<D6KCandidate> D6KAddReceiversModel::addableAll() const
{
    QList<D6KCandidate> result;
    for (const D6KCandidate& c : addable())
        if (!m_manager.removedIds().contains(c.id))
            result.append(c);
    return result;
}

QList<D6KCandidate> D6KAddReceiversModel::checkedAddable() const
{
    QList<D6KCandidate> result;
    // Starts from addable(), not addableAll(), so a receiver the user once removed can still be
    // added by ticking it.
    for (const D6KCandidate& c : addable())
        if (m_checked.contains(c.id))
            result.append(c);
    return result;
}

QStringList D6KAddReceiversModel::missing() const
{
    const QStringList found = ids(m_manager.candidates());
    QStringList result;
    for (const QString& id : m_manager.selectedIds())
        if (!found.contains(id))
            result.append(id);
    return result;
}

D6KAddReceiversModel::RowState D6KAddReceiversModel::state(const D6KCandidate& candidate) const
{
    // Being in use is tested before the error, so a selected receiver with an error is not shown
    // as unusable.
    if (m_manager.selectedIds().contains(candidate.id))
        return m_preexisting.contains(candidate.id) && !m_addedNow.contains(candidate.id)
                   ? RowState::alreadyAdded
                   : RowState::added;
    return candidate.error ? RowState::unusable : RowState::addable;
}

bool D6KAddReceiversModel::removedBadge(const D6KCandidate& candidate) const
{
    return !m_manager.selectedIds().contains(candidate.id) && m_manager.removedIds().contains(candidate.id);
}

QString D6KAddReceiversModel::missingName(const QString& id) const
{
    const std::optional<D6KReceiver> receiver = m_manager.receiver(id);
    return receiver ? receiver->name : id;
}

void D6KAddReceiversModel::setChecked(const QString& id, bool checked)
{
    if (checked)
        m_checked.insert(id);
    else
        m_checked.remove(id);
}

void D6KAddReceiversModel::add(const QStringList& ids)
{
    for (const QString& id : ids) {
        m_manager.setSelected(id, true);
        m_addedNow.insert(id);
        // Clears the tick so that the row does not come back ticked if the receiver later leaves
        // use.
        m_checked.remove(id);
    }
}

bool D6KAddReceiversModel::discoveryAvailable()
{
    return D6000PageModel::familyLive();
}

QStringList D6KAddReceiversModel::ids(const QList<D6KCandidate>& candidates)
{
    QStringList result;
    for (const D6KCandidate& c : candidates)
        result.append(c.id);
    return result;
}
