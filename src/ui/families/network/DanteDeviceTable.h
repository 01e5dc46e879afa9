#pragma once

#include "foundation/families/SystemAccess.h"
#include "links/dante/network/DanteRecords.h"
#include "zadezavu/store/StationFaces.h"

#include <QWidget>
#include <functional>
#include <memory>

class DanteDeviceTableModel;
class DanteManager;
class QLabel;
class QLineEdit;
class QStackedLayout;
class QTableView;
class StationRead;

/// The "Device Info" tab of the Dante page: a filter bar with the device
/// count over a table of every device the manager has seen, eight fixed
/// columns, lost rows at half strength. A device taken for a Zadezavu base
/// station carries a badge; filled, a click on it opens the matching station.
/// Cells are plain text and can be copied. Follows the manager's devices;
/// changes nothing on them. GUI thread.
class DanteDeviceTable final : public QWidget
{
    Q_OBJECT
public:
    /// What the page decides about base stations.
    struct Stations
    {
        std::function<ReadTab(const DanteDevice&)> stationFor;
        std::function<bool(const DanteDevice&, const ReadTab&)> isZadezavu;
        std::function<void(const ReadTab&)> open;
    };

    /// dante: not owned, outlives the table. filter: the page's text to start from.
    DanteDeviceTable(DanteManager& dante, SystemAccess access, const QString& filter, Stations stations,
                     QWidget* parent = nullptr);

    void setAccess(SystemAccess access);
    /// Reads the devices and stations again.
    void refresh();
    /// Follows these stations' connection, name and interfaces (what the
    /// badges read) in place of the ones followed before.
    void watchStations(const QList<ReadTab>& stations);

    [[nodiscard]] QLineEdit* filterField() const { return m_filter; }
    [[nodiscard]] QTableView* table() const { return m_table; }
    [[nodiscard]] DanteDeviceTableModel* model() const { return m_model; }
    [[nodiscard]] QString countText() const;
    /// The message shown in place of the table; empty while the table shows.
    [[nodiscard]] QString message() const;
    /// Where a row's badge is drawn, in the table viewport's coordinates; empty without one.
    [[nodiscard]] QRect badgeRect(int row) const;

Q_SIGNALS:
    void filterChanged(const QString& filter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void copySelection();

    DanteManager& m_dante;
    SystemAccess m_access;
    Stations m_stations;
    QList<ReadTab> m_rowStations;
    /// The context of the stations' subscriptions: replaced to drop them.
    QObject* m_watch = nullptr;
    QLineEdit* m_filter = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_message = nullptr;
    QStackedLayout* m_body = nullptr;
    QTableView* m_table = nullptr;
    DanteDeviceTableModel* m_model = nullptr;
};
