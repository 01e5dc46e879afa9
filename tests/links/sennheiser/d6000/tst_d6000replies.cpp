#include "foundation/families/SystemFeature.h"
#include "foundation/kit/ToastCenter.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/D6000TestKit.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString kReceiver = QStringLiteral("R1");

QString shownOptional(const std::optional<QString>& value)
{
    return value ? *value : QStringLiteral("<none>");
}

QString shownOptional(const std::optional<bool>& value)
{
    return value ? (*value ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("<none>");
}

QString shownOptional(const std::optional<qint64>& value)
{
    return value ? QString::number(*value) : QStringLiteral("<none>");
}

/// One field of the record as text, named like "name", "net.danteIP" or "rx2.carrierKHz".
QString recordField(const D6KReceiver& r, const QString& name)
{
    if (name.startsWith(u"rx")) {
        const D6KChannel& c = r.channels.at(name.at(2).digitValue() - 1);
        const QString f = name.section(u'.', 1);
        if (f == u"name")
            return c.name;
        if (f == u"carrierKHz")
            return shownOptional(c.carrierKHz);
        if (f == u"bank")
            return shownOptional(c.bank) + u'/' + shownOptional(c.bankChannel);
        if (f == u"mute")
            return shownOptional(c.mute);
        if (f == u"testtone")
            return shownOptional(c.testtone);
        if (f == u"warnings")
            return c.warnings.join(u',');
        if (f == u"status")
            return c.status.join(u',');
        if (f == u"txType")
            return c.txType;
        if (f == u"txGain")
            return c.txGain;
        if (f == u"battery")
            return shownOptional(c.txBattery) + u'/' + shownOptional(c.txRuntime);
        if (f == u"syncGain")
            return shownOptional(c.syncGain);
        if (f == u"syncLowCut")
            return shownOptional(c.syncLowCut);
        if (f == u"syncAutoLock")
            return shownOptional(c.syncAutoLock);
        if (f == u"afOutDb")
            return shownOptional(c.afOutDb);
        if (f == u"encryption")
            return shownOptional(c.encryption);
    }
    if (name == u"name")
        return r.name;
    if (name == u"host")
        return r.host;
    if (name == u"product")
        return r.product;
    if (name == u"firmware")
        return r.firmware;
    if (name == u"clock")
        return shownOptional(r.clock);
    if (name == u"clockMeasured")
        return shownOptional(r.clockMeasured);
    if (name == u"brightness")
        return shownOptional(r.brightness);
    if (name == u"booster")
        return shownOptional(r.booster);
    if (name == u"danteVersion")
        return shownOptional(r.danteVersion);
    if (name == u"net.auto")
        return shownOptional(r.net.autoAddress);
    if (name == u"net.staticIP")
        return r.net.staticIP;
    if (name == u"net.danteIP")
        return r.net.danteIP;
    if (name == u"protocolError")
        return shownOptional(r.protocolError);
    qFatal("unknown field %s", qPrintable(name));
}

JSONValue parsed(const QByteArray& text)
{
    const auto value = JSONValue::parse(text);
    if (!value)
        qFatal("test JSON does not parse: %s", text.constData());
    return *value;
}

} // namespace

class TestD6000Replies : public QObject
{
    Q_OBJECT

    std::unique_ptr<D6000TestKit> m_kit;

    D6000Manager& manager() { return m_kit->manager(); }
    D6KReceiver record() { return *manager().state(kReceiver); }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<D6000TestKit>();
        m_kit->select({kReceiver});
        m_kit->link(kReceiver);
    }
    void cleanup() { m_kit.reset(); }

    void fields_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        auto row = [](const char* tag, const char* before, const char* reply, const char* field,
                      const QString& value) {
            QTest::newRow(tag) << QByteArray(before) << QByteArray(reply) << QString::fromLatin1(field)
                               << value;
        };
        row("name", "", R"({"device":{"name":"EM Left"}})", "name", QStringLiteral("EM Left"));
        row("name of a wrong kind", R"({"device":{"name":"EM"}})", R"({"device":{"name":5}})", "name", "EM");
        row("product", "", R"({"device":{"identity":{"product":"EM 6000 Dante","version":"4.1"}}})",
            "product", "EM 6000 Dante");
        row("firmware", "", R"({"device":{"identity":{"version":"4.1"}}})", "firmware", "4.1");
        row("address", "", R"({"device":{"network":{"ipv4":{"ipaddr":"10.0.0.9"}}}})", "host", "10.0.0.9");
        row("empty address kept", R"({"device":{"network":{"ipv4":{"ipaddr":"10.0.0.9"}}}})",
            R"({"device":{"network":{"ipv4":{"ipaddr":""}}}})", "host", "10.0.0.9");
        row("address only by exact name", "", R"({"device":{"network":{" ipv4":{"ipaddr":"10.0.0.9"}}}})",
            "host", "");
        row("dhcp", "", R"({"device":{"network":{"ipv4":{"auto":true}}}})", "net.auto", "true");
        row("dhcp as number", "", R"({"device":{"network":{"ipv4":{"auto":1}}}})", "net.auto", "<none>");
        row("static address", "", R"({"device":{"network":{"ipv4":{"static_ipaddr":""}}}})", "net.staticIP",
            "");
        row("dante address", "", R"({"device":{"network":{"ipv4_dante":{"ipaddr":"10.1.0.2"}}}})",
            "net.danteIP", "10.1.0.2");
        row("clock as text", "", R"({"sys":{"clock":"3"}})", "clock", "3");
        row("clock as flag", R"({"sys":{"clock":2}})", R"({"sys":{"clock":true}})", "clock", "2");
        row("clock measured", "", R"({"sys":{"clock_frequency_measured":"48000"}})", "clockMeasured",
            "48000");
        row("brightness", "", R"({"sys":{"brightness":70.5}})", "brightness", "71");
        row("brightness too large", R"({"sys":{"brightness":50}})", R"({"sys":{"brightness":1e300}})",
            "brightness", "50");
        row("dante version any kind", "", R"({"sys":{"dante":{"version":4}}})", "danteVersion", "4");
        row("booster", "", R"({"sys":{"booster":false}})", "booster", "false");
        row("channel name", "", R"({"rx2":{"name":"Vox"}})", "rx2.name", "Vox");
        row("carrier", "", R"({"rx1":{"carrier":548200}})", "rx1.carrierKHz", "548200");
        row("carrier as text", "", R"({"rx1":{"carrier":"548200"}})", "rx1.carrierKHz", "548200");
        row("carrier half", "", R"({"rx1":{"carrier":548200.5}})", "rx1.carrierKHz", "548201");
        row("carrier negative half", "", R"({"rx1":{"carrier":-2.5}})", "rx1.carrierKHz", "-3");
        row("carrier true", R"({"rx1":{"carrier":548200}})", R"({"rx1":{"carrier":true}})", "rx1.carrierKHz",
            "548200");
        row("carrier word", R"({"rx1":{"carrier":548200}})", R"({"rx1":{"carrier":"abc"}})", "rx1.carrierKHz",
            "548200");
        row("spaced branch", "", R"({" rx1 ":{"carrier":600000}})", "rx1.carrierKHz", "600000");
        row("bank and channel", "", R"({"rx1":{"active_bank_channel":["u1",5]}})", "rx1.bank", "u1/5");
        row("bank only clears channel", R"({"rx1":{"active_bank_channel":["u1",5]}})",
            R"({"rx1":{"active_bank_channel":["b2"]}})", "rx1.bank", "b2/<none>");
        row("bank not text", "", R"({"rx1":{"active_bank_channel":[3,"x"]}})", "rx1.bank", "<none>/<none>");
        row("mute", "", R"({"rx1":{"audio_mute":true}})", "rx1.mute", "true");
        row("mute as text", "", R"({"rx1":{"audio_mute":"true"}})", "rx1.mute", "<none>");
        row("encryption", "", R"({"rx2":{"encryption":false}})", "rx2.encryption", "false");
        row("test tone", "", R"({"rx1":{"testtone":"-10"}})", "rx1.testtone", "-10");
        row("warnings texts only", "", R"({"rx1":{"active_warnings":["RF",3,"AF",null]}})", "rx1.warnings",
            "RF,AF");
        row("warnings not a list", R"({"rx1":{"active_warnings":["RF"]}})",
            R"({"rx1":{"active_warnings":"AF"}})", "rx1.warnings", "RF");
        row("status", "", R"({"rx2":{"active_status":["SyncOK"]}})", "rx2.status", "SyncOK");
        row("transmitter type", "", R"({"rx1":{"skx":{"type":"SKM 6000"}}})", "rx1.txType", "SKM 6000");
        row("transmitter gain number", "", R"({"rx1":{"skx":{"gain":-6}}})", "rx1.txGain", "-6");
        row("battery and runtime", "", R"({"rx1":{"skx":{"battery":["70%","4:10"]}}})", "rx1.battery",
            "70%/4:10");
        row("battery cleared", R"({"rx1":{"skx":{"battery":["70%","4:10"]}}})",
            R"({"rx1":{"skx":{"battery":[]}}})", "rx1.battery", "<none>/<none>");
        row("battery number", "", R"({"rx1":{"skx":{"battery":[70,"4:10"]}}})", "rx1.battery", "<none>/4:10");
        row("sync gain", "", R"({"rx1":{"sync_settings":{"gain":"12"}}})", "rx1.syncGain", "12");
        row("sync low cut", "", R"({"rx2":{"sync_settings":{"low_cut_frequency":2}}})", "rx2.syncLowCut",
            "2");
        row("sync extras", "", R"({"rx1":{"sync_settings":{"auto_lock":1}}})", "rx1.syncAutoLock", "1");
        row("output level", "", R"({"audio":{"out2":{"level_db":"-6"}}})", "rx2.afOutDb", "-6");
        row("output level too large", R"({"audio":{"out1":{"level_db":3}}})",
            R"({"audio":{"out1":{"level_db":1e300}}})", "rx1.afOutDb", "3");
        row("subscription answer", "",
            "{\"osc\":{\"state\":{\"subscribe\":[{\"#\":{\"count\":1000},\"rx1\":{\"carrier\":606000}}]}}}",
            "rx1.carrierKHz", "606000");
        row("device not taken from a subscription", "",
            R"({"osc":{"state":{"subscribe":[{"device":{"name":"EM X"}}]}}})", "name", "R1");
        row("unknown members", "", R"({"nothing":{"name":"EM X"},"rx3":{"name":"x"}})", "name", "R1");
    }
    void fields()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, reply);
        QFETCH(QString, field);
        QFETCH(QString, value);
        if (!before.isEmpty())
            manager().handle(parsed(before), kReceiver);
        manager().handle(parsed(reply), kReceiver);
        QCOMPARE(recordField(record(), field), value);
    }

    void replySetsSeenAndClearsError()
    {
        QVERIFY(!record().lastSeen);
        manager().handle(parsed(R"({"whatever":1})"), kReceiver);
        QCOMPARE(record().lastSeen, std::optional(Clock::shared().now()));
        QVERIFY(!record().error);
    }

    void repliesChangingNothing()
    {
        const D6KReceiver before = record();
        manager().handle(parsed(R"([{"device":{"name":"EM X"}}])"), kReceiver);
        QCOMPARE(record(), before); // lastSeen too
        manager().handle(parsed(R"({"device":{"name":"EM X"}})"), QStringLiteral("unknown"));
        QVERIFY(!manager().state(QStringLiteral("unknown")));
        QCOMPARE(record(), before);
    }

    void banks()
    {
        QSignalSpy changed(&manager(), &D6000Manager::bankTablesChanged);
        manager().handle(parsed(R"({"rx2":{"freq":{" U1 ":{"1":470000,"x":5,"2":"470124.4"},"B2":3}}})"),
                         kReceiver);
        QCOMPARE(changed.size(), 1);
        const auto key = QStringLiteral("R1/rx2");
        QCOMPARE(manager().banks().bankTables().value(key).value(QStringLiteral("u1")),
                 (QMap<qint64, qint64>{{1, 470000}, {2, 470124}}));
        manager().handle(parsed(R"({"rx2":{"freq":{"u1":{"3":470500}}}})"), kReceiver);
        QCOMPARE(manager().banks().bankTables().value(key).value(QStringLiteral("u1")).keys(),
                 (QList<qint64>{1, 2, 3}));
        QVERIFY(!manager().banks().bankTables().contains(QStringLiteral("R1/rx1")));
    }

    void syncToastAfterTheFirstStatus_data()
    {
        QTest::addColumn<bool>("featureOn");
        QTest::newRow("feature on") << true;
        QTest::newRow("feature off") << false;
    }
    void syncToastAfterTheFirstStatus()
    {
        QFETCH(bool, featureOn);
        UserDefaults::standard().set(SystemFeature(SystemFeature::d6kSyncToast).key(), featureOn);
        manager().handle(parsed(R"({"rx1":{"name":"Lead","active_status":["SyncOK","SyncResultACK"]}})"),
                         kReceiver);
        QCOMPARE(D6000TestKit::toast(), QString()); // the first list is the channel's state
        manager().handle(parsed(R"({"rx1":{"active_status":["SyncOK","SyncResultACK"]}})"), kReceiver);
        QCOMPARE(D6000TestKit::toast(), QString()); // unchanged
        manager().handle(parsed(R"({"rx1":{"active_status":["SyncFail","SyncResultTimeout"]}})"), kReceiver);
        QCOMPARE(D6000TestKit::toast(),
                 featureOn ? QStringLiteral(
                                 "Lead: Sync Timeout – hold the transmitter's IR window facing the receiver")
                           : QString());
    }

    void republishedOncePer80ms()
    {
        QSignalSpy published(&manager(), &D6000Manager::receiversChanged);
        manager().handle(parsed(R"({"rx1":{"carrier":548200}})"), kReceiver);
        m_kit->clock().advance(10);
        manager().handle(parsed(R"({"rx1":{"carrier":548300}})"), kReceiver);
        m_kit->clock().advance(69);
        QCOMPARE(published.size(), 0);
        m_kit->clock().advance(1);
        QCOMPARE(published.size(), 1);
        QCOMPARE(manager().receivers().first().channels.first().carrierKHz, std::optional<qint64>(548300));
        m_kit->clock().advance(500);
        QCOMPARE(published.size(), 1);
    }

    void limitsAccumulate()
    {
        manager().handle(
            parsed(R"({"osc":{"limits":[{"rx1":{"carrier":[{"min":470100,"max":713900,"inc":25}]}}]}})"),
            kReceiver);
        manager().handle(parsed(R"({"osc":{"limits":{"sys":{"clock":[{"type":"enum","options":[0,1]}]}}}})"),
                         kReceiver);
        const auto table = manager().writes().limits().value(kReceiver);
        QCOMPARE(table.keys(), (QStringList{QStringLiteral("rx1/carrier"), QStringLiteral("sys/clock")}));
        QCOMPARE(table.value(QStringLiteral("rx1/carrier")).inc, std::optional(25.0));
        QCOMPARE(table.value(QStringLiteral("sys/clock")).options, std::optional(QList<JSONValue>{0, 1}));
    }

    void grantedMeterInterval()
    {
        manager().start();
        manager().handle(parsed("{\"osc\":{\"state\":{\"subscribe\":[{\"#\":{\"min\":150},\"mm\":null}]}}}"),
                         kReceiver);
        m_kit->log->sent.clear();
        m_kit->clock().advance(4000); // the meter subscription falls due again
        QVERIFY(m_kit->sentTexts(kReceiver).join(u' ').contains(u"\"max\":150,\"min\":150"));
    }

    void errors_data()
    {
        QTest::addColumn<QByteArray>("error");
        QTest::addColumn<QString>("protocolError");
        QTest::newRow("404 with desc") << QByteArray(R"({"rx1":{"carrier":[404,{"desc":"D"}]}})")
                                       << QStringLiteral("/rx1/carrier: 404 D");
        QTest::newRow("later entry wins")
            << QByteArray(R"([{"a":404},{"b":409}])") << QStringLiteral("/b: 409 ");
        QTest::newRow("310 only renews") << QByteArray(R"({"x":310})") << QStringLiteral("<none>");
        QTest::newRow("no entry") << QByteArray("[]") << QStringLiteral("[]");
        QTest::newRow("404 without path") << QByteArray("[404]") << QStringLiteral("/: 404 ");
    }
    void errors()
    {
        QFETCH(QByteArray, error);
        QFETCH(QString, protocolError);
        const JSONValue::Object osc{{QStringLiteral("error"), parsed(error)}};
        manager().handle(JSONValue::object({{QStringLiteral("osc"), JSONValue(osc)}}), kReceiver);
        QCOMPARE(recordField(record(), QStringLiteral("protocolError")), protocolError);
        QVERIFY(!manager().lastMessage()); // no write of the user's was refused
    }

    void unsupportedPathsLeftOutOfSubscriptions()
    {
        manager().handle(
            parsed(R"({"osc":{"error":{"rx1":{"skx":{"battery":404}},"sys":{"wsm_master_cnt":404}}}})"),
            kReceiver);
        manager().start();
        const QStringList sent = m_kit->sentTexts(kReceiver).filter(QStringLiteral("subscribe"));
        QCOMPARE(sent.size(), 3); // rx1, rx2 and the meters; the counter of "sys" is gone
        QVERIFY(!sent.at(0).contains(u"battery"));
        QVERIFY(sent.at(1).contains(u"battery"));
    }
};

QTEST_MAIN(TestD6000Replies)
#include "tst_d6000replies.moc"
