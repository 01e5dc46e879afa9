#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/rules/RFLinkMismatch.h"
#include "zadezavu/shell/audioio/matrix/MatrixCell.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class InterfaceRowLabel;
class MatrixCellRow;
class MatrixHover;
class QLayout;
class QObject;
class QVBoxLayout;
class QWidget;
class RFChannelPairButtons;
class RowBand;
class RowModePicker;
class StationRead;
class StationWrites;

/// What the MIC and IEM sections of the audio I/O page build alike: a
/// device's row band (name slot, RF buttons, link-mode control, cells and the
/// name again at its end) and an interface row band (label and cells).
namespace MatrixRowParts {

/// The store's routing resources plus the interface cards' status, which the
/// rows' cells and labels read.
[[nodiscard]] QStringList watchedKinds();

/// Calls refresh on every change of the watched kinds and when the store's
/// read-only reason leaves the one the rows show (`shown`, owned by context).
void follow(StationRead* store, QObject* context, const std::optional<QString>& shown,
            std::function<void()> refresh);

/// The ids of devices or ports, in their order: what a rebuild compares.
template<class Item> [[nodiscard]] QList<qint64> idsOf(const QList<Item>& items)
{
    QList<qint64> ids;
    ids.reserve(items.size());
    for (const Item& item : items)
        ids << item.id;
    return ids;
}

/// Takes the rows off the column; they go once the current event is done.
void dropRows(QVBoxLayout* column, QList<QWidget*>& rows);
/// Empties a name slot the same way.
void emptySlot(QLayout* slot);
/// What a name slot is built from: the device's name, type and serial and
/// the RF mismatch it shows, if any; a section adds what else it shows.
[[nodiscard]] QString nameKey(const MobileDevice& device, const std::optional<RFLinkMismatch>& mismatch);

/// A cell with the column and the look a routing rule gave it (style,
/// blocked, help); what a click does is the section's.
template<class Look> [[nodiscard]] MatrixCellSpec lookCell(qint64 col, const Look& look)
{
    MatrixCellSpec cell;
    cell.col = col;
    cell.style = look.style;
    cell.blocked = look.blocked;
    cell.help = look.help;
    return cell;
}

/// A fixed horizontal gap of `pt` points that follows the scale.
[[nodiscard]] QWidget* gap(QWidget* parent, double pt);

struct DeviceRow
{
    MobileDevice device;
    RowBand* band = nullptr;
    QWidget* nameSlot = nullptr; ///< a QHBoxLayout the section fills
    QString nameKey;             ///< what the name slot was built from
    RFChannelPairButtons* rf = nullptr;
    RowModePicker* mode = nullptr;
    MatrixCellRow* cells = nullptr;
    QWidget* trailing = nullptr;
};

/// `prefix` names the section ("mic", "iem"): the band is "<prefix>-<id>",
/// the cells' key "<prefix>:<id>". release: what letting go of a cell drag
/// does, if anything.
[[nodiscard]] DeviceRow deviceRow(StationWrites* writes, MatrixHover* hover, const MobileDevice& device,
                                  bool iem, const QString& prefix, std::function<void()> release,
                                  QWidget* parent);

/// After the device's record changed: the RF buttons and the trailing name.
void deviceChanged(DeviceRow& row, const MobileDevice& device, MatrixHover* hover);

struct InterfaceRow
{
    RowBand* band = nullptr;
    InterfaceRowLabel* label = nullptr;
    MatrixCellRow* cells = nullptr;
};

/// The row of interface `index` (Dante, MADI 1, MADI 2); the cells' key is
/// "<cellPrefix>:<index>".
[[nodiscard]] InterfaceRow interfaceRow(const StationRead& store, MatrixHover* hover, int index,
                                        const QString& source, const QString& label,
                                        const QList<MatrixCellSpec>& cells, const QString& cellPrefix,
                                        QWidget* parent);

} // namespace MatrixRowParts
