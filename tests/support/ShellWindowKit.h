#pragma once

#include "app/compose/views/ShellPages.h"
#include "devices/DeviceGroupStore.h"
#include "feedback/FeedbackCenter.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Environment.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestRegistry.h"
#include "ui/main/window/MainWindow.h"
#include "ui/main/window/RootView.h"
#include "ui/shell/LanguageRelay.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QCoroTask>
#include <QDir>
#include <QImage>
#include <QTest>
#include <memory>

/// A main window with every area's pages and sheets in the shell's slots, as
/// the application composes it, over a fresh profile. Header only: the
/// support library has no widgets.
namespace ShellWindowKit {

/// A fresh profile in the language, past the welcome, offline stations kept
/// in memory and the shared models fresh; CVAIR_SHOT_DIR, when set, still
/// names where pictures go.
inline std::unique_ptr<StoreTestEnvironment> profile(const QString& language)
{
    const std::optional<QString> shots = Environment::value(QStringLiteral("CVAIR_SHOT_DIR"));
    auto env = std::make_unique<StoreTestEnvironment>(
        StoreTestEnvironment::Options{.userName = std::nullopt, .language = language, .manualClock = false});
    if (shots)
        Environment::setOverride(QHash<QString, QString>{{QStringLiteral("CVAIR_SHOT_DIR"), *shots}});
    UserDefaults::standard().set(QStringLiteral("set.onboarded"), true);
    OfflineStation::testNoSave = true;
    SharedInstance<AppSettings>::reset();
    SharedInstance<ToastCenter>::reset();
    SharedInstance<OtherSystems>::reset();
    return env;
}

/// The profile a window test starts from, in English, with every area's
/// pages in the slots and the language told to every window as the
/// application tells it.
inline std::unique_ptr<StoreTestEnvironment> begin()
{
    auto env = profile(QStringLiteral("en"));
    SharedInstance<FeedbackCenter>::reset();
    SharedInstance<DeviceGroupStore>::reset();
    ShellPages::install();
    LanguageRelay::install();
    return env;
}

/// Undoes begin().
inline void end(std::unique_ptr<StoreTestEnvironment>& env)
{
    SharedInstance<ShellSlots>::reset();
    SharedInstance<FeedbackCenter>::reset();
    SharedInstance<DeviceGroupStore>::reset();
    OfflineStation::testNoSave = false;
    env.reset();
}

/// An offline base station "Plan", connected, with a device of each type
/// given ("SKM", "SEK") named "Vox"; none when it does not come up.
inline StationManager::StorePtr planStation(StationManager& manager, const QList<const char*>& types)
{
    const StationManager::StorePtr store = manager.addOffline(
        OfflineStation::create(QStringLiteral("Plan"), QStringLiteral("purple"), false, false), std::nullopt);
    if (!QTest::qWaitFor(
            [&store] {
                return WriteTab::of(store).connection->state().kind() ==
                       StationState::ConnectionState::connected;
            },
            TestRegistry::kTryGuardMs))
        return nullptr;
    for (const char* type : types) {
        const auto added = QCoro::waitFor(WriteTab::of(store).writes->path().request(
            QStringLiteral("POST"), QStringLiteral("/api/mts/paired/all"),
            JSONValue::object({{"type", QString::fromLatin1(type)}, {"name", QStringLiteral("Vox")}})));
        if (!added)
            return nullptr;
    }
    return store;
}

/// Saves the picture as `name`.png where CVAIR_SHOT_DIR says; nothing when it is unset.
inline void saveShot(const QImage& picture, const QString& name)
{
    const std::optional<QString> dir = Environment::value(QStringLiteral("CVAIR_SHOT_DIR"));
    if (dir && !dir->isEmpty())
        picture.save(QDir(*dir).filePath(name + QStringLiteral(".png")));
}

/// A main window over a station manager of its own.
struct PlanWindow
{
    StationManager manager;
    MainWindow window{manager};
    StationManager::StorePtr store;

    /// Shows the window at 1200 × 800 with its station view, then adds a
    /// planStation() of the types; false when either fails.
    [[nodiscard]] bool open(const QList<const char*>& types)
    {
        window.resize(1200, 800);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window) ||
            !QTest::qWaitFor([this] { return window.rootView()->stationView() != nullptr; },
                             TestRegistry::kTryGuardMs))
            return false;
        store = planStation(manager, types);
        return store != nullptr;
    }
};

} // namespace ShellWindowKit
