// A row's RF channel buttons over an offline station after a live scale
// change: the buttons of both forms, and the confirmation bar a device with
// a link opens, floating in its row.

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/LiveSwitch.h"
#include "support/OfflineStoreKit.h"
#include "support/PeerNameChecks.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "ui/kit/chrome/ToastOverlay.h"
#include "ui/zadezavu/audioio/rows/RFChannelPairButtons.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QTest>
#include <QTimer>

class TestRFChannelPairButtons : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
    }
    void cleanup()
    {
        UIScaleController::shared().setFactor(1.0);
        QTest::qWait(1);
        m_env.reset();
    }

    // Made at 100 % and switched live to 150 %, against the same made at
    // 150 %; and every margin and spacing 1.5 times its size at 100 %.
    void followTheScale_data()
    {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("asking");
        QTest::newRow("compact") << true << false;
        QTest::newRow("full") << false << false;
        QTest::newRow("compact, asking to move") << true << true;
    }
    void followTheScale()
    {
        QFETCH(bool, compact);
        QFETCH(bool, asking);
        OfflineStoreKit kit;
        const qint64 gtr = kit.addDevice("SKM", "Gtr");
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(gtr, 0, 4)));
        const auto make = [&kit, gtr, compact, asking](QWidget&) -> QWidget* {
            auto* row = new QWidget;
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            auto* buttons = new RFChannelPairButtons(&TestStore::writes(kit.store), compact, row);
            buttons->setDevice(*StationLookups::device(kit.store, gtr));
            line->addWidget(buttons);
            line->addStretch(1);
            if (asking)
                QTimer::singleShot(0, buttons, [buttons] { buttons->tap(1); });
            return row;
        };
        LIVE_SWITCH_COMPARE_PLACES(LiveSwitch::besideFresh(make, QSize(700, 80), 50, false));
        const QStringList unscaled = LiveSwitch::unscaledLayouts(make, QSize(700, 80));
        QVERIFY2(unscaled.isEmpty(), qPrintable(unscaled.join(u'\n')));
    }

    // The toast of a move quotes the device's name as the station's reply
    // sent it: the whole text, unchanged, on lines inside the window, its
    // capsule as high as its lines.
    void moveToastHoldsAnyName_data() { PeerNameChecks::addRows(); }
    void moveToastHoldsAnyName()
    {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        SharedInstance<ToastCenter>::reset();
        OfflineStoreKit kit;
        const qint64 id = kit.addDevice("SKM", "Vox");
        const QByteArray reply =
            *JSONValue::object(
                 {{"type", "SKM"}, {"serial", "3000000009"}, {"rfChannelId", 0}, {"name", sent}})
                 .encodedBytes();
        TestStore::ingest(kit.store, StoreTestData::path(StoreTestData::kPaired, id),
                          StoreTestData::parsed(reply));
        QCOMPARE(StationLookups::device(kit.store, id)->name(), kept);
        QWidget window;
        auto* line = new QHBoxLayout(&window);
        auto* buttons = new RFChannelPairButtons(&TestStore::writes(kit.store), false, &window);
        buttons->setDevice(*StationLookups::device(kit.store, id));
        line->addWidget(buttons);
        line->addStretch(1);
        auto* overlay = new ToastOverlay(&window, ToastCenter::shared());
        window.resize(600, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        buttons->button(1)->click();
        QTRY_VERIFY(ToastCenter::shared().message().has_value());
        const QString text = *ToastCenter::shared().message();
        QVERIFY2(text.startsWith(kept), qPrintable(text.left(80)));
        const QStringList faults = PeerNameChecks::toastFaults(*overlay, text);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QTRY_VERIFY(!buttons->isBusy());
    }
};

QTEST_MAIN(TestRFChannelPairButtons)
#include "tst_rfchannelpairbuttons.moc"
