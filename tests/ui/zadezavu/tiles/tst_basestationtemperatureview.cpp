// The compact base-station temperature on a station's resource: value,
// colour, state beside it and the hover text as ordinary help or bubble.

#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "ui/kit/meters/ThermometerView.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/zadezavu/tiles/BaseStationTemperatureView.h"
#include "zadezavu/store/StationWrites.h"

#include <QLabel>
#include <QTest>

// Feeds one store resource three differently shaped values, an object with temperature and state,
// a bare number and a bare word, and checks that the same BaseStationTemperatureView follows them.
// The first is ingested before the view is built and read at once; the later ones are polled
// through the value label, after which the rest must already agree.
class TestBaseStationTemperatureView : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init() { m_env = std::make_unique<StoreTestEnvironment>(); }
    void cleanup()
    {
        // One turn of the event loop lets queued work finish while the environment still exists.
        QTest::qWait(1);
        m_env.reset();
    }

    void followsTheResource()
    {
        OfflineStoreKit kit;
        const QString path = QStringLiteral("/api/health/tempstateoverall");
        TestStore::ingest(kit.store, path,
                          *JSONValue::parse(QByteArray(R"({"temperature":"68.0","state":"Warning"})")));
        BaseStationTemperatureView view(&kit.store);
        QCOMPARE(view.valueLabel()->text(), "68 °C");
        QCOMPARE(view.valueLabel()->palette().color(QPalette::WindowText),
                 KitColors::ink(KitColors::orange(), view.palette()));
        QVERIFY(!view.stateLabel()->isHidden());
        QCOMPARE(view.stateLabel()->text(), "Warning");
        QVERIFY(view.warningText().startsWith("The base station is too hot (68 °C)."));
        // While there is a warning text the ordinary tooltip stays empty, so the two do not show
        // together.
        QCOMPARE(view.toolTip(), QString());

        // The label rounds to one decimal: 41.25 is exact in binary and lies midway, and the half
        // goes up to 41.3. The thermometer keeps the unrounded 41.25.
        TestStore::ingest(kit.store, path, JSONValue(41.25));
        QTRY_COMPARE(view.valueLabel()->text(), "41.3 °C");
        QCOMPARE(view.valueLabel()->palette().color(QPalette::WindowText),
                 KitColors::ink(KitColors::green(), view.palette()));
        QVERIFY(view.stateLabel()->isHidden());
        QCOMPARE(view.warningText(), QString());
        QCOMPARE(view.toolTip(), "Base station temperature: 41.3 °C (/api/health/tempstateoverall)");
        QCOMPARE(view.thermometer()->celsius(), 41.25);

        // A word without a number is shown as it came and still counts as a warning.
        TestStore::ingest(kit.store, path, JSONValue(QStringLiteral("Overheat")));
        QTRY_COMPARE(view.valueLabel()->text(), "Overheat");
        QCOMPARE(view.valueLabel()->palette().color(QPalette::WindowText),
                 KitColors::ink(KitColors::red(), view.palette()));
        QVERIFY(!view.warningText().isEmpty());
    }
};

QTEST_MAIN(TestBaseStationTemperatureView)
#include "tst_basestationtemperatureview.moc"
