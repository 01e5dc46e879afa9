/*
 * Builds the device tiles page: a header with the count, battery summary and size buttons, a
 * scrolling body with the station's tiles, other stations and family sections, and a temperature
 * bar below. Changes of store, settings, groups or scale run some of three steps: refreshHeader
 * updates values in place, rebuildMain lays the tiles out again only when structure() differs, and
 * refreshSections makes, drops or updates the family sections. Tiles are cached by device id and
 * moved between layouts instead of being made again. The collapsed groups live in UserDefaults,
 * and writing them there is what redraws the page.
 */
#include "ui/zadezavu/tiles/DeviceTilesView.h"

#include "devices/DeviceGroupSections.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/TileSectionState.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/UserDefaults.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/TileManagerKeepAlive.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"
#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/chrome/FlowRowLayout.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/bulk/BulkEditSheet.h"
#include "ui/zadezavu/devicekit/DeviceNameCell.h"
#include "ui/zadezavu/groups/GroupEditorSheet.h"
#include "ui/zadezavu/groups/GroupHeaderActions.h"
#include "ui/zadezavu/tiles/BatterySummary.h"
#include "ui/zadezavu/tiles/DeviceTile.h"
#include "ui/zadezavu/tiles/OtherStationTiles.h"
#include "ui/zadezavu/tiles/TemperatureStrip.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/devices/MobileDevicesModel.h"
#include "zadezavu/shell/tiles/DeviceTilesRules.h"
#include "zadezavu/shell/tiles/TemperatureReading.h"
#include "zadezavu/shell/tiles/TileLayout.h"
#include "zadezavu/shell/tiles/TileSummary.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>

namespace {

// Marks a widget as a device tile and carries its id: tileFor sets it and eventFilter reads it, so
// objects without it pass through the filter untouched.
const char* const kDeviceIdProperty = "cvairTileDevice";

// Read from UserDefaults at each call, so a handler works on the text in force now, not on the one
// from when the page was built. A key that was never set gives an empty text.
QString collapsedText()
{
    return UserDefaults::standard()
        .string(QString::fromLatin1(DeviceTilesRules::kCollapsedKey))
        .value_or(QString());
}

/// A named group's box: its colour at 8 % behind the content, reaching
/// 8 points beyond it on both sides.
class GroupBox : public QWidget
{
public:
    GroupBox(const QColor& color, QWidget* parent)
        : QWidget(parent)
        , m_color(color)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The box stays unpainted without a valid colour. The margin around the content is not
        // made here: rebuildMain gives the box's layout its inset.
        if (!m_color.isValid())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(KitColors::withAlpha(m_color, 0.08));
        const double r = UIScale::pt(this, 12);
        p.drawRoundedRect(QRectF(rect()), r, r);
    }

private:
    QColor m_color;
};

/// A grid that lays out its tiles at the current tile size (in points).
QWidget* makeTileGridHost(QWidget* parent, QSizeF cell)
{
    // The layout is owned by the host, which lets tileGrid add tiles through host->layout()
    // without knowing its class. Cell and gaps are handed over in points, not in scaled pixels.
    auto* host = new QWidget(parent);
    auto* flow = new FlowRowLayout(host);
    flow->setCell(cell.width(), cell.height());
    flow->setGaps(12, 12);
    flow->setHintColumns(4);
    return host;
}

/// The icon of one tile size: a grid of filled squares, 18 × 14 points, drawn
/// at the button's scale and pixel ratio.
QIcon sizeIcon(int columns, int rows, const QColor& color, const QWidget* button)
{
    const double ratio = button->devicePixelRatioF();
    const QSize side(UIScale::px(button, 18), UIScale::px(button, 14));
    // The pixmap counts device pixels while the painter works in logical ones. At scale 1 and
    // pixel ratio 2 it holds 36 × 28 pixels and is drawn as 18 × 14, so the icon stays sharp.
    QPixmap pm(side * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // From here on the drawing is in the icon's own 18 × 14 points, whatever the button's scale.
    p.scale(side.width() / 18.0, side.height() / 14.0);
    const double gap = 1.5;
    // The gaps are taken off first and the rest is shared. For 4 × 3 squares the width is (18 −
    // 4.5) / 4 = 3.375 and the height (14 − 3) / 3 ≈ 3.67; for 2 × 2 they are 8.25 and 6.25.
    const double w = (18 - gap * (columns - 1)) / columns;
    const double h = (14 - gap * (rows - 1)) / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            p.drawRoundedRect(QRectF(c * (w + gap), r * (h + gap), w, h), 1, 1);
    }
    return QIcon(pm);
}

/// The user's device groups of the station; none without one.
QList<DeviceGroup> groupsOf(const StationRead* store)
{
    return store ? DeviceGroupStore::shared().groups(StationIdentity::groupsKey(*store))
                 : QList<DeviceGroup>();
}

} // namespace

// The store is the read side of writes, so both belong to one station, and null writes leave the
// page without a store: it then shows no devices. The manager may be null too; jumps to other
// sections then do nothing.
DeviceTilesView::DeviceTilesView(StationWrites* writes, StationManager* manager, AppSettings& settings,
                                 QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_manager(manager)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("deviceTilesView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    auto* title = new QLabel(QStringLiteral("Device View"), header);
    UIScale::followText(title, 17.0 / 13.0, QFont::Bold);
    m_count = new QLabel(header);
    m_count->setObjectName(QStringLiteral("connectionCount"));
    KitLook::followSecondary(m_count);
    m_battery = new BatterySummary(settings, manager ? &manager->app() : nullptr, header);
    row->addWidget(title);
    row->addWidget(m_count);
    row->addStretch(1);
    row->addWidget(m_battery);
    auto* sizes = new QWidget(header);
    auto* sizeRow = new QHBoxLayout(sizes);
    sizeRow->setContentsMargins(0, 0, 0, 0);
    sizeRow->setSpacing(0);
    auto* group = new QButtonGroup(sizes);
    // Columns and rows of the three icons, in the order of the tile sizes 0, 1 and 2: a larger
    // tile means fewer squares.
    const int grids[3][2] = {{4, 3}, {3, 3}, {2, 2}};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QToolButton(sizes);
        b->setCheckable(true);
        b->setAutoRaise(true);
        // Drawn again at each scale: an icon made of one pixmap is never drawn larger than it.
        const auto drawIcon = [b, columns = grids[i][0], rows = grids[i][1]] {
            b->setIcon(sizeIcon(columns, rows, b->palette().color(QPalette::WindowText), b));
        };
        UIScale::track(b, drawIcon);
        // The icon is painted in the palette's text colour, so a palette change needs a new
        // drawing just as a scale change does.
        KitLook::followPalette(b, drawIcon);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The id in the button group is the tile size itself, which idClicked hands to the
        // settings unchanged. The button's checked mark is set from the settings in refreshHeader.
        group->addButton(b, i);
        sizeRow->addWidget(b);
        m_sizeButtons.append(b);
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { m_settings.setTileSize(id); });
    row->addWidget(sizes);
    column->addWidget(header);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    column->addWidget(line);

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_body = new QWidget(m_scroll);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_main = new QWidget(m_body);
    m_mainLayout = new QVBoxLayout(m_main);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->addWidget(m_main);
    m_others = new OtherStationTiles(m_store, m_manager, m_settings, m_body);
    m_bodyLayout->addWidget(m_others);
    m_bodyLayout->addStretch(1);
    m_scroll->setWidget(m_body);
    column->addWidget(m_scroll, 1);

    m_tempsBar = new QWidget(this);
    auto* tempsColumn = new QVBoxLayout(m_tempsBar);
    tempsColumn->setContentsMargins(0, 0, 0, 0);
    tempsColumn->setSpacing(0);
    auto* tempsLine = new QFrame(m_tempsBar);
    tempsLine->setFrameShape(QFrame::HLine);
    tempsLine->setFrameShadow(QFrame::Plain);
    tempsColumn->addWidget(tempsLine);
    // The section's content is made by a callback that captures weak copies of store and manager
    // instead of the page, so it holds no bare pointer to either.
    WeakStationRead tempStore = m_store;
    QPointer<StationManager> tempManager = m_manager;
    m_temps = new CollapsibleTileSection(
        QStringLiteral("temperatures"), QString(),
        [tempStore, tempManager]() -> QWidget* { return new TemperatureStrip(tempStore, tempManager); },
        m_tempsBar);
    m_temps->setIcon(QStringLiteral("thermometer.medium"));
    tempsColumn->addWidget(m_temps);
    column->addWidget(m_tempsBar);

    // Kept as the "before" value for the first change that collapsedChanged compares, so it must
    // be read before the UserDefaults signal is connected.
    m_collapsedRaw = collapsedText();
    if (m_store) {
        // These paths also report plain value changes. The header and sections are then updated,
        // while rebuildMain returns early unless the devices or their grouping changed.
        StationChanges::hear(*m_store,
                             {ResourcePaths::kPaired, ResourcePaths::kIdentity, ResourcePaths::kTemperature,
                              ResourcePaths::kAntennas},
                             this, [this] {
                                 refreshHeader();
                                 rebuildMain();
                                 refreshSections();
                             });
    }
    connect(&m_settings, &AppSettings::changed, this, [this](const QString& key) {
        // The prefix covers every setting whose key begins with "set.tile", not just the size.
        // Language is included because titles, notes and tips are set as finished texts.
        if (key.startsWith(QLatin1String("set.tile")) || key == QLatin1String("language")) {
            refreshHeader();
            rebuildMain();
            refreshSections();
        }
    });
    connect(&DeviceGroupStore::shared(), &DeviceGroupStore::groupsChanged, this, [this] { rebuildMain(); });
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        if (key == QLatin1String(DeviceTilesRules::kCollapsedKey))
            collapsedChanged();
        else if (key == QLatin1String("language"))
            refreshHeader();
    });
    // A fold or unfold of all sections reaches the groups here. The opposite direction, from the
    // groups to the sections, is in collapsedChanged.
    connect(&TileSectionState::shared(), &TileSectionState::tileSectionsSetAll, this,
            [this](bool collapsed) { setAllGroups(collapsed); });
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, [this] { refreshSections(); });
    for (const OtherSystemKind kind : FamilyViewRegistry::shared().tileSectionKinds()) {
        // A family may leave out its watch. Where there is one, it gets the page as context and
        // reports changes that can make the section appear, vanish or need new values.
        if (const auto& watch = FamilyViewRegistry::shared().views(kind)->tileSection->watch)
            watch(this, [this] { refreshSections(); });
    }

    refreshHeader();
    rebuildMain();
    refreshSections();
    // Sizes set here in points follow a scale change while the page is shown;
    // the sections are made again at the new scale (the tiles are kept).
    UIScale::track(this, [this, row, sizes] {
        row->setContentsMargins(UIScale::px(this, 20), UIScale::px(this, 12), UIScale::px(this, 20),
                                UIScale::px(this, 12));
        row->setSpacing(UIScale::px(this, 14));
        sizes->setFixedWidth(UIScale::px(this, 120));
        const int pad = UIScale::px(this, 16);
        m_bodyLayout->setContentsMargins(pad, pad, pad, pad);
        m_bodyLayout->setSpacing(UIScale::px(this, 18));
        m_mainLayout->setSpacing(UIScale::px(this, 18));
        m_temps->setContentsMargins(UIScale::px(this, 12), UIScale::px(this, 4), UIScale::px(this, 12),
                                    UIScale::px(this, 4));
        // Once the new font has reached every child: widgets made while it
        // spreads keep the old one (a zoomed page's group titles stayed small).
        QMetaObject::invokeMethod(
            this,
            [this] {
                refreshHeader();
                rebuildMain();
                refreshSections();
            },
            Qt::QueuedConnection);
    });
}

DeviceTilesView::~DeviceTilesView() = default;

// Gives null for an id without a tile. value() is used instead of the index operator so that a
// mere question adds no empty entry to the map.
DeviceTile* DeviceTilesView::tile(qint64 id) const
{
    return m_tiles.value(id).data();
}

QList<qint64> DeviceTilesView::shownTiles() const
{
    QList<qint64> ids;
    // Only tiles under m_main count: a tile of a collapsed group is parked directly under the page
    // and is not found here. isHidden() asks about the tile itself, so tiles also count while the
    // whole page is not on screen.
    for (const DeviceTile* t : m_main->findChildren<DeviceTile*>()) {
        if (!t->isHidden())
            ids.append(t->device().id);
    }
    // findChildren follows creation order; the visible order is the rule's.
    QList<qint64> ordered;
    for (const qint64 id : visibleOrder()) {
        if (ids.contains(id))
            ordered.append(id);
    }
    return ordered;
}

QList<qint64> DeviceTilesView::visibleOrder() const
{
    if (!m_store)
        return {};
    // Works from the store, groups and collapsed text, not from the widgets, so it can be asked at
    // any time. shownTiles and renameStep both rely on it for their order.
    return MobileDevicesRules::visibleOrder(m_store->devices(), groupsOf(m_store), collapsedText());
}

QLabel* DeviceTilesView::emptyLabel() const
{
    return m_main->findChild<QLabel*>(QStringLiteral("noDevices"));
}

QStringList DeviceTilesView::mainTexts() const
{
    QStringList texts;
    for (QWidget* w : m_main->findChildren<QWidget*>()) {
        // Headers are recognised by class and notes by the "tilesNote" property that rebuildMain
        // sets, so other labels, such as those inside tiles, stay out of the list.
        if (auto* h = qobject_cast<DeviceGroupHeader*>(w))
            texts.append(h->title());
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->property("tilesNote").toBool())
            texts.append(l->text());
    }
    return texts;
}

CollapsibleTileSection* DeviceTilesView::section(const QString& id) const
{
    for (CollapsibleTileSection* s : findChildren<CollapsibleTileSection*>()) {
        if (s->id() == id)
            return s;
    }
    return nullptr;
}

QWidget* DeviceTilesView::temperatures() const
{
    return m_tempsBar;
}

// Updates texts and marks in place and makes no widgets, so it can run on every store change.
// Without a store the count and battery summary get an empty list, and the temperature title and
// summary are left as they are.
void DeviceTilesView::refreshHeader()
{
    const QList<MobileDevice> devices = m_store ? m_store->devices() : QList<MobileDevice>{};
    m_count->setText(DeviceTilesRules::connectionCount(devices));
    m_battery->setDevices(devices);
    // The stored size is clamped so that one button is always marked: a setting of 7 marks the
    // third, −1 the first.
    const qint64 size = std::clamp<qint64>(m_settings.tileSize(), 0, 2);
    for (int i = 0; i < m_sizeButtons.size(); ++i) {
        // setChecked does not emit idClicked, so marking a button here does not write the setting
        // back. The group is exclusive, so checking one button releases the other.
        m_sizeButtons[i]->setChecked(i == size);
        KitLook::setTip(m_sizeButtons[i],
                        L("Kastide suurus: väike, keskmine või suur", "Tile size: small, medium or large"));
    }
    if (m_store) {
        const TemperatureReading reading = TemperatureReading::baseStation(*m_store);
        m_temps->setTitle(L("Temperatuurid", "Temperatures"));
        m_temps->setSummary(TileSummary::temperatures(reading.summaryInput(), m_store->antennas()));
    }
    m_tempsBar->setVisible(m_settings.tileTemps());
}

// Joins everything that decides the layout into one text for rebuildMain to compare. Anything new
// that affects which sections exist or where a tile sits must be added here, or its change will
// not cause a rebuild.
QString DeviceTilesView::structure() const
{
    // What decides the sections and the tiles' places; values do not.
    QStringList parts{QString::number(std::clamp<qint64>(m_settings.tileSize(), 0, 2)), collapsedText(),
                      L("et", "en"), QString::number(UIScale::factorFor(this))};
    if (m_store) {
        // The list order counts as well: two devices that swap places give a different text, and
        // so does a device whose group key changes.
        for (const MobileDevice& d : m_store->devices())
            parts.append(QString::number(d.id) + QLatin1Char(':') + groupMemberKey(d));
        for (const DeviceGroup& g : groupsOf(m_store))
            parts.append(g.id.toString() + g.name + g.colorName + g.members.join(QLatin1Char('|')));
    }
    return parts.join(QLatin1Char(';'));
}

DeviceTile* DeviceTilesView::tileFor(qint64 id)
{
    // A reference into the map, so assigning the new tile below also stores it. The tile is made
    // on first use and returned again on later calls, its signals being connected just once.
    QPointer<DeviceTile>& t = m_tiles[id];
    if (!t) {
        // Made in the page, so it is laid out at the page's scale from the start.
        t = new DeviceTile(m_store, m_writes, m_settings, false, this);
        t->setProperty(kDeviceIdProperty, id);
        // Drag and drop events are delivered only to a widget that accepts drops; the filter
        // installed next handles them in the page.
        t->setAcceptDrops(true);
        t->installEventFilter(this);
        connect(t, &DeviceTile::nameTabbed, this, [this, id] { renameStep(id, 1); });
        connect(t, &DeviceTile::firmwarePageAsked, this, [this] {
            if (m_manager)
                m_manager->app().setSection(AppSection::firmware);
        });
        connect(t, &DeviceTile::nameBackTabbed, this, [this, id] { renameStep(id, -1); });
        if (DeviceNameCell* cell = t->nameCell()) {
            // Keeps m_editingId in step with the name cells. An ending edit clears it only when it
            // still names this tile, so a late end on the old tile does not wipe the record of the
            // next one.
            connect(cell, &DeviceNameCell::editingChanged, this, [this, id](bool editing) {
                if (editing)
                    m_editingId = id;
                else if (m_editingId == id)
                    m_editingId.reset();
            });
        }
    }
    // Runs for a cached tile too, so a tile coming back from a collapsed group gets the current
    // record. If the store does not have the device, the tile keeps what it last showed.
    if (m_store) {
        if (const std::optional<MobileDevice> d = StationLookups::device(*m_store, id))
            t->setDevice(*d);
    }
    t->setTileSize(m_settings.tileSize());
    return t;
}

// Moves the cached tiles of these ids into a new grid host and returns it. A null colour takes the
// group stripe away, which matters for a tile that has just left its group.
QWidget* DeviceTilesView::tileGrid(const QList<qint64>& ids, const std::optional<QColor>& color,
                                   QWidget* parent)
{
    // Each tile sizes itself at the scale in force, and so does the grid's cell.
    const TileLayout layout(m_settings.tileSize(), m_settings);
    QWidget* host = makeTileGridHost(parent, QSizeF(layout.width(), layout.height()));
    for (const qint64 id : ids) {
        DeviceTile* t = tileFor(id);
        t->setGroupColor(color);
        // setParent hides a widget, and rebuildMain has hidden the tile as well, so show() has to
        // come after it.
        t->setParent(host);
        host->layout()->addWidget(t);
        t->show();
    }
    return host;
}

// The actions hold the page through a QPointer because an old header can outlive its place in the
// layout: rebuildMain only schedules its deletion. An action that runs after the page is gone does
// nothing.
DeviceGroupHeader* DeviceTilesView::sectionHeader(const DeviceGroupSection& section, bool collapsed,
                                                  QWidget* box)
{
    GroupHeaderInputs in = GroupHeaderInputs::section(m_writes, section, collapsed,
                                                      QString::fromLatin1(DeviceTilesRules::kCollapsedKey));
    QPointer<DeviceTilesView> self(this);
    in.onBulkEdit = [self](const QSet<qint64>& ids) {
        if (self)
            BulkEditSheet::present(self->m_writes, ids, self->window(), self->m_bulk);
    };
    in.onEdit = [self](const GroupEditorRequest& request) {
        if (self)
            GroupEditorSheet::present(self->m_store.data(), request, self->window(), self->m_groupEditor);
    };
    return GroupHeaderActions::make(std::move(in), box);
}

// Runs in a fixed order: park the tiles, remove the old sections, delete the tiles of devices that
// are gone, then build one of three layouts: an empty note, one section for all devices, or one
// box per group.
void DeviceTilesView::rebuildMain()
{
    const QString shape = structure();
    if (shape == m_shownStructure)
        return;
    m_shownStructure = shape;

    // Tiles survive the rebuild: taken out before their old sections go.
    for (const QPointer<DeviceTile>& t : std::as_const(m_tiles)) {
        if (t) {
            // A tile is a child of its old grid host and would be deleted with it, so it becomes a
            // hidden child of the page until tileGrid places it again.
            t->hide();
            t->setParent(this);
        }
    }
    // A header's own action (a drop, a colour from its menu) may be what
    // caused this rebuild: its section goes once that has returned.
    while (QLayoutItem* item = m_mainLayout->takeAt(0)) {
        if (QWidget* gone = item->widget()) {
            gone->hide();
            // Taken out of m_main at once, so that findChildren in shownTiles, mainTexts and
            // emptyLabel does not meet old widgets still waiting for deletion.
            gone->setParent(nullptr);
            gone->deleteLater();
        }
        // A layout item does not own its widget, so this frees only the item.
        delete item;
    }
    const QList<MobileDevice> devices = m_store ? m_store->devices() : QList<MobileDevice>{};
    QSet<qint64> present;
    for (const MobileDevice& d : devices)
        present.insert(d.id);
    // Tiles whose device has left the store are deleted along with their entry. erase() gives the
    // next iterator, so the loop steps forward itself only when it keeps an entry.
    for (auto it = m_tiles.begin(); it != m_tiles.end();) {
        if (!present.contains(it.key())) {
            delete it.value().data();
            it = m_tiles.erase(it);
        } else {
            ++it;
        }
    }

    const auto note = [this](const QString& text, QWidget* parent, bool caption) {
        auto* l = new QLabel(text, parent);
        // The collapsed row contains the user's group name. As plain text, a name such as
        // "<b>A</b>" is shown letter by letter instead of being read as markup.
        l->setTextFormat(Qt::PlainText);
        l->setProperty("tilesNote", true);
        l->setWordWrap(true);
        // Sized from the scale: an inherited font does not reach a note made under a zoomed page.
        l->setFont(UIScale::textFont(this, caption ? UIScale::kCaption : 1.0));
        KitLook::followSecondary(l);
        return l;
    };

    if (devices.isEmpty()) {
        QLabel* empty = note(L("Seotud seadmeid pole – lisa need Mobile Devices vaates.",
                               "No paired devices – add them in Mobile Devices."),
                             m_main, false);
        empty->setObjectName(QStringLiteral("noDevices"));
        m_mainLayout->addWidget(empty);
        return;
    }
    const QList<DeviceGroup> groups = groupsOf(m_store);
    if (groups.isEmpty()) {
        QList<qint64> ids;
        for (const MobileDevice& d : devices)
            ids.append(d.id);
        // The content callback can run after this function has returned, so it holds the page
        // weakly and the ids by value. With the page gone it still returns a widget, an empty one.
        QPointer<DeviceTilesView> self(this);
        auto* all = new CollapsibleTileSection(
            QStringLiteral("devices.all"), L("Seadmed", "Devices"),
            [self, ids]() -> QWidget* {
                return self ? self->tileGrid(ids, std::nullopt, self->m_main) : new QWidget;
            },
            m_main);
        all->setIcon(QStringLiteral("square.grid.2x2"));
        if (m_store)
            all->setSummary(TileSummary::devices(StoreDeviceFacts(*m_store), devices));
        m_mainLayout->addWidget(all);
        return;
    }

    const QSet<QString> collapsed = CollapsedGroups::set(collapsedText());
    for (const DeviceGroupSection& s : deviceGroupSections(devices, groups)) {
        // The ungrouped section disappears when it has no devices, but a named group stays while
        // empty, because its header is where a device can be dropped.
        if (!s.group && s.devices.isEmpty())
            continue;
        const QString key = s.key();
        const bool isCollapsed = collapsed.contains(key);
        // The ungrouped section has neither colour nor inset: it gets a plain widget, and its
        // tiles get no group stripe.
        const QColor color = s.group ? DeviceGroupHeader::colorFor(s.group->colorName) : QColor();
        QWidget* box = s.group ? new GroupBox(color, m_main) : new QWidget(m_main);
        auto* boxColumn = new QVBoxLayout(box);
        const int inset = s.group ? UIScale::px(this, 8) : 0;
        boxColumn->setContentsMargins(inset, inset, inset, inset);
        boxColumn->setSpacing(UIScale::px(this, 8));
        const QString name = s.group ? s.group->name : L("Grupita", "Ungrouped");
        DeviceGroupHeader* header = sectionHeader(s, isCollapsed, box);
        // Only the key is captured. The collapsed text is read at the moment of the click, so the
        // toggle changes this one group and keeps what has been stored since the header was made.
        // Writing it leads to collapsedChanged and from there to the rebuild.
        connect(header, &DeviceGroupHeader::collapseRequested, this, [key](bool collapse) {
            UserDefaults::standard().set(QString::fromLatin1(DeviceTilesRules::kCollapsedKey),
                                         CollapsedGroups::toggled(collapsedText(), key, collapse));
        });
        boxColumn->addWidget(header);
        if (isCollapsed) {
            // A collapsed group places no tiles, which leaves them parked and hidden. A summary
            // row stands in for them if the group has devices; an empty collapsed group shows its
            // header alone.
            if (!s.devices.isEmpty() && m_store) {
                const TileSummary summary = TileSummary::devices(StoreDeviceFacts(*m_store), s.devices);
                // Level 2 and above is red, 1 orange and 0 the secondary text colour. At level 1,
                // a group "Stage" reads "⚠ Stage · …" in orange on a 14 % orange background; at
                // level 0 there is no sign and the background is 6 %.
                const QColor tint = summary.alertLevel >= 2   ? KitColors::red()
                                    : summary.alertLevel == 1 ? KitColors::orange()
                                                              : KitLook::secondary(this);
                QLabel* row = note((summary.alertLevel > 0 ? QStringLiteral("⚠ ") : QString()) + name +
                                       QStringLiteral(" · ") + summary.text,
                                   box, true);
                row->setObjectName(QStringLiteral("groupSummary"));
                row->setWordWrap(false);
                if (summary.alertLevel > 0)
                    KitLook::setSignalColor(row, tint);
                // A label does not paint its palette's Window colour unless it fills its
                // background, so the tint below depends on this.
                row->setAutoFillBackground(true);
                QPalette pal = row->palette();
                pal.setColor(QPalette::Window,
                             KitColors::withAlpha(tint, summary.alertLevel > 0 ? 0.14 : 0.06));
                row->setPalette(pal);
                row->setContentsMargins(UIScale::px(this, 10), UIScale::px(this, 3), UIScale::px(this, 10),
                                        UIScale::px(this, 3));
                KitLook::setTip(row, L("Grupp on kokku pandud – klõps päisel avab",
                                       "Group is collapsed – click the header to expand"));
                boxColumn->addWidget(row);
            }
        } else if (s.devices.isEmpty()) {
            QLabel* empty = note(L("Grupp on tühi – lohista seade päisele.",
                                   "The group is empty – drag a device onto the header."),
                                 box, true);
            empty->setObjectName(QStringLiteral("emptyGroup"));
            empty->setContentsMargins(UIScale::px(this, 8), 0, 0, 0);
            boxColumn->addWidget(empty);
        } else {
            QList<qint64> ids;
            for (const MobileDevice& d : s.devices)
                ids.append(d.id);
            boxColumn->addWidget(tileGrid(ids, s.group ? std::optional<QColor>(color) : std::nullopt, box));
        }
        m_mainLayout->addWidget(box);
    }
}

// All conditions must hold: the family is not hidden for an offline station, its tile setting is
// on, its system is enabled and it has devices. The store's own devices play no part here.
bool DeviceTilesView::showsSection(OtherSystemKind kind, bool setting, bool hasDevices, bool offlineStation)
{
    return !(offlineStation && kind.hiddenOnOfflineStation()) && setting &&
           OtherSystems::shared().isEnabled(kind) && hasDevices;
}

// Brings the family sections in line with the settings while keeping those that still fit. A
// section is remade only when it is missing or was made for another tile size.
void DeviceTilesView::refreshSections()
{
    const bool offline = m_store && StationIdentity::isOffline(*m_store);
    const qint64 size = std::clamp<qint64>(m_settings.tileSize(), 0, 2);
    const FamilyViewRegistry& registry = FamilyViewRegistry::shared();
    // Each family's section follows the one before it on the page, the first the other stations.
    QWidget* before = m_others;
    for (const OtherSystemKind kind : registry.tileSectionKinds()) {
        // Each kind the registry lists must have a tileSection, as it is dereferenced here without
        // asking.
        const FamilyTileSection& family = *registry.views(kind)->tileSection;
        QPointer<CollapsibleTileSection>& section = m_sections[kind];
        // A family without a hasDevices function counts as having devices, so only its setting,
        // its system and the offline rule decide.
        if (!showsSection(kind, family.setting(m_settings), !family.hasDevices || family.hasDevices(),
                          offline)) {
            // The map holds a QPointer, which becomes null by itself after the delete, so the
            // section is made anew when it is wanted again. Deleting null does nothing.
            delete section.data();
            continue;
        }
        // Made at one tile size: another size makes the section anew.
        if (section && family.followsTileSize && section->property("cvairTileSize").toLongLong() != size)
            delete section.data();
        if (!section) {
            const auto content = family.content;
            section = new CollapsibleTileSection(
                family.id, QString(),
                [content, size, app = m_manager ? &m_manager->app() : nullptr]() -> QWidget* {
                    return content(int(size), app);
                },
                m_body);
            section->setProperty("cvairTileSize", size);
            new TileManagerKeepAlive(kind, section);
            // Inserted right after the last section shown. If the first family is hidden, before
            // is still m_others and the second family comes directly below the other stations; the
            // stretch stays at the end.
            m_bodyLayout->insertWidget(m_bodyLayout->indexOf(before) + 1, section);
        }
        family.refresh(*section);
        before = section;
    }
}

// Only writes the collapsed text. The tiles follow through the UserDefaults signal and
// collapsedChanged, so there is one path for a single toggle and for all groups together.
void DeviceTilesView::setAllGroups(bool collapsed)
{
    if (!m_store)
        return;
    UserDefaults::standard().set(QString::fromLatin1(DeviceTilesRules::kCollapsedKey),
                                 DeviceTilesRules::allGroups(groupsOf(m_store), collapsed));
}

void DeviceTilesView::collapsedChanged()
{
    const QString now = collapsedText();
    // The old text is swapped for the new one before anything else runs, so a further change
    // caused by setAll below is compared with the present text and not with the old one.
    const QString before = std::exchange(m_collapsedRaw, now);
    rebuildMain();
    // The rule gives a value only when this change should fold or unfold the other sections as
    // well; with no value they stay as they are.
    if (const std::optional<bool> fold = DeviceTilesRules::sectionsFollow(before, now))
        TileSectionState::setAll(*fold);
}

// Moves the name editor from one tile to the next in visible order, with step 1 for Tab and −1 for
// Shift-Tab. The old editor is closed even when the rule gives no next tile; the rename then ends
// there.
void DeviceTilesView::renameStep(qint64 from, int step)
{
    const std::optional<qint64> next = DeviceTilesRules::renameStep(visibleOrder(), from, step);
    if (DeviceTile* current = tile(from); current && current->nameCell())
        current->nameCell()->setEditing(false);
    m_editingId = next;
    if (!next)
        return;
    if (DeviceTile* t = tile(*next); t && t->nameCell())
        t->nameCell()->setEditing(true);
}

void DeviceTilesView::openDevice(qint64 id)
{
    // The id is stored before the section changes, so that a page reading this key as it opens
    // finds the new id.
    UserDefaults::standard().set(QString::fromLatin1(MobileDevicesRules::kOpenDeviceKey), id);
    if (m_manager)
        m_manager->app().setSection(AppSection::devices);
}

bool DeviceTilesView::dropText(qint64 target, const QString& text)
{
    // The dragged text is the id as written by eventFilter's drag. Text the rule does not take for
    // an id, or a page without writes, gives false, and the drop is then ignored.
    const std::optional<qint64> dragged = DeviceTilesRules::droppedId(text);
    if (!dragged || !m_writes)
        return false;
    DeviceTilesRules::dropDevice(*m_writes, DeviceGroupStore::shared(), *dragged, target);
    return true;
}

// Handles opening, dragging and dropping for all device tiles. Returning true keeps an event from
// the tile; presses and short moves go on to it, so its own controls keep working.
bool DeviceTilesView::eventFilter(QObject* watched, QEvent* event)
{
    const QVariant idValue = watched->property(kDeviceIdProperty);
    if (!idValue.isValid())
        return QWidget::eventFilter(watched, event);
    const qint64 id = idValue.toLongLong();
    switch (event->type()) {
    case QEvent::MouseButtonDblClick: openDevice(id); return true;
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            // Only remembers where the press began and on which tile. Whether it becomes a drag is
            // decided by the later moves.
            m_pressAt = e->position().toPoint();
            m_pressed = id;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        // The distance is the sum of both directions: with a start distance of 10, a move of 6
        // right and 5 down makes 11 and starts the drag, while 5 and 4 does not.
        if (m_pressed == id && (e->buttons() & Qt::LeftButton) &&
            (e->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before exec(), which runs its own event loop until the drop, so that further
            // moves from the same press do not start a second drag.
            m_pressed = -1;
            auto* drag = new QDrag(watched);
            auto* mime = new QMimeData;
            mime->setText(QString::number(id));
            drag->setMimeData(mime);
            if (auto* w = qobject_cast<QWidget*>(watched))
                drag->setPixmap(
                    w->grab().scaledToWidth(std::max(1, w->width() / 2), Qt::SmoothTransformation));
            drag->exec(Qt::MoveAction);
            return true;
        }
        break;
    }
    case QEvent::DragEnter: {
        auto* e = static_cast<QDragEnterEvent*>(event);
        // Any text is let in at this point; whether it names a device is checked only at the drop,
        // in dropText.
        if (e->mimeData()->hasText()) {
            e->acceptProposedAction();
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        if (dropText(id, e->mimeData()->text()))
            e->acceptProposedAction();
        else
            e->ignore();
        // The drop ends here whether it was accepted or ignored, so the tile itself does not
        // handle it a second time.
        return true;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}
