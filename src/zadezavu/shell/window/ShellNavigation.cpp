/*
 * Translates between the app's navigation state and the window: which page fills the detail area,
 * which sidebar row is lit, and what a chosen row changes. A hub page wins over a freq page, that
 * over another system's page, and only then do the station connection and the section count.
 * detail() and currentItem() each apply this order, so a change to one needs the same change in
 * the other. The remaining functions derive sidebar visibility, badges, firmware notices and the
 * welcome decision from the same state, the stores and the user defaults.
 */
#include "zadezavu/shell/window/ShellNavigation.h"

#include "foundation/families/FamilyLabels.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "foundation/settings/DevTest.h"
#include "foundation/settings/LayoutCheck.h"
#include "platform/Environment.h"
#include "platform/UserDefaults.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"

#include <QUuid>

namespace ShellNavigation {

namespace {

bool isConnected(const StationState* connection)
{
    // A null connection counts as not connected, so callers may pass null when there is no
    // station.
    return connection && connection->state().kind() == StationState::ConnectionState::connected;
}

// These strings address stored values. With a changed onboarded key, welcomeDue() would no longer
// see that the welcome was already closed.
const QString kOnboardedKey = QStringLiteral("set.onboarded");
const QString kUserNameAskedKey = QStringLiteral("set.userNameAsked");
const QString kHideZadezavuKey = QStringLiteral("set.hideZadezavu");

} // namespace

Detail detail(const AppModel& app, const StationState* connection)
{
    if (app.hubPage())
        return Detail::hub;
    if (app.freqPage())
        return Detail::freq;
    if (app.otherSystem())
        return Detail::other;
    if (isConnected(connection))
        return Detail::station;
    // Reached only without a connection. While connected, the manual section is shown inside
    // Detail::station instead.
    return app.section() == AppSection::manual ? Detail::manual : Detail::connect;
}

SidebarItem currentItem(const AppModel& app, const StationRead* store, const StationState* connection)
{
    if (const std::optional<HubPage> page = app.hubPage())
        return SidebarItem::hub(*page);
    if (const std::optional<FreqPage> page = app.freqPage())
        return SidebarItem::freq(*page);
    if (const std::optional<OtherSystemKind> kind = app.otherSystem())
        return SidebarItem::other(*kind);
    // Tested before the connection, so the manual row is lit with or without a station.
    if (app.section() == AppSection::manual)
        return SidebarItem::section(AppSection::manual);
    if (isConnected(connection))
        return SidebarItem::section(app.section());
    // Without a connection the station's own row is lit, whatever the section is; with no store
    // either, the item carries a null id.
    return SidebarItem::station(store ? StationIdentity::id(*store) : QUuid());
}

void select(StationManager& manager, OtherSystems& others, ToastCenter& toasts, const SidebarItem& item)
{
    AppModel& app = manager.app();
    switch (item.kind()) {
    case SidebarItem::Kind::section: {
        // The dereferences in this switch rely on an item holding the value that matches its kind.
        const AppSection section = *item.sectionValue();
        // These pages rank above the section in detail(), so they would keep covering the chosen
        // section if left set.
        app.setOtherSystem(std::nullopt);
        app.setFreqPage(std::nullopt);
        if (app.section() != section)
            app.setSection(section);
        return;
    }
    case SidebarItem::Kind::other: {
        const OtherSystemKind kind = *item.otherValue();
        // Choosing a family that is off turns it on with view-only access before its page opens.
        // One already on keeps the access it has, and no toast appears.
        if (!others.isEnabled(kind)) {
            others.setEnabled(true, kind);
            others.setAccess(SystemAccess::viewOnly, kind);
            toasts.show(kind.title() + L(" lülitati sisse (View only)", " turned on (View only)"));
        }
        app.setOtherSystem(kind);
        return;
    }
    case SidebarItem::Kind::freq: app.setFreqPage(*item.freqValue()); return;
    case SidebarItem::Kind::hub: app.setHubPage(*item.hubValue()); return;
    case SidebarItem::Kind::station: {
        const StationManager::StorePtr store = manager.station(*item.stationValue());
        // The row may outlive its tab; an id the manager no longer finds changes nothing.
        if (!store)
            return;
        manager.activate(store);
        // currentItem() puts the manual ahead of the station, so leaving that section set would
        // keep the manual row lit after the switch.
        if (app.section() == AppSection::manual)
            app.setSection(AppSection::overview);
        return;
    }
    }
}

void openSection(AppModel& app, AppSection section)
{
    app.setOtherSystem(std::nullopt);
    if (app.section() != section)
        app.setSection(section);
}

bool zadezavuPageOpen(const SidebarItem& current)
{
    // A station row counts as well, since currentItem() returns one while the station is not
    // connected.
    if (current.kind() == SidebarItem::Kind::station)
        return true;
    const std::optional<AppSection> section = current.sectionValue();
    return section && *section != AppSection::manual;
}

bool showZadezavu(const StationManager& manager, const StationState* connection)
{
    // The hide setting yields in two cases: when stations are listed, and when the user is on the
    // overview with no connection and no other page open, where the connect form is on screen.
    if (!UserDefaults::standard().boolValue(kHideZadezavuKey))
        return true;
    if (!manager.listedStations().isEmpty())
        return true;
    const AppModel& app = manager.app();
    return app.section() == AppSection::overview && !isConnected(connection) && !app.navigation().page;
}

bool sennheiserContainsCurrent(const SidebarItem& current)
{
    if (current == SidebarItem::hub(HubPage::sennheiser) || zadezavuPageOpen(current))
        return true;
    const std::optional<OtherSystemKind> kind = current.otherValue();
    return kind && FamilyLabels::isWSM(*kind);
}

bool zadezavuContainsCurrent(const SidebarItem& current, const StationState* connection)
{
    if (current.kind() == SidebarItem::Kind::station)
        return true;
    const std::optional<AppSection> section = current.sectionValue();
    // Unlike zadezavuPageOpen(), a section row counts here only while the station is connected.
    return section && isConnected(connection) && *section != AppSection::manual;
}

bool shureContainsCurrent(const SidebarItem& current)
{
    const std::optional<OtherSystemKind> kind = current.otherValue();
    return kind && FamilyLabels::isShure(*kind);
}

int badge(AppSection section, const StationRead* store, const StationState* connection)
{
    // Zero stands for nothing to show. Past this check the store is dereferenced, so a connected
    // state must come with a non-null store.
    if (!isConnected(connection))
        return 0;
    if (section == AppSection::links)
        return int(store->audioLinks().size());
    if (section == AppSection::devices) {
        const qsizetype pairable = store->items(QStringLiteral("/api/mts/pairable")).size();
        // Pairable devices take precedence over the device count: 3 pairable and 5 known give 3,
        // while 0 pairable and 5 known give 5.
        return int(pairable > 0 ? pairable : store->devices().size());
    }
    return 0;
}

QList<AppSection> stationPageRows(const SidebarItem& current, const StationState* connection)
{
    if (!isConnected(connection) || !zadezavuPageOpen(current))
        return {};
    QList<AppSection> rows = AppSection::sidebar();
    // The manual is removed because it does not belong to a station's pages; zadezavuPageOpen()
    // excludes it too.
    rows.removeAll(AppSection::manual);
    return rows;
}

QList<OtherSystemKind> disabledFamilies(const OtherSystems& others)
{
    QList<OtherSystemKind> off;
    for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
        if (!others.isEnabled(kind))
            off.append(kind);
    }
    return off;
}

void turnOnFamily(AppModel& app, OtherSystems& others, OtherSystemKind kind)
{
    // Sets view-only access even if the family was already on, and shows no toast, unlike the same
    // step in select().
    others.setEnabled(true, kind);
    others.setAccess(SystemAccess::viewOnly, kind);
    app.setOtherSystem(kind);
}

FirmwareNotice firmwareNotice(const StationRead& store, bool checkEnabled,
                              const std::optional<QString>& latest,
                              const std::function<bool(const QString&)>& isNewer)
{
    FirmwareNotice notice;
    // An offline station, a disabled check, an unknown latest version or an empty isNewer callback
    // each skip the comparison. The mismatch count below runs regardless.
    if (!StationIdentity::isOffline(store) && checkEnabled && latest && isNewer) {
        const std::optional<JSONValue> state = StationFacts::firmwareState(store);
        const std::optional<JSONValue> version = state ? (*state)["deviceVersion"] : std::nullopt;
        const std::optional<QString> text = version ? version->stringValue() : std::nullopt;
        // A missing or empty device version counts as no update, so isNewer never receives an
        // empty string.
        notice.updateAvailable = text && !text->isEmpty() && isNewer(*text);
    }
    for (const MobileDevice& device : store.devices()) {
        const std::optional<JSONValue> flag = device.json["versionMismatch"];
        // A device counts only when its flag is present and reads as true.
        if (flag && flag->boolValue() == std::optional<bool>(true))
            ++notice.mismatchCount;
    }
    QStringList lines;
    // updateAvailable is set only after latest was found to hold a value, which makes the
    // dereference valid. Estonian ends with the version, English puts it mid-sentence: "4.2.0"
    // gives "Newer base station firmware 4.2.0 available".
    if (notice.updateAvailable)
        lines << L("Saadaval uuem baasjaama püsivara ", "Newer base station firmware ") + *latest +
                     L("", " available");
    if (notice.mismatchCount > 0)
        lines << QString::number(notice.mismatchCount) +
                     L(" seadme püsivara ei klapi baasjaamaga – uuenda need, et kõik funktsioonid töötaksid",
                       " device(s) with firmware not matching the base station – update them so all features "
                       "work");
    // With neither notice the tip is empty; with both, each has its own line.
    notice.tip = lines.join(QLatin1Char('\n'));
    return notice;
}

QString rebuildKey()
{
    AppSettings& settings = AppSettings::shared();
    const QString language =
        settings.language() == AppLanguage::en ? QStringLiteral("en") : QStringLiteral("et");
    auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    // The key changes when the language or either switch changes, so comparing it with an earlier
    // one shows that texts need rebuilding. English with tooltips on and technical details off
    // gives "en-true-false".
    return language + QLatin1Char('-') + flag(settings.tooltips()) + QLatin1Char('-') +
           flag(settings.showTechnical());
}

bool welcomeDue()
{
    if (UserDefaults::standard().boolValue(kOnboardedKey))
        return false;
    // Layout checks and runs without network suppress the welcome without marking it as seen, so a
    // later normal start can still show it.
    if (LayoutCheck::outputDir())
        return false;
    return !DevTest::noNetwork();
}

void welcomeClosed()
{
    UserDefaults::standard().set(kOnboardedKey, true);
    // Closing the welcome also settles the user name question, so both flags are written together.
    UserDefaults::standard().set(kUserNameAskedKey, true);
}

} // namespace ShellNavigation
