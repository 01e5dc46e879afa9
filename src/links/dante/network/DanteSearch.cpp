#include "links/dante/network/DanteSearch.h"

#include "links/dante/network/DanteManager.h"

DanteSearch::DanteSearch(const DanteManager& dante)
    : m_dante(dante)
{
}

QList<FamilySearchRow> DanteSearch::searchRows() const
{
    QList<FamilySearchRow> rows;
    for (const DanteDevice& d : m_dante.devices().mid(0, kRows))
        rows.append(FamilySearchRow{
            d.id, d.id, {d.model, d.ips.value(0)}, FamilySearchRow::Trailing::visible, false});
    return rows;
}
