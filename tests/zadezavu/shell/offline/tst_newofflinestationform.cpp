#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppPaths.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "records/zadezavu/MobileDevice.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/shell/offline/NewOfflineStationForm.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QUuid>

using StorePtr = StationManager::StorePtr;

class TestNewOfflineStationForm : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;

    static void setLanguage(const QString& language)
    {
        UserDefaults::standard().set(QStringLiteral("language"), language);
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        AppPaths::resetForTesting();
        m_clock = std::make_unique<ScopedManualClock>();
        setLanguage(QStringLiteral("en"));
        SharedInstance<AppSettings>::reset();
        SharedInstance<ToastCenter>::reset();
        OfflineStation::testNoSave = false;
    }
    void cleanup()
    {
        QTest::qWait(1); // closed tabs' stores go with deleteLater
        m_clock.reset();
        m_profile.reset();
    }

    void create_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("madi1");
        QTest::addColumn<bool>("madi2");
        QTest::addColumn<QString>("colorName");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("storedColor");

        const QString purple = QStringLiteral("purple");
        QTest::newRow("untouched") << "en"
                                   << "" << false << false << purple << "Offline base station" << purple;
        QTest::newRow("blank") << "en"
                               << " \n\t \r\n " << false << false << purple << "Offline base station"
                               << purple;
        QTest::newRow("blank Estonian")
            << "et"
            << "  \n  " << false << false << purple << "Offline baasjaam" << purple;
        QTest::newRow("padded") << "en"
                                << " Main hall " << false << false << purple << "Main hall" << purple;
        QTest::newRow("inner spaces kept")
            << "et"
            << "\n Teater  –  suur saal\t" << false << false << purple << "Teater  –  suur saal" << purple;
        QTest::newRow("MADI 1") << "en"
                                << "A" << true << false << purple << "A" << purple;
        QTest::newRow("MADI 2") << "en"
                                << "A" << false << true << purple << "A" << purple;
        QTest::newRow("both MADI, green") << "en"
                                          << "A" << true << true << "green"
                                          << "A"
                                          << "green";
        QTest::newRow("orange") << "en"
                                << "A" << false << false << "orange"
                                << "A"
                                << "orange";
        QTest::newRow("pink") << "et"
                              << "A" << false << false << "pink"
                              << "A"
                              << "pink";
        QTest::newRow("unknown colour") << "en"
                                        << "A" << false << false << "teal"
                                        << "A" << purple;
    }

    void create()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(bool, madi1);
        QFETCH(bool, madi2);
        QFETCH(QString, colorName);
        QFETCH(QString, storedName);
        QFETCH(QString, storedColor);
        setLanguage(language);

        StationManager manager;
        NewOfflineStationForm form;
        form.name = name;
        form.madi1 = madi1;
        form.madi2 = madi2;
        form.colorName = colorName;
        QCOMPARE(form.stationName(), storedName);
        const StorePtr store = form.create(manager);

        QVERIFY(store && StationIdentity::isOffline(*StationFaces::read(store)));
        QCOMPARE(manager.stations(), QList<StorePtr>{store});
        QCOMPARE(manager.active(), store);
        const std::shared_ptr<OfflineStation> station = WriteTab::of(store).writes->offlineStation();
        QCOMPARE(station->name(), storedName);
        QCOMPARE(station->colorName(), storedColor);
        QCOMPARE(station->madiPresent(1), madi1);
        QCOMPARE(station->madiPresent(2), madi2);
        QVERIFY(!station->changedSinceFileSave());
        QVERIFY(StationFaces::read(store)->devices().isEmpty());
        QVERIFY(QFile::exists(station->filePath()));
        QCOMPARE(UserDefaults::standard().array(StationManager::kOfflineKey).value_or(QVariantList{}),
                 QVariantList{station->uuidText()});

        // The default was stored as text: it stays when the language changes.
        setLanguage(language == u"en" ? QStringLiteral("et") : QStringLiteral("en"));
        QCOMPARE(StationIdentity::displayName(*StationFaces::read(store)), storedName);
    }

    void createClosesOnlyTheEmptyNeverConnectedTab()
    {
        StationManager manager;
        const StorePtr empty = StationManager::makeStore();
        manager.add(empty, false);
        const StorePtr prefilled = StationManager::makeStore();
        WriteTab::of(prefilled).connection->setPrefillHost(QStringLiteral("192.168.1.20"));
        manager.add(prefilled, false);
        const StorePtr earlier = NewOfflineStationForm{}.create(manager);
        manager.setActiveId(StationIdentity::id(*StationFaces::read(prefilled)));

        const StorePtr created = NewOfflineStationForm{}.create(manager);
        QCOMPARE(manager.stations(), (QList<StorePtr>{prefilled, earlier, created}));
        QCOMPARE(manager.activeId(), StationIdentity::id(*StationFaces::read(created)));
        QVERIFY(WriteTab::of(earlier).writes->offlineStation()->uuid() !=
                WriteTab::of(created).writes->offlineStation()->uuid());
        QCOMPARE(QDir(OfflineStation::folder()).entryList(QDir::Files).size(), 2);
    }

    void restartBringsTheStationAndItsDevicesBack()
    {
        QUuid uuid;
        {
            StationManager manager;
            QCoro::waitFor(manager.restore()); // a first launch: one empty tab
            NewOfflineStationForm form;
            form.name = QStringLiteral("Main hall");
            form.madi2 = true;
            form.colorName = QStringLiteral("orange");
            const StorePtr store = form.create(manager);
            QCOMPARE(manager.stations().size(), 1);
            uuid = WriteTab::of(store).writes->offlineStation()->uuid();
            QVERIFY(QCoro::waitFor(WriteTab::of(store).writes->addOfflineDevice(QStringLiteral("SKM"),
                                                                                QStringLiteral("Vox"), {})));
            QVERIFY(QCoro::waitFor(WriteTab::of(store).writes->addOfflineDevice(QStringLiteral("SEK"),
                                                                                QStringLiteral("Gtr"), {})));
            m_clock->clock.advance(400); // the station's debounced save
            QVERIFY(!WriteTab::of(store).writes->offlineStation()->savePending());
        }
        QTest::qWait(1);

        StationManager again;
        QCoro::waitFor(again.restore());
        QCOMPARE(again.stations().size(), 1);
        const StorePtr back = again.stations().first();
        QVERIFY(StationIdentity::isOffline(*StationFaces::read(back)));
        QCOMPARE(WriteTab::of(back).writes->offlineStation()->uuid(), uuid);
        QCOMPARE(StationIdentity::displayName(*StationFaces::read(back)), QStringLiteral("Main hall"));
        QCOMPARE(StationIdentity::offlineColorName(*StationFaces::read(back)), QStringLiteral("orange"));
        QVERIFY(!WriteTab::of(back).writes->offlineStation()->madiPresent(1));
        QVERIFY(WriteTab::of(back).writes->offlineStation()->madiPresent(2));
        QStringList names;
        for (const MobileDevice& device : StationFaces::read(back)->devices())
            names << device.name();
        QCOMPARE(names, (QStringList{QStringLiteral("Vox"), QStringLiteral("Gtr")}));
    }

    void textsFollowTheLanguage()
    {
        QCOMPARE(NewOfflineStationForm::texts().title, QStringLiteral("New offline base station"));
        QCOMPARE(NewOfflineStationForm::texts().create.tip,
                 QStringLiteral("Creates the offline base station and opens it as a new tab (Return)"));
        setLanguage(QStringLiteral("et"));
        QCOMPARE(NewOfflineStationForm::texts().title, QStringLiteral("Uus offline baasjaam"));
        QCOMPARE(NewOfflineStationForm::texts().madi2.label, QStringLiteral("MADI 2 kaart olemas"));
        QCOMPARE(NewOfflineStationForm::texts().create.tip,
                 QStringLiteral("Loob offline baasjaama ja avab selle uue sakina (Enter)"));
    }
};

QTEST_GUILESS_MAIN(TestNewOfflineStationForm)
#include "tst_newofflinestationform.moc"
