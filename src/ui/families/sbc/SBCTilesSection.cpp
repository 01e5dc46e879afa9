/*
 * Lays one tile per charger in a grid and keeps the tiles in step with the manager. Both manager
 * signals run refresh(), which touches the grid when the list of ids differs from the one last
 * laid, and hands each tile its record on every run. Removal starts in a tile's callback, and the
 * pending request stays in m_removal until its sheet finishes or is destroyed.
 */
#include "ui/families/sbc/SBCTilesSection.h"

#include "links/shure/sbc/SBCManager.h"
#include "ui/families/sbc/SBCTile.h"
#include "ui/kit/chrome/AdaptiveGridLayout.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSlots.h"

#include <QDialog>

SBCTilesSection::SBCTilesSection(SBCManager& manager, int tileWidth, int size, QWidget* parent)
    : QWidget(parent)
    , m_manager(manager)
    , m_size(size)
{
    setObjectName(QStringLiteral("sbcTiles"));
    m_grid = new AdaptiveGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setColumns(tileWidth, tileWidth, 12, 12);
    connect(&m_manager, &SBCManager::chargersChanged, this, &SBCTilesSection::refresh);
    connect(&m_manager, &SBCManager::ticked, this, &SBCTilesSection::refresh);
    refresh();
}

void SBCTilesSection::refresh()
{
    const QList<SBCCharger>& chargers = m_manager.chargers();
    QStringList ids;
    for (const SBCCharger& c : chargers)
        ids.append(c.id);
    // The lists compare by order too: going from A, B to B, A keeps both tiles and lays them
    // again.
    if (ids != m_ids) {
        // Kept tiles keep their state (an open rename); the order is laid anew.
        while (QLayoutItem* item = m_grid->takeAt(0))
            delete item;
        for (auto it = m_tiles.begin(); it != m_tiles.end();) {
            if (ids.contains(it.key())) {
                ++it;
                continue;
            }
            // takeAt() freed just the layout items, so the widget of a charger that left is
            // deleted here.
            delete it.value();
            it = m_tiles.erase(it);
        }
        for (const SBCCharger& c : chargers) {
            // A reference into the hash: a new id gets a null entry, which the assignment below
            // fills in place.
            SBCTile*& tile = m_tiles[c.id];
            if (!tile) {
                const QString id = c.id;
                tile = new SBCTile(
                    m_manager, c, m_size, [this, id] { requestRemoval(id); }, this);
            }
            m_grid->addWidget(tile);
        }
        m_ids = ids;
    }
    // Each id has a tile by now, so value() gives no null here.
    for (const SBCCharger& c : chargers)
        m_tiles.value(c.id)->setCharger(c);
}

void SBCTilesSection::requestRemoval(const QString& id)
{
    std::optional<OtherDeviceRemoval> request = OtherDeviceRemoval::build(OtherSystemKind::sbc, {id});
    const ShellSlots::RemovalSheetFactory& factory = ShellSlots::shared().removalSheet;
    if (!request || !factory)
        return;
    m_removal = std::move(request);
    // The token ties clear() to this request, so a late signal from an earlier sheet leaves a
    // newer request alone.
    const QUuid token = m_removal->id;
    QDialog* sheet = factory(*m_removal, this);
    const auto clear = [this, token] {
        if (m_removal && m_removal->id == token)
            m_removal.reset();
    };
    if (!sheet) {
        clear();
        return;
    }
    connect(sheet, &QDialog::finished, this, clear);
    connect(sheet, &QObject::destroyed, this, clear);
}
