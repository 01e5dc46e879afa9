#include "platform/UserDefaults.h"
#include "shell/PageZoomMemory.h"
#include "support/OptionalMetaTypes.h"
#include "support/TestProfile.h"

#include <QSignalSpy>
#include <QTest>

class TestPageZoomMemory : public QObject
{
    Q_OBJECT

    static int writesOf(const QSignalSpy& spy)
    {
        return int(std::count_if(spy.begin(), spy.end(), [](const QList<QVariant>& args) {
            return args.at(0) == PageZoomMemory::kDefaultsKey;
        }));
    }

private Q_SLOTS:
    void loadDropsNoZoomEntries()
    {
        TestProfile profile;
        UserDefaults::standard().set("zoomLevels", QVariantMap{{"hub.home", 1.0},
                                                               {"freq.spectrum", 1.5},
                                                               {"x.rf", 1.02},
                                                               {"other.dante", QStringLiteral("2")},
                                                               {"a.overview", 2}});
        PageZoomMemory zoom;
        const QMap<QString, double> expected{{"freq.spectrum", 1.5}, {"a.overview", 2.0}};
        QCOMPARE(zoom.levels(), expected);
        QCOMPARE(UserDefaults::standard().dictionary("zoomLevels")->size(), 2);
        QCOMPARE(UserDefaults::standard().dictionary("zoomLevels")->value("freq.spectrum").toDouble(), 1.5);
    }

    void loadLeavesCleanOrMalformedMapAlone()
    {
        TestProfile profile;
        UserDefaults::standard().set("zoomLevels", QStringLiteral("not a map"));
        QSignalSpy writes(&UserDefaults::standard(), &UserDefaults::changed);
        PageZoomMemory malformed;
        QVERIFY(malformed.levels().isEmpty());
        UserDefaults::standard().set("zoomLevels", QVariantMap{{"hub.home", 1.5}});
        writes.clear();
        PageZoomMemory clean;
        QCOMPARE(clean.level("hub.home"), 1.5);
        QCOMPARE(clean.level("hub.allDevices"), 1.0);
        QCOMPARE(writesOf(writes), 0);
    }

    void limits_data()
    {
        QTest::addColumn<std::optional<double>>("maxSetting");
        QTest::addColumn<std::optional<double>>("remembered");
        QTest::addColumn<double>("request");
        QTest::addColumn<double>("stored");
        const std::optional<double> none;
        QTest::newRow("default limit") << none << none << 4.0 << 2.5;
        QTest::newRow("set limit 3") << std::optional(3.0) << none << 4.0 << 3.0;
        QTest::newRow("limit below 1.2 ignored") << std::optional(1.1) << none << 4.0 << 2.5;
        QTest::newRow("below 100 %") << none << none << 0.5 << 1.0;
        QTest::newRow("out to near 100 % snaps") << none << std::optional(1.5) << 1.02 << 1.0;
        QTest::newRow("small step up kept") << none << none << 1.02 << 1.02;
        QTest::newRow("ordinary") << none << std::optional(1.5) << 1.75 << 1.75;
        QTest::newRow("not a number") << none << std::optional(1.5) << qQNaN() << 1.0;
    }
    void limits()
    {
        QFETCH(std::optional<double>, maxSetting);
        QFETCH(std::optional<double>, remembered);
        QFETCH(double, request);
        TestProfile profile;
        if (maxSetting)
            UserDefaults::standard().set("set.maxZoom", *maxSetting);
        PageZoomMemory zoom;
        if (remembered)
            zoom.set(*remembered, "k");
        zoom.set(request, "k");
        QTEST(zoom.level("k"), "stored");
        QTEST(UserDefaults::standard().dictionary("zoomLevels")->value("k").toDouble(), "stored");
    }

    void unchangedValueWritesNothing()
    {
        TestProfile profile;
        PageZoomMemory zoom;
        zoom.set(1.5, "hub.home");
        QSignalSpy writes(&UserDefaults::standard(), &UserDefaults::changed);
        QSignalSpy changed(&zoom, &PageZoomMemory::changed);
        zoom.set(1.5, "hub.home");
        zoom.set(9.0, "freq.spectrum");
        zoom.set(9.0, "freq.spectrum"); // clamped to the same 2.5
        QCOMPARE(writesOf(writes), 1);
        QCOMPARE(changed.count(), 1);
    }

    void resetForgetsEverything()
    {
        TestProfile profile;
        PageZoomMemory zoom;
        zoom.set(1.5, "hub.home");
        zoom.resetAll();
        QVERIFY(zoom.levels().isEmpty());
        QCOMPARE(UserDefaults::standard().dictionary("zoomLevels"),
                 std::optional<QVariantMap>(QVariantMap{}));
    }

    // A station opened again under another host takes its pages' zoom; the
    // old host keeps its own, another host's keys (one that begins alike)
    // stay where they are, and what the new host has already wins.
    void aStationsZoomIsCopiedToItsNewHost()
    {
        TestProfile profile;
        PageZoomMemory zoom;
        zoom.set(1.5, "offline:A.devices");
        zoom.set(2.0, "offline:A.rf");
        zoom.set(1.25, "offline:AB.devices");
        zoom.set(1.75, "offline:B.rf");
        QSignalSpy changed(&zoom, &PageZoomMemory::changed);
        zoom.copyStation("offline:A", "offline:B");
        const QMap<QString, double> expected{{"offline:A.devices", 1.5},
                                             {"offline:A.rf", 2.0},
                                             {"offline:AB.devices", 1.25},
                                             {"offline:B.devices", 1.5},
                                             {"offline:B.rf", 1.75}};
        QCOMPARE(zoom.levels(), expected);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(PageZoomMemory().levels(), expected); // as stored
        zoom.copyStation("offline:A", "offline:B");
        zoom.copyStation("offline:C", "offline:D");
        QCOMPARE(changed.size(), 1); // nothing more to copy: nothing written
    }

    void keys()
    {
        QCOMPARE(PageZoomMemory::hubKey(HubPage::allDevices), QStringLiteral("hub.allDevices"));
        QCOMPARE(PageZoomMemory::freqKey(FreqPage::coordination), QStringLiteral("freq.coordination"));
        QCOMPARE(PageZoomMemory::otherKey(OtherSystemKind::psm1000), QStringLiteral("other.psm1000"));
        QCOMPARE(PageZoomMemory::stationKey("10.0.0.5", AppSection::rf), QStringLiteral("10.0.0.5.rf"));
        QCOMPARE(PageZoomMemory::stationKey("", AppSection::overview), QStringLiteral(".overview"));
    }
};

QTEST_GUILESS_MAIN(TestPageZoomMemory)
#include "tst_pagezoommemory.moc"
