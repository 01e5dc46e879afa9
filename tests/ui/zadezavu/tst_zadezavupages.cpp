// The base station's pages and windows, made at 100 % and switched live to
// 150 %, against the same page made fresh at 150 %: every size a page sets
// follows the new scale without the page being made anew.

#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/LiveSwitch.h"
#include "support/OfflineStoreKit.h"
#include "support/PeerNameChecks.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "ui/zadezavu/devices/MobileDevicesHeaderBar.h"
#include "ui/zadezavu/firmware/FirmwareView.h"
#include "ui/zadezavu/links/AudioLinksView.h"
#include "ui/zadezavu/maintenance/AppSheetPresenter.h"
#include "ui/zadezavu/maintenance/BackupBrowserView.h"
#include "ui/zadezavu/maintenance/BaseStationResetView.h"
#include "ui/zadezavu/maintenance/FactoryResetInfoView.h"
#include "ui/zadezavu/maintenance/NewStationChoiceView.h"
#include "ui/zadezavu/overview/AudioInterfacesCard.h"
#include "ui/zadezavu/overview/BaseStationNameField.h"
#include "ui/zadezavu/overview/OverviewView.h"
#include "ui/zadezavu/pairing/PairingBanner.h"
#include "ui/zadezavu/pairing/PairingView.h"
#include "ui/zadezavu/rf/RFConfigurationView.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/devices/MobileDevicesModel.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QLabel>
#include <QTest>

// Makes pages by name on top of one offline store and checks how they take a live scale change or
// an overlong name. A row names its page, the fill functions put data into the store, and make()
// then builds the page from what the store holds, so filling comes first. The kit and the aliasing
// store pointer share one owner, which lets pages that want a shared store and pages that want a
// plain one work on the same data.
class TestZadezavuPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::shared_ptr<OfflineStoreKit> m_kit;
    std::shared_ptr<ZadezavuStore> m_store;
    // Set by the rows that ask for a bodypack; the mobile devices header uses it as its selection,
    // so that page needs such a row.
    qint64 m_sek = 0;

    // Builds the page called by name as a child of the window, which then owns it. Names with a
    // comma are variants: "links, with links" and "links" give the same view and differ only in
    // what the store was filled with. A name that matches nothing ends at the new station choice,
    // so a misspelt row would quietly test that page instead.
    QWidget* make(const QString& page, QWidget& window)
    {
        StationRead* store = &m_kit->store;
        if (page.startsWith(u"links"))
            return new AudioLinksView(&TestStore::writes(*store), &window);
        // Matches by the start of the name, because the open and the closed card differ only in a
        // setting written before this call.
        if (page.startsWith(u"interfaces card"))
            return new AudioInterfacesCard(&TestStore::writes(*store), &window);
        if (page == u"pairing")
            return new PairingView(&TestStore::writes(*store), nullptr, &window);
        if (page == u"pairing banner")
            return new PairingBanner(&TestStore::writes(*store), nullptr, &window);
        if (page == u"backups")
            return new BackupBrowserView(
                WriteTab::of(m_store), [] {}, &window);
        if (page == u"factory reset")
            return new FactoryResetInfoView(
                WriteTab::of(m_store), [] {}, &window);
        if (page == u"mobile devices header") {
            auto* state = new MobileDevicesState(StationIdentity::id(*store), &window);
            // The selection is set before the header bar is made, so the bar is built with a
            // device already chosen.
            state->selection = {m_sek};
            return new MobileDevicesHeaderBar(&TestStore::writes(*store), state, &window);
        }
        if (page == u"overview")
            return new OverviewView(&TestStore::writes(*store), &TestStore::usage(*store),
                                    &TestStore::connection(*store), nullptr, &window);
        if (page == u"firmware")
            return new FirmwareView(store, TestStore::writes(*store), TestStore::connection(*store), nullptr,
                                    &window);
        if (page == u"rf configuration")
            return new RFConfigurationView(&TestStore::writes(*store), &TestStore::connection(*store),
                                           nullptr, &window);
        // The reset page is made in two forms: this one gets its title from a function, the next
        // one asks for confirmation with a checkbox.
        if (page == u"base station reset") {
            BaseStationResetView::Setup setup;
            setup.embeddedTitle = [] { return QStringLiteral("Reset"); };
            return new BaseStationResetView(
                WriteTab::of(m_store), [] {}, setup, &window);
        }
        if (page == u"base station reset, checkbox") {
            BaseStationResetView::Setup setup;
            setup.confirmWithCheckbox = true;
            return new BaseStationResetView(
                WriteTab::of(m_store), [] {}, setup, &window);
        }
        // The choice view takes the maintenance window by reference, so that window is given the
        // same parent instead of being a local that would end with this call.
        auto* sheet = new MaintenanceWindow(&window);
        return new NewStationChoiceView(
            WriteTab::of(m_store), [] {}, *sheet, &window);
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
        m_kit = std::make_shared<OfflineStoreKit>();
        m_kit->addDevice("SKM", "Vox");
        // An aliasing pointer: it points at the store inside the kit but shares ownership of the
        // kit itself. Whoever holds a copy of it keeps the whole kit alive, and no second owner
        // tries to delete the store.
        m_store = std::shared_ptr<ZadezavuStore>(m_kit, &TestStore::whole(m_kit->store));
    }
    void cleanup()
    {
        // The factor belongs to a shared controller and would otherwise carry over into the next
        // row, whose page has to start at 100 %.
        UIScaleController::shared().setFactor(1.0);
        QTest::qWait(1); // rows and editors go with deleteLater
        // Both pointers own the same kit, so it is freed only when the second of them lets go. The
        // event loop has run before that, while the store was still there for widgets being
        // deleted.
        m_store.reset();
        m_kit.reset();
        // Drops settings written by the test, such as the list of open interface rows, before the
        // environment goes.
        SharedInstance<AppSettings>::reset();
        m_env.reset();
    }

    /// Two links (one routed to an output, one on the second RF channel) and a pending action.
    void fillLinks()
    {
        const qint64 ear = m_kit->addDevice("SEK", "Ear", 1);
        // addLink runs while the arguments are evaluated, so the link is already in the store when
        // the device starts to refer to it. The same holds for the output below.
        m_kit->put(QStringLiteral("/api/mts/paired/all/%1").arg(ear), QStringLiteral("iemAudiolinkId"),
                   JSONValue(m_kit->addLink(7, 1)));
        m_kit->put(QStringLiteral("/api/audio/outputs/5"), QStringLiteral("micAudiolinkId"),
                   JSONValue(m_kit->addLink(10, 0)));
        TestStore::ingest(
            m_kit->store, QStringLiteral("/api/audio/pendingactions"),
            *JSONValue::parse(QByteArray(R"([{"mtUid":2,"action":"assignAudioLink","audiolinkId":1}])")));
    }
    /// Dante with its secondary port down, MADI 1 short of channels, word clock following MADI 1.
    void fillInterfaces()
    {
        // The path is plain Latin-1 and the JSON must parse, since the result is dereferenced
        // unchecked.
        const auto ingest = [this](const char* path, const char* json) {
            TestStore::ingest(m_kit->store, QString::fromLatin1(path), *JSONValue::parse(QByteArray(json)));
        };
        ingest("/api/audio/interface/aoip/status",
               R"({"aoIpType":"Dante","status":"Locked","sampleRateHz":48000,"rxChannels":64})");
        // The primary port is up with a fixed address, the secondary is down with an empty one, so
        // the card has to lay out both a full and a bare port.
        ingest("/api/interfaces/network", R"([{"name":"Control","status":"LinkUp","speed":1000},
            {"name":"DantePrimary","status":"LinkUp","speed":1000,"mac":"00:1d:c1:0a:22:31",
             "ipv4":{"method":"Fixed","address":"192.168.10.20","netmask":"255.255.255.0"}},
            {"name":"DanteSecondary","status":"LinkDown","ipv4":{"method":"Auto","address":""}}])");
        // The input is locked and yet flagged for having fewer channels than are used, so it
        // carries a warning without being offline. Nothing is put in here for MADI 2, although the
        // open card lists its row as well.
        ingest("/api/audio/interface/madi1/status",
               R"({"moduleType":"Coax","inputStatus":{"status":"Locked","sampleRateHz":48000,
                   "channels":56,"fewerChannelsThanUsed":true},"outputStatus":{"status":"Locked"}})");
        ingest("/api/audio/interface/wordclock/output", R"({"outputClockSource":"Madi1In"})");
    }

    void followsALiveScaleChange_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("window");
        // Rows with true get the bodypack before the page is made; the others show the store as
        // init() left it, apart from what the fill functions add.
        QTest::addColumn<bool>("withEar"); // an in-ear monitor beside the microphone
        // The text serves both as the row's name and as the key that make() and the test compare,
        // so renaming a row here means changing those comparisons too.
        for (const char* page : {"links", "links, with links", "interfaces card, open",
                                 "interfaces card, closed", "pairing", "pairing banner"})
            QTest::newRow(page) << QString::fromLatin1(page) << QSize(1200, 800) << false;
        for (const char* window : {"backups", "factory reset", "new station"})
            QTest::newRow(window) << QString::fromLatin1(window) << QSize(900, 900) << false;
        for (const char* page : {"mobile devices header", "overview", "firmware", "rf configuration"})
            QTest::newRow(page) << QString::fromLatin1(page) << QSize(1200, 800) << true;
        for (const char* window : {"base station reset", "base station reset, checkbox"})
            QTest::newRow(window) << QString::fromLatin1(window) << QSize(1300, 1000) << true;
    }
    void followsALiveScaleChange()
    {
        QFETCH(QString, page);
        QFETCH(QSize, window);
        QFETCH(bool, withEar);
        // Everything the page shows is put in place before besideFresh is called, so that the
        // switched page and the fresh one are built from the same store and settings and can
        // differ only by scale.
        if (withEar)
            m_sek = m_kit->addDevice("SEK", "Ear");
        if (page == u"links, with links")
            fillLinks();
        if (page.startsWith(u"interfaces card"))
            fillInterfaces();
        // The card takes its open rows from this comma-separated setting. The closed variant
        // leaves the setting as it is after the reset in init().
        if (page == u"interfaces card, open")
            AppSettings::shared().setOverviewIfOpen(QStringLiteral("dante,madi1,madi2,wc,defaults"));
        // The function is used for the switched page and for the fresh one, so it has to build a
        // new page on each call and must not keep anything from the one before.
        LIVE_SWITCH_COMPARE(
            LiveSwitch::besideFresh([&](QWidget& w) { return make(page, w); }, window, 50, false));
    }

    // A device's name as the station's reply sent it, on the firmware page's
    // device list: one line cut with "…", and the page keeps the window's width.
    void firmwareListHoldsAnyName_data() { PeerNameChecks::addRows(); }
    void firmwareListHoldsAnyName()
    {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        // The reply goes through the JSON encoder instead of being pasted together, so quotes or
        // control characters in the name arrive escaped, as in a valid reply.
        const QByteArray reply =
            *JSONValue::object({{"type", "SKM"}, {"serial", "3000000009"}, {"name", sent}}).encodedBytes();
        TestStore::ingest(m_kit->store, StoreTestData::path(StoreTestData::kPaired, 9),
                          StoreTestData::parsed(reply));
        // Checks the stored name before any drawing, so that a fault in reading the reply is not
        // taken for one in the page's layout.
        QCOMPARE(StationLookups::device(m_kit->store, 9)->name(), kept);
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        column->addWidget(make(QStringLiteral("firmware"), window));
        const QStringList faults = PeerNameChecks::shownFaults(window, kept, {1100, 800});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // A label that asks for the full width of its text would raise the window's minimum width,
        // and the window could then no longer be 1100 wide. This catches that even if the name
        // itself is drawn properly.
        QVERIFY2(window.minimumSizeHint().width() <= 1100,
                 qPrintable(QString::number(window.minimumSizeHint().width())));
    }

    // The station's own name as its reply sent it, in the overview's name
    // field: one line cut with "…" inside the field, never cut off mid-glyph,
    // and the page keeps the window's width.
    void overviewStationNameHoldsAnyName_data() { PeerNameChecks::addRows(); }
    void overviewStationNameHoldsAnyName()
    {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        // The name comes in through the site resource, not through a device, so the overview reads
        // it as the station's own.
        TestStore::ingest(m_kit->store, ResourcePaths::kSite,
                          StoreTestData::parsed(*JSONValue::object({{"deviceName", sent}}).encodedBytes()));
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        column->addWidget(make(QStringLiteral("overview"), window));
        const auto* field = window.findChild<BaseStationNameField*>();
        // Stops here if the page has no such field; the check further down passes the pointer on.
        QVERIFY(field);
        const QStringList faults = PeerNameChecks::shownFaults(window, kept, {1100, 800});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // The window as a whole was checked above; this looks at the field by itself, so a correct
        // name elsewhere on the page cannot stand in for it. The cast is needed because the field
        // was found as const, while faults() takes a plain pointer.
        const QStringList own = PeerNameChecks::faults(const_cast<BaseStationNameField*>(field), kept);
        QVERIFY2(own.isEmpty(), qPrintable(own.join(u'\n')));
        QVERIFY2(window.minimumSizeHint().width() <= 1100,
                 qPrintable(QString::number(window.minimumSizeHint().width())));
    }

    /// The card made in a window that becomes a scaled root only afterwards (as a saved grab or a
    /// sheet's content is made): read at once, the window's height is the one of a window that was
    /// a root before the card, not one built from the parts' sizes measured at 100 %.
    void interfacesCardJoiningAScaledWindow_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::newRow("open") << QStringLiteral("dante,madi1,madi2,wc,defaults");
        QTest::newRow("closed") << QString();
    }
    void interfacesCardJoiningAScaledWindow()
    {
        QFETCH(QString, rows);
        // The store is filled before either window is made, so both cards show the same
        // interfaces.
        fillInterfaces();
        AppSettings::shared().setOverviewIfOpen(rows);
        // Under the app's scaling style the application font carries the factor, so a part made
        // before its window joins the root hears no font change there.
        UIScaleController::shared().install();
        // The factor is set before both windows are made. They differ only in whether addRoot
        // comes before or after the card, which is the one thing being compared.
        UIScaleController::shared().setFactor(1.5);
        // Builds a window with the card and returns its preferred height. The window and all its
        // children end with the call, so the second measurement takes nothing over from the first.
        const auto heightOf = [this](bool rootFirst) {
            QWidget window;
            auto* column = new QVBoxLayout(&window);
            if (rootFirst)
                UIScaleController::shared().addRoot(&window);
            column->addWidget(new AudioInterfacesCard(&TestStore::writes(m_kit->store), &window));
            if (!rootFirst)
                UIScaleController::shared().addRoot(&window);
            // Read without a turn of the event loop in between: sizes corrected only by a later
            // event would come too late for this value, and the two heights would differ.
            return window.sizeHint().height();
        };
        QCOMPARE(heightOf(false), heightOf(true));
    }
};

QTEST_MAIN(TestZadezavuPages)
#include "tst_zadezavupages.moc"
