/*
 * Feeds the search sheet from the shared discovery, which holds the finds. Nothing is cached here:
 * the rows are rebuilt on every call, and a row the user adds is traced back to its find by id.
 */
#include "links/sennheiser/ewdx/EWDXSearch.h"

#include "links/sennheiser/ewdx/EWDXDiscovery.h"
#include "links/sennheiser/ewdx/EWDXManager.h"

#include <algorithm>

EWDXSearch::EWDXSearch(EWDXManager& manager)
    : m_manager(manager)
{
}

void EWDXSearch::startSearch()
{
    EWDXDiscovery::shared().start(false);
}

void EWDXSearch::stopSearch()
{
    EWDXDiscovery::shared().stop();
}

QList<FamilySearchRow> EWDXSearch::searchRows() const
{
    QList<FamilySearchRow> rows;
    for (const EWDXFound& f : EWDXDiscovery::shared().found()) {
        FamilySearchRow row;
        row.id = f.id;
        row.title = f.service;
        // A throwaway record borrows the mapping from product to model, so "EWDX2CHS" reads "EW-DX
        // EM 2" here too.
        EWDXDevice product;
        product.product = f.product;
        row.subtitle = {product.model(), f.address()};
        const bool added = EWDXManager::isAdded(f, m_manager.devices());
        row.trailing = added ? FamilySearchRow::Trailing::added : FamilySearchRow::Trailing::add;
        // Receivers of the older protocol take no password.
        row.asksPassword = !added && !f.legacy;
        rows.append(row);
    }
    return rows;
}

void EWDXSearch::addSearchRow(const QString& id, const QString& password)
{
    const QList<EWDXFound>& found = EWDXDiscovery::shared().found();
    const auto it = std::ranges::find(found, id, &EWDXFound::id);
    // An id that is no longer among the finds adds nothing.
    if (it != found.end())
        m_manager.addDevice(it->address(), it->legacy ? QString() : password);
}
