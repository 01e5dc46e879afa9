#include "ui/zadezavu/devices/MobileDevicesView.h"

#include "devices/DeviceGroupSections.h"
#include "devices/DeviceGroupStore.h"
#include "devices/DeviceMemory.h"
#include "devices/LevelHistory.h"
#include "devices/MeterStore.h"
#include "foundation/families/AppSection.h"
#include "foundation/kit/HorizontalPin.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/chrome/RowSlide.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/chrome/StickyColumns.h"
#include "ui/kit/controls/DestructiveMenuEntry.h"
#include "ui/kit/controls/FaderStyle.h"
#include "ui/kit/glyphs/BatteryIcon.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/meters/LevelMeters.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/KeptWork.h"
#include "ui/shell/SheetRenewal.h"
#include "ui/zadezavu/audioio/rows/RFChannelPairButtons.h"
#include "ui/zadezavu/bulk/BulkEditSheet.h"
#include "ui/zadezavu/bulk/CommonSettingsSheet.h"
#include "ui/zadezavu/bulk/RemoveDevicesSheet.h"
#include "ui/zadezavu/devicekit/DeviceKindGlyph.h"
#include "ui/zadezavu/devicekit/DeviceNameCell.h"
#include "ui/zadezavu/devicekit/DeviceTexts.h"
#include "ui/zadezavu/devicekit/HeadphoneIcon.h"
#include "ui/zadezavu/devices/DeviceInfoPopover.h"
#include "ui/zadezavu/devices/DeviceRowControls.h"
#include "ui/zadezavu/devices/DeviceTableCells.h"
#include "ui/zadezavu/devices/DeviceTableRows.h"
#include "ui/zadezavu/devices/ExpandedDeviceDetail.h"
#include "ui/zadezavu/devices/InlineParam.h"
#include "ui/zadezavu/devices/MobileDevicesHeaderBar.h"
#include "ui/zadezavu/devices/ReplaceDeviceSheet.h"
#include "ui/zadezavu/groups/DeviceGroupInlineRow.h"
#include "ui/zadezavu/groups/DeviceGroupMenuItems.h"
#include "ui/zadezavu/groups/GroupDbFader.h"
#include "ui/zadezavu/groups/GroupEditorSheet.h"
#include "ui/zadezavu/groups/GroupHeaderActions.h"
#include "ui/zadezavu/links/LinkModeDot.h"
#include "ui/zadezavu/offline/OfflineAddPopover.h"
#include "ui/zadezavu/pairing/PairingBanner.h"
#include "ui/zadezavu/reorder/DeviceReorderCommand.h"
#include "ui/zadezavu/reorder/DeviceReorderKit.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/devices/DeviceRowTexts.h"
#include "zadezavu/shell/devices/InlineParamTexts.h"
#include "zadezavu/shell/devices/MobileDevicesModel.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/DeviceFieldWrites.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QColor>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int kFlashMs = 2000;

QCoro::Task<> mobileDevicesIdentifyAll(QPointer<StationWrites> writes, QList<MobileDevice> targets)
{
    // One after another in station order; a refusal is the store's to publish.
    for (const MobileDevice& device : targets) {
        if (!writes)
            co_return;
        co_await writes->identify(device);
    }
}

QCoro::Task<> mobileDevicesSetPairing(QPointer<StationWrites> writes)
{
    if (writes)
        co_await writes->setPairing(true);
}

/// A table text at `sizePt` points and the scale of `scaleOf`.
void sizeTableText(QLabel* label, const QWidget* scaleOf, double sizePt)
{
    QFont f = label->font();
    f.setPointSizeF(std::max(8.0, sizePt * UIScale::factorFor(scaleOf)));
    label->setFont(f);
}

/// A table text; its owner sizes it where it sets its sizes again at every scale change.
QLabel* tableText(QWidget* parent, bool secondary = true)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    // A blank column's title stays empty: measured in each new font all the same.
    UIScale::measureInItsFont(label);
    if (secondary)
        KitLook::followSecondary(label);
    return label;
}

/// A divider between column groups; its owner gives it its height with the row's sizes.
QFrame* tableDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

/// A symbol above a short bold text: the row's output and input boxes.
class PortBoxCell : public QWidget
{
public:
    PortBoxCell(const QString& symbol, double widthPt, QWidget* parent)
        : QWidget(parent)
        , m_symbol(symbol)
        , m_widthPt(widthPt)
    {
        // The text fills the box under the symbol, placed by hand: a layout
        // for it would cost every row of a table one more layout.
        m_text = new QLabel(this);
        m_text->setTextFormat(Qt::PlainText);
        m_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        followScale();
    }
    [[nodiscard]] QLabel* textLabel() const { return m_text; }
    /// Width and the text at the widget's scale.
    void followScale();
    QSize sizeHint() const override
    {
        return m_text->sizeHint().expandedTo(m_text->minimumSizeHint()) + QSize(0, symbolRoom());
    }
    QSize minimumSizeHint() const override { return m_text->minimumSizeHint() + QSize(0, symbolRoom()); }

protected:
    bool event(QEvent* event) override
    {
        // The text's new size hint comes as a layout request.
        if (event->type() == QEvent::LayoutRequest) {
            place();
            updateGeometry();
        }
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        place();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const double side = 12 * UIScale::factorFor(this);
        SymbolGlyph::paint(p, m_symbol, QRectF((width() - side) / 2, 0, side, side),
                           palette().color(QPalette::WindowText));
    }

private:
    /// The room above the text that the symbol takes.
    [[nodiscard]] int symbolRoom() const { return UIScale::px(this, 13); }
    void place() { m_text->setGeometry(0, symbolRoom(), width(), std::max(0, height() - symbolRoom())); }

    QString m_symbol;
    double m_widthPt;
    QLabel* m_text = nullptr;
};

void PortBoxCell::followScale()
{
    setFixedWidth(UIScale::px(this, m_widthPt));
    m_text->setFont(UIScale::font(this, 9, QFont::Bold));
    place();
}

/// A column's room for one part of a row, placed by the row's layout as a
/// box layout of that part alone in a box of the column's width would place
/// it, without the box (a widget per cell would cost every row of a table
/// one more), right of a left inset and above a gap below. The column takes
/// the line's height.
class ColumnItem : public QWidgetItem
{
public:
    enum class Fit : quint8 {
        centred, ///< centred at its size, as a part aligned to the centre
        filling, ///< as a row's part: at its width, as tall as it may grow, centred
        leading, ///< as a column's part over the gap: at its size, left, both centred in the height
    };
    ColumnItem(QWidget* part, Fit fit)
        : QWidgetItem(part)
        , m_fit(fit)
    {
    }
    /// The column's width and the room kept free left of and below the part, in pixels.
    void setColumn(int width, int left, int below)
    {
        m_width = width;
        m_left = left;
        m_below = below;
        invalidate();
    }
    /// Told the column's rect whenever the layout moves or resizes it.
    void onPlaced(std::function<void(const QRect&)> placed) { m_placed = std::move(placed); }

    QSize sizeHint() const override { return {m_width, want().height() + m_below}; }
    QSize minimumSize() const override { return sizeHint(); }
    QSize maximumSize() const override { return {m_width, QWIDGETSIZE_MAX}; }
    Qt::Orientations expandingDirections() const override { return {}; }
    // The column keeps its room while the part is hidden.
    bool isEmpty() const override { return false; }
    bool hasHeightForWidth() const override { return false; }
    QRect geometry() const override { return m_rect; }
    void setGeometry(const QRect& rect) override
    {
        const bool moved = rect != m_rect;
        m_rect = rect;
        QWidget* part = widget();
        const QRect room = rect.adjusted(m_left, 0, 0, -m_below);
        const QSize want = this->want();
        QSize s = room.size().boundedTo(want);
        int x = room.x() + std::max(0, (room.width() - s.width()) / 2);
        int y = room.y() + (room.height() - s.height()) / 2;
        if (m_fit == Fit::filling) {
            s.setWidth(want.width());
            const bool grows = part->sizePolicy().verticalPolicy() & QSizePolicy::GrowFlag;
            s.setHeight(std::min(room.height(), grows ? part->maximumHeight() : want.height()));
            x = room.x() + std::max(0, (room.width() - s.width()) / 2);
            y = room.y() + (room.height() - s.height()) / 2;
        } else if (m_fit == Fit::leading) {
            x = room.x();
            y = rect.y() + std::max(0, (rect.height() - s.height() - m_below) / 2);
        }
        part->setGeometry(x, y, s.width(), s.height());
        if (moved && m_placed)
            m_placed(rect);
    }

private:
    [[nodiscard]] QSize want() const
    {
        const QWidget* part = widget();
        return part->sizeHint()
            .expandedTo(part->minimumSizeHint())
            .boundedTo(part->maximumSize())
            .expandedTo(part->minimumSize());
    }

    Fit m_fit;
    int m_width = 0;
    int m_left = 0;
    int m_below = 0;
    QRect m_rect;
    std::function<void(const QRect&)> m_placed;
};

/// The edit-all cells of a section header stand over the table's columns.
/// The header keeps to the visible width, which may be narrower than the
/// cells: they keep their own width here, shown in the header's room beside
/// its title, and move with the table when it scrolls sideways, so each
/// stays over its column and every one can be reached. A cell the room
/// would cut at either side waits out of sight until it fits whole, so no
/// value shows without its unit nor a control by half.
class ColumnAlignedCells : public QWidget
{
public:
    ColumnAlignedCells(QWidget* cells, HorizontalPin* pin, std::function<void()> roomChanged)
        : m_clip(new QWidget(this))
        , m_cells(cells)
        , m_pin(pin)
        , m_roomChanged(std::move(roomChanged))
    {
        cells->setParent(m_clip);
        cells->installEventFilter(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        if (pin)
            connect(pin, &HorizontalPin::xChanged, this, [this] { place(); });
    }
    QSize sizeHint() const override { return m_cells->sizeHint(); }
    QSize minimumSizeHint() const override { return {0, m_cells->minimumSizeHint().height()}; }
    /// How much wider the cells are than the room they have at rest, with
    /// the header at the visible width. A layout pass gives the header the
    /// table's whole width for a moment: a room read then would make the
    /// table narrower, which makes the room narrower again, and so on; what
    /// the header's room was at the visible width holds meanwhile.
    [[nodiscard]] int overhang() const
    {
        const PinnedToViewport* box = nullptr;
        for (const QWidget* at = parentWidget(); at && !box; at = at->parentWidget())
            box = qobject_cast<const PinnedToViewport*>(at);
        if (box && m_pin && box->width() != int(std::lround(m_pin->width())) && m_overhang)
            return *m_overhang;
        m_overhang = m_cells->sizeHint().width() - width();
        return *m_overhang;
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        place();
        if (m_roomChanged)
            m_roomChanged();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_cells && event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            place();
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    void place()
    {
        const int shift = m_pin ? int(std::lround(m_pin->x())) : 0;
        const int width = std::max(m_cells->sizeHint().width(), this->width() + shift);
        if (m_cells->size() != QSize(width, height()))
            m_cells->resize(width, height());
        if (QLayout* cells = m_cells->layout())
            cells->activate();
        // The part of the cells in the room, narrowed to whole cells.
        int from = shift;
        int to = shift + this->width();
        QList<std::pair<int, int>> cells;
        cellSpans(m_cells, 0, cells);
        for (const auto& [left, right] : std::as_const(cells)) {
            if (left < from && from < right)
                from = right;
            if (left < to && to < right)
                to = left;
        }
        to = std::max(from, to);
        m_clip->setGeometry(from - shift, 0, to - from, height());
        m_cells->move(-from, 0);
    }

    /// Where each cell of a row spans, from `x` on: a group of cells laid
    /// out in a row of its own counts cell by cell.
    static void cellSpans(const QWidget* widget, int x, QList<std::pair<int, int>>& spans)
    {
        if (const auto* row = qobject_cast<const QHBoxLayout*>(widget->layout())) {
            for (int i = 0; i < row->count(); ++i)
                if (const QWidget* cell = row->itemAt(i)->widget(); cell && !cell->isHidden())
                    cellSpans(cell, x + cell->x(), spans);
            return;
        }
        spans.append({x, x + widget->width()});
    }

    QWidget* m_clip;
    QWidget* m_cells;
    QPointer<HorizontalPin> m_pin;
    std::function<void()> m_roomChanged;
    mutable std::optional<int> m_overhang; ///< as read with the header at the visible width
};

QString typeFilterValue()
{
    return UserDefaults::standard()
        .string(QString::fromLatin1(MobileDevicesRules::kTypeFilterKey))
        .value_or(QString());
}

QString collapsedValue()
{
    return UserDefaults::standard()
        .string(QString::fromLatin1(MobileDevicesRules::kCollapsedKey))
        .value_or(QString());
}

} // namespace

// ---- DeviceTableHeader -----------------------------------------------------------

DeviceTableHeader::DeviceTableHeader(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    // Widths as in the rows: handle, chevron, name, RF, info, ident, LED,
    // battery, RF info, |, MIC, dot, audio, mic settings, |, IEM, dot, audio, IEM settings.
    const QList<double> widths{16, 28, 150, 56, 26, 26, 32, 66, 78, 1, 26, 16, 86, 280, 1, 26, 16, 86, 0};
    // What holds each title's width (the name's box, a centred title's blank column, the title itself).
    QList<QWidget*> columns;
    QHBoxLayout* nameRow = nullptr;
    for (int i = 0; i < widths.size(); ++i) {
        if (i == 2) {
            // The name column also holds the type filter, at its right end.
            auto* cell = new QWidget(this);
            nameRow = new QHBoxLayout(cell);
            nameRow->setContentsMargins(0, 0, 0, 0);
            QLabel* label = tableText(cell);
            m_labels.append(label);
            nameRow->addWidget(label);
            nameRow->addStretch(1);
            m_filter = new DeviceTypeFilterPicker(cell);
            nameRow->addWidget(m_filter);
            row->addWidget(cell);
            columns.append(cell);
            continue;
        }
        if (i >= 3 && i <= 5) {
            // "RF", "Info" and "Ident" are centred over narrow columns; a title
            // wider than its column runs into the spacing on both sides
            // instead of being cut, so it stands outside the layout over a
            // blank cell of the column's width.
            auto* column = new QWidget(this);
            QLabel* label = tableText(this); // made later: it stays over the cell
            label->setAlignment(Qt::AlignCenter);
            column->installEventFilter(this);
            m_centred.insert(column, label);
            m_labels.append(label);
            row->addWidget(column);
            columns.append(column);
            continue;
        }
        QLabel* label = tableText(this);
        m_labels.append(label);
        row->addWidget(label);
        columns.append(label);
    }
    row->addStretch(1);
    QFont bold = m_labels[10]->font();
    bold.setBold(true);
    m_labels[10]->setFont(bold);
    m_labels[15]->setFont(bold);
    // Sizes in points, again at every new interface scale; the MIC settings'
    // width is the rows' (shared from the table).
    UIScale::track(this, [this, row, nameRow, widths, columns] {
        row->setContentsMargins(UIScale::px(this, 8), UIScale::px(this, 4), UIScale::px(this, 8), 0);
        row->setSpacing(UIScale::px(this, DeviceTableColumns::kSpacing));
        nameRow->setSpacing(UIScale::px(this, 4));
        for (int i = 0; i < widths.size(); ++i) {
            sizeTableText(m_labels[i], this, 8);
            if (widths[i] > 0 && (i != 13 || !m_micWidthShared))
                columns[i]->setFixedWidth(UIScale::px(this, widths[i]));
        }
        m_labels[7]->setContentsMargins(UIScale::px(this, 6), 0, 0, 0);
        retranslate();
    });
}

void DeviceTableHeader::setMicSettingsWidth(int width)
{
    m_micWidthShared = true;
    m_labels[13]->setFixedWidth(width);
}

QStringList DeviceTableHeader::titles() const
{
    QStringList texts;
    for (const QLabel* label : m_labels)
        texts.append(label->text());
    return texts;
}

void DeviceTableHeader::retranslate()
{
    const QStringList texts{QString(),
                            QString(),
                            L("Nimi", "Name"),
                            QStringLiteral("RF"),
                            QStringLiteral("Info"),
                            QStringLiteral("Ident"),
                            QString(),
                            L("Aku", "Battery"),
                            QStringLiteral("RF info"),
                            QString(),
                            QStringLiteral("MIC"),
                            QStringLiteral("●"),
                            QStringLiteral("Audio"),
                            L("Mic seaded", "Mic settings"),
                            QString(),
                            QStringLiteral("IEM"),
                            QStringLiteral("●"),
                            QStringLiteral("Audio"),
                            L("IEM seaded", "IEM settings")};
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(texts.value(i));
    for (auto it = m_centred.cbegin(); it != m_centred.cend(); ++it)
        placeCentred(it.key());
    if (m_filter)
        m_filter->refresh();
    const int sun = UIScale::px(this, 11);
    SymbolGlyph::show(m_labels[6], QStringLiteral("sun.max"), QPalette::PlaceholderText, sun);
    KitLook::setTip(m_labels[6], L("LED värv", "LED color"));
    KitLook::setTip(m_labels[11],
                    L("MIC Audio Link Mode (värv = režiim)", "MIC Audio Link Mode (colour = mode)"));
    KitLook::setTip(m_labels[16], L("IEM Audio Link Mode (värv = režiim, poolitatud = stereo)",
                                    "IEM Audio Link Mode (colour = mode, split = stereo)"));
}

void DeviceTableHeader::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

bool DeviceTableHeader::eventFilter(QObject* watched, QEvent* event)
{
    auto* column = qobject_cast<QWidget*>(watched);
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && m_centred.contains(column))
        placeCentred(column);
    return QWidget::eventFilter(watched, event);
}

void DeviceTableHeader::placeCentred(QWidget* column)
{
    QLabel* label = m_centred.value(column);
    const int width = std::max(column->width(), label->sizeHint().width());
    label->setGeometry(column->x() + (column->width() - width) / 2, column->y(), width, column->height());
}

QRect DeviceTableHeader::columnOf(int index) const
{
    QLabel* label = m_labels.value(index);
    for (auto it = m_centred.cbegin(); it != m_centred.cend(); ++it) {
        if (it.value() == label)
            return it.key()->geometry();
    }
    return label ? label->geometry() : QRect();
}

// ---- DeviceTableRow --------------------------------------------------------------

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
    setDevice(device);
}

void DeviceTableRow::track(std::function<void()> apply)
{
    apply();
    m_sizes.append(std::move(apply));
}

void DeviceTableRow::followScale()
{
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
    m_runtime = tableText(this);
    m_batteryColumn = batteryCell;
    batteryCell->onPlaced([this](const QRect&) { placeRuntime(); });

    m_rfInfo = new RFInfoCell(this);
    row->addWidget(m_rfInfo);
    QFrame* divider = tableDivider(this);
    row->addWidget(divider);
    track([=, this] {
        rfCell->setColumn(UIScale::px(this, 56), UIScale::px(this, 1), 0);
        infoCell->setColumn(UIScale::px(this, 26), 0, 0);
        m_identify->setFixedWidth(UIScale::px(this, 26));
        m_identify->setIconSize(QSize(UIScale::px(this, 16), UIScale::px(this, 16)));
        m_led->setFixedWidth(UIScale::px(this, 32));
        batteryCell->setColumn(UIScale::px(this, 66), UIScale::px(this, 6), UIScale::px(this, 11));
        m_line->invalidate();
        sizeTableText(m_runtime, this, 9);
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
        m_params.append(param);
        if (i == kTestTone - 1) {
            auto* outputs = new PortBoxCell(QStringLiteral("arrow.right.square"), 32, micSettings);
            m_outputs = outputs->textLabel();
            m_outputsBox = outputs;
            micRow->addWidget(outputs);
        }
    }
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

InlineParam* DeviceTableRow::makeMicParam(int index)
{
    auto* param = new InlineParam(m_writes.data(), QString::fromLatin1(kMicParamKeys[index]), m_micSettings);
    param->hide(); // setDevice() shows it
    m_params[index] = param;
    // Right before the next cell made, or at the end before the stretch.
    QWidget* next = index < kTestTone ? static_cast<QWidget*>(m_outputsBox) : nullptr;
    for (int i = index + 1; i < kTestTone; ++i)
        if (m_params[i]) {
            next = m_params[i];
            break;
        }
    auto* line = static_cast<QHBoxLayout*>(m_micSettings->layout());
    line->insertWidget(next ? line->indexOf(next) : line->count() - 1, param);
    placeBefore(param, next ? next : m_micDivider);
    param->setDevice(m_device);
    return param;
}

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
    m_noIEM = tableText(this);
    m_noIEM->hide(); // setDevice() shows it
    track([this] {
        m_noIEM->setFixedWidth(UIScale::px(this, 144));
        sizeTableText(m_noIEM, this, 10);
    });
    m_line->insertWidget(m_line->indexOf(m_firmware), m_noIEM);
    placeBefore(m_noIEM, m_firmware);
}

void DeviceTableRow::placeBefore(QWidget* made, QWidget* next)
{
    // Made last, the cell lies on top of its later siblings and is the
    // parent's last child (which is also its accessibility order).
    made->stackUnder(next);
    // Its focusable parts sit at the end of the window's tab chain, in the
    // order made; they go right after the last focusable widget before `next`.
    QList<QWidget*> focusable;
    for (QWidget* w = made;; w = w->nextInFocusChain()) {
        if (w != made && !made->isAncestorOf(w))
            break;
        if (w->focusPolicy() != Qt::NoFocus)
            focusable.append(w);
    }
    QWidget* before = next->previousInFocusChain();
    while (before != next && before->focusPolicy() == Qt::NoFocus)
        before = before->previousInFocusChain();
    if (before == next)
        return;
    for (QWidget* w : std::as_const(focusable)) {
        QWidget::setTabOrder(before, w);
        before = w;
    }
}

const DeviceTableRow& DeviceTableRow::iemCells() const
{
    if (!m_iemPart)
        const_cast<DeviceTableRow*>(this)->buildIEMPart();
    return *this;
}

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
                                                  room.setTop(top);
                                                  room.setBottom(bottom);
                                                  m_outer->setContentsMargins(room);
                                                  update();
                                              },
                                              [this](bool dragged) {
                                                  m_dragged = dragged;
                                                  applyOpacity();
                                              },
                                              // The moved line flashes, not the detail open under it.
                                              [this] {
                                                  return m_detail && m_detail->isVisible()
                                                             ? QRect(0, 0, width(), m_detail->y())
                                                             : rect();
                                              }});
}

void DeviceTableRow::setDevice(const MobileDevice& device)
{
    m_device = device;
    const StationRead* store = m_store.data();
    m_nameCell->setDevice(device);
    const bool sek = device.type() == QLatin1String("SEK");
    // The line input and the cable emulation belong to a bodypack; the test
    // tone cell only while the tone is on.
    for (int i = 0; i < kMicParams; ++i) {
        const bool shown =
            i == kTestTone ? InlineParamTexts::toggleOn(device.json["micTestToneEnabled"]) : sek;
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
    placeRuntime();

    const std::optional<qint64> micLqi = DeviceRowTexts::micLqiValue(device);
    m_micLqi->setValue(micLqi);
    KitLook::setTip(m_micLqi, DeviceTexts::deviceLQITip(QStringLiteral("MIC"), micLqi, 4));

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
    if (store) {
        m_rfInfo->setDevice(*store, device);
        m_outputs->setText(DeviceRowTexts::outputsText(*store, device));
        m_outputsBox->updateGeometry(); // its size hint is its text's
        KitLook::setTip(m_outputsBox, DeviceRowTexts::outputsTip(*store, device));
    }
    if (store && m_iemPart) {
        m_input->setText(DeviceRowTexts::inputText(*store, device));
        m_inputBox->updateGeometry();
        KitLook::setTip(m_inputBox, DeviceRowTexts::inputTip(*store, device));
    }

    applyOpacity();
    updateLevels();
}

void DeviceTableRow::applyOpacity()
{
    // Unreachable rows are dimmed, dragged rows more so.
    const double opacity = (m_device.hasRadioContact() ? 1.0 : 0.6) *
                           (m_dragged ? DeviceReorderRowModifier::kDraggedOpacity : 1.0);
    if (opacity >= 1.0) {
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

void DeviceTableRow::placeRuntime()
{
    m_runtime->adjustSize();
    m_runtime->move(m_batteryColumn->geometry().left() + UIScale::px(this, 6),
                    m_battery->geometry().bottom());
    m_runtime->raise();
}

int DeviceTableRow::micSettingsNeed() const
{
    return m_micSettings->layout()->minimumSize().width();
}

void DeviceTableRow::setMicSettingsWidth(int width)
{
    if (m_micSettings->width() != width)
        m_micSettings->setFixedWidth(width);
}

QLabel* DeviceTableRow::nameLabel() const
{
    return m_nameCell->nameLabel();
}

InlineParam* DeviceTableRow::param(const QString& key) const
{
    if (key == u"headphoneBalance")
        return iemCells().m_balance;
    for (int i = 0; i < kMicParams; ++i)
        if (key == QLatin1String(kMicParamKeys[i]))
            return m_params[i] ? m_params[i] : const_cast<DeviceTableRow*>(this)->makeMicParam(i);
    return nullptr;
}

void DeviceTableRow::setHoverFlag(HoverFlag* flag)
{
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

QList<ThinLevelMeter*> DeviceTableRow::iemMeters() const
{
    return iemCells().m_iemMeters;
}

void DeviceTableRow::rebuildIEMMeters(bool stereo)
{
    if (m_iemMeters.size() == (stereo ? 2 : 1))
        return;
    qDeleteAll(m_iemMeters);
    m_iemMeters.clear();
    auto* column = static_cast<QVBoxLayout*>(m_iemMeterBox->layout());
    if (stereo) {
        m_iemMeters = {new ThinLevelMeter(86, 6, QStringLiteral("L"), m_iemMeterBox),
                       new ThinLevelMeter(86, 6, QStringLiteral("R"), m_iemMeterBox)};
    } else {
        m_iemMeters = {new ThinLevelMeter(86, 14, QString(), m_iemMeterBox)};
    }
    for (ThinLevelMeter* meter : m_iemMeters)
        column->addWidget(meter);
}

void DeviceTableRow::updateLevels()
{
    if (!m_store)
        return;
    const MeterStore& meters = StationMeters::meters(*m_store);
    const QList<AudioPort> outputs = StationLookups::outputs(*m_store, m_device);
    m_micLevel->setLevel(outputs.isEmpty() ? std::nullopt : meters.outputLevel(outputs.first().id));
    if (m_detail && m_expanded)
        m_detail->updateLevels();
    if (!m_iemPart || m_iemPart->isHidden())
        return;
    const DeviceRowTexts::IEMMeter iem = DeviceRowTexts::iemMeter(*m_store, m_device);
    rebuildIEMMeters(iem.stereo);
    for (int i = 0; i < m_iemMeters.size(); ++i)
        m_iemMeters[i]->setLevel(iem.input ? meters.inputLevel(iem.input->id + i, iem.source) : std::nullopt);
    KitLook::setTip(m_iemMeterBox, iem.tip);
}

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

void DeviceTableRow::mousePressEvent(QMouseEvent* event)
{
    event->accept(); // the release is the click
}

void DeviceTableRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped(m_device.id, event->modifiers());
    QWidget::mouseReleaseEvent(event);
}

void DeviceTableRow::contextMenuEvent(QContextMenuEvent* event)
{
    Q_EMIT menuRequested(m_device.id, event->globalPos());
    event->accept();
}

void DeviceTableRow::setGroupColor(const QColor& color)
{
    if (m_groupColor == color)
        return;
    m_groupColor = color;
    update();
}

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

// ---- MobileDevicesView -----------------------------------------------------------

MobileDevicesView::MobileDevicesView(StationWrites* writes, QWidget* parent, StationManager* manager)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_manager(manager)
{
    setObjectName(QStringLiteral("mobileDevicesPage"));
    // A switch that makes the window anew keeps the selection, the open rows
    // and the name being edited.
    const QUuid storeId = m_store ? StationIdentity::id(*m_store) : QUuid();
    const KeptWork::Key kept{KeptWork::Page::stationDevices, storeId.toString()};
    const KeptWork::Handed handed = KeptWork::take(kept);
    m_state = qobject_cast<MobileDevicesState*>(handed.work);
    if (!m_state)
        m_state = new MobileDevicesState(storeId, this);
    if (writes)
        m_replaceHost = new ReplaceDeviceSheetHost(writes, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_headerBar = new MobileDevicesHeaderBar(writes, m_state, this);
    outer->addWidget(m_headerBar);
    connect(m_headerBar, &MobileDevicesHeaderBar::pairingToggleRequested, this,
            &MobileDevicesView::togglePairing);
    connect(m_headerBar, &MobileDevicesHeaderBar::offlineAddRequested, this, [this](QWidget* anchor) {
        OfflineAddPopover::shared().toggle(anchor, m_store.data(), m_manager.data());
    });
    connect(m_headerBar, &MobileDevicesHeaderBar::bulkEditRequested, this, [this] { openBulkEdit({}); });
    connect(m_headerBar, &MobileDevicesHeaderBar::removeRequested, this, [this] {
        if (m_store)
            openRemoval(m_state->selectedDevices(m_store->devices()));
    });
    m_bannerSlot = new QVBoxLayout;
    m_bannerSlot->setSpacing(0);
    outer->addLayout(m_bannerSlot);
    m_stack = new QStackedWidget(this);
    outer->addWidget(m_stack);

    m_empty = new QWidget(m_stack);
    m_empty->setObjectName(QStringLiteral("noDevices"));
    auto* emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->addStretch(1);
    m_emptyTitle = tableText(m_empty, false);
    QFont titleFont = m_emptyTitle->font();
    titleFont.setBold(true);
    m_emptyTitle->setFont(titleFont);
    UIScale::track(m_emptyTitle, "font", [this] { sizeTableText(m_emptyTitle, this, 17); });
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    m_emptyText = tableText(m_empty);
    m_emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(m_emptyTitle);
    emptyColumn->addWidget(m_emptyText);
    emptyColumn->addStretch(1);
    m_stack->addWidget(m_empty);

    m_scroll = new QScrollArea(m_stack);
    m_scroll->setObjectName(QStringLiteral("deviceTable"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_content = new QWidget(m_scroll);
    UIScale::track(m_content, "width", [this] { fitTableWidth(); });
    m_list = new QVBoxLayout(m_content);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    m_header = new DeviceTableHeader(m_content);
    m_list->addWidget(m_header);
    m_list->addStretch(1);
    m_scroll->setWidget(m_content);
    m_stack->addWidget(m_scroll);
    m_pin = new HorizontalPin(this);
    StickyPin::install(m_content, m_pin);
    new HorizontalPinReader(m_scroll, m_pin);
    m_scroll->viewport()->installEventFilter(this);
    m_hover = new HoverTracker(this);
    DeviceTableRows::Hooks rowHooks;
    rowHooks.made = [this](DeviceTableRow* row) { wireRow(row); };
    rowHooks.contextMenu = [this](qint64 id) { return makeContextMenu(id, this); };
    rowHooks.dress = [this](DeviceTableRow* row) {
        const qint64 id = row->device().id;
        row->setExpanded(m_state->expanded.contains(id));
        row->setRowBackground(m_state->rowBackground(row->device()), m_state->selection.contains(id));
    };
    m_table = new DeviceTableRows(this, writes, manager, m_hover, std::move(rowHooks));
    m_table->buildInView(m_scroll);

    if (m_store) {
        // A change of devices alone refreshes only the rows whose record
        // changed; routing and links can change any row's texts.
        // The rows stand in the store's own order, which an undo restores on its own.
        StationChanges::hear(*m_store, {ResourcePaths::kPaired}, QList{StationFact::DeviceOrder}, this,
                             [this] {
                                 m_onlyDevicesChanged = true;
                                 rebuild();
                                 m_onlyDevicesChanged = false;
                             });
        StationChanges::hear(*m_store,
                             {ResourcePaths::kOutputs, ResourcePaths::kInputs, ResourcePaths::kLinks}, this,
                             [this] { rebuild(); });
        connect(&StationMeters::meters(*m_store), &MeterStore::changed, this,
                &MobileDevicesView::updateLevels);
        StationChanges::hear(*m_store, {ResourcePaths::kPairing}, this, [this] { updateBanner(); });
        // Tips, the name editor and the RF buttons depend on whether the
        // station may be changed, which no device record says.
        m_readOnly = StationNotices::readOnlyReason(*m_store);
        StationChanges::hear(*m_store, StationFact::ReadOnlyReason, this, [this] {
            if (std::optional<QString> reason = StationNotices::readOnlyReason(*m_store);
                reason != m_readOnly) {
                m_readOnly = std::move(reason);
                for (DeviceTableRow* row : m_table->rows())
                    row->setDevice(row->device());
            }
        });
    }
    connect(&DeviceGroupStore::shared(), &DeviceGroupStore::groupsChanged, this, &MobileDevicesView::rebuild);
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        if (key == QLatin1String(MobileDevicesRules::kTypeFilterKey) ||
            key == QLatin1String(MobileDevicesRules::kCollapsedKey))
            rebuild();
    });
    connect(&OfflineDevicesAdded::shared(), &OfflineDevicesAdded::added, this,
            &MobileDevicesView::onOfflineAdded);
    connect(m_state, &MobileDevicesState::flashChanged, this, &MobileDevicesView::syncRows);
    connect(m_state, &MobileDevicesState::changed, this, &MobileDevicesView::syncRows);
    makeShortcuts();
    connect(m_state, &MobileDevicesState::scrollRequested, this, [this](qint64 id) {
        if (DeviceTableRow* target = m_table->ensureRow(id); target && target->isVisible()) {
            m_list->activate(); // a row made just now has its place
            m_scroll->ensureWidgetVisible(target, 0, m_scroll->viewport()->height() / 2);
        }
    });
    updateBanner();
    rebuild();
    m_table->followScale();
    KeptWork::offer(this, kept, m_state);
    KeptWork::restoreView(this, handed);
}

MobileDevicesView::~MobileDevicesView() = default;

void MobileDevicesView::setShowPairing(bool show)
{
    m_showPairing = show;
    updateBanner();
}

void MobileDevicesView::updateBanner()
{
    // Pairing switched on anywhere (another client too) brings the banner;
    // the user's own opening keeps it while pairing mode is off.
    const bool wanted = m_store && (m_showPairing || StationFacts::pairingEnabled(*m_store));
    if (wanted && !m_banner) {
        m_banner = new PairingBanner(m_writes.data(), m_manager, this);
        connect(m_banner, &PairingBanner::closed, this, [this] { setShowPairing(false); });
        connect(m_banner, &PairingBanner::devicePaired, this, [this](const QString& key) {
            m_state->newlyPaired.insert(key);
            syncRows();
        });
        auto* divider = new QFrame(m_banner);
        divider->setFrameShape(QFrame::HLine);
        divider->setForegroundRole(QPalette::Mid);
        m_banner->layout()->addWidget(divider);
        m_bannerSlot->addWidget(m_banner);
    } else if (!wanted && m_banner) {
        // Done may be the click under way.
        m_banner->hide();
        m_banner->deleteLater();
        m_banner = nullptr;
    }
}

void MobileDevicesView::moveRename(qint64 from, bool forward)
{
    if (forward)
        m_state->renameNext(from, m_table->order());
    else
        m_state->renamePrevious(from, m_table->order());
}

void MobileDevicesView::syncRows()
{
    const QHash<qint64, DeviceTableRow*>& rows = m_table->rows();
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        DeviceTableRow* row = it.value();
        row->setExpanded(m_state->expanded.contains(it.key()));
        row->setRowBackground(m_state->rowBackground(row->device()), m_state->selection.contains(it.key()));
    }
    // At most one name editor: the one the state names.
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        if (it.value()->nameCell()->isEditing() && m_state->renaming != it.key())
            it.value()->nameCell()->setEditing(false);
    if (m_state->renaming)
        if (DeviceTableRow* row = m_table->ensureRow(*m_state->renaming);
            row && !row->nameCell()->isEditing())
            row->nameCell()->setEditing(true);
    refreshShortcuts();
}

void MobileDevicesView::rowTapped(qint64 id, Qt::KeyboardModifiers modifiers)
{
    m_state->rowTap(id, modifiers, m_table->order());
}

void MobileDevicesView::makeShortcuts()
{
    using Key = MobileDevicesState::TableKey;
    const QList<std::pair<Key, QKeySequence>> keys{
        {Key::escape, QKeySequence(Qt::Key_Escape)},
        {Key::enter, QKeySequence(Qt::Key_Return)},
        {Key::enter, QKeySequence(Qt::Key_Enter)},
        {Key::right, QKeySequence(Qt::Key_Right)},
        {Key::left, QKeySequence(Qt::Key_Left)},
        {Key::space, QKeySequence(Qt::Key_Space)},
        // The desktop may take Ctrl+Alt+arrows for itself: Alt+Shift+arrows as well.
        {Key::moveUp, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Up)},
        {Key::moveUp, QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Up)},
        {Key::moveDown, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Down)},
        {Key::moveDown, QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Down)},
        {Key::remove, QKeySequence(Qt::Key_Backspace)},
        {Key::remove, QKeySequence(Qt::Key_Delete)},
    };
    for (const auto& [key, sequence] : keys) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] { onKey(key); });
        m_shortcuts.append({key, shortcut});
    }
    refreshShortcuts();
}

void MobileDevicesView::refreshShortcuts()
{
    // A disabled shortcut leaves its key to the focused widget (an open name field).
    for (const auto& [key, shortcut] : std::as_const(m_shortcuts))
        shortcut->setEnabled(m_state->keyActive(key));
}

QList<QShortcut*> MobileDevicesView::shortcuts(MobileDevicesState::TableKey key) const
{
    QList<QShortcut*> found;
    for (const auto& [k, shortcut] : m_shortcuts)
        if (k == key)
            found.append(shortcut);
    return found;
}

void MobileDevicesView::onKey(MobileDevicesState::TableKey key)
{
    using Key = MobileDevicesState::TableKey;
    if (!m_state->keyActive(key))
        return;
    const QList<qint64> selected(m_state->selection.cbegin(), m_state->selection.cend());
    switch (key) {
    case Key::moveUp:
    case Key::moveDown: moveSelected(selected, key == Key::moveUp ? -1 : 1); return;
    case Key::remove:
        if (m_store)
            openRemoval(m_state->selectedDevices(m_store->devices()));
        return;
    default: m_state->applyKey(key);
    }
}

void MobileDevicesView::moveSelected(const QList<qint64>& ids, int step)
{
    if (!m_writes || ids.isEmpty())
        return;
    // The application's own order: it works on a read-only station too.
    m_keyMoveSlide = true;
    if (DeviceReorderCommand::record(
            m_writes.data(), this, [&] { m_writes->preferences().moveDevices(ids, step); },
            [](const QList<qint64>& moved) { DeviceDragSession::shared().flash(moved); }))
        DeviceDragSession::shared().flash(ids);
    else
        m_keyMoveSlide = false;
}

void MobileDevicesView::togglePairing()
{
    setShowPairing(!m_showPairing);
    if (m_showPairing && m_store && !StationFacts::pairingEnabled(*m_store))
        mobileDevicesSetPairing(m_writes); // the banner follows the station's pairing state
}

namespace {

/// The removal question for `devices` over `window`; the devices it ends
/// for leave the selection of `state`. It lies over the window and outlives
/// the page a switch of the language makes anew: it comes back in the new
/// words for the same devices, unless it is removing them already.
RemoveDevicesSheet* presentRemoval(StationWrites* writes, const QList<MobileDevice>& devices, QWidget* window,
                                   QPointer<MobileDevicesState> state)
{
    auto* sheet = new RemoveDevicesSheet(writes, devices, window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    QList<qint64> ids;
    for (const MobileDevice& device : devices)
        ids.append(device.id);
    QObject::connect(sheet, &RemoveDevicesSheet::done, sheet, [sheet, state, ids] {
        if (!state || SheetRenewal::renewed(sheet))
            return;
        QSet<qint64> kept = state->selection;
        for (qint64 id : ids)
            kept.remove(id);
        state->setSelection(kept);
    });
    UIScaleController::shared().addRoot(sheet, true);
    SheetOverlay::present(sheet, window);
    SheetRenewal::follow(
        sheet,
        [sheet, writes = QPointer<StationWrites>(writes), devices, window = QPointer<QWidget>(window),
         state]() -> QDialog* {
            if (!writes || !window || sheet->working())
                return nullptr;
            return presentRemoval(writes.data(), devices, window, state);
        },
        [](QDialog*) {});
    return sheet;
}

} // namespace

void MobileDevicesView::openRemoval(const QList<MobileDevice>& devices)
{
    if (devices.isEmpty() || !m_store || m_removal)
        return;
    m_removal = presentRemoval(m_writes.data(), devices, window(), m_state);
}

RemoveDevicesSheet* MobileDevicesView::removalSheet() const
{
    return m_removal.data();
}

BulkEditSheet* MobileDevicesView::bulkSheet() const
{
    return m_bulk.data();
}

void MobileDevicesView::openCommonSettings(const QList<qint64>& ids)
{
    if (!m_store || ids.isEmpty())
        return;
    // Worded again should the language change while the sheet is open.
    const auto title = [count = ids.size()] {
        return QString::number(count) + L(" valitud seadet", " selected devices");
    };
    CommonSettingsRequest request{QUuid::createUuid(), ids, title, QColor(), std::nullopt};
    auto* sheet = new CommonSettingsSheet(m_writes.data(), std::move(request), window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    UIScaleController::shared().addRoot(sheet, true);
    SheetOverlay::present(sheet, window());
}

void MobileDevicesView::openGroupEditor(const GroupEditorRequest& request)
{
    GroupEditorSheet::present(m_store.data(), request, window(), m_groupEditor);
}

GroupEditorSheet* MobileDevicesView::groupEditor() const
{
    return m_groupEditor;
}

void MobileDevicesView::openBulkEdit(const QSet<qint64>& preselect)
{
    BulkEditSheet::present(m_writes.data(), preselect, window(), m_bulk);
}

QMenu* MobileDevicesView::makeContextMenu(qint64 id, QWidget* parent)
{
    if (!m_store)
        return nullptr;
    const QList<MobileDevice> devices = m_store->devices();
    const std::optional<MobileDevice> clicked = StationLookups::device(*m_store, id);
    if (!clicked)
        return nullptr;
    const QList<MobileDevice> targets = m_state->menuTargets(*clicked, devices);
    QList<qint64> targetIds;
    for (const MobileDevice& device : targets)
        targetIds.append(device.id);
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("deviceMenu"));
    QPointer<MobileDevicesState> state = m_state;
    WeakStationRead store = m_store;
    QPointer<StationWrites> writes = m_writes;
    menu->addAction(L("Nimeta ümber…", "Rename…"), this, [state, id] {
        if (state)
            state->setRenaming(id, true);
    });
    menu->addAction(L("Identifitseeri", "Identify"), this,
                    [writes, targets] { mobileDevicesIdentifyAll(writes, targets); });
    menu->addAction(L("Näita ajalugu", "Show history"), this, [this, id] {
        if (!m_store)
            return;
        LevelHistory::shared().requestHistory(StationIdentity::id(*m_store), id);
        if (m_manager)
            m_manager->app().setSection(AppSection::metering);
    });
    menu->addSeparator();
    DeviceMoveMenuItems::addTo(*menu, m_writes.data(), targetIds);
    menu->addSeparator();
    QPointer<MobileDevicesView> self(this);
    DeviceGroupMenuItems::addTo(*menu, m_store.data(), targets, [self](const GroupEditorRequest& request) {
        if (self)
            self->openGroupEditor(request);
    });
    if (targets.size() >= 2) {
        menu->addAction(MobileDevicesRules::commonSettingsEntry(targets.size()), this,
                        [this, targetIds] { openCommonSettings(targetIds); });
    }
    menu->addSeparator();
    QAction* replace = menu->addAction(L("Asenda seade…", "Replace device…"), this, [store, id] {
        if (store)
            DeviceMemory::shared().setReplaceRequest(
                ReplaceDeviceRequest{QUuid::createUuid(), StationIdentity::id(*store), id});
    });
    replace->setEnabled(!StationNotices::readOnlyReason(*m_store));
    QAction* remove =
        DestructiveMenuEntry::add(*menu, MobileDevicesRules::removePairingEntry(targets.size()));
    connect(remove, &QAction::triggered, this, [this, targets] { openRemoval(targets); });
    return menu;
}

DeviceTableRow* MobileDevicesView::row(qint64 id) const
{
    return m_table->ensureRow(id);
}

QList<qint64> MobileDevicesView::shownRowIds() const
{
    return m_table->order();
}

bool MobileDevicesView::showsEmptyState() const
{
    return m_stack->currentWidget() == m_empty;
}

QStringList MobileDevicesView::sectionTitles() const
{
    QStringList titles;
    for (const PinnedToViewport* header : m_sectionHeaders)
        titles.append(static_cast<const DeviceGroupHeader*>(header->content())->title());
    return titles;
}

PinnedToViewport* MobileDevicesView::sectionHeader(const std::optional<DeviceGroup>& group,
                                                   const QList<MobileDevice>& devices, const QString& scope,
                                                   const QString& key, bool collapsible, bool collapsed,
                                                   const std::optional<QString>& allScope,
                                                   std::optional<qint64> firstId)
{
    GroupHeaderInputs in;
    in.store = m_store;
    in.writes = m_writes;
    in.group = group;
    in.devices = devices;
    in.collapsible = collapsible;
    in.collapsed = collapsed;
    if (allScope)
        in.titleOverride = L("Muuda kõiki", "Edit all");
    in.scopeNote = scope;
    if (collapsible)
        in.collapseKey = QString::fromLatin1(MobileDevicesRules::kCollapsedKey);
    in.allScope = allScope;
    QPointer<MobileDevicesView> self(this);
    in.onBulkEdit = [self](const QSet<qint64>& ids) {
        if (self)
            self->openBulkEdit(ids);
    };
    in.onEdit = [self](const GroupEditorRequest& request) {
        if (self)
            self->openGroupEditor(request);
    };
    auto* cells = new ColumnAlignedCells(
        new DeviceGroupInlineRow(m_writes.data(), devices,
                                 group ? std::optional(DeviceGroupHeader::colorFor(group->colorName))
                                       : std::nullopt,
                                 allScope ? *allScope : scope),
        m_pin, [self] {
            if (self)
                self->fitTableWidth();
        });
    m_inlineCells.append(cells);
    in.inlineContent = cells;
    DeviceGroupHeader* header = GroupHeaderActions::make(std::move(in));
    connect(header, &DeviceGroupHeader::collapseRequested, this, [key](bool collapse) {
        UserDefaults::standard().set(QString::fromLatin1(MobileDevicesRules::kCollapsedKey),
                                     CollapsedGroups::toggled(collapsedValue(), key, collapse));
    });
    // A section header spans what is visible of the table, also when it is
    // scrolled sideways.
    auto* pinned = new PinnedToViewport(header, m_pin, m_content);
    // Drops on the header itself go to its section's end; what falls on the
    // wrapper beside it lands before the section's first row.
    new DeviceSectionStartDropModifier(m_writes.data(), firstId, pinned);
    return pinned;
}

void MobileDevicesView::updateSectionHeader(PinnedToViewport* pinned, const QList<MobileDevice>& devices)
{
    auto* header = static_cast<DeviceGroupHeader*>(pinned->content());
    if (GroupHeaderActions* actions = GroupHeaderActions::of(header))
        actions->setDevices(devices);
    if (QWidget* content = header->inlineContent())
        if (auto* cells = content->findChild<DeviceGroupInlineRow*>())
            cells->setDevices(devices);
}

void MobileDevicesView::wireRow(DeviceTableRow* row)
{
    connect(row, &DeviceTableRow::expandToggled, this,
            [this](qint64 id, bool expanded) { m_state->setExpanded(id, expanded); });
    connect(row, &DeviceTableRow::renamingChanged, this,
            [this](qint64 id, bool renaming) { m_state->setRenaming(id, renaming); });
    connect(row, &DeviceTableRow::tapped, this, &MobileDevicesView::rowTapped);
    connect(row, &DeviceTableRow::renameMoved, this, &MobileDevicesView::moveRename, Qt::QueuedConnection);
    row->dragHandle()->setDragIdsProvider(
        [this](qint64 id) { return m_state->dragIds(id, m_table->order()); });
}

void MobileDevicesView::dropSectionHeaders()
{
    // A header's toggle may be the one whose click caused this rebuild.
    for (PinnedToViewport* header : std::as_const(m_sectionHeaders)) {
        header->hide();
        header->deleteLater();
    }
    m_sectionHeaders.clear();
    m_inlineCells.clear();
    fitTableWidth();
}

void MobileDevicesView::rebuild()
{
    const QList<MobileDevice> devices = m_store ? m_store->devices() : QList<MobileDevice>();
    m_state->pruneSelection(devices);
    m_header->retranslate();
    m_emptyTitle->setText(L("Seotud seadmeid pole", "No paired devices"));
    m_emptyText->setText(
        L("Uue seadme lisamiseks vajuta „Lisa seade“.", "Press “Add device” to add a new device."));
    if (devices.isEmpty()) {
        m_stack->setCurrentWidget(m_empty);
        m_table->clear();
        dropSectionHeaders();
        m_layoutKey.clear();
        return;
    }
    m_stack->setCurrentWidget(m_scroll);

    const QString filter = typeFilterValue();
    const QList<MobileDevice> shown = MobileDevicesRules::shownDevices(devices, filter);
    const QList<DeviceGroup> groups =
        StationIdentity::groupsKey(*m_store).isEmpty()
            ? QList<DeviceGroup>()
            : DeviceGroupStore::shared().groups(StationIdentity::groupsKey(*m_store));
    const QSet<QString> collapsed = CollapsedGroups::set(collapsedValue());

    // When only device records changed and every row keeps its place and
    // section, the changed rows are refreshed and the list stays as it is.
    QStringList layoutKey{filter, AppLanguage::current().rawValue()};
    // What each section header stands for, in their order.
    QList<QList<MobileDevice>> headed;
    if (groups.isEmpty()) {
        headed.append(shown);
        for (const MobileDevice& device : shown)
            layoutKey.append(QString::number(device.id));
    } else {
        for (const DeviceGroupSection& section : deviceGroupSections(shown, groups)) {
            headed.append(section.devices);
            layoutKey.append(section.key() + (collapsed.contains(section.key()) ? u'-' : u'+') +
                             (section.group ? section.group->name : QString()));
            for (const MobileDevice& device : section.devices)
                layoutKey.append(QString::number(device.id));
        }
    }
    if (m_onlyDevicesChanged && layoutKey == m_layoutKey) {
        for (const MobileDevice& device : shown)
            m_table->takeDevice(device);
        m_table->shareMicSettingsWidth(m_header);
        // The headers show the values their devices share: those changed too.
        for (qsizetype i = 0; i < m_sectionHeaders.size() && i < headed.size(); ++i)
            updateSectionHeader(m_sectionHeaders[i], headed[i]);
        return;
    }
    m_layoutKey = layoutKey;

    // Where each row is seen now, so a new order slides the rows to their places.
    const QList<qint64> before = m_table->order();
    QHash<qint64, int> seenAt;
    for (auto it = m_table->rows().cbegin(); it != m_table->rows().cend(); ++it) {
        if (it.value()->isVisible())
            seenAt.insert(it.key(), it.value()->y());
    }
    const int slideMs = std::exchange(m_keyMoveSlide, false) ? kKeyMoveSlideMs : kReorderSlideMs;

    // Take everything out of the list, then put headers and rows back in order;
    // a row whose device did not change is kept as it is.
    while (m_list->count() > 1) {
        QLayoutItem* item = m_list->takeAt(1);
        delete item;
    }
    dropSectionHeaders();
    m_table->begin();
    QColor rowStripe;
    // A kept row takes its device again unless only device records changed.
    auto placeRow = [&](const MobileDevice& device) {
        // An open or renamed row is made at once: its place depends on it.
        const bool now = m_state->expanded.contains(device.id) || m_state->renaming == device.id;
        m_table->place(device, m_content, m_list, rowStripe, !m_onlyDevicesChanged, now);
    };
    if (groups.isEmpty()) {
        PinnedToViewport* header =
            // The all-devices header names its scope once, in its own words.
            sectionHeader(std::nullopt, shown, QString(), QString(), false, false,
                          MobileDevicesRules::allScopeText(shown.size(), filter),
                          shown.isEmpty() ? std::nullopt : std::optional<qint64>(shown.first().id));
        m_sectionHeaders.append(header);
        m_list->addWidget(header);
        for (const MobileDevice& device : shown)
            placeRow(device);
    } else {
        for (const DeviceGroupSection& section : deviceGroupSections(shown, groups)) {
            const bool isCollapsed = collapsed.contains(section.key());
            PinnedToViewport* header = sectionHeader(
                section.group, section.devices,
                deviceScopeNote(section.devices.size(), section.group, false, filter), section.key(), true,
                isCollapsed, std::nullopt,
                isCollapsed || section.devices.isEmpty() ? std::nullopt
                                                         : std::optional<qint64>(section.devices.first().id));
            m_sectionHeaders.append(header);
            m_list->addWidget(header);
            if (isCollapsed)
                continue;
            rowStripe = section.group ? DeviceGroupHeader::colorFor(section.group->colorName) : QColor();
            for (const MobileDevice& device : section.devices)
                placeRow(device);
        }
    }
    m_list->addStretch(1);
    m_table->finish(m_header);
    refreshShortcuts();
    // Only a new order of the same rows slides; a filter, a fold or new rows just show.
    const QList<qint64>& order = m_table->order();
    if (before != order &&
        QSet<qint64>(before.cbegin(), before.cend()) == QSet<qint64>(order.cbegin(), order.cend())) {
        // New section headers show only on the next turn; the new places count them now.
        for (PinnedToViewport* header : std::as_const(m_sectionHeaders)) {
            if (!header->testAttribute(Qt::WA_WState_ExplicitShowHide))
                header->show();
        }
        m_list->activate();
        for (qint64 id : order) {
            DeviceTableRow* row = m_table->row(id);
            if (row && seenAt.contains(id))
                RowSlide::start(row, m_list, seenAt.value(id) - row->y(), slideMs);
        }
    }
}

void MobileDevicesView::updateLevels()
{
    m_table->updateLevels();
}

void MobileDevicesView::onOfflineAdded(const QUuid& storeId, const QStringList& names)
{
    if (!m_store || m_table->order().isEmpty())
        return;
    const std::optional<int> token = m_state->flashAdded(storeId, names, m_store->devices());
    if (!token)
        return;
    QPointer<MobileDevicesState> state = m_state;
    QTimer::singleShot(kFlashMs, this, [state, token] {
        if (state)
            state->endFlash(*token);
    });
}

void MobileDevicesView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_state->consumeOpenDevice())
        for (qint64 id : std::as_const(m_state->expanded))
            if (DeviceTableRow* row = m_table->ensureRow(id))
                row->setExpanded(true);
}

void MobileDevicesView::fitTableWidth()
{
    // At least its own width, and wide enough that scrolling it to the end
    // brings the last edit-all cell of every header whole into the header's
    // room: the headers keep to the visible width, the cells move with the table.
    int width = UIScale::px(this, DeviceTableColumns::kMinTableWidth);
    const int view = m_scroll->viewport()->width();
    // Every header the list shows, itself shown yet or not: a list made anew
    // in a window already up (another language) is sized before it is shown.
    for (const QPointer<QWidget>& cells : std::as_const(m_inlineCells))
        if (cells && cells->isVisibleTo(this))
            width = std::max(width, view + static_cast<const ColumnAlignedCells*>(cells.data())->overhang());
    if (m_content->minimumWidth() != width)
        m_content->setMinimumWidth(width);
}

bool MobileDevicesView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        m_pin->setViewport(m_scroll->viewport()->width());
        fitTableWidth();
        m_table->fillView();
    }
    return QWidget::eventFilter(watched, event);
}

void MobileDevicesView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    QWidget::changeEvent(event);
}
