/*
 * Maps the manager's probe candidates to search rows and passes an added row back as a selection.
 * The rows are built anew on each call, with the added mark read from the manager's selected ids,
 * so no state is kept here.
 */
#include "links/sennheiser/d6000/D6KSearch.h"

#include "links/sennheiser/d6000/D6000Manager.h"

D6KSearch::D6KSearch(D6000Manager& manager)
    : m_manager(manager)
{
}

QList<FamilySearchRow> D6KSearch::searchRows() const
{
    QList<FamilySearchRow> rows;
    for (const D6KCandidate& c : m_manager.candidates()) {
        FamilySearchRow row;
        row.id = c.id;
        row.title = c.name;
        row.subtitle = {c.product, c.host};
        row.trailing = m_manager.selectedIds().contains(c.id) ? FamilySearchRow::Trailing::added
                                                              : FamilySearchRow::Trailing::add;
        rows.append(row);
    }
    return rows;
}

void D6KSearch::addSearchRow(const QString& id, const QString& password)
{
    Q_UNUSED(password);
    m_manager.setSelected(id, true);
}
