#include "coordination/stores/CoordLocks.h"

#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <algorithm>

CoordLocks::CoordLocks(QObject* parent)
    : QObject(parent)
{
    const auto stored = UserDefaults::standard().array(QString::fromLatin1(kKey));
    if (!stored)
        return;
    QSet<QString> ids;
    for (const QVariant& v : *stored) {
        if (v.typeId() != QMetaType::QString)
            return;
        ids.insert(v.toString());
    }
    m_ids = std::move(ids);
}

CoordLocks& CoordLocks::shared()
{
    return SharedInstance<CoordLocks>::get();
}

void CoordLocks::set(const QString& id, bool locked)
{
    if (m_ids.contains(id) == locked)
        return;
    if (locked)
        m_ids.insert(id);
    else
        m_ids.remove(id);
    QStringList sorted(m_ids.cbegin(), m_ids.cend());
    std::sort(sorted.begin(), sorted.end());
    UserDefaults::standard().set(QString::fromLatin1(kKey), QVariant(sorted));
    Q_EMIT idsChanged();
}
