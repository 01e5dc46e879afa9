#include "links/shure/psm1000/screen/PSMSelection.h"

#include <algorithm>
#include <functional>

void PSMSelection::click(const QString& id, Modifiers modifiers, const QStringList& order)
{
    if (modifiers.command) {
        if (!m_ids.remove(id))
            m_ids.insert(id);
        m_anchor = id;
        return;
    }
    if (modifiers.shift) {
        const qsizetype from = m_anchor ? order.indexOf(*m_anchor) : -1;
        const qsizetype to = order.indexOf(id);
        if (from >= 0 && to >= 0) {
            for (qsizetype i = std::min(from, to); i <= std::max(from, to); ++i)
                m_ids.insert(order[i]);
            return;
        }
        m_ids.insert(id);
        m_anchor = id;
        return;
    }
    m_ids = {id};
    m_anchor = id;
}

QStringList PSMSelection::targetIds(const QString& id, const QStringList& order) const
{
    if (m_ids.contains(id) && m_ids.size() > 1)
        return ordered(order);
    return {id};
}

QStringList PSMSelection::ordered(const QStringList& order) const
{
    QStringList out;
    for (const QString& id : order)
        if (m_ids.contains(id))
            out.append(id);
    return out;
}

bool PSMSelection::prune(const std::function<bool(const QString&)>& exists)
{
    QSet<QString> kept;
    for (const QString& id : m_ids)
        if (exists(id))
            kept.insert(id);
    if (kept == m_ids)
        return false;
    m_ids = kept;
    return true;
}
