#include "links/shure/psm1000/PSM1000Manager.h"

void PSM1000Manager::watchChanges(QObject* context, const std::function<void()>& onChange)
{
    connect(this, &PSM1000Manager::changed, context, onChange);
}

void PSM1000Manager::startSearch()
{
    startDiscovery(true);
}

void PSM1000Manager::stopSearch()
{
    stopDiscovery(true);
}

bool PSM1000Manager::takeSearchShare()
{
    const int before = m_discoveryUsers;
    startDiscovery(true);
    return m_discoveryUsers > before;
}

QList<FamilySearchRow> PSM1000Manager::searchRows() const
{
    QList<FamilySearchRow> rows;
    for (const PSMFound& f : found()) {
        FamilySearchRow row;
        row.id = f.host;
        row.title = f.name.isEmpty() ? f.host : f.name;
        row.subtitle = {f.host};
        row.trailing =
            hosts().contains(f.host) ? FamilySearchRow::Trailing::added : FamilySearchRow::Trailing::add;
        rows.append(row);
    }
    return rows;
}

void PSM1000Manager::addSearchRow(const QString& id, const QString& password)
{
    Q_UNUSED(password);
    addHost(id);
}
