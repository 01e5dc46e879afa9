/*
 * Decides what the shell window shows and which sidebar row is current, and applies a click on a
 * row. StationManager holds the navigation state: a hub page, a frequency page, another system and
 * a section. detail() and currentItem() read these in the same order of precedence, so the first
 * one set wins and a change to that order belongs in both. select() writes the state back through
 * the manager's setters. The remaining functions derive sidebar visibility, badges, the firmware
 * notice and the welcome state from the same objects and the user defaults.
 */
#include "zadezavu/shell/ShellNavigation.h"

#include "foundation/families/FamilyLabels.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "foundation/settings/DevTest.h"
#include "platform/Environment.h"
#include "platform/UserDefaults.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/ZadezavuStore.h"

namespace ShellNavigation {

namespace {

// Accepts a null store as not connected, so callers may dereference the store once this returned
// true.
bool isConnected(const ZadezavuStore* store)
{
    return store && store->state().kind() == ZadezavuStore::ConnectionState::connected;
}

const QString kOnboardedKey = QStringLiteral("set.onboarded");
const QString kUserNameAskedKey = QStringLiteral("set.userNameAsked");
const QString kHideZadezavuKey = QStringLiteral("set.hideZadezavu");

} // namespace

Detail detail(const StationManager& manager, const ZadezavuStore* store)
{
    if (manager.hubPage())
        return Detail::hub;
    if (manager.freqPage())
        return Detail::freq;
    if (manager.otherSystem())
        return Detail::other;
    // Connection is tested before the section, so a connected station gives the station detail
    // even in the manual section; the manual detail needs no connection.
    if (isConnected(store))
        return Detail::station;
    return manager.section() == AppSection::manual ? Detail::manual : Detail::connect;
}

SidebarItem currentItem(const StationManager& manager, const ZadezavuStore* store)
{
    if (const std::optional<HubPage> page = manager.hubPage())
        return SidebarItem::hub(*page);
    if (const std::optional<FreqPage> page = manager.freqPage())
        return SidebarItem::freq(*page);
    if (const std::optional<OtherSystemKind> kind = manager.otherSystem())
        return SidebarItem::other(*kind);
    // Tested before the connection, so the manual has its own row with or without a connected
    // station.
    if (manager.section() == AppSection::manual)
        return SidebarItem::section(AppSection::manual);
    if (isConnected(store))
        return SidebarItem::section(manager.section());
    // Without a connection the current row is the station itself; with no store it carries a null
    // id.
    return SidebarItem::station(store ? store->id() : QUuid());
}

void select(StationManager& manager, OtherSystems& others, ToastCenter& toasts, const SidebarItem& item)
{
    switch (item.kind()) {
    case SidebarItem::Kind::section: {
        const AppSection section = *item.sectionValue();
        // Another system and a frequency page both outrank the section in detail(), so they are
        // closed first or the chosen section would stay hidden. The setters run only when there is
        // something to change.
        if (manager.otherSystem())
            manager.setOtherSystem(std::nullopt);
        if (manager.freqPage())
            manager.setFreqPage(std::nullopt);
        if (manager.section() != section)
            manager.setSection(section);
        return;
    }
    case SidebarItem::Kind::other: {
        const OtherSystemKind kind = *item.otherValue();
        // Choosing a disabled family turns it on with view-only access and says so in a toast. A
        // family already enabled keeps the access it has.
        if (!others.isEnabled(kind)) {
            others.setEnabled(true, kind);
            others.setAccess(SystemAccess::viewOnly, kind);
            toasts.show(kind.title() + L(" lülitati sisse (View only)", " turned on (View only)"));
        }
        // The frequency page ranks above other systems in detail() and would cover the one being
        // opened.
        if (manager.freqPage())
            manager.setFreqPage(std::nullopt);
        if (manager.otherSystem() != std::optional<OtherSystemKind>(kind))
            manager.setOtherSystem(kind);
        return;
    }
    case SidebarItem::Kind::freq: {
        const FreqPage page = *item.freqValue();
        if (manager.freqPage() != std::optional<FreqPage>(page))
            manager.setFreqPage(page);
        return;
    }
    case SidebarItem::Kind::hub: {
        const HubPage page = *item.hubValue();
        if (manager.hubPage() != std::optional<HubPage>(page))
            manager.setHubPage(page);
        return;
    }
    case SidebarItem::Kind::station: {
        const StationManager::StorePtr store = manager.station(*item.stationValue());
        // The row's id may no longer belong to a station; the selection then stays as it was.
        if (!store)
            return;
        manager.activate(store);
        // Leaving the manual is needed because currentItem() would otherwise go on reporting the
        // manual row instead of the activated station.
        if (manager.section() == AppSection::manual)
            manager.setSection(AppSection::overview);
        return;
    }
    }
}

void openSection(StationManager& manager, AppSection section)
{
    if (manager.otherSystem())
        manager.setOtherSystem(std::nullopt);
    if (manager.section() != section)
        manager.setSection(section);
}

// A station row counts even without a connection; of the section rows, every one but the manual
// does.
bool zadezavuPageOpen(const SidebarItem& current)
{
    if (current.kind() == SidebarItem::Kind::station)
        return true;
    const std::optional<AppSection> section = current.sectionValue();
    return section && *section != AppSection::manual;
}

bool showZadezavu(const StationManager& manager, const ZadezavuStore* store)
{
    // The hide setting is only a wish: listed stations override it, and so does the state tested
    // last.
    if (!UserDefaults::standard().boolValue(kHideZadezavuKey))
        return true;
    if (!manager.listedStations().isEmpty())
        return true;
    // With nothing else open and no connection, detail() gives the connect page in this section,
    // so the block stays visible while its own page is showing.
    return manager.section() == AppSection::overview && !isConnected(store) && !manager.hubPage() &&
           !manager.otherSystem() && !manager.freqPage();
}

bool sennheiserContainsCurrent(const SidebarItem& current)
{
    if (current == SidebarItem::hub(HubPage::sennheiser) || zadezavuPageOpen(current))
        return true;
    const std::optional<OtherSystemKind> kind = current.otherValue();
    return kind && FamilyLabels::isWSM(*kind);
}

bool zadezavuContainsCurrent(const SidebarItem& current, const ZadezavuStore* store)
{
    if (current.kind() == SidebarItem::Kind::station)
        return true;
    const std::optional<AppSection> section = current.sectionValue();
    // Unlike zadezavuPageOpen(), a section row counts here only while the store is connected.
    return section && isConnected(store) && *section != AppSection::manual;
}

bool shureContainsCurrent(const SidebarItem& current)
{
    const std::optional<OtherSystemKind> kind = current.otherValue();
    return kind && FamilyLabels::isShure(*kind);
}

int badge(AppSection section, const ZadezavuStore* store)
{
    if (!isConnected(store))
        return 0;
    if (section == AppSection::links)
        return int(store->audioLinks().size());
    if (section == AppSection::devices) {
        // Pairable devices take over the badge: 3 pairable and 8 known devices show 3, and with
        // none pairable it shows 8.
        const qsizetype pairable = store->items(QStringLiteral("/api/mts/pairable")).size();
        return int(pairable > 0 ? pairable : store->devices().size());
    }
    return 0;
}

QList<AppSection> stationPageRows(const SidebarItem& current, const ZadezavuStore* store)
{
    // Rows appear only while the station is connected and one of its pages is current, so opening
    // a hub page or another system folds them away.
    if (!isConnected(store) || !zadezavuPageOpen(current))
        return {};
    QList<AppSection> rows = AppSection::sidebar();
    // The manual is not a page of the station, as in zadezavuPageOpen().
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

void turnOnFamily(StationManager& manager, OtherSystems& others, OtherSystemKind kind)
{
    others.setEnabled(true, kind);
    // Access is set to view-only even if the family was already enabled, which select() avoids.
    others.setAccess(SystemAccess::viewOnly, kind);
    manager.setOtherSystem(kind);
}

FirmwareNotice firmwareNotice(const ZadezavuStore& store, bool checkEnabled,
                              const std::optional<QString>& latest,
                              const std::function<bool(const QString&)>& isNewer)
{
    FirmwareNotice notice;
    // An empty isNewer must be ruled out here, since calling an empty std::function throws. Only
    // this half depends on the station being online; mismatches below are counted offline too.
    if (!store.isOffline() && checkEnabled && latest && isNewer) {
        const std::optional<JSONValue> state = store.firmwareState();
        const std::optional<JSONValue> version = state ? (*state)["deviceVersion"] : std::nullopt;
        const std::optional<QString> text = version ? version->stringValue() : std::nullopt;
        // isNewer receives the version the station reports, not latest; a missing or empty version
        // never announces an update.
        notice.updateAvailable = text && !text->isEmpty() && isNewer(*text);
    }
    for (const MobileDevice& device : store.devices()) {
        const std::optional<JSONValue> flag = device.json["versionMismatch"];
        // Only an explicit true counts; an absent flag or a value that is not a boolean is
        // skipped.
        if (flag && flag->boolValue() == std::optional<bool>(true))
            ++notice.mismatchCount;
    }
    QStringList lines;
    // Dereferencing latest is valid here because updateAvailable becomes true only when latest has
    // a value.
    if (notice.updateAvailable)
        lines << L("Saadaval uuem baasjaama püsivara ", "Newer base station firmware ") + *latest +
                     L("", " available");
    if (notice.mismatchCount > 0)
        lines << QString::number(notice.mismatchCount) +
                     L(" seadme püsivara ei klapi baasjaamaga – uuenda need, et kõik funktsioonid töötaksid",
                       " device(s) with firmware not matching the base station – update them so all features "
                       "work");
    notice.tip = lines.join(QLatin1Char('\n'));
    return notice;
}

// Joins the settings into one comparable string: English with tooltips on and technical details
// off gives "en-true-false". Any language other than English reads as "et".
QString rebuildKey()
{
    AppSettings& settings = AppSettings::shared();
    const QString language =
        settings.language() == AppLanguage::en ? QStringLiteral("en") : QStringLiteral("et");
    auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    return language + QLatin1Char('-') + flag(settings.tooltips()) + QLatin1Char('-') +
           flag(settings.showTechnical());
}

bool welcomeDue()
{
    if (UserDefaults::standard().boolValue(kOnboardedKey))
        return false;
    // A non-empty value suppresses the welcome; a variable that is set but empty counts as unset.
    const std::optional<QString> layout = Environment::value(QStringLiteral("TELLARION_LAYOUT_CHECK"));
    if (layout && !layout->isEmpty())
        return false;
    return !DevTest::noNetwork();
}

// Sets the flag welcomeDue() tests first, so the welcome is not due again, and marks the user name
// as asked along with it.
void welcomeClosed()
{
    UserDefaults::standard().set(kOnboardedKey, true);
    UserDefaults::standard().set(kUserNameAskedKey, true);
}

} // namespace ShellNavigation
