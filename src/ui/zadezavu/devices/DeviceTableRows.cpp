#include "ui/zadezavu/devices/DeviceTableRows.h"

#include "ui/kit/chrome/StickyColumns.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/devices/MobileDevicesView.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationRead.h"

#include <QBoxLayout>
#include <QMenu>
#include <cmath>

DeviceTableRows::DeviceTableRows(QWidget* page, StationRead* store, StationManager* manager,
                                 HoverTracker* hover, Hooks hooks)
    : QObject(page)
    , m_page(page)
    , m_store(store)
    , m_manager(manager)
    , m_hover(hover)
    , m_hooks(std::move(hooks))
{
}

void DeviceTableRows::begin()
{
    m_kept.clear();
    m_order.clear();
}

DeviceTableRow* DeviceTableRows::place(const MobileDevice& device, QWidget* parent, QBoxLayout* list,
                                       const QColor& stripe, bool refreshKept)
{
    DeviceTableRow* row = m_rows.take(device.id);
    if (!row) {
        row = new DeviceTableRow(m_store, device, parent);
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
    } else if (refreshKept || !(row->device() == device)) {
        row->setDevice(device);
    }
    if (m_hooks.dress)
        m_hooks.dress(row);
    row->setGroupColor(stripe);
    row->show();
    list->addWidget(row);
    m_kept.insert(device.id, row);
    m_order.append(device.id);
    return row;
}

void DeviceTableRows::finish(DeviceTableHeader* header)
{
    drop(m_rows); // rows of devices no longer shown
    m_rows = std::exchange(m_kept, {});
    shareMicSettingsWidth(header);
}

void DeviceTableRows::clear()
{
    drop(m_rows);
    drop(m_kept);
    m_rows.clear();
    m_kept.clear();
    m_order.clear();
}

void DeviceTableRows::drop(const QHash<qint64, DeviceTableRow*>& rows)
{
    for (DeviceTableRow* gone : rows) {
        gone->hide();
        gone->deleteLater(); // a cell's own signal may be under way
    }
}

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
        if (!self || std::abs(UIScale::factorFor(self->m_page) - self->m_builtScale) < 1e-6)
            return;
        self->m_builtScale = UIScale::factorFor(self->m_page);
        self->clear();
        self->m_hooks.remake();
    });
}
