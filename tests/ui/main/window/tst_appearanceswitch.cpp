#include "app/compose/views/ShellPages.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/security/Keychain.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Environment.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "shell/AppModel.h"
#include "support/StoreTestEnvironment.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/window/DetailColumn.h"
#include "ui/main/window/MainWindow.h"
#include "ui/main/window/RootView.h"
#include "ui/main/window/StationView.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"

#include <QColor>
#include <QCoroTask>
#include <QDir>
#include <QLabel>
#include <QTest>

namespace {

double luminance(const QColor& c)
{
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrastOf(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// The colour most of the widget's pixels show: its background.
QColor dominantColor(QWidget* widget)
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); y += 3) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 3)
            ++counts[line[x] & 0xffffffu];
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgb(best);
}

/// The page's title: its visible label in the largest type.
QLabel* titleOf(QWidget* page)
{
    QLabel* title = nullptr;
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(page) || label->text().trimmed().isEmpty() || !label->pixmap().isNull())
            continue;
        if (!title || QFontInfo(label->font()).pixelSize() > QFontInfo(title->font()).pixelSize())
            title = label;
    }
    return title;
}

void pageShot(QWidget& window, const QString& name)
{
    const std::optional<QString> dir = Environment::value(QStringLiteral("CVAIR_SHOT_DIR"));
    if (dir && !dir->isEmpty())
        window.grab().save(QDir(*dir).filePath(name + QStringLiteral(".png")));
}

} // namespace

/// Every page follows a switch between light and dark while it is shown.
class TestAppearanceSwitch : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void initTestCase() { UIScaleController::shared().install(); }
    void init()
    {
        const std::optional<QString> shots = Environment::value(QStringLiteral("CVAIR_SHOT_DIR"));
        m_env = std::make_unique<StoreTestEnvironment>(StoreTestEnvironment::Options{
            .userName = std::nullopt, .language = QStringLiteral("en"), .manualClock = false});
        if (shots)
            Environment::setOverride(QHash<QString, QString>{{QStringLiteral("CVAIR_SHOT_DIR"), *shots}});
        UserDefaults::standard().set(QStringLiteral("set.onboarded"), true);
        OfflineStation::testNoSave = true;
        SharedInstance<AppSettings>::reset();
        SharedInstance<ToastCenter>::reset();
        SharedInstance<OtherSystems>::reset();
        ShellPages::install();
    }
    void cleanup()
    {
        AppSettings::shared().setAppearance(AppAppearance::light);
        SharedInstance<ShellSlots>::reset();
        OfflineStation::testNoSave = false;
        m_env.reset();
    }

    void everyPageFollowsTheSwitchBothWays()
    {
        AppSettings::shared().setAppearance(AppAppearance::light);
        StationManager manager;
        MainWindow window(manager);
        window.resize(1200, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.rootView()->stationView());
        const StationManager::StorePtr store = manager.addOffline(
            OfflineStation::create(QStringLiteral("Plan"), QStringLiteral("purple"), false, false),
            std::nullopt);
        QTRY_VERIFY(StationRead::of(store)->connection().state().kind() ==
                    StationState::ConnectionState::connected);
        for (const char* type : {"SKM", "SEK", "SKM", "SEK"}) {
            const auto added = QCoro::waitFor(StationWrites::of(store)->request(
                QStringLiteral("POST"), QStringLiteral("/api/mts/paired/all"),
                JSONValue::object({{"type", QString::fromLatin1(type)}, {"name", QStringLiteral("Vox")}})));
            QVERIFY2(added.has_value(), qPrintable(added ? QString() : added.error().text));
        }

        struct Page
        {
            QString name;
            std::function<void()> open;
        };
        AppModel& app = manager.app();
        QList<Page> pages;
        for (const AppSection section : AppSection::sidebar())
            pages.append({section.rawValue(), [&manager, section] { manager.setSection(section); }});
        pages.append({QStringLiteral("spectrum"), [&app] { app.setFreqPage(FreqPage::spectrum); }});
        pages.append({QStringLiteral("coordination"), [&app] { app.setFreqPage(FreqPage::coordination); }});

        QStringList faults;
        for (const Page& page : pages) {
            page.open();
            QTest::qWait(60);
            StationView* view = window.rootView()->stationView();
            QVERIFY(view);
            QWidget* shown = view->detail()->page();
            QVERIFY2(shown, qPrintable(page.name));
            for (const AppAppearance look :
                 {AppAppearance::dark, AppAppearance::light, AppAppearance::dark}) {
                AppSettings::shared().setAppearance(look);
                QTest::qWait(30);
                const bool dark = look == AppAppearance::dark;
                const QColor background = dominantColor(shown);
                const QString where = page.name + (dark ? QStringLiteral(" dark") : QStringLiteral(" light"));
                if (dark != (background.lightnessF() < 0.5))
                    faults << where + QStringLiteral(": background ") + background.name();
                for (QWidget* area : {shown, static_cast<QWidget*>(window.rootView())}) {
                    QLabel* title =
                        area == shown
                            ? titleOf(shown)
                            : window.rootView()->findChild<QLabel*>(QStringLiteral("navigationTitle"));
                    if (!title)
                        continue;
                    const QColor ink = title->palette().color(title->foregroundRole());
                    if (contrastOf(ink, background) < 3.0)
                        faults << where + QStringLiteral(": title \"") + title->text() +
                                      QStringLiteral("\" ") + ink.name() + QStringLiteral(" on ") +
                                      background.name();
                }
                pageShot(window, page.name + (dark ? QStringLiteral("-dark") : QStringLiteral("-light")));
            }
            AppSettings::shared().setAppearance(AppAppearance::light);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }
};

QTEST_MAIN(TestAppearanceSwitch)
#include "tst_appearanceswitch.moc"
