/*
 * Shows one device as a line of cells with an optional detail under it, and turns clicks into
 * signals or field writes. The record comes in through setDevice(), which hands it to each cell
 * and ends in updateLevels(), the meters' own path that can also run alone. Sizes go through
 * track(): each closure runs once when registered and again in followScale(), after which the
 * record is set anew. Cells that a device may not show are made on first need and then put where
 * they belong in the layout, the stacking and the tab chain. Afterwards they are hidden and shown,
 * not made again.
 */
#include "ui/zadezavu/devices/DeviceTableRow.h"

#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/chrome/StickyColumns.h"
#include "ui/kit/glyphs/BatteryIcon.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/meters/LevelMeters.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/zadezavu/audioio/rows/RFChannelPairButtons.h"
#include "ui/zadezavu/devicekit/DeviceNameCell.h"
#include "ui/zadezavu/devicekit/DeviceTexts.h"
#include "ui/zadezavu/devicekit/HeadphoneIcon.h"
#include "ui/zadezavu/devices/ColumnItem.h"
#include "ui/zadezavu/devices/DeviceInfoPopover.h"
#include "ui/zadezavu/devices/DeviceRowControls.h"
#include "ui/zadezavu/devices/DeviceTableCells.h"
#include "ui/zadezavu/devices/DeviceTableColumns.h"
#include "ui/zadezavu/devices/ExpandedDeviceDetail.h"
#include "ui/zadezavu/devices/InlineParam.h"
#include "ui/zadezavu/devices/PortBoxCell.h"
#include "ui/zadezavu/groups/GroupDbFader.h"
#include "ui/zadezavu/links/LinkModeDot.h"
#include "ui/zadezavu/reorder/DeviceReorderKit.h"
#include "zadezavu/shell/devices/DeviceRowTexts.h"
#include "zadezavu/shell/devices/InlineParamTexts.h"
#include "zadezavu/store/DeviceFieldWrites.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWrites.h"

#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

/// A divider between column groups; its owner gives it its height with the row's sizes.
QFrame* tableDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

} // namespace

// A null `writes` leaves m_store null too; the steps below that need the station's data test for
// that and leave their cells blank.
DeviceTableRow::DeviceTableRow(StationWrites* writes, const MobileDevice& device, QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_device(device)
{
    StationRead* store = m_store.data();
    setObjectName(QStringLiteral("deviceRow"));
    // The line of cells, and under it the detail while expanded.
    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(0);
    auto* row = new QHBoxLayout;
    m_line = row;
    m_outer->addLayout(row);
    // The closure holds `row` by value, since it is kept in m_sizes and runs long after this
    // constructor has returned.
    track([this, row] {
        row->setContentsMargins(0, UIScale::px(this, 2), UIScale::px(this, 8), UIScale::px(this, 2));
        row->setSpacing(UIScale::px(this, DeviceTableColumns::kSpacing));
    });
    buildLeading(row, store, device.id);
    buildStatusCells(row, store);
    buildMicPart(row);
    // The IEM cells or the "no IEM" text come here, made by setDevice().
    m_firmware = new FirmwareBadge(store, nullptr, this);
    row->addWidget(m_firmware);
    m_remove = new HoverRemoveButton(writes, nullptr, this);
    row->addWidget(m_remove);
    row->addStretch(1);
    buildReorder(writes, device.id);
    // Comes last because it fills the cells made above, and because buildIEMPart() and
    // buildNoIEM() find their place in the line by looking for m_firmware.
    setDevice(device);
}

// Takes a closure that sets sizes in points through UIScale::px(), applies it now and keeps it for
// later scale changes. Call it only after the widgets the closure touches exist, since it runs at
// once. The closures stay for the row's whole life, so those widgets must not be deleted earlier;
// the IEM meters, which are replaced, are therefore not sized here.
void DeviceTableRow::track(std::function<void()> apply)
{
    apply();
    m_sizes.append(std::move(apply));
}

void DeviceTableRow::followScale()
{
    // Parts built late have added their closures to the same list, so they follow the scale
    // whether they are hidden or shown.
    for (const std::function<void()>& apply : std::as_const(m_sizes))
        apply();
    m_reorder->followScale();
    // An open or closed detail follows the scale through its own trackers.
    // The symbols are drawn at the new size with the rest of the device's look.
    setDevice(m_device);
}

void DeviceTableRow::buildLeading(QHBoxLayout* row, StationRead* store, qint64 id)
{
    // Chevron and name stay at the visible left edge while the table scrolls sideways.
    auto* leading = new QWidget(this);
    auto* leadingRow = new QHBoxLayout(leading);
    // The row's inset and the drag handle's place belong to the sticky box,
    // so nothing shows beside it at the left edge while it sticks.
    m_handle = new DeviceDragHandle(store, id, leading);
    leadingRow->addWidget(m_handle);
    m_chevron = new QToolButton(leading);
    m_chevron->setAutoRaise(true);
    // Only a click on the chevron emits expandToggled(); setExpanded() called from outside changes
    // the row without a signal, so restoring a state causes no echo.
    connect(m_chevron, &QToolButton::clicked, this, [this] {
        setExpanded(!m_expanded);
        Q_EMIT expandToggled(m_device.id, m_expanded);
    });
    leadingRow->addWidget(m_chevron);

    m_nameCell = new DeviceNameCell(m_writes.data(), leading);
    // The name's single click is told after the double-click interval: the keys held then count.
    connect(m_nameCell, &DeviceNameCell::singleTapped, this,
            [this] { Q_EMIT tapped(m_device.id, QGuiApplication::keyboardModifiers()); });
    connect(m_nameCell, &DeviceNameCell::editingChanged, this,
            [this](bool editing) { Q_EMIT renamingChanged(m_device.id, editing); });
    // The flag is the direction in which renaming moves on: true for Tab, false for back-Tab
    // below.
    connect(m_nameCell, &DeviceNameCell::tabbed, this, [this] { Q_EMIT renameMoved(m_device.id, true); });
    connect(m_nameCell, &DeviceNameCell::backTabbed, this,
            [this] { Q_EMIT renameMoved(m_device.id, false); });
    leadingRow->addWidget(m_nameCell);
    track([this, leadingRow] {
        leadingRow->setContentsMargins(UIScale::px(this, 8), 0, 0, 0);
        leadingRow->setSpacing(UIScale::px(this, DeviceTableColumns::kSpacing));
        m_chevron->setFixedSize(UIScale::px(this, 28), UIScale::px(this, 28));
        m_nameCell->setFixedWidth(UIScale::px(this, 150));
    });
    m_leading = new StickyLeading(leading, nullptr, this);
    m_leading->setBackgroundRole(QPalette::Window); // the page's own background
    row->addWidget(m_leading);
}

void DeviceTableRow::buildStatusCells(QHBoxLayout* row, StationRead* store)
{
    // The buttons are 54 points, centred in their 56-point column.
    m_rf = new RFChannelPairButtons(m_writes.data(), true, this);
    m_rf->setBarHost(this);
    auto* rfCell = new ColumnItem(m_rf, ColumnItem::Fit::filling);
    row->addItem(rfCell);
    m_info = new DeviceInfoButton(store, this);
    auto* infoCell = new ColumnItem(m_info, ColumnItem::Fit::centred);
    row->addItem(infoCell);

    m_identify = new QToolButton(this);
    m_identify->setAutoRaise(true);
    connect(m_identify, &QToolButton::clicked, this, &DeviceTableRow::toggleIdentify);
    row->addWidget(m_identify);

    m_led = new LEDColorButton(m_writes.data(), this);
    row->addWidget(m_led);

    // The battery leaves room under it for the runtime.
    m_battery = new BatteryIcon(std::nullopt, std::nullopt, true, 11, this);
    auto* batteryCell = new ColumnItem(m_battery, ColumnItem::Fit::leading);
    row->addItem(batteryCell);
    // The runtime lies under the battery and may reach into the next column:
    // a label of the row itself, placed whenever the column is.
    m_runtime = DeviceTableColumns::text(this);
    m_batteryColumn = batteryCell;
    batteryCell->onPlaced([this](const QRect&) { placeRuntime(); });

    m_rfInfo = new RFInfoCell(this);
    row->addWidget(m_rfInfo);
    QFrame* divider = tableDivider(this);
    row->addWidget(divider);
    // The local items and the divider are captured by value: the closure outlives this function,
    // and references to its locals would dangle.
    track([=, this] {
        rfCell->setColumn(UIScale::px(this, 56), UIScale::px(this, 1), 0);
        infoCell->setColumn(UIScale::px(this, 26), 0, 0);
        m_identify->setFixedWidth(UIScale::px(this, 26));
        m_identify->setIconSize(QSize(UIScale::px(this, 16), UIScale::px(this, 16)));
        m_led->setFixedWidth(UIScale::px(this, 32));
        batteryCell->setColumn(UIScale::px(this, 66), UIScale::px(this, 6), UIScale::px(this, 11));
        // The layout caches the sizes of its items. A widget's setFixedWidth() tells the layout by
        // itself, while the three ColumnItems got their widths through setColumn(), so the cache
        // is dropped here.
        m_line->invalidate();
        DeviceTableColumns::sizeText(m_runtime, this, 9);
        m_rf->followScale();
        m_rfInfo->setFixedWidth(UIScale::px(this, 78));
        divider->setFixedHeight(UIScale::px(this, 26));
    });
}

void DeviceTableRow::buildMicPart(QHBoxLayout* row)
{
    m_micLqi = new LQIBars(4, this);
    row->addWidget(m_micLqi);
    m_micDot = new LinkModeDot(m_writes.data(), false, this);
    row->addWidget(m_micDot);
    m_micLevel = new LevelBar(86, 14, this);
    row->addWidget(m_micLevel);

    auto* micSettings = new QWidget(this);
    m_micSettings = micSettings;
    auto* micRow = new QHBoxLayout(micSettings);
    micRow->setContentsMargins(0, 0, 0, 0);
    // The cells a device may not show are made when first shown (setDevice()).
    for (int i = 0; i < kMicParams; ++i) {
        InlineParam* param = nullptr;
        if (!mayHide(i)) {
            param = new InlineParam(m_writes.data(), QString::fromLatin1(kMicParamKeys[i]), micSettings);
            micRow->addWidget(param);
        }
        // A null entry is kept for a cell not made yet, so that the index in m_params stays the
        // index in kMicParamKeys. Everything that walks m_params has to expect nulls.
        m_params.append(param);
        // The outputs box stands between the cells below kTestTone and the test tone cell.
        // makeMicParam() relies on this place when it looks for a cell's right-hand neighbour.
        if (i == kTestTone - 1) {
            auto* outputs = new PortBoxCell(QStringLiteral("arrow.right.square"), 32, micSettings);
            m_outputs = outputs->textLabel();
            m_outputsBox = outputs;
            micRow->addWidget(outputs);
        }
    }
    // The stretch has to stay the last item of this layout: makeMicParam() inserts at count() - 1
    // to land just before it.
    micRow->addStretch(1);
    row->addWidget(micSettings);
    QFrame* divider = tableDivider(this);
    m_micDivider = divider;
    row->addWidget(divider);
    track([=, this] {
        // The column's starting width: the table shares the widest row's once the rows are sized.
        micSettings->setFixedWidth(UIScale::px(this, DeviceTableColumns::kMicSettingsWidth));
        m_micLqi->setFixedWidth(UIScale::px(this, 26));
        micRow->setSpacing(UIScale::px(this, 4));
        static_cast<PortBoxCell*>(m_outputsBox)->followScale();
        divider->setFixedHeight(UIScale::px(this, 26));
    });
}

// Makes the cell at `index`, whose entry in m_params must still be null, and puts it where it
// would stand had all cells been made in order. It stays hidden until setDevice() decides
// otherwise, so a caller that only asks for the cell through param() does not change what the row
// shows.
InlineParam* DeviceTableRow::makeMicParam(int index)
{
    auto* param = new InlineParam(m_writes.data(), QString::fromLatin1(kMicParamKeys[index]), m_micSettings);
    param->hide(); // setDevice() shows it
    m_params[index] = param;
    // Right before the next cell made, or at the end before the stretch.
    QWidget* next = index < kTestTone ? static_cast<QWidget*>(m_outputsBox) : nullptr;
    // Looks for the nearest made cell to the right. If cells 0 and 3 exist, both below kTestTone,
    // and 2 is wanted, entry 3 is found and the new cell goes before it. With none found the
    // outputs box is the neighbour. For kTestTone itself the loop does not run and `next` stays
    // null, which means the end.
    for (int i = index + 1; i < kTestTone; ++i)
        if (m_params[i]) {
            next = m_params[i];
            break;
        }
    auto* line = static_cast<QHBoxLayout*>(m_micSettings->layout());
    line->insertWidget(next ? line->indexOf(next) : line->count() - 1, param);
    // At the end of the cells the divider stands in as the next widget. It has another parent, and
    // stackUnder() works among siblings only, so there just the tab order is arranged; the new
    // cell already is its parent's last child, as it should be.
    placeBefore(param, next ? next : m_micDivider);
    param->setDevice(m_device);
    return param;
}

// Builds the IEM cells as one hidden widget, so that setDevice() can swap the whole group for the
// "no IEM" text with a single visibility change. Signal bars, volume and headphone icon get no
// record here: setDevice() fills them only while the group is shown. The meters are missing too
// until updateLevels() knows whether one or two are needed.
void DeviceTableRow::buildIEMPart()
{
    StationRead* store = m_store.data();
    m_iemPart = new QWidget(this);
    m_iemPart->hide(); // setDevice() shows it
    auto* iemRow = new QHBoxLayout(m_iemPart);
    iemRow->setContentsMargins(0, 0, 0, 0);
    m_iemLqi = new LQIBars(4, m_iemPart);
    iemRow->addWidget(m_iemLqi);
    m_iemDot = new LinkModeDot(m_writes.data(), true, m_iemPart);
    iemRow->addWidget(m_iemDot);
    m_iemMeterBox = new QWidget(m_iemPart);
    auto* meterColumn = new QVBoxLayout(m_iemMeterBox);
    meterColumn->setContentsMargins(0, 0, 0, 0);
    iemRow->addWidget(m_iemMeterBox);
    auto* iemSettings = new QWidget(m_iemPart);
    auto* iemSettingsRow = new QHBoxLayout(iemSettings);
    iemSettingsRow->setContentsMargins(0, 0, 0, 0);
    auto* input = new PortBoxCell(QStringLiteral("arrow.left.square"), 34, iemSettings);
    m_input = input->textLabel();
    m_inputBox = input;
    iemSettingsRow->addWidget(input);
    m_balance = new InlineParam(m_writes.data(), QStringLiteral("headphoneBalance"), iemSettings);
    iemSettingsRow->addWidget(m_balance);
    m_volume = new HeadphoneVolumeFader(store, m_writes.data(), 170, iemSettings);
    iemSettingsRow->addWidget(m_volume);
    m_headphones = new HeadphoneIcon(13, iemSettings);
    iemSettingsRow->addWidget(m_headphones);
    iemRow->addWidget(iemSettings);
    // Whichever of the two is made first, the order in the line comes out as IEM cells, "no IEM"
    // text, firmware: this part goes before the text if there is one, and the text goes directly
    // before the firmware badge.
    QWidget* next = m_noIEM ? static_cast<QWidget*>(m_noIEM) : m_firmware;
    m_line->insertWidget(m_line->indexOf(next), m_iemPart);
    placeBefore(m_iemPart, next);
    track([=, this] {
        iemRow->setSpacing(UIScale::px(this, DeviceTableColumns::kSpacing));
        m_iemLqi->setFixedWidth(UIScale::px(this, 26));
        m_iemMeterBox->setFixedWidth(UIScale::px(this, 86));
        meterColumn->setSpacing(UIScale::px(this, 2));
        iemSettingsRow->setSpacing(UIScale::px(this, 6));
        input->followScale();
    });
    // What setDevice() gives the cells whether shown or not.
    m_balance->setDevice(m_device);
    m_iemDot->setDevice(m_device);
    if (store) {
        m_input->setText(DeviceRowTexts::inputText(*store, m_device));
        m_inputBox->updateGeometry();
        KitLook::setTip(m_inputBox, DeviceRowTexts::inputTip(*store, m_device));
    }
}

void DeviceTableRow::buildNoIEM()
{
    m_noIEM = DeviceTableColumns::text(this);
    m_noIEM->hide(); // setDevice() shows it
    track([this] {
        m_noIEM->setFixedWidth(UIScale::px(this, 144));
        DeviceTableColumns::sizeText(m_noIEM, this, 10);
    });
    m_line->insertWidget(m_line->indexOf(m_firmware), m_noIEM);
    placeBefore(m_noIEM, m_firmware);
}

// Gives a widget made late the stacking and tab position it would have had if made just before
// `next`. Call it right after `made` and its children are created, while they still lie together
// in the focus chain.
void DeviceTableRow::placeBefore(QWidget* made, QWidget* next)
{
    // Made last, the cell lies on top of its later siblings and is the
    // parent's last child (which is also its accessibility order).
    made->stackUnder(next);
    // Its focusable parts sit at the end of the window's tab chain, in the
    // order made; they go right after the last focusable widget before `next`.
    QList<QWidget*> focusable;
    // The chain also holds widgets that take no focus, so the walk passes through all of `made`
    // and its descendants, collects the focusable ones and stops at the first widget outside.
    for (QWidget* w = made;; w = w->nextInFocusChain()) {
        if (w != made && !made->isAncestorOf(w))
            break;
        if (w->focusPolicy() != Qt::NoFocus)
            focusable.append(w);
    }
    // Walks backwards to the nearest widget that takes focus. The chain is a ring, so coming back
    // to `next` means that there is none to attach to, and the order is left as it is.
    QWidget* before = next->previousInFocusChain();
    while (before != next && before->focusPolicy() == Qt::NoFocus)
        before = before->previousInFocusChain();
    if (before == next)
        return;
    // Each widget is hung after the one placed before it, which keeps their own order. With P
    // before `next` and parts A and B, the calls (P, A) and (A, B) give P, A, B.
    for (QWidget* w : std::as_const(focusable)) {
        QWidget::setTabOrder(before, w);
        before = w;
    }
}

// Lets const getters hand out IEM cells even if the device has had none to show. The cells are
// built hidden, so the row looks the same afterwards, which is why the cast from const is
// acceptable here.
const DeviceTableRow& DeviceTableRow::iemCells() const
{
    if (!m_iemPart)
        const_cast<DeviceTableRow*>(this)->buildIEMPart();
    return *this;
}

// Builds the label on demand like iemCells(). It stays hidden and without text until setDevice()
// gets a device that has a "no IEM" text.
QLabel* DeviceTableRow::noIEMLabel() const
{
    if (!m_noIEM)
        const_cast<DeviceTableRow*>(this)->buildNoIEM();
    return m_noIEM;
}

void DeviceTableRow::buildReorder(StationWrites* writes, qint64 id)
{
    m_reorder = new DeviceReorderRowModifier(writes, id, this,
                                             {[this](int top, int bottom) {
                                                  // An open gap's room, given again after a scale change.
                                                  QMargins room;
                                                  // A new QMargins is all zeros, so the left and right
                                                  // margins stay 0 and only the room above and below
                                                  // changes.
                                                  room.setTop(top);
                                                  room.setBottom(bottom);
                                                  m_outer->setContentsMargins(room);
                                                  // paintEvent() leaves the gap out of the row's
                                                  // background, so a changed gap needs a repaint.
                                                  update();
                                              },
                                              [this](bool dragged) {
                                                  m_dragged = dragged;
                                                  applyOpacity();
                                              },
                                              // The moved line flashes, not the detail open under it.
                                              [this] {
                                                  // The detail's top edge is where the line ends: in a
                                                  // row 400 wide with the detail at y = 32, the flash
                                                  // covers 0, 0, 400 × 32.
                                                  return m_detail && m_detail->isVisible()
                                                             ? QRect(0, 0, width(), m_detail->y())
                                                             : rect();
                                              }});
}

// Gives the record to every cell and makes the ones it needs for the first time. It may be called
// at any time and repeatedly with the same record; followScale() does so to redraw the symbols.
void DeviceTableRow::setDevice(const MobileDevice& device)
{
    m_device = device;
    const StationRead* store = m_store.data();
    m_nameCell->setDevice(device);
    const bool sek = device.type() == QLatin1String("SEK");
    // The line input and the cable emulation belong to a bodypack; the test
    // tone cell only while the tone is on.
    for (int i = 0; i < kMicParams; ++i) {
        // The test tone cell depends on the tone alone, not on the type. A device that is no SEK,
        // with the tone on, shows that cell and none of the others that may hide.
        const bool shown =
            i == kTestTone ? InlineParamTexts::toggleOn(device.json["micTestToneEnabled"]) : sek;
        // Only a cell that is missing and not needed is passed over. One already made gets the
        // record even while hidden, so it is up to date when it appears.
        if (!m_params[i] && (!mayHide(i) || !shown))
            continue;
        InlineParam* param = m_params[i] ? m_params[i] : makeMicParam(i);
        param->setDevice(device);
        if (mayHide(i))
            param->setVisible(shown);
    }
    if (m_balance)
        m_balance->setDevice(device);
    m_rf->setDevice(device);
    m_firmware->setDevice(device);
    m_remove->setDevice(device);
    m_info->setDevice(device);
    m_micDot->setDevice(device);
    if (m_iemDot)
        m_iemDot->setDevice(device);
    // A closed detail is not kept up to date; setExpanded() gives it the current record when it
    // opens again.
    if (m_detail && m_expanded)
        m_detail->setDevice(device);

    const bool identifying = DeviceRowTexts::identifying(device);
    m_identify->setIcon(SymbolGlyph::icon(identifying ? QStringLiteral("eye.fill") : QStringLiteral("eye"),
                                          identifying ? QPalette::Highlight : QPalette::WindowText));
    KitLook::setTip(m_identify, DeviceRowTexts::identifyTip(identifying));
    refreshChevron();

    m_led->setDevice(device);
    m_battery->setPercent(device.battery());
    m_runtime->setText(device.batteryRuntimeText().value_or(QStringLiteral(" ")));
    // The label is in no layout, so nothing else resizes it when its text changes.
    placeRuntime();

    const std::optional<qint64> micLqi = DeviceRowTexts::micLqiValue(device);
    m_micLqi->setValue(micLqi);
    KitLook::setTip(m_micLqi, DeviceTexts::deviceLQITip(QStringLiteral("MIC"), micLqi, 4));

    // A text here means that the device shows no IEM cells. The side that is needed is built first
    // if missing, then both get opposite visibility. That is why the branches below can use
    // m_noIEM or the IEM cells without testing for null.
    const std::optional<QString> noIEM = DeviceRowTexts::noIEMText(device);
    if (!noIEM && !m_iemPart)
        buildIEMPart();
    if (noIEM && !m_noIEM)
        buildNoIEM();
    if (m_iemPart)
        m_iemPart->setVisible(!noIEM);
    if (m_noIEM)
        m_noIEM->setVisible(noIEM.has_value());
    if (noIEM) {
        m_noIEM->setText(*noIEM);
        KitLook::setTip(m_noIEM, DeviceRowTexts::noIEMTip());
    } else {
        const std::optional<qint64> iemLqi = DeviceRowTexts::iemLqiValue(device);
        m_iemLqi->setValue(iemLqi);
        KitLook::setTip(m_iemLqi, DeviceTexts::deviceLQITip(QStringLiteral("IEM"), iemLqi, 4));
        m_headphones->setDevice(device);
        m_volume->setDevice(device);
    }
    // Without a store these cells keep what they showed before, as their texts are looked up in
    // the station's data.
    if (store) {
        m_rfInfo->setDevice(*store, device);
        m_outputs->setText(DeviceRowTexts::outputsText(*store, device));
        m_outputsBox->updateGeometry(); // its size hint is its text's
        KitLook::setTip(m_outputsBox, DeviceRowTexts::outputsTip(*store, device));
    }
    // Also done while the IEM part is hidden, so that the input text is right as soon as the part
    // is shown.
    if (store && m_iemPart) {
        m_input->setText(DeviceRowTexts::inputText(*store, device));
        m_inputBox->updateGeometry();
        KitLook::setTip(m_inputBox, DeviceRowTexts::inputTip(*store, device));
    }

    applyOpacity();
    // Has to follow the visibility changes above, because updateLevels() skips the IEM meters
    // while their part is hidden.
    updateLevels();
}

// Both reasons for dimming multiply: if kDraggedOpacity were 0.5, an unreachable row being dragged
// would stand at 0.6 × 0.5 = 0.3. Called when the record or the drag state changes.
void DeviceTableRow::applyOpacity()
{
    // Unreachable rows are dimmed, dragged rows more so.
    const double opacity = (m_device.hasRadioContact() ? 1.0 : 0.6) *
                           (m_dragged ? DeviceReorderRowModifier::kDraggedOpacity : 1.0);
    if (opacity >= 1.0) {
        // Qt deletes the installed effect here. At full opacity the row thus paints directly,
        // without the detour through an offscreen picture that an effect costs.
        setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

// Puts the runtime at the battery's lower edge, 6 points into the column like the battery itself.
// Needed after each change of the text and each time the layout places the column.
void DeviceTableRow::placeRuntime()
{
    m_runtime->adjustSize();
    m_runtime->move(m_batteryColumn->geometry().left() + UIScale::px(this, 6),
                    m_battery->geometry().bottom());
    // Cells made after the label lie above it, and it may reach into the next column, so it is
    // brought to the front.
    m_runtime->raise();
}

// The layout is asked, not the widget: setFixedWidth() pins the widget's own minimum to the last
// width given, while the layout still knows what the cells shown now need.
int DeviceTableRow::micSettingsNeed() const
{
    return m_micSettings->layout()->minimumSize().width();
}

// Has to be called again after followScale(), which puts the column back to its starting width. A
// row that already has the width is left alone, which spares a new layout pass.
void DeviceTableRow::setMicSettingsWidth(int width)
{
    if (m_micSettings->width() != width)
        m_micSettings->setFixedWidth(width);
}

QLabel* DeviceTableRow::nameLabel() const
{
    return m_nameCell->nameLabel();
}

// Finds a cell by its field key and makes it, hidden, if the device has not needed it yet. An
// unknown key gives null.
InlineParam* DeviceTableRow::param(const QString& key) const
{
    // The balance belongs to the IEM part and has no entry in m_params, so it is looked up apart.
    if (key == u"headphoneBalance")
        return iemCells().m_balance;
    for (int i = 0; i < kMicParams; ++i)
        if (key == QLatin1String(kMicParamKeys[i]))
            return m_params[i] ? m_params[i] : const_cast<DeviceTableRow*>(this)->makeMicParam(i);
    return nullptr;
}

// Null is allowed and leaves the row without a hover tint.
void DeviceTableRow::setHoverFlag(HoverFlag* flag)
{
    // Drops the old flag's connections to this row; otherwise its changes would go on repainting a
    // row that no longer follows it.
    if (m_hover)
        disconnect(m_hover, nullptr, this, nullptr);
    m_hover = flag;
    m_remove->setFlag(flag);
    if (flag)
        connect(flag, &HoverFlag::onChanged, this, [this] { update(); });
    update();
}

double DeviceTableRow::opacity() const
{
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

// The list can be empty: the meters are made by updateLevels(), and only when there is a store and
// the IEM part is shown.
QList<ThinLevelMeter*> DeviceTableRow::iemMeters() const
{
    return iemCells().m_iemMeters;
}

void DeviceTableRow::rebuildIEMMeters(bool stereo)
{
    // The number of meters tells which form is up, so no separate flag is kept. An empty list
    // matches neither 1 nor 2, which makes the first call build them.
    if (m_iemMeters.size() == (stereo ? 2 : 1))
        return;
    qDeleteAll(m_iemMeters);
    m_iemMeters.clear();
    auto* column = static_cast<QVBoxLayout*>(m_iemMeterBox->layout());
    // Both forms fill the same height: two bars of 6 points with the column's spacing of 2 make 6
    // + 2 + 6 = 14, the height of the single bar.
    if (stereo) {
        m_iemMeters = {new ThinLevelMeter(86, 6, QStringLiteral("L"), m_iemMeterBox),
                       new ThinLevelMeter(86, 6, QStringLiteral("R"), m_iemMeterBox)};
    } else {
        m_iemMeters = {new ThinLevelMeter(86, 14, QString(), m_iemMeterBox)};
    }
    for (ThinLevelMeter* meter : m_iemMeters)
        column->addWidget(meter);
}

// Reads the current levels from the store into the meters without touching the other cells, so it
// can run far more often than setDevice().
void DeviceTableRow::updateLevels()
{
    if (!m_store)
        return;
    const MeterStore& meters = StationMeters::meters(*m_store);
    const QList<AudioPort> outputs = StationLookups::outputs(*m_store, m_device);
    // Only the first output's level is shown, even if the device feeds several; with no output the
    // bar gets no level.
    m_micLevel->setLevel(outputs.isEmpty() ? std::nullopt : meters.outputLevel(outputs.first().id));
    if (m_detail && m_expanded)
        m_detail->updateLevels();
    // isHidden() is true only for a part that was itself hidden. isVisible() would also be false
    // while the row is not on screen yet, and the call from the constructor would then leave the
    // meters unbuilt.
    if (!m_iemPart || m_iemPart->isHidden())
        return;
    const DeviceRowTexts::IEMMeter iem = DeviceRowTexts::iemMeter(*m_store, m_device);
    rebuildIEMMeters(iem.stereo);
    // The right channel is the input after the left one: a stereo pair starting at input id 5
    // reads ids 5 and 6. Without an input the meters are cleared.
    for (int i = 0; i < m_iemMeters.size(); ++i)
        m_iemMeters[i]->setLevel(iem.input ? meters.inputLevel(iem.input->id + i, iem.source) : std::nullopt);
    KitLook::setTip(m_iemMeterBox, iem.tip);
}

// The detail is made at the first opening and then only hidden, so opening it again is cheap and a
// row that stays closed does without it.
void DeviceTableRow::setExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    refreshChevron();
    if (expanded && !m_detail) {
        m_detail = new ExpandedDeviceDetail(m_writes.data(), this);
        m_outer->addWidget(m_detail);
    }
    if (m_detail) {
        // The record comes before the detail is shown, so that it does not appear with the state
        // it had when last closed.
        if (expanded)
            m_detail->setDevice(m_device);
        m_detail->setVisible(expanded);
    }
}

void DeviceTableRow::refreshChevron()
{
    const int side = UIScale::px(this, 13);
    m_chevron->setIcon(SymbolGlyph::icon(
        m_expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"), QPalette::WindowText));
    m_chevron->setIconSize(QSize(side, side));
    KitLook::setTip(m_chevron, DeviceRowTexts::expandTip(m_expanded));
}

void DeviceTableRow::setRowBackground(MobileDevicesState::RowBackground background, bool selected)
{
    // Stands before the early return because selection can change while the background does not,
    // as when a flashed row is selected.
    m_nameCell->setSelected(selected);
    if (m_background == background)
        return;
    m_background = background;
    update();
}

void DeviceTableRow::setManager(StationManager* manager)
{
    m_firmware->setManager(manager);
}

// Paints from the bottom up: hover tint, state tint, group stripe. The tints are translucent, so a
// hovered row that is also selected shows both.
void DeviceTableRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The open drop gap stays empty.
    const QRect rect = this->rect().adjusted(0, m_reorder->gapAbove(), 0, -m_reorder->gapBelow());
    if (m_hover && m_hover->on())
        p.fillRect(rect, KitColors::withAlpha(KitLook::secondary(this), 0.08));
    // Flashed and selected rows: a bar at the leading edge and a tint after it.
    const int bar = UIScale::px(this, 3);
    switch (m_background) {
    case MobileDevicesState::RowBackground::flashed:
        p.fillRect(QRect(0, rect.top(), bar, rect.height()), KitColors::yellow());
        p.fillRect(rect.adjusted(bar, 0, 0, 0), KitColors::withAlpha(KitColors::yellow(), 0.28));
        break;
    case MobileDevicesState::RowBackground::selected:
        // The bar and the tint share no pixel: with a bar of 3 it covers x 0 to 2 and the tint
        // starts at x 3, so the accent colour stays unmixed.
        p.fillRect(QRect(0, rect.top(), bar, rect.height()), KitLook::accent(this));
        p.fillRect(rect.adjusted(bar, 0, 0, 0), KitColors::withAlpha(KitLook::secondary(this), 0.14));
        break;
    case MobileDevicesState::RowBackground::fresh:
        p.fillRect(rect, KitColors::withAlpha(KitColors::green(), 0.14));
        break;
    case MobileDevicesState::RowBackground::clear: break;
    }
    GroupStripeBackground::paint(p, rect, m_groupColor, 0, UIScale::factorFor(this));
}

// Accepting the press makes the row receive the release as well; an ignored press would go on to
// the parent widget together with its release.
void DeviceTableRow::mousePressEvent(QMouseEvent* event)
{
    event->accept(); // the release is the click
}

void DeviceTableRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the row cancels the click. The keys are those held at the release, unlike
    // a click on the name, which is told later.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped(m_device.id, event->modifiers());
    QWidget::mouseReleaseEvent(event);
}

void DeviceTableRow::contextMenuEvent(QContextMenuEvent* event)
{
    Q_EMIT menuRequested(m_device.id, event->globalPos());
    // Keeps the event from going on to the parent, which could otherwise answer the same
    // right-click again.
    event->accept();
}

void DeviceTableRow::setGroupColor(const QColor& color)
{
    if (m_groupColor == color)
        return;
    m_groupColor = color;
    update();
}

// Asks for the opposite of what the last record says. m_device is not changed here; the eye symbol
// turns when the next record arrives through setDevice().
void DeviceTableRow::toggleIdentify()
{
    if (!m_writes)
        return;
    const JSONValue on(!DeviceRowTexts::identifying(m_device));
    // A read-only station refuses it through the store, which says why.
    if (StationNotices::readOnlyReason(m_writes->read()))
        m_writes->setDevice(m_device, {{QStringLiteral("identify"), on}});
    else
        DeviceFieldWrites::of(m_writes.data())->write(m_device, QStringLiteral("identify"), on);
}
