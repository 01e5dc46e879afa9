/*
 * Shows the devices of the other connected stations under the shown station's own, one collapsible
 * block per station. The outer view asks the manager for the connected tabs, drops the unsuitable
 * ones and matches its list of blocks to the rest, reusing a block while its station stays. Each
 * block listens to its own station, the device groups and the settings, and remakes its content
 * only when a text fingerprint of the layout changes. A double click on a tile travels through the
 * block's event filter to open(), which stores the device id and then switches station and
 * section.
 */
#include "ui/zadezavu/tiles/OtherStationTiles.h"

#include "ui/kit/chrome/PeerName.h"

#include "devices/DeviceGroupSections.h"
#include "devices/DeviceGroupStore.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/UserDefaults.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"
#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/chrome/FlowRowLayout.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/tiles/DeviceTile.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/devices/MobileDevicesModel.h"
#include "zadezavu/shell/tiles/DeviceTilesRules.h"
#include "zadezavu/shell/tiles/TileLayout.h"
#include "zadezavu/shell/tiles/TileSummary.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// grid() puts the device id on each tile under this name and eventFilter() reads it back, so both
// must use the same key.
const char* const kOtherTileProperty = "cvairOtherStationDevice";

/// The group's colour as a small rounded bar before its name.
class GroupColorBar : public QWidget
{
public:
    GroupColorBar(const QColor& color, QWidget* parent)
        : QWidget(parent)
        , m_color(color)
    {
        // The size is set again on every scale change, since a fixed size would not follow the
        // scale by itself.
        UIScale::track(this, [this] { setFixedSize(UIScale::px(this, 4), UIScale::px(this, 14)); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // An invalid colour is a normal input here: the ungrouped section passes an empty QColor
        // and gets the secondary text colour.
        p.setBrush(m_color.isValid() ? m_color : KitLook::secondary(this));
        // A radius of 2 on a bar 4 wide is half its width, which rounds the two ends fully.
        const double r = UIScale::pt(this, 2);
        p.drawRoundedRect(QRectF(rect()), r, r);
    }

private:
    QColor m_color;
};

// All three conditions must hold for a station to get a block. A connected station with no paired
// devices gets none until its first device arrives, and a dropped one loses its block even though
// its device list may still be filled.
bool showsDevices(const StationRead& s, const StationState& connection)
{
    return connection.state().kind() == StationState::ConnectionState::connected &&
           !StationIdentity::isOffline(s) && !s.devices().isEmpty();
}

} // namespace

// ---- OtherStationTiles -------------------------------------------------------------------------

OtherStationTiles::OtherStationTiles(StationRead* shown, StationManager* manager, AppSettings& settings,
                                     QWidget* parent)
    : QWidget(parent)
    , m_shown(shown)
    , m_manager(manager)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("otherStationTiles"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    UIScale::track(this, [this] { m_layout->setSpacing(UIScale::px(this, 18)); });
    if (m_manager)
        connect(m_manager, &StationManager::stationsChanged, this, [this] {
            // The subscriptions are renewed before the blocks are matched, because the new list
            // may hold stations that nobody listens to yet.
            watchStations();
            refresh();
        });
    connect(&m_settings, &AppSettings::changed, this, [this](const QString& key) {
        // Only the on/off switch changes which blocks exist. The other tile settings are handled
        // inside each block.
        if (key == QLatin1String("set.tileOtherStations"))
            refresh();
    });
    watchStations();
    refresh();
}

OtherStationTiles::~OtherStationTiles() = default;

// Blocks are held by guarded pointers, so one that was destroyed elsewhere is skipped here and not
// returned as null.
QList<OtherStationBlock*> OtherStationTiles::blocks() const
{
    QList<OtherStationBlock*> out;
    for (const QPointer<OtherStationBlock>& b : m_blocks) {
        if (b)
            out.append(b);
    }
    return out;
}

OtherStationBlock* OtherStationTiles::block(const StationRead* station) const
{
    for (OtherStationBlock* b : blocks()) {
        if (b->station() == station)
            return b;
    }
    return nullptr;
}

QList<StationRead*> OtherStationTiles::others() const
{
    // An offline station's Device View never shows other stations.
    if (!m_manager || !m_settings.tileOtherStations() || (m_shown && StationIdentity::isOffline(*m_shown)))
        return {};
    QList<StationRead*> out;
    for (const ReadTab& tab : m_manager->connectedRealTabs()) {
        // Stations are compared by identity and not by address, so another object for the shown
        // station is left out too. The check of the tab comes first because the later terms
        // dereference it.
        if (tab && (!m_shown || StationIdentity::id(*tab.read) != StationIdentity::id(*m_shown)) &&
            showsDevices(*tab.read, *tab.connection))
            out.append(tab.read.get());
    }
    return out;
}

void OtherStationTiles::watchStations()
{
    // Deleting the old context object ends its subscriptions in one go. Without that, each change
    // of the station list would add another set and one station change would run refresh() several
    // times.
    delete m_watch;
    m_watch = new QObject(this);
    if (!m_manager)
        return;
    for (const StationManager::StorePtr& s : m_manager->stations()) {
        if (!s || StationFaces::read(s) == m_shown)
            continue;
        // A station that connects, drops or gains its first device gains or loses its block.
        StationChanges::hear(*StationFaces::read(s), StationFact::State, m_watch, [this] { refresh(); });
        // The paired list matters because showsDevices() turns on whether it is empty: going from
        // 0 to 1 device adds a block, from 1 to 0 removes it.
        StationChanges::hear(*StationFaces::read(s), {ResourcePaths::kPaired}, m_watch,
                             [this] { refresh(); });
    }
}

// Matches the blocks to the wanted stations in three steps: sort out the blocks that stay, delete
// the others, then walk the wanted list and reuse or create one block for each station. It can run
// any number of times; with an unchanged list it makes and deletes nothing.
void OtherStationTiles::refresh()
{
    const QList<StationRead*> wanted = others();
    QList<QPointer<OtherStationBlock>> kept;
    for (const QPointer<OtherStationBlock>& b : std::as_const(m_blocks)) {
        if (b && wanted.contains(b->station()))
            kept.append(b);
        else
            delete b.data();
    }
    m_blocks.clear();
    for (StationRead* station : wanted) {
        OtherStationBlock* b = nullptr;
        for (const QPointer<OtherStationBlock>& k : std::as_const(kept)) {
            if (k && k->station() == station)
                b = k;
        }
        if (!b)
            b = new OtherStationBlock(station, m_manager, m_settings, this);
        // Taking the block out and adding it at the end puts the layout in the wanted order. With
        // A and C kept and A, B, C wanted, A is added again, B is created, and C moves behind B.
        m_layout->removeWidget(b);
        m_layout->addWidget(b);
        m_blocks.append(b);
    }
    // The empty view is hidden so that it takes no space or spacing in the layout around it.
    setVisible(!m_blocks.isEmpty());
}

// ---- OtherStationBlock -------------------------------------------------------------------------

OtherStationBlock::OtherStationBlock(StationRead* station, StationManager* manager, AppSettings& settings,
                                     QWidget* parent)
    : QWidget(parent)
    , m_station(station)
    , m_manager(manager)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("otherStationBlock"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    QPointer<OtherStationBlock> self(this);
    // The section calls this function when it needs its content, which may be long after the
    // constructor. The guarded pointer makes it return a plain empty widget if the block is gone
    // by then.
    m_section = new CollapsibleTileSection(
        QStringLiteral("station.") + (station ? StationIdentity::host(*station) : QString()), QString(),
        [self]() -> QWidget* { return self ? self->buildContent() : new QWidget; }, this);
    m_section->setIcon(QStringLiteral("lock"));
    column->addWidget(m_section);
    if (m_station) {
        StationChanges::hear(*m_station, {ResourcePaths::kPaired, ResourcePaths::kIdentity}, this, [this] {
            refreshHeader();
            rebuildContent();
        });
        // These facts touch only the title, the summary and the dot, so the tiles are left alone.
        StationChanges::hear(*m_station, {ResourcePaths::kSite, ResourcePaths::kFirmwareState},
                             StationIdentity::nameFacts() + QList{StationFact::DeviceOrder}, this,
                             [this] { refreshHeader(); });
    }
    connect(&DeviceGroupStore::shared(), &DeviceGroupStore::groupsChanged, this,
            &OtherStationBlock::rebuildContent);
    connect(&m_settings, &AppSettings::changed, this, [this](const QString& key) {
        // A switch such as "set.tileRF" is not part of structure(), so rebuildContent() returns
        // early for it and only the header is made again. A new tile size or language does change
        // the structure and remakes the tiles.
        if (key.startsWith(QLatin1String("set.tile")) || key == QLatin1String("language")) {
            refreshHeader();
            rebuildContent();
        }
    });
    refreshHeader();
    // Spacings and fonts of the content are made at the scale in force, once
    // the new font has reached every child (widgets made while it spreads keep the old one).
    UIScale::track(this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { rebuildContent(); }, Qt::QueuedConnection);
    });
}

OtherStationBlock::~OtherStationBlock() = default;

void OtherStationBlock::refreshHeader()
{
    if (!m_station)
        return;
    m_section->setTitle(StationIdentity::displayName(*m_station));
    const TileSummary summary = TileSummary::devices(StoreDeviceFacts(*m_station), m_station->devices());
    m_section->setSummary(summary);
    // The dot shows the summary's alert level: 2 or more is red, 1 is orange, anything lower is
    // green.
    m_section->setDot(summary.alertLevel >= 2   ? KitColors::red()
                      : summary.alertLevel == 1 ? KitColors::orange()
                                                : KitColors::green());
}

// The search goes through all levels below the content, so tiles inside group boxes are found as
// well. With no content the list is empty.
QList<DeviceTile*> OtherStationBlock::tiles() const
{
    QList<DeviceTile*> out;
    if (m_content) {
        for (DeviceTile* t : m_content->findChildren<DeviceTile*>())
            out.append(t);
    }
    return out;
}

QStringList OtherStationBlock::texts() const
{
    QStringList out;
    if (m_content) {
        for (const QLabel* l : m_content->findChildren<QLabel*>()) {
            // Only labels marked by buildContent() count, which keeps out any label without the
            // mark, such as one inside a tile.
            if (l->property("otherStationText").toBool())
                out.append(l->text());
        }
    }
    return out;
}

// Joins everything that decides the layout into one string to compare. Medium size in English at
// scale 1 starts with "1;en;1", followed by the station name, one entry per device and one per
// group. Anything new that buildContent() lays out by must be added here, or a change of it will
// not remake the content.
QString OtherStationBlock::structure() const
{
    // What decides the sections and the tiles; values update the tiles themselves.
    QStringList parts{QString::number(std::clamp<qint64>(m_settings.tileSize(), 0, 2)), L("et", "en"),
                      QString::number(UIScale::factorFor(this))};
    if (m_station) {
        parts.append(StationIdentity::displayName(*m_station));
        for (const MobileDevice& d : m_station->devices())
            parts.append(QString::number(d.id) + QLatin1Char(':') + groupMemberKey(d));
        // Name, colour and members are included besides the id, so renaming, recolouring or
        // refilling a group also counts as a change.
        for (const DeviceGroup& g : DeviceGroupStore::shared().groups(StationIdentity::groupsKey(*m_station)))
            parts.append(g.id.toString() + g.name + g.colorName + g.members.join(QLatin1Char('|')));
    }
    return parts.join(QLatin1Char(';'));
}

void OtherStationBlock::rebuildContent()
{
    // Without content there is nothing to replace; the section gets it from buildContent() when it
    // asks. An equal structure ends the work here, which spares the tiles from being remade on
    // each event.
    if (!m_content || structure() == m_shownStructure)
        return;
    // The section keeps its content widget: only what is inside is made again.
    QWidget* fresh = buildContent();
    QLayout* holder = m_content->layout();
    while (QLayoutItem* item = holder->takeAt(0)) {
        // takeAt() hands over the layout item but does not delete its widget, so both are deleted
        // here.
        delete item->widget();
        delete item;
    }
    // Only direct children are moved: the caption and the grid or group boxes. Their own children
    // come along with them. The order found is the order of creation, so buildContent() must
    // create these widgets in the order they are shown.
    for (QWidget* w : fresh->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        w->setParent(m_content);
        holder->addWidget(w);
    }
    // Deleted only after its children have a new parent, since a widget deletes the children it
    // still has.
    delete fresh;
}

QWidget* OtherStationBlock::buildContent()
{
    auto* content = new QWidget;
    // Set only when no content exists. During rebuildContent() the pointer must stay on the widget
    // the section holds, because the one made here is temporary.
    if (!m_content)
        m_content = content;
    // Recorded with each build so that the next rebuildContent() compares against what is on
    // screen.
    m_shownStructure = structure();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, column, 8);
    if (!m_station)
        return content;
    const auto text = [this](const QString& s, QWidget* parent, double points, QFont::Weight weight,
                             bool secondary) {
        auto* l = new QLabel(s, parent);
        l->setTextFormat(Qt::PlainText);
        l->setProperty("otherStationText", true);
        // The size goes in as a share of 13 points: 10 gives about 0.77 and 12 about 0.92.
        UIScale::followText(l, points / 13.0, weight);
        if (secondary)
            KitLook::followSecondary(l);
        return l;
    };
    QLabel* viewOnly = text(QString(), content, 10, QFont::Normal, true);
    PeerName::show(viewOnly, StationIdentity::displayName(*m_station), [](const QString& name) -> QString {
        return L("Vaata ainult – muutmiseks ava baasjaam ",
                 "View only – to make changes, open base station ") +
               name + L(" (topeltklõps kastil)", " (double-click a tile)");
    });
    column->addWidget(viewOnly);

    const QList<MobileDevice> devices = m_station->devices();
    const QList<DeviceGroup> groups =
        DeviceGroupStore::shared().groups(StationIdentity::groupsKey(*m_station));
    // With no groups defined, all devices go into one grid without headers or group colour, and
    // the work ends here.
    if (groups.isEmpty()) {
        QList<qint64> ids;
        for (const MobileDevice& d : devices)
            ids.append(d.id);
        column->addWidget(grid(ids, std::nullopt, content));
        return content;
    }
    for (const DeviceGroupSection& s : deviceGroupSections(devices, groups)) {
        // A group with no device on this station gets no header.
        if (s.devices.isEmpty())
            continue;
        auto* box = new QWidget(content);
        auto* boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(0, 0, 0, 0);
        UIScale::trackLayout(this, boxColumn, 6);
        // The section without a group has no colour: its bar falls back to the secondary colour
        // and its tiles get no group colour at all.
        const QColor color = s.group ? DeviceGroupHeader::colorFor(s.group->colorName) : QColor();
        auto* header = new QHBoxLayout;
        UIScale::trackLayout(this, header, 6);
        header->addWidget(new GroupColorBar(color, box), 0, Qt::AlignVCenter);
        header->addWidget(
            text(s.group ? s.group->name : L("Grupita", "Ungrouped"), box, 12, QFont::DemiBold, false), 0,
            Qt::AlignVCenter);
        header->addWidget(
            text(QString::number(s.devices.size()) + L(" seadet", " devices"), box, 10, QFont::Normal, true),
            0, Qt::AlignVCenter);
        header->addStretch(1);
        boxColumn->addLayout(header);
        QList<qint64> ids;
        for (const MobileDevice& d : s.devices)
            ids.append(d.id);
        boxColumn->addWidget(grid(ids, s.group ? std::optional<QColor>(color) : std::nullopt, box));
        column->addWidget(box);
    }
    return content;
}

QWidget* OtherStationBlock::grid(const QList<qint64>& ids, const std::optional<QColor>& color,
                                 QWidget* parent)
{
    // Each tile sizes itself at the scale in force, and so does the grid's cell.
    const TileLayout layout(m_settings.tileSize(), m_settings);
    auto* host = new QWidget(parent);
    auto* flow = new FlowRowLayout(host);
    // Every cell has the size of one tile at the current setting, so a new tile size needs a new
    // grid; structure() holds the size for that reason.
    flow->setCell(layout.width(), layout.height());
    flow->setGaps(12, 12);
    flow->setHintColumns(4);
    for (const qint64 id : ids) {
        const std::optional<MobileDevice> device = StationLookups::device(*m_station, id);
        // An id that the station no longer knows is left out, so the grid may hold fewer tiles
        // than ids.
        if (!device)
            continue;
        auto* t = new DeviceTile(m_station, nullptr, m_settings, true, host);
        t->setTileSize(m_settings.tileSize());
        t->setDevice(*device);
        t->setGroupColor(color);
        t->setProperty(kOtherTileProperty, id);
        // The block sees the tile's events first, which is how a double click reaches open().
        t->installEventFilter(this);
        flow->addWidget(t);
    }
    return host;
}

void OtherStationBlock::open(qint64 mtUid)
{
    // Stored before the station and the section change, so the id is already in place when
    // anything reacts to either.
    UserDefaults::standard().set(QString::fromLatin1(MobileDevicesRules::kOpenDeviceKey), mtUid);
    if (!m_manager || !m_station)
        return;
    if (const StationManager::StorePtr store = m_manager->station(StationIdentity::id(*m_station)))
        m_manager->activate(store);
    m_manager->app().setSection(AppSection::devices);
}

bool OtherStationBlock::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        const QVariant id = watched->property(kOtherTileProperty);
        // Validity is tested and not the number, so an id of 0 would still open. A watched object
        // without the property falls through to the normal handling.
        if (id.isValid()) {
            open(id.toLongLong());
            // Returning true ends the event here, so the tile does not also act on the double
            // click.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
