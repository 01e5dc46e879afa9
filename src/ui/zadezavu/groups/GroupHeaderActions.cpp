/*
 * Builds the header of a device section and gives it its behaviour: summary, settings popover,
 * group menu, collapsing and drops. make() creates the header and attaches a GroupHeaderActions as
 * its child, which keeps the inputs and is found again through of(). Texts and decisions come from
 * GroupHeaderRules; changes go either to the station through the writes object or to the
 * application's DeviceGroupStore under the station's key. The header has three forms, chosen by
 * the inputs: a group, the scope of all devices, or a plain section. A group wins when both a
 * group and an all scope are given.
 */
#include "ui/zadezavu/groups/GroupHeaderActions.h"

#include "devices/DeviceGroupSections.h"
#include "foundation/kit/BatteryLevel.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/kit/controls/ColorHex.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/glyphs/BatteryIcon.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/bulk/CommonSettingsPanel.h"
#include "ui/zadezavu/reorder/DeviceReorderKit.h"
#include "zadezavu/shell/devices/GroupHeaderRules.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"

#include <QColor>
#include <QDragMoveEvent>
#include <QFrame>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// The icon side is 14 scaled by the parent, which must therefore already have its interface scale
// when the button is made.
QToolButton* headerButton(QWidget* parent, const QString& symbol, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    const int side = UIScale::px(parent, 14);
    button->setIcon(SymbolGlyph::icon(symbol, QPalette::ButtonText));
    button->setIconSize(QSize(side, side));
    return button;
}

QList<qint64> headerIds(const QList<MobileDevice>& devices)
{
    QList<qint64> ids;
    for (const MobileDevice& device : devices)
        ids.append(device.id);
    return ids;
}

} // namespace

// Covers the common case of a list section and leaves the remaining inputs at their defaults. The
// store is taken from the writes object, so a null writes gives a header with neither.
GroupHeaderInputs GroupHeaderInputs::section(StationWrites* writes, const DeviceGroupSection& section,
                                             bool collapsed, const QString& collapseKey)
{
    GroupHeaderInputs in;
    in.store = writes ? &writes->read() : nullptr;
    in.writes = writes;
    in.group = section.group;
    in.devices = section.devices;
    in.collapsed = collapsed;
    in.collapseKey = collapseKey;
    return in;
}

// The GroupHeaderActions made here is not returned or kept: the header is its QObject parent and
// deletes it. The title and scope are worked out before it exists, as the header's constructor
// needs them.
DeviceGroupHeader* GroupHeaderActions::make(GroupHeaderInputs inputs, QWidget* parent)
{
    // An all scope counts only without a group; the constructor, showSummary() and tint() repeat
    // the same test and must agree with it.
    const bool isAll = !inputs.group && inputs.allScope;
    const QString title = GroupHeaderRules::title(inputs.group, inputs.titleOverride);
    const QString scope = inputs.scopeNote ? *inputs.scopeNote
                                           : deviceScopeNote(inputs.devices.size(), inputs.group,
                                                             inputs.titleOverride.has_value(), QString());
    // Without a group the stripe colour is a default QColor, which is invalid.
    const QColor stripe = inputs.group ? DeviceGroupHeader::colorFor(inputs.group->colorName) : QColor();
    auto* header = new DeviceGroupHeader(title, isAll ? QString() : scope, stripe, inputs.collapsible,
                                         inputs.collapsed, parent);
    if (isAll)
        header->setAllScope(*inputs.allScope);
    // The inputs are moved away here, so everything read from them has to come before this line.
    new GroupHeaderActions(std::move(inputs), header);
    return header;
}

// Replaces the devices that the later actions work on and redraws the summary. The tips and the
// settings button are made in the constructor and are not touched here.
void GroupHeaderActions::setDevices(QList<MobileDevice> devices)
{
    m_in.devices = std::move(devices);
    showSummary();
}

void GroupHeaderActions::showSummary()
{
    // The header of all devices gets no summary.
    if (!m_in.group && m_in.allScope)
        return;
    const QList<MobileDevice>& devices = m_in.devices;
    const qsizetype connected = GroupHeaderRules::connectedCount(devices);
    // With inline content the title is the compact one, its summary one short line.
    const bool compact = m_in.inlineContent || m_header->inlineContent();
    // The values are positional and must keep the order of the fields in Summary. The empty ones
    // are the battery's, filled below when a battery level is known.
    DeviceGroupHeader::Summary summary{GroupHeaderRules::devicesText(devices.size()),
                                       GroupHeaderRules::countTip(devices.size()),
                                       compact ? GroupHeaderRules::connectedShortText(connected)
                                               : GroupHeaderRules::connectedText(connected),
                                       GroupHeaderRules::connectedTip(connected, devices.size()),
                                       {},
                                       {},
                                       {},
                                       compact};
    // With no lowest level to report the battery fields stay empty. A lowest level of 40 reads "40
    // %" in the compact form, while the wide form takes its wording from the rules.
    if (const std::optional<qint64> battery = GroupHeaderRules::minBattery(devices)) {
        summary.battery = compact ? QString::number(*battery) + QStringLiteral(" %")
                                  : GroupHeaderRules::batteryMinText(*battery);
        summary.batteryColor = BatteryIcon::color(BatteryLevel::of(*battery), m_header->palette());
        summary.batteryTip = GroupHeaderRules::batteryTip(*battery);
    }
    m_header->setSummary(summary);
}

GroupHeaderActions* GroupHeaderActions::of(const DeviceGroupHeader* header)
{
    // Searches direct children alone, so the actions of another header nested deeper are not
    // picked up. A null header gives null.
    return header ? header->findChild<GroupHeaderActions*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

GroupHeaderActions::GroupHeaderActions(GroupHeaderInputs inputs, DeviceGroupHeader* header)
    : QObject(header)
    , m_in(std::move(inputs))
    , m_header(header)
{
    // Read from m_in, because the constructor's argument has already been moved from.
    const QList<MobileDevice>& devices = m_in.devices;
    const bool isAll = !m_in.group && m_in.allScope;
    // Runs before the inline content is handed to the header, which is why showSummary() looks at
    // m_in.inlineContent as well as at the header's own.
    showSummary();
    header->setFill(tint(), isAll ? 0.12 : m_in.group ? 0.14 : 0.08, isAll);
    header->setHeaderTip(GroupHeaderRules::headerTip(
        isAll, m_in.group.has_value(), m_in.titleOverride.has_value(), m_in.collapsible, devices.size()));
    header->setDisclosureTip(GroupHeaderRules::disclosureTip(m_in.collapsed, m_in.collapseKey.has_value()));
    connect(header, &DeviceGroupHeader::toggleAllRequested, this, &GroupHeaderActions::toggleAllGroups);

    // A section that starts without devices has no settings button; openSettings() then uses the
    // header as its anchor.
    if (!devices.isEmpty()) {
        m_settings =
            headerButton(header, QStringLiteral("slider.horizontal.3"), QStringLiteral("groupSettings"));
        KitLook::setTip(m_settings,
                        L("Grupi seaded: sea gain, low cut, mic/line, LED-värv, helitugevus jm korraga",
                          "Group settings: set gain, low cut, mic/line, LED color, volume etc. at once") +
                            QLatin1Char('\n') + scopeNote());
        // The button toggles: a click while the popover is open closes it and does not open a
        // second one.
        connect(m_settings, &QToolButton::clicked, this, [this] {
            if (m_popover)
                m_popover->close();
            else
                openSettings();
        });
        PopoverOpener::mark(m_settings, [this] { openSettings(); });
        header->addTrailing(m_settings);
    }
    if (m_in.inlineContent) {
        header->setInlineContent(m_in.inlineContent);
        // The header has the content from here on. Clearing the pointer leaves one place to ask,
        // and showSummary() still sees the compact form through the header.
        m_in.inlineContent = nullptr;
    }
    if (m_in.group)
        buildMenu();
    // Both steps are needed: Qt delivers drag events just to widgets that accept drops, and the
    // filter then handles them here without a subclass of the header.
    if (m_in.takesDrops) {
        header->setAcceptDrops(true);
        header->installEventFilter(this);
    }
}

// Picks the fill by the header's form: the group's colour, the palette's highlight for all
// devices, else the secondary ink.
QColor GroupHeaderActions::tint() const
{
    if (m_in.group)
        return DeviceGroupHeader::colorFor(m_in.group->colorName);
    if (!m_in.group && m_in.allScope)
        return m_header->palette().color(QPalette::Highlight);
    return KitLook::secondary(m_header);
}

QString GroupHeaderActions::title() const
{
    return GroupHeaderRules::title(m_in.group, m_in.titleOverride);
}

// Follows the same rule as the scope in make(), so the header and the settings panel say the same:
// a given note wins, otherwise one is composed from the device count and group.
QString GroupHeaderActions::scopeNote() const
{
    return m_in.scopeNote
               ? *m_in.scopeNote
               : deviceScopeNote(m_in.devices.size(), m_in.group, m_in.titleOverride.has_value(), QString());
}

// Called just for a header with a group. The rename entry reads m_in.group without a check when it
// is triggered, so the group must stay set for the life of the menu.
void GroupHeaderActions::buildMenu()
{
    m_menuButton = headerButton(m_header, QStringLiteral("ellipsis.circle"), QStringLiteral("groupMenu"));
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    // Hides the small arrow Qt draws on a button with a menu, leaving the icon alone.
    m_menuButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    KitLook::setTip(
        m_menuButton,
        L("Grupi toimingud: identifitseeri, grupi seaded, muuda korraga, LED-värv, nimi, värv, kustuta",
          "Group actions: identify, group settings, bulk edit, LED color, name, color, delete"));
    // The button is the menu's parent because setMenu() does not take ownership; the menu goes
    // when the button does.
    m_menu = new QMenu(m_menuButton);
    m_menu->addAction(L("Identifitseeri kõik", "Identify all"), this, &GroupHeaderActions::identifyAll);
    QAction* settings =
        m_menu->addAction(L("Grupi seaded…", "Group settings…"), this, &GroupHeaderActions::openSettings);
    settings->setEnabled(!m_in.devices.isEmpty());
    m_menu->addAction(L("Mitu korraga…", "Bulk edit…"), this, [this] {
        if (!m_in.onBulkEdit)
            return;
        // The ids are taken when the entry is chosen, so they reflect the last setDevices(). The
        // set drops any duplicates.
        const QList<qint64> ids = headerIds(m_in.devices);
        m_in.onBulkEdit(QSet<qint64>(ids.cbegin(), ids.cend()));
    });
    m_menu->addAction(L("Sea LED grupi värviga", "Set LED color to group color"), this,
                      &GroupHeaderActions::setLED);
    m_menu->addSeparator();
    // The request carries the id of the existing group, which makes the editor rename and recolour
    // it and not create a new one. That is also why its list of serials can be empty.
    m_menu->addAction(L("Nimeta ümber…", "Rename…"), this, [this] {
        if (m_in.onEdit)
            m_in.onEdit(GroupEditorRequest{
                QUuid::createUuid(), m_in.group->id, {}, m_in.group->name, m_in.group->colorName});
    });
    QMenu* colors = m_menu->addMenu(L("Muuda värvi", "Change color"));
    // The check marks are set once, from the group's colour at the time the menu is built. Each
    // entry captures its name by value, as the loop variable is gone when it is chosen.
    for (const QString& name : DeviceGroup::colorNames()) {
        QAction* entry =
            colors->addAction(DeviceGroup::colorLabel(name), this, [this, name] { recolor(name); });
        entry->setCheckable(true);
        entry->setChecked(name == m_in.group->colorName);
    }
    m_menu->addSeparator();
    m_menu->addAction(L("Kustuta grupp…", "Delete group…"), this, &GroupHeaderActions::confirmDelete);
    m_menuButton->setMenu(m_menu);
    m_header->addTrailing(m_menuButton);
}

// Does nothing without devices or a station, or while a popover is already open; the menu entry
// reaches this directly, without the button's toggle.
void GroupHeaderActions::openSettings()
{
    if (m_in.devices.isEmpty() || !m_in.store || m_popover)
        return;
    QWidget* anchor = m_settings ? static_cast<QWidget*>(m_settings) : m_header;
    auto* popover = new QFrame(anchor, Qt::Popup);
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setObjectName(QStringLiteral("groupSettingsPopover"));
    popover->setFrameShape(QFrame::StyledPanel);
    // Has to come before the UIScale::px calls below, which read the popover's scale.
    UIScaleController::shared().addRoot(popover, true);
    m_popover = popover;
    auto* column = new QVBoxLayout(popover);
    column->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(popover);
    scroll->setWidgetResizable(true);
    // The panel asks for its title and scope through callbacks that may run after these actions
    // are gone; the guarded pointer then yields an empty text. The colour, in contrast, is passed
    // as a value fixed at opening.
    const QPointer<GroupHeaderActions> self(this);
    auto* panel = new CommonSettingsPanel(
        m_in.writes.data(), headerIds(m_in.devices), [self] { return self ? self->title() : QString(); },
        m_in.group ? DeviceGroupHeader::colorFor(m_in.group->colorName) : QColor(),
        CommonSettingsWords([self] { return self ? self->scopeNote() : QString(); }));
    panel->setObjectName(QStringLiteral("groupSettingsPanel"));
    UIScale::track(panel, [panel] {
        const int pad = UIScale::px(panel, 16);
        panel->setContentsMargins(pad, pad, pad, pad);
    });
    scroll->setWidget(panel);
    UIScale::track(scroll, [scroll] { scroll->setMinimumWidth(UIScale::px(scroll, 560)); });
    UIScale::track(scroll, [scroll] { scroll->setMinimumHeight(UIScale::px(scroll, 360)); });
    UIScale::track(scroll, [scroll] { scroll->setMaximumHeight(UIScale::px(scroll, 640)); });
    column->addWidget(scroll);
    // Before scaling the popover opens 560 wide and 520 high, which lies between the scroll area's
    // height limits of 360 and 640.
    popover->resize(UIScale::px(popover, 560), UIScale::px(popover, 520));
    PopoverPlacement::show(popover, anchor, true, PopoverPlacement::Size::kept);
}

void GroupHeaderActions::identifyAll()
{
    GroupHeaderRules::identifyAll(m_in.writes, m_in.devices);
}

// The LED gets the colour the header itself draws for the group, turned into hex text. If the
// colour has no such text, nothing is sent.
void GroupHeaderActions::setLED()
{
    if (!m_in.group)
        return;
    const std::optional<QString> hex =
        ColorHex::hexString(DeviceGroupHeader::colorFor(m_in.group->colorName));
    if (!hex)
        return;
    GroupHeaderRules::setLEDColor(m_in.writes, m_in.devices, *hex);
}

// Writes to the application's group store and not to the station; the group held in m_in is a copy
// and keeps its colour here.
void GroupHeaderActions::recolor(const QString& colorName)
{
    if (m_in.group && m_in.store)
        DeviceGroupStore::shared().recolor(m_in.group->id, colorName,
                                           StationIdentity::groupsKey(*m_in.store));
}

void GroupHeaderActions::confirmDelete()
{
    if (!m_in.group)
        return;
    // Name and id are copied into the callbacks, so the question and the answer concern the group
    // that was asked about.
    const QString name = m_in.group->name;
    const QUuid id = m_in.group->id;
    // The question is the header's: these actions go with it.
    ConfirmPrompt::open(
        m_header,
        [name](const DeviceGroupHeader&) {
            ConfirmPrompt prompt{L("Kustutada grupp ", "Delete group ") + name + QLatin1Char('?'),
                                 L("Seadmed jäävad seotuks, ainult grupp kaob.",
                                   "The devices stay paired, only the group is removed."),
                                 L("Tühista", "Cancel"), L("Kustuta grupp", "Delete group")};
            prompt.destructive = true;
            return prompt;
        },
        [id](DeviceGroupHeader& header, bool yes) {
            // The actions are looked up again from the header when the answer comes, and the
            // station is checked anew, since either may have gone while the prompt was open.
            const GroupHeaderActions* actions = of(&header);
            if (!yes || !actions || !actions->m_in.group || !actions->m_in.store)
                return;
            DeviceGroupStore::shared().deleteGroup(id, StationIdentity::groupsKey(*actions->m_in.store));
        });
}

// Without a collapse key this header alone is toggled: an expanded one asks to be collapsed. With
// a key the new state is worked out for all groups of the station and written to the user defaults
// under that key.
void GroupHeaderActions::toggleAllGroups()
{
    if (!m_in.collapsible)
        return;
    if (!m_in.collapseKey) {
        m_header->requestCollapse(!m_in.collapsed);
        return;
    }
    const QList<DeviceGroup> groups =
        m_in.store ? DeviceGroupStore::shared().groups(StationIdentity::groupsKey(*m_in.store))
                   : QList<DeviceGroup>{};
    UserDefaults::standard().set(*m_in.collapseKey, GroupHeaderRules::toggledAll(m_in.collapsed, groups));
}

// Moves the dropped devices to the end of this header's group, or out of any group when it has
// none. Returns whether the drop was taken, which the event filter turns into accept or ignore.
bool GroupHeaderActions::handleDrop(const QStringList& texts)
{
    if (!m_in.store || !m_in.writes)
        return false;
    DeviceDragSession& session = DeviceDragSession::shared();
    const WeakStationRead store = m_in.store;
    // The ids come from the running drag session and the dropped texts; the callback tells whether
    // an id is a device of this station. It holds the station weakly and answers no once that is
    // gone.
    const QList<qint64> ids = GroupHeaderRules::droppedIds(session.draggingIds(), texts, [store](qint64 id) {
        return store && StationLookups::device(*store, id).has_value();
    });
    if (ids.isEmpty())
        return false;
    // The window holds the undo step: the list may build this header anew meanwhile.
    const QPointer<QWidget> window = m_header->window();
    DeviceReorder::dropAtGroupEnd(ids, m_in.group ? std::optional(m_in.group->id) : std::nullopt,
                                  m_in.writes.data(), window.data());
    // The session ends after the move has been handed over; a refused drop returns earlier and
    // does not end it here.
    session.end();
    return true;
}

// Handles the drag events of the header and consumes them by returning true, even when it ignores
// the drag; other events and objects go to the base class.
bool GroupHeaderActions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_header)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // One cast serves both cases, as QDragEnterEvent derives from QDragMoveEvent.
        auto* move = static_cast<QDragMoveEvent*>(event);
        // A drag is let in if it carries text or comes from the application's own session;
        // something like an image alone is refused.
        if (!move->mimeData()->hasText() && !DeviceDragSession::shared().isDragging()) {
            move->ignore();
            return true;
        }
        // Move events repeat while the pointer travels, so the highlight and the row marker are
        // changed on the first one alone.
        if (!m_header->isTargeted()) {
            m_header->setTargeted(true);
            // The header is the target now: no row marker shows meanwhile.
            if (DeviceDragSession::shared().spot())
                DeviceDragSession::shared().setSpot(std::nullopt);
        }
        // Setting the action and then calling accept() keeps it a move; acceptProposedAction()
        // would put the proposed action back.
        move->setDropAction(Qt::MoveAction);
        move->accept();
        return true;
    }
    case QEvent::DragLeave: m_header->setTargeted(false); return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // Qt sends no DragLeave after a drop, so the highlight is cleared here, whether or not the
        // drop is taken.
        m_header->setTargeted(false);
        const QString text = drop->mimeData()->hasText() ? drop->mimeData()->text() : QString();
        // The text holds one entry per line and empty lines are skipped: "12\n\n15" gives "12" and
        // "15". Without text the list is empty and the session's ids have to do.
        if (handleDrop(text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))) {
            drop->setDropAction(Qt::MoveAction);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
