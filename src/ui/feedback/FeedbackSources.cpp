/*
 * Gathers what the feedback centre attaches to a message: a picture of a window, the title of the
 * page on screen and the facts about stations and device families. application() binds the three
 * functions into callbacks and install() hands them to the centre, so nothing is read until the
 * centre calls them. The facts come from the tabs, the shared family settings and the registry's
 * diagnostics roles.
 */
#include "ui/feedback/FeedbackSources.h"

#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "links/family/FamilyRegistry.h"
#include "session/SystemCounts.h"
#include "shell/AppModel.h"
#include "zadezavu/stations/StationTabs.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

namespace FeedbackSources {

QImage captureKeyWindow()
{
    QWidget* window = QApplication::activeWindow();
    if (!window) {
        // Without an active window the first visible main window is used; topLevelWidgets() also
        // lists hidden windows, hence the visibility test.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMainWindow*>(top) && top->isVisible()) {
                window = top;
                break;
            }
        }
    }
    if (!window || window->size().isEmpty())
        return {};
    // grab() renders the widget and its children, so other windows on the desktop are not in the
    // picture.
    return window->grab().toImage();
}

QString currentContext(const StationTabs* tabs)
{
    if (!tabs)
        return {};
    const AppModel& app = tabs->app();
    // The first page that is set wins, in the order hub, frequency, family; the section title is
    // the fallback.
    if (const std::optional<HubPage> hub = app.hubPage())
        return hub->title();
    if (const std::optional<FreqPage> page = app.freqPage())
        return page->title();
    if (const std::optional<OtherSystemKind> kind = app.otherSystem())
        return kind->title();
    return QStringLiteral("Zadezavu · ") + app.section().title();
}

FeedbackFacts facts(const StationTabs* tabs)
{
    FeedbackFacts out;
    if (tabs) {
        FeedbackFacts::Stations stations;
        for (const ReadTab& tab : tabs->listedTabs()) {
            // The counts are independent: three tabs, two connected and one offline with an error,
            // give listed 3, connected 2, offline 1 and one error flagged true.
            ++stations.listed;
            if (tab.connection->state().kind() == StationState::ConnectionState::connected)
                ++stations.connected;
            if (StationIdentity::isOffline(*tab.read))
                ++stations.offline;
            if (const std::optional<QString> error = StationNotices::lastError(*tab.read))
                stations.errors.append({StationIdentity::isOffline(*tab.read), *error});
        }
        out.stations = std::move(stations);
    }
    const OtherSystems& systems = OtherSystems::shared();
    for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
        FeedbackFacts::Family family;
        family.title = kind.title();
        family.enabled = systems.isEnabled(kind);
        // A family that is off is still listed, but its access and counts keep their defaults.
        if (family.enabled) {
            family.access = systems.access(kind).rawValue();
            family.counts = SystemCounts::of(kind).text();
        }
        out.families.append(std::move(family));
    }
    const FamilyRegistry& registry = FamilyRegistry::shared();
    for (const OtherSystemKind kind : registry.kinds()) {
        const FamilyDiagnosticsRole* role = registry.role<FamilyDiagnosticsRole>(kind);
        if (!role)
            continue;
        // Empty logs and absent messages add no entry.
        if (const std::optional<QString> message = role->diagnosticsMessage())
            out.messages.append({role->diagnosticsName(), *message});
        if (const QStringList log = role->diagnosticsLog(); !log.isEmpty())
            out.logs.append({role->diagnosticsName(), log});
    }
    return out;
}

FeedbackCenter::Sources application(const StationTabs* tabs)
{
    // The centre may outlive the window's tabs: without them, no page and no station lines.
    const QPointer<const StationTabs> stations(tabs);
    FeedbackCenter::Sources sources;
    sources.capture = &captureKeyWindow;
    sources.context = [stations] { return currentContext(stations.data()); };
    sources.facts = [stations] { return facts(stations.data()); };
    return sources;
}

void install(FeedbackCenter& center, const StationTabs* tabs)
{
    center.setSources(application(tabs));
}

} // namespace FeedbackSources
