#include "ui/zadezavu/overview/OverviewDeviceTable.h"

#include "devices/DeviceGroupSections.h"
#include "devices/DeviceGroupStore.h"
#include "devices/MeterStore.h"
#include "foundation/kit/HoverTracker.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/chrome/StickyColumns.h"
#include "ui/kit/controls/ExpandAllToggle.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/KeptWork.h"
#include "ui/zadezavu/bulk/BulkEditSheet.h"
#include "ui/zadezavu/devicekit/DeviceNameCell.h"
#include "ui/zadezavu/devices/DeviceRowControls.h"
#include "ui/zadezavu/devices/DeviceTableCells.h"
#include "ui/zadezavu/devices/DeviceTableHeader.h"
#include "ui/zadezavu/devices/DeviceTableRow.h"
#include "ui/zadezavu/devices/DeviceTableRows.h"
#include "ui/zadezavu/groups/DeviceGroupMenuItems.h"
#include "ui/zadezavu/groups/GroupEditorSheet.h"
#include "ui/zadezavu/groups/GroupHeaderActions.h"
#include "ui/zadezavu/reorder/DeviceReorderKit.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/rules/DeviceOrder.h"
#include "zadezavu/shell/overview/OverviewTexts.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QColor>
#include <QCoroTask>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>
#include <cmath>

namespace {

QString overviewCollapsedRaw()
{
    return UserDefaults::standard()
        .string(QString::fromLatin1(OverviewTexts::kCollapsedKey))
        .value_or(QString());
}

QCoro::Task<> identifyFromOverview(QPointer<StationWrites> writes, MobileDevice device)
{
    // A refusal is the store's to publish.
    if (writes)
        co_await writes->identify(std::move(device));
}

} // namespace

OverviewDeviceTable::OverviewDeviceTable(StationWrites* writes, StationManager* manager, HorizontalPin* pin,
                                         QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_manager(manager)
    , m_pin(pin)
    , m_hover(new HoverTracker(this))
{
    setObjectName(QStringLiteral("overviewDevices"));
    DeviceTableRows::Hooks rowHooks;
    rowHooks.made = [this](DeviceTableRow* row) { wireRow(row); };
    rowHooks.contextMenu = [this](qint64 id) { return makeContextMenu(id, this); };
    m_table = new DeviceTableRows(this, writes, manager, m_hover, std::move(rowHooks));
    m_list = new QVBoxLayout(this);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);

    auto* header = new QWidget;
    auto* headerColumn = new QVBoxLayout(header);
    UIScale::trackLayout(this, headerColumn, 6, QMarginsF(8, 4, 8, 4));
    m_toggle = new ExpandAllToggle(header);
    headerColumn->addWidget(m_toggle, 0, Qt::AlignLeft);
    connect(m_toggle, &ExpandAllToggle::expandedRequested, this, [this](const QSet<qint64>& open) {
        m_expanded = open;
        syncRows();
    });
    auto* titleRow = new QHBoxLayout;
    m_title = new QLabel(header);
    UIScale::track(m_title, [this] { m_title->setFont(UIScale::font(this, 15, QFont::Bold)); });
    titleRow->addWidget(m_title);
    m_count = new QLabel(header);
    m_count->setObjectName(QStringLiteral("connectedCount"));
    KitLook::followSecondary(m_count);
    titleRow->addWidget(m_count);
    titleRow->addStretch(1);
    titleRow->addWidget(new DeviceSortMenu(m_writes.data(), header));
    headerColumn->addLayout(titleRow);
    m_headerBar = new PinnedToViewport(header, pin, this);
    m_list->addWidget(m_headerBar);

    m_emptyText = new QLabel(this);
    m_emptyText->setTextFormat(Qt::PlainText);
    UIScale::track(m_emptyText, [this] { m_emptyText->setContentsMargins(UIScale::px(this, 8), 0, 0, 0); });
    KitLook::followSecondary(m_emptyText);
    m_list->addWidget(m_emptyText);
    m_columns = new DeviceTableHeader(this);
    m_columns->typeFilter()->hide(); // the overview shows every device
    m_list->addWidget(m_columns);
    m_list->addStretch(1);

    if (m_store) {
        StationChanges::hear(
            *m_store,
            {ResourcePaths::kPaired, ResourcePaths::kOutputs, ResourcePaths::kInputs, ResourcePaths::kLinks},
            this, [this] { rebuild(); });
        connect(&StationMeters::meters(*m_store), &MeterStore::changed, this,
                &OverviewDeviceTable::updateLevels);
    }
    connect(&DeviceGroupStore::shared(), &DeviceGroupStore::groupsChanged, this,
            &OverviewDeviceTable::rebuild);
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        if (key == QLatin1String(OverviewTexts::kCollapsedKey))
            rebuild();
    });
    // A switch that makes the window anew keeps the open rows.
    const KeptWork::Key kept{KeptWork::Page::stationOverview,
                             (m_store ? StationIdentity::id(*m_store) : QUuid()).toString()};
    for (const QString& id : KeptWork::keepSelection(this, kept, [this] {
             QSet<QString> open;
             for (const qint64 id : std::as_const(m_expanded))
                 open.insert(QString::number(id));
             return open;
         }))
        m_expanded.insert(id.toLongLong());
    rebuild();
    m_table->followScale();
}

OverviewDeviceTable::~OverviewDeviceTable() = default;

QStringList OverviewDeviceTable::sectionTitles() const
{
    QStringList titles;
    for (const QWidget* header : m_sectionHeaders)
        titles.append(
            static_cast<const DeviceGroupHeader*>(static_cast<const PinnedToViewport*>(header)->content())
                ->title());
    return titles;
}

void OverviewDeviceTable::retranslate()
{
    m_title->setText(L("Mobiilseadmed", "Mobile Devices"));
    m_emptyText->setText(
        L("Seotud seadmeid pole. Uue seadme lisamiseks ava Mobile Devices ja vajuta „Lisa seade“.",
          "No paired devices. To add one, open Mobile Devices and press “Add device”."));
    m_columns->retranslate();
}

void OverviewDeviceTable::toggle(qint64 id, bool open)
{
    if (open)
        m_expanded.insert(id);
    else
        m_expanded.remove(id);
    syncRows();
}

void OverviewDeviceTable::setRenaming(std::optional<qint64> id)
{
    m_renaming = id;
    syncRows();
}

DeviceGroupHeader* OverviewDeviceTable::sectionHeader(const DeviceGroupSection& section, bool collapsed)
{
    GroupHeaderInputs in = GroupHeaderInputs::section(m_writes, section, collapsed,
                                                      QString::fromLatin1(OverviewTexts::kCollapsedKey));
    QPointer<OverviewDeviceTable> self(this);
    in.onBulkEdit = [self](const QSet<qint64>& ids) {
        if (self)
            BulkEditSheet::present(self->m_writes.data(), ids, self->window(), self->m_bulk);
    };
    in.onEdit = [self](const GroupEditorRequest& request) {
        if (self)
            self->openGroupEditor(request);
    };
    DeviceGroupHeader* header = GroupHeaderActions::make(std::move(in));
    connect(header, &DeviceGroupHeader::collapseRequested, this,
            [this, key = section.key()](bool collapse) { setSectionCollapsed(key, collapse); });
    return header;
}

void OverviewDeviceTable::setSectionCollapsed(const QString& key, bool collapsed)
{
    UserDefaults::standard().set(QString::fromLatin1(OverviewTexts::kCollapsedKey),
                                 CollapsedGroups::toggled(overviewCollapsedRaw(), key, collapsed));
}

void OverviewDeviceTable::renameStep(qint64 from, int by)
{
    setRenaming(OverviewTexts::renameStep(m_table->order(), from, by));
}

void OverviewDeviceTable::syncRows()
{
    QList<qint64> all;
    if (m_store)
        for (const MobileDevice& device : m_store->devices())
            all.append(device.id);
    m_toggle->setState(m_expanded, all);
    const QHash<qint64, DeviceTableRow*>& rows = m_table->rows();
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        it.value()->setExpanded(m_expanded.contains(it.key()));
        if (it.value()->nameCell()->isEditing() && m_renaming != it.key())
            it.value()->nameCell()->setEditing(false);
    }
    if (m_renaming)
        if (DeviceTableRow* row = m_table->row(*m_renaming); row && !row->nameCell()->isEditing())
            row->nameCell()->setEditing(true);
}

void OverviewDeviceTable::updateLevels()
{
    m_table->updateLevels();
}

void OverviewDeviceTable::wireRow(DeviceTableRow* row)
{
    connect(row, &DeviceTableRow::tapped, this,
            [this](qint64 id, Qt::KeyboardModifiers) { toggle(id, !m_expanded.contains(id)); });
    connect(row, &DeviceTableRow::expandToggled, this, &OverviewDeviceTable::toggle);
    connect(row, &DeviceTableRow::renamingChanged, this, [this](qint64 id, bool renaming) {
        if (renaming)
            m_renaming = id;
        else if (m_renaming == id)
            m_renaming.reset();
    });
    // After the name cell has finished its own commit.
    connect(
        row, &DeviceTableRow::renameMoved, this,
        [this](qint64 id, bool forward) { renameStep(id, forward ? 1 : -1); }, Qt::QueuedConnection);
}

DeviceTableRow* OverviewDeviceTable::row(qint64 id) const
{
    return m_table->row(id);
}

QList<qint64> OverviewDeviceTable::visibleOrder() const
{
    return m_table->order();
}

QMenu* OverviewDeviceTable::makeContextMenu(qint64 id, QWidget* parent)
{
    if (!m_store)
        return nullptr;
    const std::optional<MobileDevice> device = StationLookups::device(*m_store, id);
    if (!device)
        return nullptr;
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("overviewDeviceMenu"));
    QPointer<OverviewDeviceTable> self(this);
    menu->addAction(L("Nimeta ümber…", "Rename…"), this, [self, id] {
        if (self)
            self->setRenaming(id);
    });
    menu->addAction(L("Identifitseeri", "Identify"), this,
                    [writes = m_writes, device = *device] { identifyFromOverview(writes, device); });
    menu->addSeparator();
    DeviceMoveMenuItems::addTo(*menu, m_writes.data(), {id});
    menu->addSeparator();
    DeviceGroupMenuItems::addTo(*menu, m_store.data(), {*device}, [self](const GroupEditorRequest& request) {
        if (self)
            self->openGroupEditor(request);
    });
    return menu;
}

void OverviewDeviceTable::openGroupEditor(const GroupEditorRequest& request)
{
    GroupEditorSheet::present(m_store.data(), request, window(), m_groupEditor);
}

GroupEditorSheet* OverviewDeviceTable::groupEditor() const
{
    return m_groupEditor;
}

void OverviewDeviceTable::rebuild()
{
    retranslate();
    const QList<MobileDevice> devices = m_store ? m_store->devices() : QList<MobileDevice>();
    m_count->setText(OverviewTexts::connectedCount(devices));
    m_emptyText->setVisible(devices.isEmpty());
    m_columns->setVisible(!devices.isEmpty());

    const QList<DeviceGroup> groups =
        !m_store || StationIdentity::groupsKey(*m_store).isEmpty()
            ? QList<DeviceGroup>()
            : DeviceGroupStore::shared().groups(StationIdentity::groupsKey(*m_store));
    const QSet<QString> collapsed = CollapsedGroups::set(overviewCollapsedRaw());

    // Everything after the column header goes out; kept rows come back in order.
    while (m_list->count() > 3) {
        QLayoutItem* item = m_list->takeAt(3);
        delete item;
    }
    // A header's toggle may be the one whose click caused this rebuild.
    for (QWidget* header : std::as_const(m_sectionHeaders)) {
        header->hide();
        header->deleteLater();
    }
    m_sectionHeaders.clear();
    m_table->begin();
    QColor stripe;
    auto placeRow = [&](const MobileDevice& device) { m_table->place(device, this, m_list, stripe); };
    if (groups.isEmpty()) {
        for (const MobileDevice& device : devices)
            placeRow(device);
    } else {
        for (const DeviceGroupSection& section : deviceGroupSections(devices, groups)) {
            const bool isCollapsed = collapsed.contains(section.key());
            const QColor color =
                section.group ? DeviceGroupHeader::colorFor(section.group->colorName) : QColor();
            auto* pinned = new PinnedToViewport(sectionHeader(section, isCollapsed), m_pin, this);
            m_sectionHeaders.append(pinned);
            m_list->addWidget(pinned);
            if (isCollapsed)
                continue;
            stripe = color;
            for (const MobileDevice& device : section.devices)
                placeRow(device);
        }
    }
    m_list->addStretch(1);
    m_table->finish(m_columns);
    syncRows();
}

void OverviewDeviceTable::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    QWidget::changeEvent(event);
}
