#pragma once

#include <QHash>
#include <QLayout>
#include <QList>
#include <QStringList>
#include <functional>
#include <utility>

/// The strips of a grid of channels, one per channel in the order given: a
/// strip lives as long as its channel is shown, so a publication only
/// updates it, and the layout is filled anew only when the order changes.
/// Strip: the family's strip widget; a channel record has an `id`. GUI thread.
template<class Strip> class ShureStripGrid
{
public:
    /// A new channel's strip (parented by the caller).
    using Make = std::function<Strip*(const QString& id)>;
    /// A channel left the grid; its strip is deleted after this.
    using Gone = std::function<void(const QString& id)>;

    /// grid: not owned; it holds nothing but these strips.
    ShureStripGrid(QLayout* grid, Make make, Gone gone = {})
        : m_grid(grid)
        , m_make(std::move(make))
        , m_gone(std::move(gone))
    {
    }

    /// Places one strip per channel in this order.
    template<class Channel> void place(const QList<Channel>& channels)
    {
        QStringList ids;
        ids.reserve(channels.size());
        for (const Channel& c : channels)
            ids.append(c.id);
        if (ids == m_ids)
            return;
        while (QLayoutItem* item = m_grid->takeAt(0))
            delete item;
        QHash<QString, Strip*> kept;
        for (const QString& id : std::as_const(ids)) {
            Strip* strip = m_strips.take(id);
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

    [[nodiscard]] const QStringList& ids() const { return m_ids; }
    [[nodiscard]] Strip* strip(const QString& id) const { return m_strips.value(id); }
    [[nodiscard]] const QHash<QString, Strip*>& strips() const { return m_strips; }

private:
    QLayout* m_grid;
    Make m_make;
    Gone m_gone;
    QStringList m_ids;
    QHash<QString, Strip*> m_strips;
};
