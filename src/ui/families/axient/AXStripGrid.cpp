#include "ui/families/axient/AXStripGrid.h"

#include "ui/families/axient/AXStrip.h"

#include <QLayout>

AXStripGrid::AXStripGrid(QLayout* grid, Make make, Gone gone)
    : m_grid(grid)
    , m_make(std::move(make))
    , m_gone(std::move(gone))
{
}

void AXStripGrid::place(const QList<AXChannel>& channels)
{
    QStringList ids;
    ids.reserve(channels.size());
    for (const AXChannel& c : channels)
        ids.append(c.id);
    if (ids == m_ids)
        return;
    while (QLayoutItem* item = m_grid->takeAt(0))
        delete item;
    QHash<QString, AXStrip*> kept;
    for (const QString& id : std::as_const(ids)) {
        AXStrip* strip = m_strips.take(id);
        if (!strip)
            strip = m_make(id);
        kept.insert(id, strip);
        m_grid->addWidget(strip);
    }
    for (auto it = m_strips.cbegin(); it != m_strips.cend(); ++it) {
        if (m_gone)
            m_gone(it.key());
        delete it.value();
    }
    m_strips = std::move(kept);
    m_ids = std::move(ids);
}
