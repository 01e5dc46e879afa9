#pragma once

#include "zadezavu/stations/StationDiscoveryListModel.h"

#include <QPointer>
#include <QPushButton>
#include <functional>

class QFrame;
class StationDiscovery;
class StationDiscoveryList;
class StationManager;
class StationRead;

/// "Search network" beside the address field: opens the list of found base
/// stations in a popover and starts an 8 s search unless one runs. Picking
/// a station closes the list, stops the search and hands its address on;
/// one already open in a tab is switched to instead.
class StationDiscoveryButton : public QPushButton
{
    Q_OBJECT
public:
    /// discovery and manager: not owned (manager may be null); onOpenExisting
    /// may be empty (the button switches to the tab itself).
    StationDiscoveryButton(StationDiscovery& discovery, StationManager* manager,
                           std::function<QStringList()> known, std::function<void(const QString&)> onPick,
                           StationDiscoveryListModel::OpenExisting onOpenExisting,
                           const StationRead* excluding, QWidget* parent = nullptr);
    void open();
    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] StationDiscoveryList* list() const;
    [[nodiscard]] QFrame* popover() const;

private:
    void close();

    StationDiscovery& m_discovery;
    QPointer<StationManager> m_manager;
    std::function<QStringList()> m_known;
    std::function<void(const QString&)> m_onPick;
    StationDiscoveryListModel::OpenExisting m_onOpenExisting;
    const StationRead* m_excluding;
    QPointer<QFrame> m_popover;
    QPointer<StationDiscoveryList> m_list;
};
