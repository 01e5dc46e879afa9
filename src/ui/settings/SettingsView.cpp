#include "ui/settings/SettingsView.h"

#include "platform/Teardown.h"
#include "ui/kit/chrome/AskerLink.h"
#include "ui/kit/scale/KitText.h"

#include "foundation/settings/AppSettings.h"
#include "platform/UserDefaults.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/settings/BatterySettingsTab.h"
#include "ui/settings/GeneralSettingsTab.h"
#include "ui/settings/MeteringSettingsTab.h"
#include "ui/settings/RFSettingsTab.h"
#include "ui/settings/SettingsTabBar.h"
#include "ui/settings/SystemsPasswordsSettingsTab.h"
#include "ui/shell/PagePlaceholder.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationTabs.h"
#include "zadezavu/store/StationFaces.h"

#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

/// A tab title as the tab bar shows it: an ampersand is a plain character.
QString tabTitle(QString title)
{
    return KitText::buttonText(std::move(title));
}

/// A tab's symbol, in the text colour of the light or dark look in force.
QIcon tabIcon(const char* symbol)
{
    return SymbolGlyph::icon(QString::fromLatin1(symbol), QPalette::WindowText);
}

} // namespace

SettingsView::SettingsView(const ShellContext& context, AppSettings& settings, OtherSystems& others,
                           SettingsParts parts, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_settings(settings)
    , m_others(others)
    , m_parts(std::move(parts))
{
    setObjectName(QStringLiteral("settingsView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build();
    connect(&m_settings, &AppSettings::changed, this, [this](const QString& key) {
        // The language may change from a control inside the tabs, so the
        // old content goes after its signal has returned.
        if (key == QLatin1String("language"))
            QTimer::singleShot(0, this, [this] { build(); });
    });
}

void SettingsView::build()
{
    const int current = m_tabs ? m_tabs->currentIndex() : 0;
    const QPointer<QWidget> old = m_tabs;
    if (m_tabs) {
        m_tabs->hide();
        m_tabs->deleteLater();
    }
    m_tabs = new SettingsTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("settingsTabs"));
    Teardown::watch(m_tabs);
    m_tabs->setDocumentMode(true);
    layout()->addWidget(m_tabs);
    if (window())
        window()->setWindowTitle(L("Seaded", "Settings"));

    const ShellContext context = m_context.over(m_context.tabs().activeTab().read);
    QList<ShellSlots::SettingsTab> external = ShellSlots::shared().settingsTabs;
    std::stable_sort(external.begin(), external.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
    auto takeExternal = [&](int order, const QString& title) -> QWidget* {
        for (qsizetype i = 0; i < external.size(); ++i) {
            if (external.at(i).order != order)
                continue;
            const ShellSlots::SettingsTab tab = external.takeAt(i);
            if (QWidget* page = tab.factory ? tab.factory(context, m_tabs) : nullptr)
                return page;
        }
        return new PagePlaceholder(title, m_tabs);
    };

    AppSettings& s = m_settings;
    m_tabs->addTab(new GeneralSettingsTab(s, &m_context.app(), m_parts, m_tabs), tabIcon("gearshape"),
                   L("Üldine", "General"));
    m_tabs->addTab(new BatterySettingsTab(s, m_tabs), tabIcon("battery.75percent"), L("Aku", "Battery"));
    m_tabs->addTab(takeExternal(kDeviceViewOrder, QStringLiteral("Device View")),
                   tabIcon("rectangle.grid.3x2"), QStringLiteral("Device View"));
    m_tabs->addTab(takeExternal(kMobileDevicesOrder, QStringLiteral("Mobile Devices")),
                   tabIcon("wave.3.right"), QStringLiteral("Mobile Devices"));
    m_tabs->addTab(new MeteringSettingsTab(s, m_parts, m_tabs), tabIcon("chart.bar.fill"),
                   tabTitle(QStringLiteral("Metering & Monitoring")));
    m_tabs->addTab(new RFSettingsTab(s, m_tabs), tabIcon("antenna.radiowaves.left.and.right"),
                   QStringLiteral("RF"));
    m_tabs->addTab(
        new SystemsPasswordsSettingsTab(s, m_others, UserDefaults::standard(), &m_context.tabs(), m_tabs),
        tabIcon("square.stack.3d.up"), tabTitle(L("Süsteemid ja paroolid", "Systems & passwords")));
    m_tabs->addTab(takeExternal(kPlenqoOrder, QStringLiteral("plenqo")),
                   tabIcon("dot.radiowaves.left.and.right"), QStringLiteral("plenqo"));
    // Tabs of other places come last, in their order.
    for (const ShellSlots::SettingsTab& tab : std::as_const(external))
        if (QWidget* page = tab.factory ? tab.factory(context, m_tabs) : nullptr)
            m_tabs->addTab(page, tabTitle(tab.title ? tab.title() : QString()));
    m_tabs->setCurrentIndex(std::clamp(current, 0, m_tabs->count() - 1));
    // A question a tab asked stays open for the tab made in its place.
    AskerLink::succeed(old, m_tabs);
}
