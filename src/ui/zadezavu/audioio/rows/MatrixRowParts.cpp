/*
 * Assembles the table rows that the audio sections share and takes them apart again. A device row
 * starts as a bare frame: deviceRow() leaves the name slot and the cells empty and gives the RF
 * buttons no device, so deviceChanged() has to follow to supply the device and the trailing name.
 * An interface row is complete as soon as it is built. follow() connects a section's refresh to
 * the store, and dropRows() and emptySlot() clear widgets away with a deferred delete.
 */
#include "ui/zadezavu/audioio/rows/MatrixRowParts.h"

#include "ui/zadezavu/audioio/AudioIOLook.h"
#include "ui/zadezavu/audioio/matrix/MatrixCellRow.h"
#include "ui/zadezavu/audioio/matrix/MatrixHeaders.h"
#include "ui/zadezavu/audioio/rows/RFChannelPairButtons.h"
#include "ui/zadezavu/audioio/rows/RowModePicker.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/rules/RFLinkMismatch.h"
#include "zadezavu/shell/audioio/matrix/MatrixHover.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRouting.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr double kRowPad = 2;
constexpr double kCellGap = 2;
constexpr double kNameSpacing = 2;

} // namespace

namespace MatrixRowParts {

QStringList watchedKinds()
{
    QStringList kinds = StationRouting::routingKinds();
    for (const char* card : {"aoip", "madi1", "madi2"})
        kinds << ResourcePaths::interfaceStatus(QLatin1String(card));
    return kinds;
}

void follow(StationRead* store, QObject* context, const std::optional<QString>& shown,
            std::function<void()> refresh)
{
    if (!store)
        return;
    // Passed as a copy, because the second subscription below moves refresh into its lambda;
    // swapping the two calls would hand this one an empty function.
    StationChanges::hear(*store, watchedKinds(), context, refresh);
    WeakStationRead held = store;
    // Holds shown by reference, so each notice compares with what the rows show at that moment.
    // refresh has to bring shown up to date, or every later notice would refresh again.
    StationChanges::hear(*store, StationFact::ReadOnlyReason, context,
                         [held, &shown, refresh = std::move(refresh)] {
                             if (held && StationNotices::readOnlyReason(*held) != shown)
                                 refresh();
                         });
}

void dropRows(QVBoxLayout* column, QList<QWidget*>& rows)
{
    for (QWidget* w : std::as_const(rows)) {
        // Hidden at once, since deleteLater() leaves the widget on its parent until the event loop
        // runs, and without a layout it would still be painted at its old place.
        column->removeWidget(w);
        w->hide();
        w->deleteLater();
    }
    rows.clear();
}

void emptySlot(QLayout* slot)
{
    while (QLayoutItem* item = slot->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        // takeAt() hands the item to the caller, and deleting a widget's item leaves the widget
        // itself alive, so the two are released separately.
        delete item;
    }
}

QString nameKey(const MobileDevice& device, const std::optional<RFLinkMismatch>& mismatch)
{
    // The unit separator keeps neighbouring fields apart: name "A1" with type "B" and name "A"
    // with type "1B" give different keys. A mismatch adds a marked part, where -1 stands for an
    // absent side: device RF 0, MIC link on 1 and no IEM link add "m0/1/-1".
    QString key = device.name() + u'\x1f' + device.type() + u'\x1f' + device.serial();
    if (mismatch)
        key += QStringLiteral("\x1fm") + QString::number(mismatch->deviceRF) + u'/' +
               QString::number(mismatch->mic ? mismatch->mic->rf : -1) + u'/' +
               QString::number(mismatch->iem ? mismatch->iem->rf : -1);
    return key;
}

QWidget* gap(QWidget* parent, double pt)
{
    auto* gap = new QWidget(parent);
    AudioIOLook::fixWidth(gap, pt);
    return gap;
}

DeviceRow deviceRow(StationWrites* writes, MatrixHover* hover, const MobileDevice& device, bool iem,
                    const QString& prefix, std::function<void()> release, QWidget* parent)
{
    DeviceRow row;
    row.device = device;
    // Every widget of the row is a child of the band, so deleting the band leaves all pointers in
    // the DeviceRow dangling; both must be dropped together. The caller puts the band into its
    // column.
    auto* band = new RowBand(device.id, hover, std::nullopt, parent);
    band->setObjectName(prefix + u'-' + QString::number(device.id));
    auto* line = new QHBoxLayout(band);
    AudioIOLook::fixLayout(band, line, 0, kRowPad, 0, kRowPad, 0);
    row.band = band;
    row.nameSlot = new QWidget(band);
    AudioIOLook::fixWidth(row.nameSlot, MatrixGeometry::kNameHeading);
    auto* nameLine = new QHBoxLayout(row.nameSlot);
    AudioIOLook::fixLayout(row.nameSlot, nameLine, 0, 0, 0, 0, kNameSpacing);
    line->addWidget(row.nameSlot, 0, Qt::AlignVCenter);
    line->addWidget(gap(band, MatrixGeometry::kSpacing));
    row.rf = new RFChannelPairButtons(writes, true, band);
    // The confirmation bar has to be a child of the band to reach across the mode control and
    // cells; inside the narrow buttons it would be clipped.
    row.rf->setBarHost(band);
    // Its own width is set once; the column must follow the scale.
    AudioIOLook::fixWidth(row.rf, MatrixGeometry::kRFHeading);
    line->addWidget(row.rf, 0, Qt::AlignVCenter);
    line->addWidget(gap(band, MatrixGeometry::kSpacing));
    row.mode = new RowModePicker(writes, device, iem, band);
    line->addWidget(row.mode, 0, Qt::AlignVCenter);
    line->addWidget(gap(band, kCellGap));
    row.cells = new MatrixCellRow(device.id, {}, hover, std::move(release),
                                  prefix + u':' + QString::number(device.id), band);
    line->addWidget(row.cells, 0, Qt::AlignVCenter);
    line->addWidget(gap(band, kCellGap));
    // Has to stay the last item: deviceChanged() inserts the trailing name just before it.
    line->addStretch(1);
    return row;
}

void deviceChanged(DeviceRow& row, const MobileDevice& device, MatrixHover* hover)
{
    row.rf->setDevice(device);
    const QString trailingText =
        row.trailing ? static_cast<AudioIONameCell*>(row.trailing)->text() : QString();
    // The test for an existing cell matters for a device with an empty name: without it, the
    // missing cell's empty text would match and no cell would be made.
    if (row.trailing && trailingText == device.name())
        return;
    auto* line = static_cast<QHBoxLayout*>(row.band->layout());
    if (row.trailing) {
        line->removeWidget(row.trailing);
        row.trailing->deleteLater();
    }
    row.trailing = new AudioIONameCell(device, hover, true, std::nullopt, row.band);
    // The line holds nine items without a trailing name, so the new cell goes in at index 8 and
    // the stretch moves to 9. A replaced cell was taken out above, which gives the same index
    // again.
    line->insertWidget(line->count() - 1, row.trailing, 0, Qt::AlignVCenter);
}

InterfaceRow interfaceRow(const StationRead& store, MatrixHover* hover, int index, const QString& source,
                          const QString& label, const QList<MatrixCellSpec>& cells, const QString& cellPrefix,
                          QWidget* parent)
{
    InterfaceRow row;
    // Band, label and cells get the same key, so the hover state can treat them as one row.
    const qint64 key = MatrixHover::interfaceRowKey(index);
    row.band = new RowBand(key, hover, std::nullopt, parent);
    auto* line = new QHBoxLayout(row.band);
    AudioIOLook::fixLayout(row.band, line, 0, kRowPad, 0, kRowPad, 0);
    row.label = new InterfaceRowLabel(store, source, label, key, hover, row.band);
    line->addWidget(row.label, 0, Qt::AlignVCenter);
    line->addWidget(gap(row.band, kCellGap));
    row.cells =
        new MatrixCellRow(key, cells, hover, {}, cellPrefix + u':' + QString::number(index), row.band);
    line->addWidget(row.cells, 0, Qt::AlignVCenter);
    line->addStretch(1);
    return row;
}

} // namespace MatrixRowParts
