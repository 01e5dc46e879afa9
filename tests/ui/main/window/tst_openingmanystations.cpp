// Opening a session of several stations in the main window: each tab is
// opened, made active and saved in turn, yet the window builds the station
// page (and its sidebar) once, for the last tab, and what watches the tabs
// hears each of them once, also when the list changes afterwards.

#include "platform/UserDefaults.h"
#include "records/session/SessionPrompts.h"
#include "records/session/SessionRecords.h"
#include "session/HubWatch.h"
#include "session/SessionManager.h"
#include "support/ShellWindowKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestRegistry.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/sidebar/Sidebar.h"
#include "ui/main/sidebar/SidebarStationRow.h"
#include "ui/main/window/MainWindow.h"
#include "ui/main/window/RootView.h"
#include "ui/main/window/StationView.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/shell/status/StationStatus.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

constexpr int kOffline = 3;
constexpr int kBase = 4;

/// Counts the pages the window puts under its banner: each is a widget
/// added to the root's stack.
class PageBuilds final : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(event)->child()->isWidgetType())
            ++count;
        return false;
    }
};

QString baseHost(int n)
{
    return QStringLiteral("10.21.2.%1").arg(n);
}

QByteArray sessionOfStations()
{
    SessionDocument doc;
    doc.name = QStringLiteral("Festival");
    doc.savedAt = QDateTime::currentDateTimeUtc();
    doc.user = QStringLiteral("Tech");
    for (int n = 1; n <= kOffline; ++n)
        doc.offlineStations.append(
            OfflineStation::create(QStringLiteral("Side %1").arg(n), QStringLiteral("green"), false, false)
                ->toJSON());
    for (int n = 1; n <= kBase; ++n)
        doc.stations.append({baseHost(n), QStringLiteral("FOH %1").arg(n), std::nullopt});
    return *doc.encoded();
}

QStringList sidebarRowNames(const StationView& view)
{
    QStringList names;
    for (const SidebarStationRow* row : view.sidebar()->findChildren<SidebarStationRow*>())
        names << row->nameText();
    return names;
}

QString tabText(const StationManager::StorePtr& store)
{
    const StationRead& read = *StationFaces::read(store);
    return StationIdentity::isOffline(read) ? StationIdentity::offlineName(read)
                                            : WriteTab::of(store).connection->prefillHost();
}

} // namespace

class TestOpeningManyStations : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;
    SessionPrompts::Handlers m_prompts;

private Q_SLOTS:
    void initTestCase() { UIScaleController::shared().install(); }
    void init()
    {
        m_env = ShellWindowKit::begin();
        m_prompts = SessionPrompts::install(
            {.ask = [](const SessionPrompts::Question&) { return SessionPrompts::Answer::discard; }});
    }
    void cleanup()
    {
        SessionPrompts::install(m_prompts);
        ShellWindowKit::end(m_env);
    }

    void theLastTabsPageIsBuiltOnce()
    {
        ShellWindowKit::PlanWindow shown;
        QVERIFY(shown.open({}));
        auto& [manager, window, before] = shown;
        const QString path = QDir(m_env->profile().path()).filePath(QStringLiteral("Festival.cvair"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(sessionOfStations()) > 0);
        file.close();

        PageBuilds builds;
        window.rootView()->findChild<QWidget*>(QStringLiteral("rootStack"))->installEventFilter(&builds);
        QList<qsizetype> saved;
        connect(&UserDefaults::standard(), &UserDefaults::changed, &builds, [&saved](const QString& key) {
            if (key == StationTabs::kOfflineKey)
                saved << UserDefaults::standard().texts(key).size();
        });
        SessionManager::shared().open(path, manager);
        QCOMPARE(builds.count, 1);

        // Tabs in the order made, the last on screen; the offline ones saved one by one.
        QStringList tabs;
        for (const StationManager::StorePtr& store : manager.stations())
            tabs << tabText(store);
        QStringList expected;
        for (int n = 1; n <= kOffline; ++n)
            expected << QStringLiteral("Side %1").arg(n);
        for (int n = 1; n <= kBase; ++n)
            expected << baseHost(n);
        QCOMPARE(tabs, expected);
        QCOMPARE(tabText(manager.active()), baseHost(kBase));
        QCOMPARE(window.rootView()->stationView()->store(), manager.active());
        QCOMPARE(saved, (QList<qsizetype>{0, 1, 2, 3}));
        QStringList offlineIds;
        for (const StationManager::StorePtr& store : manager.stations()) {
            if (const auto offline = WriteTab::of(store).writes->offlineStation())
                offlineIds << offline->uuidText();
        }
        QCOMPARE(UserDefaults::standard().texts(StationTabs::kOfflineKey), offlineIds);
        QVERIFY(UserDefaults::standard().texts(StationTabs::kSavedKey).isEmpty()); // none connected
        QCOMPARE(SessionManager::shared().openedStations().size(), kBase);
        QCOMPARE(SessionManager::shared().openedStations().last().host, baseHost(kBase));

        // A row for each in the sidebar, the offline ones last.
        StationView* view = window.rootView()->stationView();
        QTRY_COMPARE_WITH_TIMEOUT(sidebarRowNames(*view).size(), kOffline + kBase, TestRegistry::kTryGuardMs);
        QCOMPARE(sidebarRowNames(*view).mid(kBase), expected.mid(0, kOffline));
        // Each row's tip names the shortcut of its tab's place.
        const QList<SidebarStationRow*> shownRows = view->sidebar()->findChildren<SidebarStationRow*>();
        for (qsizetype place = 0; place < shownRows.size(); ++place)
            QVERIFY2(shownRows.at(place)->toolTip().contains(StationStatus::tabShortcutText(place) + u')'),
                     qPrintable(shownRows.at(place)->toolTip()));

        // What watches the tabs heard each once, and hears none again when one
        // leaves. (The pages of the tabs before are gone once their deletion has run.)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(window.findChildren<StationView*>(), QList<StationView*>{view});
        const qsizetype heard = view->sidebar()->tabsHeard();
        QCOMPARE(heard, kOffline + kBase);
        QList<std::pair<QPointer<HubWatch>, qsizetype>> watches;
        for (HubWatch* watch : window.findChildren<HubWatch*>()) {
            if (watch->tabsHeard() > 0)
                watches.append({watch, watch->tabsHeard()});
        }
        QVERIFY(!watches.isEmpty());
        for (const auto& [watch, count] : std::as_const(watches))
            QCOMPARE(count, kOffline + kBase);
        manager.remove(manager.stations().first());
        QTRY_COMPARE_WITH_TIMEOUT(sidebarRowNames(*view).size(), kOffline + kBase - 1,
                                  TestRegistry::kTryGuardMs);
        QCOMPARE(window.rootView()->stationView(), view);
        QCOMPARE(view->sidebar()->tabsHeard(), heard);
        for (const auto& [watch, count] : std::as_const(watches)) {
            QVERIFY(watch);
            QCOMPARE(watch->tabsHeard(), count);
        }
    }
};

QTEST_MAIN(TestOpeningManyStations)
#include "tst_openingmanystations.moc"
