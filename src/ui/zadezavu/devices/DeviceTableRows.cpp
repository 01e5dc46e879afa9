/*
 * Keeps the rows of a device table alive across list rebuilds and builds only those near the view,
 * with fixed spacers holding the place of the others. A rebuild runs begin(), then place() for
 * each device in order, then finish(), which drops the rows no device claimed. Afterwards a gap
 * becomes a row when scrolling brings it near or ensureRow() asks for it. Rows and gaps are keyed
 * by device id and share one estimate of a collapsed row's height.
 */
#include "ui/zadezavu/devices/DeviceTableRows.h"

#include "ui/kit/chrome/StickyColumns.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/devices/DeviceTableColumns.h"
#include "ui/zadezavu/devices/DeviceTableHeader.h"
#include "ui/zadezavu/devices/DeviceTableRow.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationWrites.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>
#include <cmath>

// The page is also the QObject parent, so this object goes with it. The hooks made and contextMenu
// are called untested and must be set; dress may be empty.
DeviceTableRows::DeviceTableRows(QWidget* page, StationWrites* writes, StationManager* manager,
                                 HoverTracker* hover, Hooks hooks)
    : QObject(page)
    , m_page(page)
    , m_writes(writes)
    , m_manager(manager)
    , m_hover(hover)
    , m_hooks(std::move(hooks))
{
}

void DeviceTableRows::begin()
{
    m_kept.clear();
    m_order.clear();
    m_gaps.clear(); // their spacers went with the list's items
    m_placing = true;
    m_placedHeight = 0;
    // Measured once per pass, so every place() compares against the same limit. m_rows still holds
    // the last pass's rows for place() to claim.
    m_reach = reach();
}

DeviceTableRow* DeviceTableRows::make(const MobileDevice& device, QWidget* parent)
{
    auto* row = new DeviceTableRow(m_writes, device, parent);
    m_hooks.made(row);
    connect(row, &DeviceTableRow::menuRequested, this, [this](qint64 id, const QPoint& at) {
        QMenu* menu = m_hooks.contextMenu(id);
        if (!menu)
            return;
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(at);
    });
    row->setManager(m_manager);
    row->setHoverFlag(HoverRow::attach(row, m_hover, device.id));
    // The first row made sets the height that spacers and placed-height sums use.
    if (m_rowHeight == 0)
        m_rowHeight = row->sizeHint().height();
    return row;
}

// Returns null when the device got a spacer instead of a row. An existing row is always reused,
// and `now` forces a new one to be built wherever it stands.
DeviceTableRow* DeviceTableRows::place(const MobileDevice& device, QWidget* parent, QBoxLayout* list,
                                       const QColor& stripe, bool refreshKept, bool now)
{
    DeviceTableRow* row = m_rows.take(device.id);
    // With a 600 px view at the top and 34 px rows the reach is 668: the 20th device starts at 646
    // and gets a row, the 21st at 680 and gets a gap.
    if (!row && !now && m_scroll && m_placedHeight > m_reach) {
        auto* spacer = new QSpacerItem(0, rowHeight(), QSizePolicy::Minimum, QSizePolicy::Fixed);
        list->addItem(spacer);
        m_gaps.insert(device.id, Gap{device, stripe, parent, list, spacer});
        m_order.append(device.id);
        m_placedHeight += rowHeight();
        return nullptr;
    }
    if (!row)
        row = make(device, parent);
    else if (refreshKept || !(row->device() == device))
        row->setDevice(device);
    if (m_hooks.dress)
        m_hooks.dress(row);
    row->setGroupColor(stripe);
    row->show();
    list->addWidget(row);
    m_kept.insert(device.id, row);
    m_order.append(device.id);
    // An expanded row is taller than the shared height, so it is measured itself.
    m_placedHeight += row->isExpanded() ? row->sizeHint().height() : rowHeight();
    return row;
}

void DeviceTableRows::takeDevice(const MobileDevice& device)
{
    // A gap keeps its own copy of the device, so the row built from it later shows the newest
    // state.
    if (DeviceTableRow* row = m_rows.value(device.id); row && !(row->device() == device))
        row->setDevice(device);
    else if (auto it = m_gaps.find(device.id); it != m_gaps.end())
        it->device = device;
}

DeviceTableRow* DeviceTableRows::ensureRow(qint64 id)
{
    // While placing, what is not placed yet goes at finish().
    if (DeviceTableRow* row = m_rows.value(id); row || m_placing)
        return row;
    DeviceTableRow* row = fill(id);
    if (row && m_header)
        shareMicSettingsWidth(m_header);
    return row;
}

DeviceTableRow* DeviceTableRows::fill(qint64 id)
{
    const auto it = m_gaps.constFind(id);
    if (it == m_gaps.cend())
        return nullptr;
    // Copied because erasing ends the iterator's validity. The gap is gone even if the checks
    // below fail, so it isn't tried again.
    const Gap gap = *it;
    m_gaps.erase(it);
    if (!gap.parent || !gap.list)
        return nullptr;
    const int at = gap.list->indexOf(gap.spacer);
    if (at < 0)
        return nullptr;
    // takeAt() hands the spacer's ownership back, hence the delete. The row then goes in at the
    // same index, which keeps the list's order.
    delete gap.list->takeAt(at);
    DeviceTableRow* row = make(gap.device, gap.parent);
    if (m_hooks.dress)
        m_hooks.dress(row);
    row->setGroupColor(gap.stripe);
    gap.list->insertWidget(at, row);
    row->show();
    m_rows.insert(id, row);
    return row;
}

// Call once, before the first begin(): without a scroll area place() builds every row at once.
void DeviceTableRows::buildInView(QScrollArea* scroll)
{
    m_scroll = scroll;
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fillView(); });
}

int DeviceTableRows::reach() const
{
    if (!m_scroll)
        return 0;
    // Before the page is first laid out its view is as tall as the screen at most.
    int height = m_scroll->viewport()->height();
    if (!m_scroll->viewport()->testAttribute(Qt::WA_Resized) || height < rowHeight()) {
        const QScreen* screen = m_page->screen() ? m_page->screen() : QGuiApplication::primaryScreen();
        height = screen ? screen->availableGeometry().height() : 1080;
    }
    // Two rows beyond the view's lower edge are built ahead.
    return m_scroll->verticalScrollBar()->value() + height + 2 * rowHeight();
}

int DeviceTableRows::rowHeight() const
{
    // Until a row was made, a collapsed row's height at the page's scale.
    return m_rowHeight > 0 ? m_rowHeight : UIScale::px(m_page, 34);
}

void DeviceTableRows::fillView()
{
    if (!m_scroll || m_gaps.isEmpty() || m_filling || m_placing)
        return;
    // Filling can move the scroll bar, whose signal would enter here again.
    QScopedValueRollback<bool> filling(m_filling, true);
    const int top = m_scroll->verticalScrollBar()->value() - rowHeight();
    // Three rows, as top already lies one above the view: at value 340, height 600 and 34 px rows
    // the range is 306 to 1008, ending two rows below the view.
    const int bottom = top + m_scroll->viewport()->height() + 3 * rowHeight();
    QList<qint64> due;
    for (auto it = m_gaps.cbegin(); it != m_gaps.cend(); ++it) {
        // A gap not laid out yet has no place to be seen at.
        const QRect at = it->spacer->geometry();
        if (at.height() > 0 && at.bottom() >= top && at.top() <= bottom)
            due.append(it.key());
    }
    if (due.isEmpty())
        return;
    // Ids were collected first because fill() erases from m_gaps, which would break the loop over
    // it.
    for (qint64 id : std::as_const(due))
        fill(id);
    if (m_header)
        shareMicSettingsWidth(m_header);
}

void DeviceTableRows::finish(DeviceTableHeader* header)
{
    // What place() didn't take out of m_rows belongs to no current device, so this must come
    // before the kept rows replace it.
    drop(m_rows); // rows of devices no longer shown
    m_rows = std::exchange(m_kept, {});
    m_placing = false;
    m_header = header;
    shareMicSettingsWidth(header);
    // The gaps have their places once the list is laid out again.
    if (!m_gaps.isEmpty())
        QTimer::singleShot(0, this, [this] { fillView(); });
}

void DeviceTableRows::clear()
{
    // Both sets, since a pass may be under way with rows split between them.
    drop(m_rows);
    drop(m_kept);
    m_rows.clear();
    m_kept.clear();
    m_order.clear();
    m_gaps.clear();
    m_placing = false;
    m_rowHeight = 0; // the scale may have changed
}

void DeviceTableRows::drop(const QHash<qint64, DeviceTableRow*>& rows)
{
    for (DeviceTableRow* gone : rows) {
        // Hidden at once, because the deletion waits for the event loop.
        gone->hide();
        gone->deleteLater(); // a cell's own signal may be under way
    }
}

// Gives the header and all built rows the widest need, never less than the column's own width:
// needs of 180 and 230 over a 200 px column give 230. Gaps don't count, so it runs again after
// they are filled.
void DeviceTableRows::shareMicSettingsWidth(DeviceTableHeader* header)
{
    int micWidth = UIScale::px(m_page, DeviceTableColumns::kMicSettingsWidth);
    for (DeviceTableRow* row : std::as_const(m_rows))
        micWidth = std::max(micWidth, row->micSettingsNeed());
    for (DeviceTableRow* row : std::as_const(m_rows))
        row->setMicSettingsWidth(micWidth);
    header->setMicSettingsWidth(micWidth);
}

void DeviceTableRows::updateLevels()
{
    for (DeviceTableRow* row : std::as_const(m_rows))
        row->updateLevels();
}

void DeviceTableRows::followScale()
{
    m_builtScale = UIScale::factorFor(m_page);
    QPointer<DeviceTableRows> self(this);
    UIScale::track(m_page, [self] {
        // Does nothing unless the factor really changed, and the guarded pointer covers a call
        // after this object is gone.
        if (!self || std::abs(UIScale::factorFor(self->m_page) - self->m_builtScale) < 1e-6)
            return;
        self->m_builtScale = UIScale::factorFor(self->m_page);
        self->rescale();
    });
}

void DeviceTableRows::rescale()
{
    // The rows take the new sizes where they stand; a gap takes a row's new height.
    m_rowHeight = 0;
    for (DeviceTableRow* row : std::as_const(m_rows)) {
        row->followScale();
        // The first collapsed row gives the new height; if there is none, rowHeight() falls back
        // to its scaled default. The gaps follow after this loop because they need the result.
        if (m_rowHeight == 0 && !row->isExpanded())
            m_rowHeight = row->sizeHint().height();
    }
    for (const Gap& gap : std::as_const(m_gaps)) {
        gap.spacer->changeSize(0, rowHeight(), QSizePolicy::Minimum, QSizePolicy::Fixed);
        // A layout doesn't notice changeSize() on its spacer until it is invalidated.
        if (gap.list)
            gap.list->invalidate();
    }
    if (m_header)
        shareMicSettingsWidth(m_header);
    // Smaller rows can bring more gaps into view, but their places are known only after the new
    // layout.
    if (!m_gaps.isEmpty())
        QTimer::singleShot(0, this, [this] { fillView(); });
}
