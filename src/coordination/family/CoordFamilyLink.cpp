/*
 * Keeps a link's viewer count and the process-wide table through which coordination finds a
 * family's link. The count is stored before viewersChanged() runs, so an override already sees the
 * new number in viewers(). The table holds functions rather than links, and each successful lookup
 * calls the provider again.
 */
#include "coordination/family/CoordFamilyLink.h"

#include "platform/UserDefaults.h"

#include <QHash>

CoordFamilyLink::~CoordFamilyLink() = default;

void CoordFamilyLink::addViewer()
{
    ++m_viewers;
    viewersChanged(m_viewers - 1, m_viewers);
}

void CoordFamilyLink::removeViewer()
{
    if (m_viewers == 0) {
        // Nobody left to count down, but the family's stop still runs.
        viewersChanged(0, 0);
        return;
    }
    --m_viewers;
    viewersChanged(m_viewers + 1, m_viewers);
}

void CoordFamilyLink::viewersChanged(int previous, int now)
{
    Q_UNUSED(previous);
    Q_UNUSED(now);
}

QStringList CoordFamilyLink::storedTexts(const QString& key)
{
    return UserDefaults::standard().texts(key);
}

namespace CoordFamilyLinks {

namespace {

QHash<OtherSystemKind::Value, Provider>& linkProviders()
{
    static QHash<OtherSystemKind::Value, Provider> map;
    return map;
}

} // namespace

const QList<OtherSystemKind>& coordinatedFamilies()
{
    static const QList<OtherSystemKind> order{OtherSystemKind::psm1000, OtherSystemKind::d6000,
                                              OtherSystemKind::ewdx, OtherSystemKind::axient,
                                              OtherSystemKind::ulxd};
    return order;
}

void setProvider(OtherSystemKind kind, Provider provider)
{
    if (provider)
        linkProviders().insert(kind, std::move(provider));
    else
        linkProviders().remove(kind);
}

CoordFamilyLink* registered(OtherSystemKind kind)
{
    const auto it = linkProviders().constFind(kind);
    if (it == linkProviders().cend())
        return nullptr;
    // Copied out of the table so that a provider calling setProvider() does not destroy the
    // function while it runs.
    const Provider provider = it.value();
    return &provider();
}

QString withoutPrefix(const QString& id, QStringView prefix)
{
    // The size test keeps at() in range. With prefix "ewdx", "ewdx/rx1/0" becomes "rx1/0", while
    // "ewdx2/0" and "ewdx" stay whole.
    if (id.size() > prefix.size() && id.startsWith(prefix) && id.at(prefix.size()) == QLatin1Char('/'))
        return id.mid(prefix.size() + 1);
    return id;
}

} // namespace CoordFamilyLinks
