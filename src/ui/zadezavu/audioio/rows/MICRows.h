#pragma once

#include "ui/zadezavu/audioio/rows/MatrixRowParts.h"
#include "zadezavu/shell/audioio/rows/MICChain.h"
#include "zadezavu/shell/audioio/rows/MICRouting.h"
#include "zadezavu/store/StationFaces.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <optional>

class DeviceColumnsHeader;
class InterfaceRowLabel;
class MatrixCellRow;
class MatrixHover;
class QHBoxLayout;
class QVBoxLayout;
class RFChannelPairButtons;
class RowModePicker;
class StationRead;
class StationWrites;

/// The rows of the MIC section: the column header, one row per paired device
/// (name, RF buttons, link-mode control, one cell per output, the name
/// again) and the Dante, MADI 1 and MADI 2 rows. A click starts one store
/// operation and returns; the cells follow the mirror. A drag down from a
/// device cell builds a change chain over the rows below, shown with a
/// caption beside the pointer; Escape cancels it; a release applies it,
/// first asking when it would move or replace connections. Writes nothing
/// to the station itself but through the store. GUI thread.
class MICRows : public QWidget
{
    Q_OBJECT
public:
    /// The height of one device row, to turn a drag distance into rows.
    static constexpr double kRowPitch = 26;

    /// store, hover: not owned, outlive the rows.
    MICRows(StationWrites* writes, MatrixHover* hover, qint64 defaultMode, QWidget* parent = nullptr);
    ~MICRows() override;

    void setDefaultMode(qint64 modeId);
    [[nodiscard]] qint64 defaultMode() const { return m_defaultMode; }

    [[nodiscard]] DeviceColumnsHeader* header() const { return m_header; }
    /// The cell row of a device; nothing for an unlisted one.
    [[nodiscard]] MatrixCellRow* deviceRow(qint64 mtUid) const;
    /// The cell rows of Dante, MADI 1 and MADI 2.
    [[nodiscard]] QList<MatrixCellRow*> interfaceRows() const { return m_interfaceCells; }
    [[nodiscard]] QList<qint64> deviceIds() const { return m_deviceIds; }

    // ---- change chains --------------------------------------------------------------
    /// A drag on the device's cell at the output moved this far down (points).
    void dragChanged(qint64 mtUid, qint64 outputId, double distancePt);
    void startChainMonitor();
    void updateChain(qint64 startId, qint64 outputId, qint64 rows);
    /// The end of any drag in a device row.
    void finishChain();
    void applyChain(const MICChainMap& chain);
    [[nodiscard]] QString chainConfirmText() const;
    [[nodiscard]] std::optional<MICChainMap> chain() const { return m_chain; }
    [[nodiscard]] std::optional<MICChainMap> pendingChain() const { return m_pendingChain; }
    [[nodiscard]] bool chainCancelled() const { return m_chainCancelled; }
    [[nodiscard]] bool monitoring() const { return m_monitoring; }
    [[nodiscard]] QUuid chainToken() const { return m_chainToken; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    using DeviceRow = MatrixRowParts::DeviceRow;

    [[nodiscard]] MICRoutingState state() const;
    void refresh();
    void rebuild();
    void refreshDevice(DeviceRow& row, const MICRoutingState& state);
    void fillNameSlot(DeviceRow& row);
    [[nodiscard]] QList<MatrixCellSpec> deviceCells(const MICRoutingState& state,
                                                    const MobileDevice& device) const;
    [[nodiscard]] QList<MatrixCellSpec> interfaceCells(const MICRoutingState& state, int index) const;
    void refreshChainRows(const std::optional<MICChainMap>& before);
    void stopChainMonitor();
    void askPending();
    [[nodiscard]] bool dragging() const;

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    QPointer<MatrixHover> m_hover;
    qint64 m_defaultMode;
    QVBoxLayout* m_column = nullptr;
    DeviceColumnsHeader* m_header = nullptr;
    QList<qint64> m_deviceIds;
    QList<qint64> m_outputIds;
    QHash<qint64, DeviceRow> m_rows;
    QList<QWidget*> m_rowWidgets;
    QList<InterfaceRowLabel*> m_interfaceLabels;
    QList<MatrixCellRow*> m_interfaceCells;
    std::optional<QString> m_readOnly;
    bool m_structureStale = false;

    std::optional<MICChainMap> m_chain;
    QUuid m_chainToken = QUuid::createUuid();
    bool m_monitoring = false;
    bool m_chainCancelled = false;
    std::optional<MICChainMap> m_pendingChain;
};
