#pragma once
#include "zadezavu/store/StationFaces.h"

#include <QList>
#include <QPointer>
#include <QScrollArea>

class FamilyTemperatureItems;
class QHBoxLayout;
class StationManager;
class StationRead;

/// One line of temperatures of a base station: the station, antennas A–D,
/// the items of the families that register some (FamilyViewRegistry) and
/// the hottest mobile device in radio contact, each a thermometer beside
/// a title and a value in its colour. Near or over a limit the hover text is
/// a warning bubble. An antenna opens the RF configuration page, the mobile
/// item that device on the Mobile Devices page, a family's item what its
/// family makes it open. Follows the station's values and the families;
/// rebuilds its few station items on each change and leaves the families'
/// items to them (an item keeps its rename, its pending click). GUI thread.
class TemperatureStrip : public QScrollArea
{
    Q_OBJECT
public:
    /// store and manager: not owned.
    TemperatureStrip(StationRead* store, StationManager* manager, QWidget* parent = nullptr);

    void refresh();
    /// The station items in order (each a widget named "tempItem").
    [[nodiscard]] QList<QWidget*> items() const;
    /// The families' items, in order.
    [[nodiscard]] QList<QWidget*> familyItems() const;
    /// An item's title, value and hover text (bubble or ordinary help).
    [[nodiscard]] static QString titleOf(const QWidget* item);
    [[nodiscard]] static QString valueOf(const QWidget* item);
    [[nodiscard]] static QString tipOf(const QWidget* item);
    [[nodiscard]] static bool alertOf(const QWidget* item);
    [[nodiscard]] static QColor colorOf(const QWidget* item);
    /// What a click on the item does.
    static void click(QWidget* item);

private:
    WeakStationRead m_store;
    QPointer<StationManager> m_manager;
    QWidget* m_row = nullptr;
    QHBoxLayout* m_layout = nullptr;
    QList<FamilyTemperatureItems*> m_families;
    /// What the families handed out at the last refresh (theirs to delete).
    QList<QPointer<QWidget>> m_familyItems;
};
