#include "foundation/kit/HoverTracker.h"

void HoverFlag::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    Q_EMIT onChanged(on);
}

HoverTracker::HoverTracker(QObject* parent)
    : QObject(parent)
{
}

void HoverTracker::set(std::optional<qint64> id)
{
    if (m_current) {
        if (id && *id == *m_current)
            return;
        if (HoverFlag* old = m_flags.value(*m_current))
            old->setOn(false);
        if (!id) {
            m_current.reset();
            return;
        }
    } else if (!id) {
        return;
    }
    flag(*id)->setOn(true);
    m_current = id;
}

HoverFlag* HoverTracker::flag(qint64 id)
{
    HoverFlag*& f = m_flags[id];
    if (!f)
        f = new HoverFlag(this);
    return f;
}
