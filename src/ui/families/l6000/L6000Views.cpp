/*
 * Fills the view registry's entry for the L 6000 family: two sections built on ChargersSection,
 * the temperature items and the family page. The entries are mostly lambdas that ask
 * ChargerManager::shared() when they are called, so they hold no charger data of their own.
 * ChargerTemperatureItems is the part with state: it passes the manager's signals on as changed(),
 * and items() matches its widgets to the manager's current list.
 */
#include "ui/families/l6000/L6000Views.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "links/sennheiser/l6000/ChargerManager.h"
#include "links/sennheiser/l6000/ChargerTemperature.h"
#include "shell/AppModel.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/l6000/ChargerTemperatureItem.h"
#include "ui/families/l6000/ChargersScreen.h"
#include "ui/families/l6000/ChargersSection.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/shell/tiles/TileSummary.h"

#include <QHash>
#include <QPointer>
#include <algorithm>

namespace {

FamilyTileSection chargersTileSection()
{
    FamilyTileSection section;
    section.id = QStringLiteral("chargers");
    section.rank = 0;
    section.setting = [](const AppSettings& settings) { return settings.tileChargers(); };
    // No hasDevices, and the family shows on planned stations too: the section
    // stands beside any station, also before a charger was found.
    section.content = [](int tileSize, AppModel*) -> QWidget* {
        static constexpr int kTileWidths[] = {170, 215, 275};
        // Keeps the index inside kTileWidths: a tileSize of 7 becomes 2 and gives 275, a negative
        // one becomes 0 and gives 170.
        const int size = std::clamp(tileSize, 0, 2);
        return new ChargersSection(kTileWidths[size], size);
    };
    section.followsTileSize = true;
    section.refresh = [](CollapsibleTileSection& shown) {
        shown.setTitle(L("L 6000 laadijad", "L 6000 chargers"));
        shown.setIcon(QStringLiteral("battery.100percent.bolt"));
        QList<TileSummary::Charger> chargers;
        for (const ChargerInfo& info : ChargerManager::shared().chargers()) {
            // The bays start empty here and are filled by the loop below, one entry per bay in the
            // charger's order.
            TileSummary::Charger in{info.error, info.lastSeen, info.warnings, {}};
            for (const ChargerSlot& bay : info.bays)
                in.bays.append({bay.present, bay.charging});
            chargers.append(in);
        }
        shown.setSummary(TileSummary::chargers(chargers));
    };
    section.watch = [](QObject* context, std::function<void()> changed) {
        // The connection ends with context, so changed is not called after its owner is gone.
        QObject::connect(&ChargerManager::shared(), &ChargerManager::chargersChanged, context,
                         std::move(changed));
    };
    return section;
}

FamilyHubSection chargersHubSection()
{
    // Built only to borrow its refresh, so title, icon and summary cannot differ between the two
    // sections.
    const FamilyTileSection tiles = chargersTileSection();
    FamilyHubSection section;
    section.word = QStringLiteral("chargers");
    section.rank = 6;
    section.hasDevices = [] { return !ChargerManager::shared().chargers().isEmpty(); };
    section.content = [](int tileWidth, qint64 tileSize, AppModel*) -> QWidget* {
        // Clamped while still 64 bits wide: 4294967296 gives 2, whereas narrowing first would turn
        // it into 0.
        return new ChargersSection(tileWidth, int(std::clamp<qint64>(tileSize, 0, 2)));
    };
    section.refresh = tiles.refresh;
    return section;
}

/// One item per charger, kept by id across refreshes (its rename and its
/// pending click survive them).
class ChargerTemperatureItems : public FamilyTemperatureItems
{
public:
    ChargerTemperatureItems(AppModel* app, QObject* parent)
        : FamilyTemperatureItems(parent)
        , m_app(app)
    {
        ChargerManager& chargers = ChargerManager::shared();
        for (auto signal : {&ChargerManager::chargersChanged, &ChargerManager::aliasesChanged,
                            &ChargerManager::renamingChanged})
            connect(&chargers, signal, this, &FamilyTemperatureItems::changed);
    }

    QList<QWidget*> items(QWidget* row) override
    {
        QList<QWidget*> out;
        QHash<QString, QPointer<ChargerTemperatureItem>> kept;
        // Goes by copy into the click handlers below; a click after the model is gone still
        // reveals the charger but skips the page switch.
        QPointer<AppModel> app = m_app;
        for (const ChargerInfo& info : ChargerManager::shared().chargers()) {
            // Null for a new id and also for an item that was destroyed elsewhere, so both cases
            // lead to a fresh item. The row is handed only to fresh items.
            ChargerTemperatureItem* item = m_items.value(info.id).data();
            if (item) {
                item->setInfo(info);
            } else {
                // The handler outlives this loop, so it needs its own copy of the id and not the
                // loop's reference.
                const QString id = info.id;
                item = new ChargerTemperatureItem(
                    info, ChargerTemperature::kWarnAt,
                    [app, id] {
                        ChargerManager::shared().reveal(id);
                        if (app)
                            app->setOtherSystem(OtherSystemKind::l6000);
                    },
                    row);
            }
            kept.insert(info.id, item);
            out.append(item);
        }
        // Removes the items whose charger has left the list. This must come before m_items is
        // replaced, as the old map is what still finds them; deleting a null pointer does nothing.
        for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
            if (!kept.contains(it.key()))
                delete it.value().data();
        }
        m_items = kept;
        return out;
    }

private:
    QPointer<AppModel> m_app;
    QHash<QString, QPointer<ChargerTemperatureItem>> m_items;
};

} // namespace

void L6000Views::registerIn(FamilyViewRegistry& registry)
{
    FamilyViews views;
    views.tileSection = chargersTileSection();
    views.hubSection = chargersHubSection();
    views.temperatures = [](AppModel* app, QObject* parent) -> FamilyTemperatureItems* {
        return new ChargerTemperatureItems(app, parent);
    };
    views.page = [](const ShellContext&, QWidget* parent) -> QWidget* { return new ChargersScreen(parent); };
    registry.add(OtherSystemKind::l6000, std::move(views));
}
