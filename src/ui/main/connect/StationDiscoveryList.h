#pragma once

#include "zadezavu/stations/StationDiscoveryListModel.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class ActivitySpinner;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class StationDiscovery;
class StationDiscoveryRow;
class StationManager;
class StationRead;

/// The list of base stations found on the network: header with progress,
/// the new stations, then those "Already in the app", the empty state, the
/// search's warnings, and the count with "Stop" and "Search again". Follows
/// the discovery live.
class StationDiscoveryList : public QWidget
{
    Q_OBJECT
public:
    using OpenExisting = StationDiscoveryListModel::OpenExisting;

    /// discovery and manager: not owned (manager may be null: nothing counts as open).
    StationDiscoveryList(StationDiscovery& discovery, StationManager* manager, QStringList known,
                         std::function<void(const QString&)> onPick, OpenExisting onOpenExisting,
                         const StationRead* excluding, QWidget* parent = nullptr);
    void setKnown(const QStringList& known);
    void refresh();

    [[nodiscard]] QString countText() const;
    [[nodiscard]] QList<StationDiscoveryRow*> rows() const;
    /// The caption above the open group; nothing while that group is empty.
    [[nodiscard]] QLabel* openCaption() const { return m_openCaption; }
    [[nodiscard]] QPushButton* stopButton() const { return m_stop; }
    [[nodiscard]] QPushButton* searchAgainButton() const { return m_again; }
    [[nodiscard]] QString emptyHeading() const;

private:
    /// The rows' room: as tall as the rows, up to 520 pt; beyond that the list scrolls.
    void fitRows();

    StationDiscovery& m_discovery;
    QPointer<StationManager> m_manager;
    QStringList m_known;
    std::function<void(const QString&)> m_onPick;
    OpenExisting m_onOpenExisting;
    const StationRead* m_excluding;

    ActivitySpinner* m_spinner = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_rowsHost = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QLabel* m_openCaption = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_emptyHeading = nullptr;
    QLabel* m_emptyText = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_again = nullptr;
};
