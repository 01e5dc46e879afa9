// Change chains over plain routing records: rows from a drag distance, who
// is taken or skipped, the caption, the move and replacement texts and the
// confirmation message.

#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "zadezavu/shell/audioio/rows/MICChain.h"

#include <QTest>

namespace {

MobileDevice chainDevice(qint64 id, std::optional<qint64> rf, std::optional<qint64> link)
{
    JSONValue::Object o{{QStringLiteral("type"), JSONValue(QStringLiteral("SKM"))},
                        {QStringLiteral("name"), JSONValue(QStringLiteral("D%1").arg(id))}};
    if (rf)
        o.insert(QStringLiteral("rfChannelId"), JSONValue(*rf));
    if (link)
        o.insert(QStringLiteral("micAudiolinkId"), JSONValue(*link));
    return MobileDevice{id, JSONValue(o)};
}

/// Devices 1…6 (D1…D6), outputs 0…count-1 (free), links of mode 4 on RF 1.
RoutingRecords chainRecords(qint64 outputs = 8)
{
    RoutingRecords r;
    for (qint64 id = 0; id < outputs; ++id)
        r.outputs << AudioPort{id, JSONValue(JSONValue::Object{})};
    for (qint64 id = 1; id <= 6; ++id)
        r.devices << chainDevice(id, 0, {});
    return r;
}

void chainLink(RoutingRecords& r, qint64 device, qint64 link, QList<qint64> outputs, qint64 rf = 0)
{
    for (MobileDevice& d : r.devices)
        if (d.id == device)
            d = chainDevice(device, rf, link);
    r.links << AudioLink{link, JSONValue(JSONValue::Object{{QStringLiteral("modeId"), JSONValue(4)},
                                                           {QStringLiteral("rfChannelId"), JSONValue(rf)}})};
    for (const qint64 o : outputs)
        for (AudioPort& p : r.outputs)
            if (p.id == o)
                p.json = JSONValue(JSONValue::Object{{QStringLiteral("micAudiolinkId"), JSONValue(link)}});
}

MICChain::Step chainStep(const RoutingRecords& r, qint64 start, qint64 output, qint64 rows)
{
    const std::optional<MICChain::Step> step =
        MICChain::update(MICRoutingState::make(r, std::nullopt, 4), start, output, rows);
    if (!step)
        qFatal("start device not listed");
    return *step;
}

} // namespace

class TestMICChain : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    void rowsFromDistance_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<qint64>("rows");
        QTest::newRow("12 pt") << 12.0 << qint64(0);
        QTest::newRow("13 pt is half a row") << 13.0 << qint64(1);
        QTest::newRow("38 pt") << 38.0 << qint64(1);
        QTest::newRow("39 pt") << 39.0 << qint64(2);
        QTest::newRow("upwards") << -80.0 << qint64(0);
        QTest::newRow("no number") << qQNaN() << qint64(0);
    }
    void rowsFromDistance()
    {
        QFETCH(double, distance);
        QFETCH(qint64, rows);
        QCOMPARE(MICChain::rowsFor(distance, 26), rows);
    }

    void linkedDevicesFollowInOrder()
    {
        RoutingRecords r = chainRecords();
        chainLink(r, 4, 40, {});
        chainLink(r, 5, 50, {});
        const MICChain::Step step = chainStep(r, 3, 4, 2);
        QCOMPARE(step.chain, (MICChainMap{{3, 4}, {4, 5}, {5, 6}}));
        QVERIFY(step.caption.startsWith(QStringLiteral("3 connections – release to apply (Esc cancels)")));
        QVERIFY(step.showCaption);
        QVERIFY(step.skipped.isEmpty());
        setTestLanguage("et");
        QVERIFY(chainStep(r, 3, 4, 2).caption.startsWith(QStringLiteral("3 ühendust – lase lahti")));
    }

    void skippedDevices()
    {
        // No RF channel: skipped, the next device takes its output.
        RoutingRecords r = chainRecords();
        r.devices[3] = chainDevice(4, {}, {});
        chainLink(r, 5, 50, {});
        MICChain::Step step = chainStep(r, 3, 4, 2);
        QCOMPARE(step.chain, (MICChainMap{{3, 4}, {5, 5}}));
        QCOMPARE(step.skipped, QStringList{QStringLiteral("D4 (no RF Channel)")});
        QVERIFY(step.caption.endsWith(QStringLiteral("\nSkipped: D4 (no RF Channel)")));

        // RF 2 with 6 free slots: the first 4-slot device fits, the second not;
        // the start device's own claim counts too.
        r = chainRecords();
        for (qint64 i = 0; i < 15; ++i)
            chainLink(r, 100 + i, 100 + i, {}, 1); // 120 slots taken
        r.links << AudioLink{300,
                             JSONValue(JSONValue::Object{{QStringLiteral("modeId"), JSONValue(2)},
                                                         {QStringLiteral("rfChannelId"), JSONValue(1)}})};
        r.links << AudioLink{301,
                             JSONValue(JSONValue::Object{{QStringLiteral("modeId"), JSONValue(2)},
                                                         {QStringLiteral("rfChannelId"), JSONValue(1)}})};
        for (qint64 id : {2, 3})
            r.devices[id - 1] = chainDevice(id, 1, {});
        MICRoutingState state = MICRoutingState::make(r, std::nullopt, 3); // mode 3: 4 slots
        step = *MICChain::update(state, 1, 0, 2);
        QCOMPARE(step.chain, (MICChainMap{{1, 0}, {2, 1}}));
        QCOMPARE(step.skipped, QStringList{QStringLiteral("D3 (RF 2 full)")});
        step = *MICChain::update(state, 2, 0, 1);
        QCOMPARE(step.chain, (MICChainMap{{2, 0}}));
        QCOMPARE(step.skipped, QStringList{QStringLiteral("D3 (RF 2 full)")});

        // Outputs 0…63: the device that would get 64 is skipped and ends the chain.
        r = chainRecords(64);
        step = chainStep(r, 1, 62, 5);
        QCOMPARE(step.chain, (MICChainMap{{1, 62}, {2, 63}}));
        QCOMPARE(step.skipped, QStringList{QStringLiteral("D3 (no more outputs)")});
        // Past the last row the chain simply ends; an unlisted start changes nothing.
        QCOMPARE(chainStep(chainRecords(), 5, 0, 9).chain, (MICChainMap{{5, 0}, {6, 1}}));
        QVERIFY(chainStep(chainRecords(), 5, 0, 9).skipped.isEmpty());
        QVERIFY(!MICChain::update(MICRoutingState::make(r, std::nullopt, 4), 99, 0, 1));
    }

    void captionShownOnlyWhenItSaysSomething()
    {
        RoutingRecords r = chainRecords();
        MICChain::Step step = chainStep(r, 1, 0, 0);
        QCOMPARE(step.chain, (MICChainMap{{1, 0}}));
        QVERIFY(!step.showCaption);
        QVERIFY(!MICChain::needsConfirmation(r, step.chain));
        chainLink(r, 1, 10, {0});
        step = chainStep(r, 1, 4, 0);
        QVERIFY(step.showCaption);
        QCOMPARE(step.caption, QStringLiteral("1 connections – release to apply (Esc cancels)\nAsks to "
                                              "confirm.\nMoves: D1: output 1 → 5"));
    }

    void movesReplacementsAndConfirmText()
    {
        RoutingRecords r = chainRecords(40);
        chainLink(r, 1, 10, {0, 32}); // D1 feeds outputs 1 and 33
        chainLink(r, 2, 20, {5});     // D2 holds output 6
        chainLink(r, 3, 30, {6});     // D3 holds output 7 but moves in the chain
        const MICChainMap chain{{1, 4}, {4, 5}, {5, 6}, {3, 7}};
        QCOMPARE(MICChain::moves(r, chain),
                 (QStringList{QStringLiteral("D1: output 1, 33 → 5"), QStringLiteral("D3: output 7 → 8")}));
        // Output 7's link belongs to D3, which the chain moves: no replacement.
        QCOMPARE(MICChain::replacements(r, chain), QStringList{QStringLiteral("output 6: D2 → D4")});
        QCOMPARE(
            MICChain::confirmText(r, chain),
            QStringLiteral("Moves:\nD1: output 1, 33 → 5\nD3: output 7 → 8\n\nReplaced:\noutput 6: D2 → "
                           "D4\n\nNew:\nD1 → 5, D3 → 8\n\nIf a device loses its only output, its MIC link "
                           "is removed too."));
        setTestLanguage("et");
        QVERIFY(MICChain::confirmText(r, chain).startsWith(QStringLiteral("Kolib:\nD1: väljund 1, 33 → 5")));
        QVERIFY(MICChain::confirmText(r, chain).endsWith(
            QStringLiteral("Kui seadmelt võetakse ära tema ainus väljund, eemaldatakse ka tema "
                           "MIC-link.")));
        QCOMPARE(MICChain::confirmTitle(), QStringLiteral("Muuta väljundeid?"));
    }

    void reportText_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<qint64>>("numbers");
        QTest::addColumn<QString>("text");
        QTest::newRow("three") << qint64(3) << QStringList{"A", "B", "C"} << QList<qint64>{5, 6, 7}
                               << QStringLiteral("3 connections: A–C → output 5–7");
        QTest::newRow("one") << qint64(1) << QStringList{"A"} << QList<qint64>{5}
                             << QStringLiteral("1 connections: A–A → output 5–5");
        QTest::newRow("none") << qint64(0) << QStringList{} << QList<qint64>{}
                              << QStringLiteral("0 connections: – → output –");
    }
    void reportText()
    {
        QFETCH(qint64, count);
        QFETCH(QStringList, names);
        QFETCH(QList<qint64>, numbers);
        QFETCH(QString, text);
        QCOMPARE(MICChain::reportText(count, names, numbers), text);
    }
};

QTEST_MAIN(TestMICChain)
#include "tst_micchain.moc"
