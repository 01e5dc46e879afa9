#include "links/sennheiser/d6000/D6000Manager.h"

void D6000Manager::watchChanges(QObject* context, const std::function<void()>& onChange)
{
    for (auto signal : {&D6000Manager::receiversChanged, &D6000Manager::candidatesChanged,
                        &D6000Manager::selectedIdsChanged})
        connect(this, signal, context, onChange);
}

QList<FamilyFound> D6000Manager::foundDevices() const
{
    QList<FamilyFound> out;
    for (const D6KCandidate& c : candidates()) {
        // A typed address that did not answer, or a device of another kind, is no receiver to add.
        if (c.error)
            continue;
        const bool held = selectedIds().contains(c.id) || removedIds().contains(c.id);
        out.append({c.id, c.host, c.host, c.name, c.product, false, held});
    }
    return out;
}

// The search is the engine's own probe pass, which the sheet's viewer starts.
void D6000Manager::startSearch() {}

void D6000Manager::stopSearch() {}

QList<FamilySearchRow> D6000Manager::searchRows() const
{
    QList<FamilySearchRow> rows;
    for (const D6KCandidate& c : candidates()) {
        FamilySearchRow row;
        row.id = c.id;
        row.title = c.name;
        row.subtitle = {c.product, c.host};
        row.trailing =
            selectedIds().contains(c.id) ? FamilySearchRow::Trailing::added : FamilySearchRow::Trailing::add;
        rows.append(row);
    }
    return rows;
}

void D6000Manager::addSearchRow(const QString& id, const QString& password)
{
    Q_UNUSED(password);
    setSelected(id, true);
}
