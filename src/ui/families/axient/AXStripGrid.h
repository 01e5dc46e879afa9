#pragma once

#include "links/shure/axient/AXRecords.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>

class AXStrip;
class QLayout;

/// The strips of a grid of Axient channels, one per channel in the order
/// given: a strip lives as long as its channel is shown, so a publication
/// only updates it, and the grid is filled anew only when the order
/// changes. GUI thread.
class AXStripGrid
{
public:
    /// A new channel's strip (parented by the caller).
    using Make = std::function<AXStrip*(const QString& id)>;
    /// A channel left the grid; its strip is deleted after this.
    using Gone = std::function<void(const QString& id)>;

    /// grid: not owned; it holds nothing but these strips.
    AXStripGrid(QLayout* grid, Make make, Gone gone = {});

    /// Places one strip per channel in this order.
    void place(const QList<AXChannel>& channels);

    [[nodiscard]] const QStringList& ids() const { return m_ids; }
    [[nodiscard]] AXStrip* strip(const QString& id) const { return m_strips.value(id); }
    [[nodiscard]] const QHash<QString, AXStrip*>& strips() const { return m_strips; }

private:
    QLayout* m_grid;
    Make m_make;
    Gone m_gone;
    QStringList m_ids;
    QHash<QString, AXStrip*> m_strips;
};
