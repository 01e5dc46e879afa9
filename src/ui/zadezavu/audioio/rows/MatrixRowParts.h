#pragma once

#include "zadezavu/records/MobileDevice.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class InterfaceRowLabel;
class MatrixCellRow;
class MatrixHover;
class QWidget;
class RFChannelPairButtons;
class RowBand;
class RowModePicker;
class ZadezavuStore;
struct MatrixCellSpec;

/// What the MIC and IEM sections of the audio I/O page build alike: a
/// device's row band (name slot, RF buttons, link-mode control, cells and the
/// name again at its end) and an interface row band (label and cells).
namespace MatrixRowParts {

/// The store's routing resources plus the interface cards' status, which the
/// rows' cells and labels read.
[[nodiscard]] QStringList watchedKinds();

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
[[nodiscard]] DeviceRow deviceRow(ZadezavuStore* store, MatrixHover* hover, const MobileDevice& device,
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
[[nodiscard]] InterfaceRow interfaceRow(const ZadezavuStore& store, MatrixHover* hover, int index,
                                        const QString& source, const QString& label,
                                        const QList<MatrixCellSpec>& cells, const QString& cellPrefix,
                                        QWidget* parent);

} // namespace MatrixRowParts
