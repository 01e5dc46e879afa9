#include "links/shure/common/ShureSearchRows.h"

namespace ShureSearchRows {

QList<FamilySearchRow> of(const QList<AXFound>& found, const QStringList& hosts)
{
    QList<FamilySearchRow> rows;
    for (const AXFound& f : found) {
        if (!f.ok)
            continue;
        FamilySearchRow row;
        row.id = f.host;
        row.title = f.name.isEmpty() ? f.host : f.name;
        row.subtitle = {f.model, f.host};
        row.trailing =
            hosts.contains(f.host) ? FamilySearchRow::Trailing::added : FamilySearchRow::Trailing::add;
        rows.append(row);
    }
    return rows;
}

} // namespace ShureSearchRows
