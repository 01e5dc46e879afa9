#include "ui/families/network/DanteScreen.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/dante/network/DanteManager.h"
#include "platform/UserDefaults.h"
#include "ui/families/network/DanteClockPanel.h"
#include "ui/families/network/DanteDeviceTable.h"
#include "ui/families/network/DantePageParts.h"
#include "ui/families/network/DanteRoutingPanel.h"
#include "ui/families/network/DanteStationMatch.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/controls/SystemAccessPicker.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSymbol.h"
#include "zadezavu/stations/StationTabs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

/// The access banner's row on its colour at a tenth of its strength.
class DsBanner final : public QWidget
{
public:
    using QWidget::QWidget;
    void setColor(const QColor& color)
    {
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), KitColors::withAlpha(m_color, 0.1));
    }

private:
    QColor m_color = KitColors::grey();
};

} // namespace

DanteScreen::DanteScreen(StationTabs& tabs, AppModel& app, DanteManager& dante, OtherSystems& systems,
                         QWidget* parent)
    : QWidget(parent)
    , m_stations(tabs)
    , m_app(app)
    , m_dante(dante)
    , m_systems(systems)
    , m_tab(storedTab())
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    DantePageParts::insets(this, header, 20, 12, 14);
    auto* title = new QLabel(QStringLiteral("Dante"), this);
    UIScale::followText(title, 17.0 / 13.0, QFont::Bold);
    header->addWidget(title);
    header->addWidget(new SystemAccessPicker(OtherSystemKind::dante, m_systems, this));
    m_spinner = new ActivitySpinner(12, this);
    header->addWidget(m_spinner);
    header->addStretch(1);
    m_search = new QPushButton(this);
    SymbolButton::set(m_search, QStringLiteral("arrow.clockwise"), 16);
    header->addWidget(m_search);
    m_controller = new QPushButton(this);
    SymbolButton::set(m_controller, QStringLiteral("arrow.up.forward.app"), 16);
    header->addWidget(m_controller);
    column->addLayout(header);
    column->addWidget(DantePageParts::divider(this));

    auto* banner = new DsBanner(this);
    m_banner = banner;
    auto* bannerRow = new QHBoxLayout(banner);
    DantePageParts::insets(banner, bannerRow, 20, 6, 8);
    m_bannerSymbol = new ShellSymbol(QStringLiteral("eye"), KitColors::blue(), 14, banner);
    bannerRow->addWidget(m_bannerSymbol);
    m_bannerText = new QLabel(banner);
    m_bannerText->setWordWrap(true);
    UIScale::followText(m_bannerText, 12.0 / 13.0);
    KitLook::followSecondary(m_bannerText);
    bannerRow->addWidget(m_bannerText, 1);
    m_bannerWarning =
        new ShellSymbol(QStringLiteral("exclamationmark.triangle.fill"), KitColors::orange(), 14, banner);
    bannerRow->addWidget(m_bannerWarning);
    column->addWidget(banner);

    auto* tabRow = new QHBoxLayout;
    DantePageParts::insets(this, tabRow, 20, 8);
    m_tabs = new QTabBar(this);
    m_tabs->setDocumentMode(true);
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    m_tabs->addTab(QStringLiteral("Device Info"));
    m_tabs->addTab(QStringLiteral("Routing"));
    m_tabs->addTab(QStringLiteral("Clock Status"));
    UIScale::track(m_tabs, [this] { m_tabs->setMaximumWidth(UIScale::px(m_tabs, 420)); });
    m_tabs->setCurrentIndex(int(m_tab));
    tabRow->addWidget(m_tabs);
    tabRow->addStretch(1);
    column->addLayout(tabRow);
    column->addWidget(DantePageParts::divider(this));
    m_content = new QVBoxLayout;
    m_content->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_content, 1);

    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) { chooseTab(Tab(index)); });
    connect(m_search, &QPushButton::clicked, this, [this] { m_dante.refresh(); });
    connect(m_controller, &QPushButton::clicked, this, [] { DanteManager::openDanteController(); });
    connect(&m_systems, &OtherSystems::accessChanged, this, [this](const QString& raw) {
        if (raw == OtherSystemKind(OtherSystemKind::dante).rawValue())
            refresh();
    });
    connect(&m_dante, &DanteManager::browsingChanged, this, &DanteScreen::refresh);
    connect(&m_dante, &DanteManager::lastMessageChanged, this, &DanteScreen::refresh);
    // A new language: the tab's content is made again in it (the filter is kept).
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        if (key != QLatin1String("language"))
            return;
        retranslate();
        showContent();
        refresh();
    });
    retranslate();
    showContent();
    refresh();
}

void DanteScreen::retranslate()
{
    KitLook::setTip(m_spinner,
                    L("Otsin Dante seadmeid (Bonjour/mDNS)", "Looking for Dante devices (Bonjour/mDNS)"));
    m_search->setText(L("Otsi uuesti", "Search again"));
    KitLook::setTip(m_search, L("Tühjendab nimekirja ja otsib Dante seadmeid uuesti",
                                "Clears the list and searches for Dante devices again"));
    m_controller->setText(L("Ava Dante Controller", "Open Dante Controller"));
}

DanteScreen::~DanteScreen()
{
    countViewer(false);
}

DanteScreen::Tab DanteScreen::storedTab()
{
    const QString raw = UserDefaults::standard().string(kTabKey).value_or(QString());
    for (const Tab tab : {Tab::devices, Tab::routing, Tab::clock}) {
        if (raw == rawValue(tab))
            return tab;
    }
    return Tab::devices;
}

QString DanteScreen::rawValue(Tab tab)
{
    switch (tab) {
    case Tab::devices: return QStringLiteral("devices");
    case Tab::routing: return QStringLiteral("routing");
    case Tab::clock: return QStringLiteral("clock");
    }
    return QStringLiteral("devices");
}

void DanteScreen::chooseTab(Tab tab)
{
    UserDefaults::standard().set(kTabKey, rawValue(tab));
    if (tab == m_tab)
        return;
    m_tab = tab;
    {
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(int(tab));
    }
    showContent();
}

SystemAccess DanteScreen::access() const
{
    const OtherSystemKind kind(OtherSystemKind::dante);
    return m_systems.isEnabled(kind) ? m_systems.access(kind) : SystemAccess(SystemAccess::offline);
}

ReadTab DanteScreen::zadezavuStation(const DanteDevice& device) const
{
    return DanteStationMatch::zadezavuStation(device, m_stations.tabs());
}

bool DanteScreen::isZadezavu(const DanteDevice& device) const
{
    return DanteStationMatch::isZadezavu(device, zadezavuStation(device));
}

void DanteScreen::open(const ReadTab& station)
{
    DanteStationMatch::open(m_stations, m_app, station);
}

void DanteScreen::showContent()
{
    while (QLayoutItem* item = m_content->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_table = nullptr;
    m_routing = nullptr;
    m_clock = nullptr;
    switch (m_tab) {
    case Tab::devices: {
        DanteDeviceTable::Stations stations;
        stations.stationFor = [this](const DanteDevice& device) { return zadezavuStation(device); };
        stations.isZadezavu = &DanteStationMatch::isZadezavu;
        // Queued: the click that opens a station may take this page away.
        stations.open = [this](const ReadTab& station) {
            QMetaObject::invokeMethod(
                &m_stations,
                [tabs = &m_stations, app = &m_app, station] {
                    DanteStationMatch::open(*tabs, *app, station);
                },
                Qt::QueuedConnection);
        };
        m_table = new DanteDeviceTable(m_dante, access(), m_filter, std::move(stations), this);
        connect(m_table, &DanteDeviceTable::filterChanged, this,
                [this](const QString& text) { m_filter = text; });
        m_table->watchStations(m_stations.tabs());
        connect(&m_stations, &StationTabs::stationsChanged, m_table, [this] {
            m_table->watchStations(m_stations.tabs());
            m_table->refresh();
        });
        m_content->addWidget(m_table);
        break;
    }
    case Tab::routing:
        m_routing = new DanteRoutingPanel(m_dante, access(), this);
        m_content->addWidget(m_routing);
        break;
    case Tab::clock:
        m_clock = new DanteClockPanel(m_dante, access(), this);
        m_content->addWidget(m_clock);
        break;
    }
}

void DanteScreen::refresh()
{
    const OtherSystemKind kind(OtherSystemKind::dante);
    const bool enabled = m_systems.isEnabled(kind);
    const SystemAccess mode = access();
    const bool offline = mode == SystemAccess::offline;
    m_spinner->setVisible(m_dante.browsing());
    m_search->setEnabled(enabled && !offline);
    KitLook::setTip(m_controller,
                    m_dante.danteControllerInstalled()
                        ? L("Avab Audinate Dante Controlleri – marsruutimist ja seadeid muudad seal",
                            "Opens Audinate Dante Controller – change routing and settings there")
                        : L("Dante Controller pole paigaldatud – avab Audinate'i allalaadimislehe",
                            "Dante Controller is not installed – opens the Audinate download page"));
    if (!enabled)
        m_bannerText->setText(L("Dante on välja lülitatud (Settings → Süsteemid ja paroolid)",
                                "Dante is turned off (Settings → Systems & passwords)"));
    else if (offline)
        m_bannerText->setText(mode.explanation());
    else
        m_bannerText->setText(
            L("Ainult lugemiseks: programm ei muuda Dante seadmeid. Tellimusi ja seadeid muuda "
              "Dante Controlleris.",
              "Read only: the app never changes Dante devices. Change subscriptions and settings "
              "in Dante Controller."));
    const QColor color = offline ? KitColors::grey() : KitColors::blue();
    m_bannerSymbol->setSymbol(offline ? QStringLiteral("powersleep") : QStringLiteral("eye"), color);
    static_cast<DsBanner*>(m_banner)->setColor(color);
    const auto& message = m_dante.lastMessage();
    m_bannerWarning->setVisible(message.has_value() && !offline);
    KitLook::setTip(m_bannerWarning, message.value_or(QString()));
    if (m_table)
        m_table->setAccess(mode);
    if (m_routing)
        m_routing->setAccess(mode);
    if (m_clock)
        m_clock->setAccess(mode);
}

QString DanteScreen::bannerText() const
{
    return m_bannerText->text();
}

QWidget* DanteScreen::bannerWarning() const
{
    return m_bannerWarning;
}

void DanteScreen::countViewer(bool viewing)
{
    if (viewing == m_viewing)
        return;
    m_viewing = viewing;
    // Queued on the manager: it runs after the show or hide notification,
    // and not at all once the manager is gone.
    QMetaObject::invokeMethod(
        &m_dante,
        [dante = &m_dante, viewing] {
            if (viewing)
                dante->start();
            else
                dante->stop();
        },
        Qt::QueuedConnection);
}

void DanteScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    countViewer(true);
    refresh();
}

void DanteScreen::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    countViewer(false);
}
