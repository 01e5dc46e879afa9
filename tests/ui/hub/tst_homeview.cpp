// The home page: the base stations' card without tabs, a family turned off
// and turned on from its card, the start actions, a family's change
// reaching its card, the cards' texts whole at every column width, the link
// to the combined Sennheiser page, and the frames' kept pictures following
// a new size and palette.

#include "app/compose/views/ShellPages.h"
#include "fakes/FakeFamilyManager.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "platform/SharedInstance.h"
#include "session/SessionManager.h"
#include "shell/AppModel.h"
#include "support/LiveSwitch.h"
#include "support/SessionTestKit.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/hub/HomeView.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSlots.h"
#include "ui/shell/ShellTip.h"
#include "ui/zadezavu/devices/FirmwareUpdateNote.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationIdentity.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

class TestHomeView : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

    /// A home page shown at the interface scale.
    static std::unique_ptr<HomeView> shownHome(StationManager& manager, double scale)
    {
        UIScaleController::shared().setFactor(scale);
        auto home =
            std::make_unique<HomeView>(ShellContext{manager, nullptr}, ShellPages::workCommands(manager));
        UIScaleController::shared().addRoot(home.get());
        home->show();
        return home;
    }

private Q_SLOTS:
    void initTestCase() { UIScaleController::shared().install(); }
    void init()
    {
        m_kit = std::make_unique<SessionTestKit>(false);
        setTestLanguage("en");
    }
    void cleanup()
    {
        m_kit.reset();
        UIScaleController::shared().setFactor(1.0);
    }

    /// New work, Save and Open work of the page the application's slot makes
    /// give the work's commands over the context's tabs: New asks before it
    /// replaces unsaved work, and a cancel keeps every tab.
    void theWorkButtonsAskBeforeTheyReplaceTheWork()
    {
        SharedInstance<ShellSlots>::reset();
        ShellPages::install();
        const auto restore = qScopeGuard([] { SharedInstance<ShellSlots>::reset(); });
        StationManager manager;
        manager.addOffline(
            OfflineStation::create(QStringLiteral("Plan"), QStringLiteral("green"), false, false),
            std::nullopt);
        const auto names = [&manager] {
            QStringList out;
            for (const ReadTab& tab : manager.listedTabs())
                out.append(StationIdentity::displayName(*tab.read));
            return out;
        };
        const std::unique_ptr<QWidget> page(
            ShellSlots::shared().hubPages.value(HubPage::home)(ShellContext{manager, nullptr}, nullptr));
        auto* home = qobject_cast<HomeView*>(page.get());
        QVERIFY(home);
        const auto click = [home](const char* name) { home->findChild<QPushButton*>(name)->click(); };

        click("newWork"); // the question is cancelled
        QCOMPARE(m_kit->questions.size(), 1);
        QCOMPARE(names(), QStringList{"Plan"});

        m_kit->savePath = m_kit->path("Gig.cvair");
        click("saveWork");
        QCOMPARE(m_kit->savePanels.size(), 1);
        QCOMPARE(SessionManager::shared().currentPath(), m_kit->savePath);

        click("newWork"); // saved: nothing to ask
        QCOMPARE(m_kit->questions.size(), 1);
        QCOMPARE(names(), QStringList());

        m_kit->openPath = m_kit->savePath;
        home->actions().at(1)->click(); // "Open work…"
        QCOMPARE(names(), QStringList{"Plan"});
        QCOMPARE(SessionManager::shared().currentPath(), m_kit->savePath);
        QCOMPARE(m_kit->questions.size(), 1);
    }

    void withoutTabsOnlyConnectIsOffered()
    {
        StationManager manager;
        HomeView home(ShellContext{manager, nullptr}, ShellPages::workCommands(manager));
        home.show();
        SystemCardFrame* card = home.zadezavuCard();
        QCOMPARE(card->statusText(), QStringLiteral("No base stations added"));
        QVERIFY(card->findChild<QPushButton*>("openStation")->isHidden());
        auto* connectButton = card->findChild<QPushButton*>("connectStation");
        QVERIFY(!connectButton->isHidden());
        QCOMPARE(connectButton->text(), QStringLiteral("Connect to base station…"));
        // Every registered family has its card after the base stations'.
        QCOMPARE(home.cards().size(), 1 + FamilyRegistry::shared().kinds().size());
    }

    void familyTurnedOffAndOn()
    {
        ScopedFakeFamilyManagers fakes({OtherSystemKind::psm1000});
        OtherSystems::shared().setEnabled(false, OtherSystemKind::psm1000);
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::psm1000);
        StationManager manager;
        HomeView home(ShellContext{manager, nullptr}, ShellPages::workCommands(manager));
        home.show();
        SystemCardFrame* card = home.card(OtherSystemKind::psm1000);
        QCOMPARE(card->statusText(), QStringLiteral("Turned off"));
        QVERIFY(card->isDimmed());
        QCOMPARE(card->accessText(), QString());
        QVERIFY(card->findChild<QPushButton*>("open")->isHidden());
        card->findChild<QPushButton*>("turnOn")->click();
        QVERIFY(OtherSystems::shared().isEnabled(OtherSystemKind::psm1000));
        QCOMPARE(OtherSystems::shared().access(OtherSystemKind::psm1000),
                 SystemAccess(SystemAccess::viewOnly));
        QCOMPARE(manager.app().otherSystem(), std::optional<OtherSystemKind>(OtherSystemKind::psm1000));
        QTRY_VERIFY(!card->isDimmed());
        QCOMPARE(card->statusText(), QStringLiteral("No devices added"));
        QCOMPARE(card->accessText(), QStringLiteral("View only"));
    }

    void managerChangeRefreshesTheCard()
    {
        ScopedFakeFamilyManagers fakes({OtherSystemKind::dante});
        OtherSystems::shared().setEnabled(true, OtherSystemKind::dante);
        StationManager manager;
        HomeView home(ShellContext{manager, nullptr}, ShellPages::workCommands(manager));
        home.show();
        const int before = home.refreshes();
        for (const char* name : {"A", "B"})
            fakes[OtherSystemKind::dante].devices.append(
                FamilyDevice{QString::fromLatin1(name), {}, {}, {}, false, {}, {}, {}});
        fakes[OtherSystemKind::dante].publish();
        fakes[OtherSystemKind::dante].publish();
        QTRY_COMPARE(home.card(OtherSystemKind::dante)->statusText(), QStringLiteral("2 connected"));
        QCOMPARE(home.refreshes(), before + 1); // one pass for both
        QCOMPARE(home.card(OtherSystemKind::dante)->statusColor(), SystemCountColor::green);
    }

    void startActions()
    {
        StationManager manager;
        HomeView home(ShellContext{manager, nullptr}, ShellPages::workCommands(manager));
        const QList<HomeAction*> actions = home.actions();
        QCOMPARE(actions.size(), 4);
        QVERIFY(actions[0]->isProminent());
        QCOMPARE(actions[0]->text(), QStringLiteral("Find devices on the network"));
        actions[0]->click();
        QVERIFY(manager.app().showNetworkSearch());
        actions[2]->click();
        QVERIFY(manager.app().showPlanned());
        QSignalSpy feedback(&manager.app(), &AppModel::feedbackRequested);
        actions[3]->click();
        QCOMPARE(feedback.count(), 1);
    }

    void cardsShowTheirWholeTextsAtEveryColumnWidth_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("scale");
        for (const char* language : {"en", "et"}) {
            for (const double scale : {1.0, 1.5})
                QTest::addRow("%s %d %%", language, int(scale * 100))
                    << QString::fromLatin1(language) << scale;
        }
    }
    void cardsShowTheirWholeTextsAtEveryColumnWidth()
    {
        QFETCH(QString, language);
        QFETCH(double, scale);
        setTestLanguage(language.toLatin1().constData());
        const QList<OtherSystemKind> kinds = FamilyRegistry::shared().kinds();
        ScopedFakeFamilyManagers fakes(kinds);
        // Every other family on (its access shown beside the title), the rest off (turn-on offered).
        for (qsizetype i = 0; i < kinds.size(); ++i) {
            OtherSystems::shared().setEnabled(i % 2 == 0, kinds[i]);
            OtherSystems::shared().setAccess(SystemAccess::viewOnly, kinds[i]);
        }
        StationManager manager;
        const std::unique_ptr<HomeView> page = shownHome(manager, scale);
        HomeView& home = *page;
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        // From one narrowest column to three of the widest the page gives them, in steps finer than a title.
        for (double width = 380; width <= 1180; width += 20) {
            home.resize(UIScale::px(&home, width), UIScale::px(&home, 700));
            QVERIFY(WidgetsQuiet::settle());
            for (const SystemCardFrame* card : home.cards()) {
                // A title takes a second line only where its row has no room to spare beside it.
                const auto* title = card->findChild<QLabel*>("cardTitle");
                if (title->heightForWidth(title->width()) > title->heightForWidth(QWIDGETSIZE_MAX)) {
                    const QWidget* capsule = card->findChild<QWidget*>("accessCapsule");
                    const int end =
                        capsule->isVisible() ? capsule->x() : card->width() - UIScale::px(card, 14);
                    QVERIFY2(
                        end - (title->x() + title->width()) <= UIScale::px(card, 10),
                        qPrintable(QStringLiteral("%1 at %2 pt: title on two lines beside %3 px to spare")
                                       .arg(card->objectName())
                                       .arg(width)
                                       .arg(end - (title->x() + title->width()))));
                }
                for (const QWidget* part : card->findChildren<QWidget*>()) {
                    if (part->isVisibleTo(card) && LiveSwitch::textCut(part))
                        QFAIL(qPrintable(QStringLiteral("%1 at %2 pt: '%3' cut, %4 px wide")
                                             .arg(card->objectName())
                                             .arg(width)
                                             .arg(part->property("text").toString())
                                             .arg(part->width())));
                }
            }
        }
    }

    void sennheiserLinkNamesTheCombinedPage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("firmwareButton");
        for (const double scale : {1.0, 1.5}) {
            QTest::addRow("en %d %%", int(scale * 100))
                << QStringLiteral("en") << scale << QStringLiteral("Digital 6000 · EW-DX · L 6000 page")
                << QStringLiteral("Open Sennheiser page");
            QTest::addRow("et %d %%", int(scale * 100))
                << QStringLiteral("et") << scale << QStringLiteral("Digital 6000 · EW-DX · L 6000 leht")
                << QStringLiteral("Ava Sennheiseri leht");
        }
    }
    void sennheiserLinkNamesTheCombinedPage()
    {
        QFETCH(QString, language);
        QFETCH(double, scale);
        QFETCH(QString, link);
        QFETCH(QString, firmwareButton);
        setTestLanguage(language.toLatin1().constData());
        StationManager manager;
        const std::unique_ptr<HomeView> page = shownHome(manager, scale);
        HomeView& home = *page;
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        auto* open = home.findChild<QPushButton*>(QStringLiteral("openSennheiser"));
        QVERIFY(open && open->isVisible());
        QCOMPARE(open->text(), link);
        QCOMPARE(open->toolTip(), ShellTip::plain(HubPage(HubPage::sennheiser).hint()));
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(manager.app().hubPage(), std::optional<HubPage>(HubPage::sennheiser));
        // The firmware notice's button keeps its words: it opens the maker's download page.
        TestStore store;
        const FirmwareUpdateNote note(store.get(), nullptr, false);
        QCOMPARE(note.vendorPageButton()->text(), firmwareButton);

        // Whole from one narrowest column to three of the widest, and the
        // page is no wider for it: the rest of the page sets its least width.
        for (double width = 380; width <= 1180; width += 20) {
            home.resize(UIScale::px(&home, width), UIScale::px(&home, 700));
            QVERIFY(WidgetsQuiet::settle());
            QVERIFY2(!LiveSwitch::textCut(open), qPrintable(QStringLiteral("cut at %1 pt").arg(width)));
        }
        const auto leastWidth = [&home] {
            [] { QVERIFY(WidgetsQuiet::settle()); }(); // the layouts take in the change
            return home.widget()->minimumSizeHint().width();
        };
        const int least = leastWidth();
        open->hide();
        QCOMPARE(least, leastWidth());
    }

    /// The cards and start actions copy one kept picture of their frame:
    /// after a switch between light and dark, a new width, a larger scale or
    /// a press, each shows what a page built fresh in that state shows, not
    /// the picture kept from before.
    void framesFollowTheirSizeAndColours()
    {
        const auto look = [](QColor window, QColor text) {
            QPalette palette = QApplication::palette();
            palette.setColor(QPalette::Window, window);
            palette.setColor(QPalette::WindowText, text);
            return palette;
        };
        const QPalette light = look(QColor(236, 236, 236), QColor(30, 30, 30));
        const QPalette dark = look(QColor(40, 40, 40), QColor(225, 225, 225));
        const auto frames = [](HomeView& home) {
            [] { QVERIFY(WidgetsQuiet::settle()); }(); // the grid's columns settle after a resize
            const QImage page = home.grab().toImage();
            QList<QWidget*> parts;
            for (HomeAction* action : home.actions())
                parts.append(action);
            for (SystemCardFrame* card : home.cards())
                parts.append(card);
            // The frame alone: what is drawn on it is made with the colours
            // of its time and is not the frame's to follow.
            QList<QImage> out;
            for (QWidget* part : parts) {
                const QRect place(part->mapTo(&home, QPoint()), part->size());
                if (!part->isVisible() || !home.viewport()->geometry().contains(place))
                    continue;
                QImage frame = page.copy(place);
                QPainter mask(&frame);
                for (const QWidget* child : part->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    if (child->isVisible() && child->geometry() != part->rect())
                        mask.fillRect(child->geometry(), Qt::magenta);
                }
                mask.end();
                out.append(frame);
            }
            return out;
        };
        StationManager manager;
        const auto fresh = [&manager, &frames](const QPalette& palette, QSize size) {
            QPixmapCache::clear();
            HomeView home(ShellContext{manager, nullptr}, ShellPages::workCommands(manager));
            UIScaleController::shared().addRoot(&home);
            home.setPalette(palette);
            home.resize(size);
            home.show();
            if (!QTest::qWaitForWindowExposed(&home))
                return QList<QImage>();
            return frames(home);
        };

        HomeView home(ShellContext{manager, nullptr}, ShellPages::workCommands(manager));
        UIScaleController::shared().addRoot(&home);
        home.setPalette(light);
        home.resize(1000, 900);
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        const QList<QImage> lit = frames(home);
        QVERIFY(lit.size() >= 5);

        // Each live picture is taken before the fresh page fills the cache anew.
        const auto matchesFresh = [&] {
            const QList<QImage> live = frames(home);
            return live == fresh(dark, home.size());
        };
        home.setPalette(dark);
        QVERIFY(matchesFresh());
        home.resize(760, 900);
        QVERIFY(matchesFresh());
        UIScaleController::shared().setFactor(1.5);
        QVERIFY(matchesFresh());

        UIScaleController::shared().setFactor(1.0);
        home.setPalette(light);
        home.resize(1000, 900);
        QCOMPARE(frames(home), lit);
        HomeAction* plain = home.actions().at(1);
        plain->setDown(true);
        QVERIFY(frames(home) != lit);
        plain->setDown(false);
        QCOMPARE(frames(home), lit);
    }
};

QTEST_MAIN(TestHomeView)
#include "tst_homeview.moc"
