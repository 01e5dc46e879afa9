#include "ui/main/sidebar/Sidebar.h"

#include "feedback/FeedbackCenter.h"
#include "foundation/families/FamilyLabels.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/net/NetworkStats.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "platform/UserDefaults.h"
#include "ui/kit/charts/NetworkStatsView.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/controls/LinkButton.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/meters/NetworkIndicator.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/sidebar/SidebarStationRow.h"
#include "ui/shell/ShellSlots.h"
#include "ui/shell/ShellTip.h"
#include "ui/shell/SidebarRow.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/status/StationStatus.h"
#include "zadezavu/shell/window/ShellNavigation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/TabHearings.h"
#include "zadezavu/store/WriteTab.h"

#include <QColor>
#include <QFrame>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

/// The registered families (in their order) that are switched on and that
/// `inGroup` places in one group of the sidebar.
QList<OtherSystemKind> shownFamilies(const std::function<bool(OtherSystemKind)>& inGroup)
{
    QList<OtherSystemKind> out;
    for (const OtherSystemKind kind : FamilyRegistry::shared().kinds()) {
        if (inGroup(kind) && OtherSystems::shared().isEnabled(kind))
            out.append(kind);
    }
    return out;
}

bool connected(const StationState* connection)
{
    return connection && connection->state().kind() == StationState::ConnectionState::connected;
}

/// The chevron of a group header: right while collapsed, down while expanded.
class Chevron : public QWidget
{
public:
    Chevron(bool expanded, QWidget* parent)
        : QWidget(parent)
        , m_expanded(expanded)
    {
        UIScale::track(this, [this] { setFixedSize(UIScale::px(this, 12), UIScale::px(this, 12)); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.translate(width() / 2.0, height() / 2.0);
        if (m_expanded)
            painter.rotate(90);
        const double side = UIScale::pt(this, 10);
        SymbolGlyph::paint(painter, QStringLiteral("chevron.right"), QRectF(-side / 2, -side / 2, side, side),
                           KitColors::secondary(palette()));
    }

private:
    bool m_expanded;
};

/// A count of stations: a dot coloured by how many are online, then online/total.
class CountDot : public QWidget
{
public:
    CountDot(int total, int online, QWidget* parent)
        : QWidget(parent)
        , m_total(total)
        , m_online(online)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(UIScale::textFont(this, 10.0 / 13.0));
        return {UIScale::px(this, 10) + metrics.horizontalAdvance(text()), metrics.height()};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double d = UIScale::pt(this, 6);
        QColor color = KitColors::grey();
        if (m_total > 0 && m_online == m_total)
            color = KitColors::green();
        else if (m_online > 0)
            color = KitColors::orange();
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QRectF(0, height() / 2.0 - d / 2, d, d));
        painter.setFont(UIScale::textFont(this, 10.0 / 13.0));
        painter.setPen(KitColors::secondary(palette()));
        painter.drawText(QRectF(UIScale::pt(this, 10), 0, width(), height()),
                         Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    [[nodiscard]] QString text() const { return QStringLiteral("%1/%2").arg(m_online).arg(m_total); }

    int m_total;
    int m_online;
};

/// The orange dot of a scanning antenna on the RF and Scan rows. Its click is
/// its tip's (open Frequency Scan): kept from the row beneath, whose own
/// click would open the row's page right after.
class ScanDot : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

} // namespace

Sidebar::Sidebar(StationManager& manager, std::shared_ptr<ZadezavuStore> store, QWidget* parent)
    : QWidget(parent)
    , m_manager(manager)
    , m_store(std::move(store))
{
    setObjectName(QStringLiteral("sidebar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_scroll, 1);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setStyleSheet(QStringLiteral("color: rgba(128,128,128,90);"));
    layout->addWidget(divider);
    m_footer = new QWidget(this);
    m_footer->setObjectName(QStringLiteral("sidebarFooter"));
    m_footerLayout = new QVBoxLayout(m_footer);
    m_indicator = new NetworkIndicator(NetworkStats::shared(), m_footer);
    m_footerLayout->addWidget(m_indicator);
    layout->addWidget(m_footer);
    UIScale::track(m_footer, [this] {
        m_footerLayout->setContentsMargins(UIScale::px(m_footer, 12), UIScale::px(m_footer, 10),
                                           UIScale::px(m_footer, 12), UIScale::px(m_footer, 10));
        m_footerLayout->setSpacing(UIScale::px(m_footer, 8));
    });

    m_rebuildTimer = new QTimer(this);
    m_rebuildTimer->setSingleShot(true);
    m_rebuildTimer->setInterval(30);
    connect(m_rebuildTimer, &QTimer::timeout, this, &Sidebar::refresh);
    connect(&m_manager.app(), &AppModel::navigationChanged, this, &Sidebar::scheduleSelection);
    m_stores = new TabHearings(
        [this](const StationRead& tab, const QObject* context) {
            ++m_tabsHeard;
            StationChanges::hear(tab,
                                 {ResourcePaths::kSite, ResourcePaths::kPaired, ResourcePaths::kPairable,
                                  ResourcePaths::kLinks, ResourcePaths::kAntennas,
                                  ResourcePaths::kFirmwareState, ResourcePaths::kUsagemark},
                                 StationNotices::statusFacts() + StationIdentity::nameFacts(), context,
                                 [this] { scheduleRebuild(); });
        },
        this);
    m_stores->follow(m_manager.tabs());
    connect(&m_manager, &StationManager::stationsChanged, this, [this] {
        m_stores->follow(m_manager.tabs());
        scheduleRebuild();
    });
    // The rows show the same for any active tab (each tab's column has a
    // list of its own): a switch, and the one right after a station's column
    // is made, only moves the highlight.
    connect(&m_manager, &StationManager::activeIdChanged, this, &Sidebar::scheduleSelection);
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, &Sidebar::scheduleRebuild);
    connect(&FeedbackCenter::shared(), &FeedbackCenter::itemsChanged, this, &Sidebar::scheduleRebuild);
    rebuild();
}

void Sidebar::scheduleRebuild()
{
    m_rebuildDue = true;
    m_rebuildTimer->start();
}

void Sidebar::scheduleSelection()
{
    m_rebuildTimer->start();
}

void Sidebar::refresh()
{
    if (!m_rebuildDue && m_content) {
        m_current = ShellNavigation::currentItem(m_manager.app(), StationFaces::read(m_store),
                                                 WriteTab::of(m_store).connection);
        if (shapeNow() == m_shape) {
            m_rebuildTimer->stop();
            updateSelection();
            placeFooter();
            return;
        }
    }
    rebuild();
}

Sidebar::Shape Sidebar::shapeNow() const
{
    const StationState* connection = WriteTab::of(m_store).connection;
    Shape shape;
    // The station's page rows are there only with both groups above them open.
    const UserDefaults& defaults = UserDefaults::standard();
    if (connection && !defaults.boolValue(kSennheiserCollapsedKey) &&
        !defaults.boolValue(kZadezavuCollapsedKey)) {
        shape.pageRows = ShellNavigation::stationPageRows(m_current, connection);
    }
    shape.zadezavu = ShellNavigation::showZadezavu(m_manager, connection);
    return shape;
}

void Sidebar::updateSelection()
{
    for (const auto& [row, apply] : std::as_const(m_selections)) {
        if (row)
            apply(row);
    }
}

void Sidebar::followSelection(QWidget* row, std::function<void(QWidget*)> apply)
{
    apply(row);
    m_selections.append({row, std::move(apply)});
}

SidebarRow* Sidebar::row(const QString& title) const
{
    for (SidebarRow* r : rows()) {
        if (r->title() == title)
            return r;
    }
    return nullptr;
}

QList<SidebarRow*> Sidebar::rows() const
{
    return m_content ? m_content->findChildren<SidebarRow*>() : QList<SidebarRow*>();
}

SidebarRow* Sidebar::addRow(const QString& icon, const QString& title, double indent, const SidebarItem& item,
                            std::optional<bool> selectedOverride)
{
    auto* row = new SidebarRow(icon, title, indent, m_content);
    followSelection(row, [this, item, selectedOverride](QWidget* w) {
        static_cast<SidebarRow*>(w)->setSelected(selectedOverride ? *selectedOverride : m_current == item);
    });
    StationManager* manager = &m_manager;
    row->setOnClick([manager, item] {
        ShellNavigation::select(*manager, OtherSystems::shared(), ToastCenter::shared(), item);
    });
    m_list->addWidget(row);
    return row;
}

void Sidebar::rebuild()
{
    m_rebuildTimer->stop();
    m_rebuildDue = false;
    m_selections.clear();
    m_current = ShellNavigation::currentItem(m_manager.app(), StationFaces::read(m_store),
                                             WriteTab::of(m_store).connection);
    m_shape = shapeNow();
    const int scroll = m_content ? m_scroll->verticalScrollBar()->value() : 0;

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("sidebarContent"));
    m_list = new QVBoxLayout(content);
    // Every size below is set again after a scale change, so the list is never built anew for one.
    UIScale::track(content, [content, list = m_list] {
        list->setSpacing(UIScale::px(content, 1));
        list->setContentsMargins(UIScale::px(content, 10), 0, UIScale::px(content, 10),
                                 UIScale::px(content, 10));
    });
    if (m_content)
        m_content->deleteLater();
    m_content = content;

    m_list->addWidget(new SidebarHeading(L("Ülevaade", "Overview"), content));
    for (const HubPage page : {HubPage::home, HubPage::allDevices}) {
        SidebarRow* row =
            addRow(page == HubPage::home ? QStringLiteral("house") : QStringLiteral("square.grid.3x3"),
                   page.title(), 0, SidebarItem::hub(page));
        ShellTip::set(row, page.hint());
    }
    m_list->addWidget(new SidebarHeading(L("Sagedused", "Frequencies"), content));
    for (const FreqPage page : FreqPage::allCases()) {
        SidebarRow* row = addRow(page == FreqPage::spectrum ? QStringLiteral("waveform.path.ecg")
                                                            : QStringLiteral("wand.and.stars"),
                                 page.title(), 0, SidebarItem::freq(page));
        ShellTip::set(row, page.hint());
    }
    m_list->addWidget(new SidebarHeading(L("Süsteemid", "Systems"), content));
    addSennheiserGroup();
    addShureGroup();
    const QList<OtherSystemKind> ungrouped = shownFamilies(
        [](OtherSystemKind kind) { return !FamilyLabels::isWSM(kind) && !FamilyLabels::isShure(kind); });
    for (const OtherSystemKind kind : ungrouped)
        addFamilyRow(kind, 0);
    addTurnOnMenu();
    m_list->addWidget(new SidebarHeading(L("Abi", "Help"), content));
    addSectionRow(AppSection::manual, 0);
    addFeedbackRow();
    m_list->addStretch(1);

    // The rows before go in the next turn, once what was sent to them has
    // been delivered: each of thousands taken down here would look through
    // every event still waiting in the application.
    if (QWidget* before = m_scroll->takeWidget())
        before->deleteLater();
    m_scroll->setWidget(content);
    m_scroll->verticalScrollBar()->setValue(scroll);

    if (m_store) {
        NetworkStationInfo info;
        info.host = StationIdentity::isOffline(*StationFaces::read(m_store))
                        ? QString()
                        : StationIdentity::host(*StationFaces::read(m_store));
        info.connected = connected(WriteTab::of(m_store).connection);
        info.offline = StationIdentity::isOffline(*StationFaces::read(m_store));
        if (!(info == m_indicator->station()))
            m_indicator->setStation(info);
    }

    // Built anew with the list: what it shows follows the same changes.
    if (m_connectionFooter)
        m_connectionFooter->deleteLater();
    m_connectionFooter = nullptr;
    placeFooter();
}

void Sidebar::placeFooter()
{
    // The connection footer: only while a page of the connected station is open.
    const bool shown =
        connected(WriteTab::of(m_store).connection) && ShellNavigation::zadezavuPageOpen(m_current);
    if (!shown && m_connectionFooter) {
        m_connectionFooter->deleteLater();
        m_connectionFooter = nullptr;
    } else if (shown && !m_connectionFooter && ShellSlots::shared().connectionFooter) {
        m_connectionFooter = ShellSlots::shared().connectionFooter(
            ShellContext{m_manager, StationFaces::shared(m_store)}, m_footer);
        if (m_connectionFooter)
            m_footerLayout->addWidget(m_connectionFooter);
    }
}

void Sidebar::addGroupHeader(QWidget* header, SidebarRow* row, const QString& key,
                             std::function<bool(const SidebarItem&)> containsCurrent, const QString& tip)
{
    const bool collapsed = UserDefaults::standard().boolValue(key);
    // A collapsed group stands for the current row inside it.
    followSelection(row, [this, collapsed, containsCurrent = std::move(containsCurrent)](QWidget* w) {
        static_cast<SidebarRow*>(w)->setSelected(collapsed && containsCurrent(m_current));
    });
    row->addTrailing(new Chevron(!collapsed, row));
    ShellTip::set(row, tip + QLatin1Char('\n') +
                           (collapsed ? L("Klõps näitab grupi read", "Click shows the group's rows")
                                      : L("Klõps peidab grupi read", "Click hides the group's rows")));
    row->setOnClick([this, key] {
        UserDefaults::standard().set(key, !UserDefaults::standard().boolValue(key));
        rebuild();
    });
    m_list->addWidget(header);
}

void Sidebar::addSennheiserGroup()
{
    const QList<OtherSystemKind> families = shownFamilies(FamilyLabels::isWSM);
    const bool showZadezavu = ShellNavigation::showZadezavu(m_manager, WriteTab::of(m_store).connection);
    if (families.isEmpty() && !showZadezavu)
        return;
    auto* row =
        new SidebarRow(QStringLiteral("waveform.badge.mic"), QStringLiteral("Sennheiser"), 0, m_content);
    row->setObjectName(QStringLiteral("groupSennheiser"));
    if (ShellSlots::shared().sennheiserCountBadge) {
        if (QWidget* badge = ShellSlots::shared().sennheiserCountBadge(
                ShellContext{m_manager, StationFaces::shared(m_store)}, row))
            row->addTrailing(badge);
    }
    addGroupHeader(row, row, kSennheiserCollapsedKey, ShellNavigation::sennheiserContainsCurrent,
                   L("Sennheiser Zadezavu, Digital 6000, EW-DX ja L 6000",
                     "Sennheiser Zadezavu, Digital 6000, EW-DX and L 6000"));
    if (UserDefaults::standard().boolValue(kSennheiserCollapsedKey))
        return;
    if (showZadezavu)
        addZadezavuGroup();
    for (const OtherSystemKind kind : std::as_const(families))
        addFamilyRow(kind, 12);
}

void Sidebar::addZadezavuGroup()
{
    const QList<StationManager::StorePtr> listed = m_manager.listedStations();
    const bool collapsed = UserDefaults::standard().boolValue(kZadezavuCollapsedKey);

    auto* line = new QWidget(m_content);
    auto* lineLayout = new QHBoxLayout(line);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    UIScale::track(line, [line, lineLayout] { lineLayout->setSpacing(UIScale::px(line, 6)); });
    auto* row = new SidebarRow(QStringLiteral("antenna.radiowaves.left.and.right"),
                               QStringLiteral("Zadezavu"), 12, line);
    row->setObjectName(QStringLiteral("groupZadezavu"));
    if (collapsed && !listed.isEmpty()) {
        int online = 0;
        int total = 0;
        for (const StationManager::StorePtr& s : listed) {
            if (StationIdentity::isOffline(*StationFaces::read(s)))
                continue;
            ++total;
            if (connected(WriteTab::of(s).connection))
                ++online;
        }
        row->addTrailing(new CountDot(total, online, row));
    }
    lineLayout->addWidget(row, 1);
    auto* add = new QToolButton(line);
    add->setObjectName(QStringLiteral("addStation"));
    add->setAutoRaise(true);
    add->setPopupMode(QToolButton::InstantPopup);
    add->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    UIScale::track(add, [add] {
        const int side = UIScale::px(add, 11);
        add->setIconSize(QSize(side, side));
    });
    add->setIcon(SymbolGlyph::icon(QStringLiteral("plus"), QPalette::ButtonText));
    auto* menu = new QMenu(add);
    StationManager* manager = &m_manager;
    connect(menu, &QMenu::aboutToShow, menu, [menu, manager] {
        menu->clear();
        StationAddMenuItems::fill(*menu, *manager);
    });
    add->setMenu(menu);
    ShellTip::set(add, L("Lisa baasjaam: ühenda päris baasjaamaga või loo offline baasjaam",
                         "Add a base station: connect to a real one or create an offline one"));
    lineLayout->addWidget(add);
    addGroupHeader(
        line, row, kZadezavuCollapsedKey,
        [this](const SidebarItem& current) {
            return ShellNavigation::zadezavuContainsCurrent(current, WriteTab::of(m_store).connection);
        },
        L("Zadezavu baasjaamad ja nende lehed", "Zadezavu base stations and their pages"));
    if (collapsed)
        return;

    if (listed.isEmpty()) {
        auto* link = new LinkButton(L("Baasjaamu pole – ühenda…", "No base stations – connect…"), m_content,
                                    10.0 / 13.0);
        link->setObjectName(QStringLiteral("connectLink"));
        link->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        ShellTip::set(link, L("Ühenda päris baasjaamaga või loo offline baasjaam (ka + üleval)",
                              "Connect to a real base station or create an offline one (also + above)"));
        connect(link, &LinkButton::clicked, manager, [manager] {
            QMetaObject::invokeMethod(
                manager, [manager] { manager->openConnect(QString()); }, Qt::QueuedConnection);
        });
        auto* holder = new QWidget(m_content);
        auto* holderLayout = new QHBoxLayout(holder);
        UIScale::track(holder, [holder, holderLayout] {
            holderLayout->setContentsMargins(UIScale::px(holder, 36), UIScale::px(holder, 2), 0,
                                             UIScale::px(holder, 2));
        });
        holderLayout->addWidget(link, 1);
        m_list->addWidget(holder);
        return;
    }

    // Each tab's place, for the shortcut its row's tip names: read once for all rows.
    QHash<QUuid, qsizetype> places;
    const QList<StationManager::StorePtr> ordered = m_manager.orderedStations();
    places.reserve(ordered.size());
    for (qsizetype i = 0; i < ordered.size(); ++i)
        places.insert(StationIdentity::id(*StationFaces::read(ordered.at(i))), i);
    for (const StationManager::StorePtr& station : listed) {
        const bool current = m_store && StationIdentity::id(*StationFaces::read(station)) ==
                                            StationIdentity::id(*StationFaces::read(m_store));
        const SidebarItem item = SidebarItem::station(StationIdentity::id(*StationFaces::read(station)));
        auto* holder = new QWidget(m_content);
        auto* holderLayout = new QHBoxLayout(holder);
        UIScale::track(holder, [holder, holderLayout] {
            holderLayout->setContentsMargins(UIScale::px(holder, 24), 0, 0, 0);
        });
        auto* tab = new SidebarStationRow(
            m_manager, WriteTab::of(station), current && m_current == item, current,
            places.value(StationIdentity::id(*StationFaces::read(station)), -1), holder);
        if (current) {
            followSelection(tab, [this, item](QWidget* w) {
                static_cast<SidebarStationRow*>(w)->setSelected(m_current == item);
            });
        }
        holderLayout->addWidget(tab);
        m_list->addWidget(holder);
        if (current) {
            for (const AppSection section :
                 ShellNavigation::stationPageRows(m_current, WriteTab::of(m_store).connection))
                addSectionRow(section, 32);
        }
    }
}

void Sidebar::addShureGroup()
{
    const QList<OtherSystemKind> families = shownFamilies(FamilyLabels::isShure);
    if (families.isEmpty())
        return;
    const bool collapsed = UserDefaults::standard().boolValue(kShureCollapsedKey);
    auto* row = new SidebarRow(QStringLiteral("waveform"), QStringLiteral("Shure"), 0, m_content);
    row->setObjectName(QStringLiteral("groupShure"));
    if (collapsed)
        row->addTrailing(new CountDot(0, 0, row));
    addGroupHeader(row, row, kShureCollapsedKey, ShellNavigation::shureContainsCurrent,
                   L("Shure PSM 1000, Axient Digital, ULX-D ja laadijad",
                     "Shure PSM 1000, Axient Digital, ULX-D and chargers"));
    if (collapsed)
        return;
    for (const OtherSystemKind kind : std::as_const(families))
        addFamilyRow(kind, 12);
}

void Sidebar::addFamilyRow(OtherSystemKind kind, double indent)
{
    const QString title = FamilyLabels::isShure(kind) ? FamilyLabels::sidebarTitle(kind) : kind.title();
    SidebarRow* row = addRow(FamilyLabels::icon(kind), title, indent, SidebarItem::other(kind));
    const SystemAccess access = OtherSystems::shared().access(kind);
    if (access == SystemAccess::offline) {
        auto* sleep = new QLabel(row);
        UIScale::track(sleep, [sleep] {
            SymbolGlyph::show(sleep, QStringLiteral("powersleep"), QPalette::PlaceholderText,
                              UIScale::px(sleep, 10));
        });
        row->addTrailing(sleep);
    }
    ShellTip::set(
        row, kind.title() + QStringLiteral(" · ") + FamilyLabels::shortLabel(access) +
                 L(" — ligipääsu muudad süsteemi vaate ülaosas või Settings → Süsteemid ja paroolid",
                   " — change access at the top of the system view or in Settings → Systems & passwords"));
}

void Sidebar::addSectionRow(AppSection section, double indent)
{
    SidebarRow* row = addRow(section.icon(), section.title(), indent, SidebarItem::section(section));
    row->setObjectName(QStringLiteral("section.") + section.rawValue());
    ShellTip::set(row, section.hint());
    AppModel* app = &m_manager.app();
    if ((section == AppSection::rf || section == AppSection::scan) && m_store &&
        !StationFacts::scanningAntennas(*StationFaces::read(m_store)).isEmpty()) {
        auto* dot = new ScanDot(row->iconWidget());
        dot->setObjectName(QStringLiteral("scanDot"));
        UIScale::track(dot, [dot, icon = row->iconWidget()] {
            const int d = UIScale::px(dot, 7);
            dot->setFixedSize(d, d);
            dot->setStyleSheet(QStringLiteral("background: rgb(255,149,0); border-radius: %1px;").arg(d / 2));
            dot->move(icon->width() - d, 0);
        });
        WarningTip::attach(
            dot,
            L("Antenn skaneerib – selle kaudu heli ei liigu.\nKlõps avab Frequency Scan vaate, kus "
              "skaneerimise saab peatada.",
              "An antenna is scanning – it carries no audio.\nClick to open Frequency Scan, where you "
              "can stop the scan."),
            [app] { app->setSection(AppSection::scan); });
    }
    if (section == AppSection::firmware && connected(WriteTab::of(m_store).connection)) {
        const ShellNavigation::FirmwareNotice notice =
            ShellNavigation::firmwareNotice(*StationFaces::read(m_store), false, std::nullopt, {});
        if (notice.shown()) {
            auto* badge = new QLabel(row);
            badge->setObjectName(QStringLiteral("firmwareBadge"));
            UIScale::track(badge, [badge] {
                const QSize size(UIScale::px(badge, 16), UIScale::px(badge, 14));
                const double ratio = badge->devicePixelRatioF();
                QPixmap pixmap(size * ratio);
                pixmap.setDevicePixelRatio(ratio);
                pixmap.fill(Qt::transparent);
                QPainter painter(&pixmap);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(Qt::NoPen);
                painter.setBrush(KitColors::orange());
                painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), size.height() / 2.0,
                                        size.height() / 2.0);
                const double s = size.height() * 0.6;
                SymbolGlyph::paint(painter, QStringLiteral("arrow.up"),
                                   QRectF(size.width() / 2.0 - s / 2, size.height() / 2.0 - s / 2, s, s),
                                   Qt::white);
                painter.end();
                badge->setPixmap(pixmap);
            });
            WarningTip::attach(
                badge, notice.tip + L("\nKlõps avab Firmware vaate.", "\nClick to open the Firmware view."),
                [app] { app->setSection(AppSection::firmware); });
            row->addTrailing(badge);
        }
    }
    if (const int count =
            ShellNavigation::badge(section, StationFaces::read(m_store), WriteTab::of(m_store).connection);
        count >= 1)
        row->addTrailing(new CountCapsule(count, false, row));
}

void Sidebar::addTurnOnMenu()
{
    const QList<OtherSystemKind> registered = FamilyRegistry::shared().kinds();
    QList<OtherSystemKind> off;
    for (const OtherSystemKind kind : ShellNavigation::disabledFamilies(OtherSystems::shared())) {
        if (registered.contains(kind))
            off.append(kind);
    }
    const bool showZadezavu = ShellNavigation::showZadezavu(m_manager, WriteTab::of(m_store).connection);
    if (off.isEmpty() && showZadezavu)
        return;
    auto* button = new QToolButton(m_content);
    button->setObjectName(QStringLiteral("turnOnMenu"));
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    button->setText(L("Lülita süsteem sisse…", "Turn on a system…"));
    KitLook::followInk(button, KitColors::secondary, QPalette::ButtonText);
    // The symbol in the same ink, at the scale and in the look in force.
    const auto symbol = [button] {
        button->setIcon(SymbolGlyph::icon(QStringLiteral("plus.circle"),
                                          button->palette().color(QPalette::ButtonText),
                                          UIScale::px(button, 12), button->devicePixelRatioF()));
    };
    UIScale::track(button, "symbol", symbol);
    KitLook::followPalette(button, symbol);
    ShellTip::set(button,
                  L("Välja lülitatud süsteemid – valik lülitab sisse (ainult vaatamine) ja avab",
                    "Systems that are turned off – picking one turns it on (view only) and opens it"));
    auto* menu = new QMenu(button);
    StationManager* manager = &m_manager;
    if (!showZadezavu) {
        menu->addAction(QStringLiteral("Sennheiser Zadezavu"), manager, [manager] {
            UserDefaults::standard().set(QStringLiteral("set.hideZadezavu"), false);
            manager->openConnect(QString());
        });
    }
    AppModel* app = &m_manager.app();
    for (const OtherSystemKind kind : off) {
        menu->addAction(FamilyLabels::fullTitle(kind), app,
                        [app, kind] { ShellNavigation::turnOnFamily(*app, OtherSystems::shared(), kind); });
    }
    button->setMenu(menu);
    auto* holder = new QWidget(m_content);
    auto* layout = new QHBoxLayout(holder);
    UIScale::track(holder, [holder, layout] {
        layout->setContentsMargins(UIScale::px(holder, 8), UIScale::px(holder, 2), UIScale::px(holder, 8), 0);
    });
    layout->addWidget(button);
    layout->addStretch(1);
    m_list->addWidget(holder);
}

void Sidebar::addFeedbackRow()
{
    auto* row = new SidebarRow(QStringLiteral("bubble.left.and.exclamationmark.bubble.right"),
                               L("Saada tagasisidet", "Send feedback"), 0, m_content);
    row->setObjectName(QStringLiteral("feedbackRow"));
    row->setSelected(false);
    ShellTip::set(row, L("Probleem või ettepanek? Kirjuta meile – vastuse näed Abi → Minu tagasiside",
                         "A problem or an idea? Write to us – you see the reply in Help → My feedback"));
    // The replies not seen yet.
    if (const int unseen = FeedbackCenter::shared().unseenReplies(); unseen > 0) {
        auto* count = new CountCapsule(unseen, true, row);
        count->setObjectName(QStringLiteral("feedbackReplies"));
        row->addTrailing(count);
    }
    row->setOnClick([this] { Q_EMIT feedbackRequested(); });
    m_list->addWidget(row);
}
