#pragma once

#include "foundation/kit/HoverTracker.h"
#include "ui/zadezavu/audioio/rows/MatrixRowParts.h"
#include "zadezavu/shell/audioio/rows/IEMRouting.h"
#include "zadezavu/store/StationFaces.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class DeviceColumnsHeader;
class IEMGroupBadge;
class InterfaceRowLabel;
class MatrixCellRow;
class MatrixHover;
class QLabel;
class QVBoxLayout;
class RFChannelPairButtons;
class RowBand;
class RowModePicker;
class StationRead;
class StationWrites;

/// The rows of the IEM section: the Dante, MADI 1 and MADI 2 rows that
/// choose each input's source, the column header, and one row per SEK
/// (fix button, group badge, name, RF buttons, link-mode control, one cell
/// per input, the name again), or a line saying there is no SEK. A click
/// starts one store operation and returns; the cells follow the mirror. A
/// click that needs the device on another RF channel first asks (Cancel is
/// the default) and then moves it. Writes nothing to the station itself but
/// through the store. GUI thread.
class IEMRows : public QWidget
{
    Q_OBJECT
public:
    /// store, hover: not owned, outlive the rows.
    IEMRows(StationWrites* writes, MatrixHover* hover, qint64 defaultMode, qint64 stereoMode,
            QWidget* parent = nullptr);
    ~IEMRows() override;

    /// The page's default mono and stereo modes changed.
    void setModes(qint64 defaultMode, qint64 stereoMode);

    [[nodiscard]] IEMRoutingState state() const;
    [[nodiscard]] DeviceColumnsHeader* header() const { return m_header; }
    /// The cell row of an SEK; nothing for an unlisted device.
    [[nodiscard]] MatrixCellRow* deviceRow(qint64 mtUid) const;
    [[nodiscard]] RowBand* deviceBand(qint64 mtUid) const;
    /// The group badge of an SEK's row, when it is in a group.
    [[nodiscard]] IEMGroupBadge* badge(qint64 mtUid) const;
    /// The cell rows of Dante, MADI 1 and MADI 2.
    [[nodiscard]] QList<MatrixCellRow*> sourceRows() const { return m_sourceCells; }
    [[nodiscard]] QList<qint64> deviceIds() const { return m_deviceIds; }
    /// "No SEKs …"; hidden while there is an SEK.
    [[nodiscard]] QLabel* emptyText() const { return m_empty; }
    [[nodiscard]] HoverTracker& groupHover() { return m_groupHover; }
    [[nodiscard]] std::optional<IEMRouting::PendingMoveJoin> pendingMove() const { return m_pendingMove; }

    /// Carries out a cell's action for the device as it is now.
    void perform(const IEMRouting::CellAction& action, qint64 mtUid);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct DeviceRow : MatrixRowParts::DeviceRow
    {
        IEMGroupBadge* badge = nullptr;
    };

    void refresh();
    void rebuild();
    void refreshDevice(DeviceRow& row, const IEMRoutingState& state,
                       const QHash<qint64, IEMRouting::IEMGroup>& groups);
    void fillNameSlot(DeviceRow& row, const std::optional<IEMRouting::IEMGroup>& group);
    [[nodiscard]] QList<MatrixCellSpec> deviceCells(const IEMRoutingState& state,
                                                    const MobileDevice& device) const;
    [[nodiscard]] QList<MatrixCellSpec> sourceCells(const IEMRoutingState& state, int index) const;
    void askPending();

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    QPointer<MatrixHover> m_hover;
    qint64 m_defaultMode;
    qint64 m_stereoMode;
    HoverTracker m_groupHover;
    QVBoxLayout* m_column = nullptr;
    DeviceColumnsHeader* m_header = nullptr;
    QLabel* m_empty = nullptr;
    QList<qint64> m_deviceIds;
    QList<qint64> m_inputIds;
    QHash<qint64, DeviceRow> m_rows;
    QList<QWidget*> m_rowWidgets;
    QList<InterfaceRowLabel*> m_sourceLabels;
    QList<MatrixCellRow*> m_sourceCells;
    std::optional<QString> m_readOnly;
    std::optional<IEMRouting::PendingMoveJoin> m_pendingMove;
};
