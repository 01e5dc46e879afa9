/*
 * Checks the value records behind the transmitter link: the texts they show, how channels are
 * ordered, how a group is stored as JSON, and which commands an access mode lets through. The
 * tests fill in a record and compare what its methods return, several of them from a table of
 * rows. Language and the shared OtherSystems are process-wide state, so a fresh profile and
 * English are set up before each row and the shared instance is dropped after it. No test opens a
 * connection to a device.
 */
#include "foundation/data/JSONValue.h"
#include "foundation/families/OtherSystems.h"
#include "links/shure/common/PSMCommandKind.h"
#include "links/shure/common/PSMFound.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/psm1000/PSMChannel.h"
#include "links/shure/psm1000/PSMConnResult.h"
#include "links/shure/psm1000/PSMGroup.h"
#include "links/shure/psm1000/PSMLogLine.h"
#include "links/shure/psm1000/PSMMeterSample.h"
#include "links/shure/psm1000/PSMStripSection.h"
#include "links/shure/psm1000/PSMTransmitter.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/OptionalMetaTypes.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>
#include <cmath>

using OptString = std::optional<QString>;
using OptPair = std::optional<std::pair<int, int>>;
using OptInt = std::optional<int>;
// The OptPair alias is needed here: written out, the commas inside the pair type would split the
// macro's single argument. Declaring the type lets it travel through a QTest data column.
Q_DECLARE_METATYPE(OptPair)

namespace {

/// The UHF raster of frequency coordination: channel n centred at 306 + 8n MHz.
PSMTVChannel uhfRaster(double mhz)
{
    // lround() takes a tie away from zero, so 478 MHz gives 172 / 8 = 21.5 and channel 22. The
    // clamp gives a frequency off the raster the nearest end channel: 469.999 MHz rounds to 20 and
    // comes back as 21, centred at 474. Turning such a channel down by its distance is left to
    // tvText().
    const int n = std::clamp(int(std::lround((mhz - 306) / 8)), 21, 69);
    return {n, 306.0 + 8 * n};
}

PSMChannel channel(const QString& id)
{
    PSMChannel c;
    c.id = id;
    return c;
}

} // namespace

class TestPSMRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QTest calls this before each test function and again before each data row, so a row that
    // switched to Estonian does not leak into the next.
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup()
    {
        SharedInstance<OtherSystems>::reset();
        m_profile.reset();
    }

    void newDevice()
    {
        // A device made from its host alone has both channels already, with ids built as host,
        // slash and a number that starts at 1. List position and number therefore differ by one:
        // channels[1] is index 2 and its id ends in /2.
        const PSMDevice d(QStringLiteral("10.0.0.5"));
        QCOMPARE(d.id, QStringLiteral("10.0.0.5"));
        QCOMPARE(d.channels.size(), 2);
        QCOMPARE(d.channels[1].id, QStringLiteral("10.0.0.5/2"));
        QCOMPARE(d.channels[1].deviceId, QStringLiteral("10.0.0.5"));
        QCOMPARE(d.channels[1].index, 2);
        QVERIFY(!d.connected && !d.lastSeen && !d.error && !d.reportedBand);
        QVERIFY(!d.channels[0].frequencyKHz && d.channels[0].flags.isEmpty() && d.channels[0].name.isEmpty());
        QCOMPARE(d.displayName(), QStringLiteral("P10T 10.0.0.5"));
        QCOMPARE(d.channels[0].displayName(), QStringLiteral("CH 1"));

        PSMDevice named = d;
        named.deviceName = QStringLiteral("  Stage L ");
        named.channels[0].name = QStringLiteral("   ");
        QCOMPARE(named.displayName(), QStringLiteral("Stage L"));
        QCOMPARE(named.channels[0].displayName(), QStringLiteral("CH 1"));
        named.channels[0].name = QStringLiteral(" Vox ");
        QCOMPARE(named.channels[0].displayName(), QStringLiteral("Vox"));

        // Every field takes part in equality, meter times included.
        PSMDevice metered = d;
        metered.channels[0].meterAt = QDateTime::fromSecsSinceEpoch(1);
        QVERIFY(metered != d);
    }

    void frequencyTexts()
    {
        PSMChannel c = channel(QStringLiteral("h/1"));
        QCOMPARE(c.frequencyText(), QStringLiteral("–"));
        QCOMPARE(c.tvText(uhfRaster), OptString());
        c.frequencyKHz = 518125;
        QCOMPARE(c.frequencyText(), QStringLiteral("518.125 MHz"));
        // The record stays as it was and just the language changes, so the decimal separator must
        // be chosen when the text is asked for: a point in English, a comma in Estonian.
        setTestLanguage("et");
        QCOMPARE(c.frequencyText(), QStringLiteral("518,125 MHz"));

        const PSMFreqChange change{518000, 520125, QDateTime::fromSecsSinceEpoch(0)};
        QCOMPARE(
            change.text(),
            QStringLiteral("Sagedust muudeti mujal (518,000 → 520,125 MHz) – vastuvõtja vajab ehk IR sünki"));
        setTestLanguage("en");
        QCOMPARE(change.text(),
                 QStringLiteral("Frequency changed elsewhere (518.000 → 520.125 MHz) – the pack may "
                                "need an IR re-sync"));
    }

    void tvText_data()
    {
        QTest::addColumn<int>("kHz");
        QTest::addColumn<OptString>("text");
        QTest::newRow("at the centre") << 474000 << OptString("TV 21");
        QTest::newRow("4 MHz from the centre") << 478000 << OptString("TV 22");
        // 212 / 8 = 26.5 rounds up to channel 27, centred at 522 MHz, so the distance is exactly 4
        // MHz and still counts.
        QTest::newRow("4 MHz below a centre") << 518000 << OptString("TV 27");
        QTest::newRow("below the raster, 4 MHz from channel 21") << 470000 << OptString("TV 21");
        // One kHz lower than the row above, the raster still answers channel 21 because of its
        // clamp, but that centre at 474 MHz is 4.001 MHz away and there is no text.
        QTest::newRow("below the raster, 4.001 MHz from channel 21") << 469999 << OptString();
    }
    void tvText()
    {
        QFETCH(int, kHz);
        QFETCH(OptString, text);
        PSMChannel c = channel(QStringLiteral("h/1"));
        c.frequencyKHz = kHz;
        QCOMPARE(c.tvText(uhfRaster), text);
    }

    void groupChan_data()
    {
        QTest::addColumn<OptString>("groupChan");
        QTest::addColumn<OptString>("text");
        QTest::addColumn<OptPair>("numbers");
        QTest::newRow("none") << OptString() << OptString() << OptPair();
        // Leading zeros survive in the text and vanish in the numbers: 01,05 becomes G01 · Ch05
        // and the pair 1 and 5.
        QTest::newRow("group and channel")
            << OptString("01,05") << OptString("G01 · Ch05") << OptPair({1, 5});
        QTest::newRow("blanks around pieces")
            << OptString(" 1 , 5 ") << OptString("G1 · Ch5") << OptPair({1, 5});
        // One piece, like three pieces below, is shown as received and yields no numbers.
        QTest::newRow("one piece") << OptString("01") << OptString("01") << OptPair();
        // Two pieces are enough for the G and Ch form of the text, but pieces that are not numeric
        // give no pair.
        QTest::newRow("manual frequency") << OptString("--,--") << OptString("G-- · Ch--") << OptPair();
        // Empty pieces go before the pieces are counted, so 01,,05, has two left and is not taken
        // for four.
        QTest::newRow("empty pieces dropped")
            << OptString("01,,05,") << OptString("G01 · Ch05") << OptPair({1, 5});
        QTest::newRow("three pieces") << OptString("1,2,3") << OptString("1,2,3") << OptPair();
    }
    void groupChan()
    {
        QFETCH(OptString, groupChan);
        QFETCH(OptString, text);
        QFETCH(OptPair, numbers);
        PSMChannel c = channel(QStringLiteral("h/1"));
        c.groupChan = groupChan;
        QCOMPARE(c.groupChanText(), text);
        QCOMPARE(c.groupChanNumbers(), numbers);
    }

    void warnings()
    {
        PSMChannel c = channel(QStringLiteral("h/1"));
        QCOMPARE(c.warnings(), QStringList());
        c.rfMute = true;
        c.flags = {{QStringLiteral("A_ALARM"), QStringLiteral("ok")},
                   {QStringLiteral("B_WARN"), QStringLiteral("LOW")}};
        QCOMPARE(c.warnings(), (QStringList{"RF mute", "B_WARN: LOW"}));

        // Quiet values in any case are left out; flags come in key order,
        // after the frequency-change notice.
        c.rfMute = false;
        c.freqChange = PSMFreqChange{518000, 518125, QDateTime::fromSecsSinceEpoch(0)};
        // Of the six flags two remain. None, off, 0 and the empty value are quiet, and ALARM_TEMP
        // precedes RF_WARN although it is listed second here.
        c.flags = {{QStringLiteral("RF_WARN"), QStringLiteral("High")},
                   {QStringLiteral("ALARM_TEMP"), QStringLiteral("Hot")},
                   {QStringLiteral("X_FAULT"), QStringLiteral("None")},
                   {QStringLiteral("Y_FAULT"), QStringLiteral("off")},
                   {QStringLiteral("Z_FAULT"), QStringLiteral("0")},
                   {QStringLiteral("Z_WARN"), QString()}};
        QCOMPARE(c.warnings(), (QStringList{c.freqChange->text(), "ALARM_TEMP: Hot", "RF_WARN: High"}));
    }

    void channelOrder_data()
    {
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("saved ones first, the rest in natural order")
            << QStringList{"B", "A"} << QStringList{"B", "A", "C"};
        QTest::newRow("nothing saved") << QStringList{} << QStringList{"A", "B", "C"};
        QTest::newRow("saved ids that no longer exist")
            << QStringList{"X", "C"} << QStringList{"C", "A", "B"};
        QTest::newRow("a repeated id keeps its first place")
            << QStringList{"C", "A", "C"} << QStringList{"C", "A", "B"};
    }
    void channelOrder()
    {
        QFETCH(QStringList, saved);
        QFETCH(QStringList, expected);
        const QList<PSMChannel> natural{channel("A"), channel("B"), channel("C")};
        QStringList ids;
        for (const auto& c : PSMChannel::ordered(natural, saved))
            ids.append(c.id);
        QCOMPARE(ids, expected);
    }

    void groupJSON()
    {
        const PSMGroup group{QUuid::createUuid(),
                             QStringLiteral("Band"),
                             QStringLiteral("blue"),
                             {QStringLiteral("10.0.0.5/1"), QStringLiteral("10.0.0.5/2")}};
        const JSONValue json = group.toJSON();
        // QUuid prints lower-case digits, so the expected text is raised to upper case: the stored
        // id is upper-case and without braces.
        QCOMPARE(json["id"]->stringValue(), group.id.toString(QUuid::WithoutBraces).toUpper());
        QCOMPARE(PSMGroup::fromJSON(json), group);

        const QString id = QStringLiteral("6F1C2A9E-0B7D-4C1E-9A52-3D4E5F607182");
        // Dereferences the parse result, so the texts passed in must be well-formed JSON; what is
        // under test is fromJSON() refusing a well-formed value of the wrong shape.
        const auto decode = [](const char* text) {
            return PSMGroup::fromJSON(*JSONValue::parse(QByteArray(text)));
        };
        // The key collapsed is unknown to the group and does not stop the decoding, so a group
        // stored with additional keys still loads.
        const auto extra = decode(R"({"id":"6F1C2A9E-0B7D-4C1E-9A52-3D4E5F607182","name":"Drums",
                                      "colorName":"red","members":["a/1"],"collapsed":true})");
        QVERIFY(extra);
        QCOMPARE(extra->id, QUuid::fromString(id));
        QCOMPARE(extra->members, QStringList{"a/1"});
        QCOMPARE(
            decode(
                R"({"id":"6f1c2a9e-0b7d-4c1e-9a52-3d4e5f607182","name":"D","colorName":"red","members":[]})")
                ->id,
            QUuid::fromString(id));
        // Decoding is all or nothing. A missing members key, an id that is not a UUID, one member
        // that is not a string or an array at the top level each give no group, rather than one
        // with gaps.
        QVERIFY(!decode(R"({"id":"6F1C2A9E-0B7D-4C1E-9A52-3D4E5F607182","name":"Drums","colorName":"red"})"));
        QVERIFY(!decode(R"({"id":"not a uuid","name":"Drums","colorName":"red","members":[]})"));
        QVERIFY(!decode(
            R"({"id":"6F1C2A9E-0B7D-4C1E-9A52-3D4E5F607182","name":"D","colorName":"red","members":[1]})"));
        QVERIFY(!decode(R"([1,2])"));
    }

    void connResultText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<OptInt>("ms");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("et");
        using K = PSMConnResult::Kind;
        const OptInt none;
        // A time is given but left out of the text, as the connection test is still running.
        QTest::newRow("testing") << int(K::testing) << OptInt(5) << ""
                                 << "Testing…"
                                 << "Testin…";
        QTest::newRow("connected") << int(K::connected) << OptInt(12) << ""
                                   << "Connected (12 ms)"
                                   << "Ühendus OK (12 ms)";
        QTest::newRow("refused") << int(K::refused) << none << ""
                                 << "Refused (port closed)"
                                 << "Keeldus (port suletud)";
        QTest::newRow("timeout after 3.2 s") << int(K::timeout) << OptInt(3200) << ""
                                             << "Timed out – no answer (3200 ms)"
                                             << "Aegus – ei vasta (3200 ms)";
        // A detail takes the place of the word for error and is not translated, so both languages
        // show the same line.
        QTest::newRow("error with detail") << int(K::error) << OptInt(1) << "No route"
                                           << "No route (1 ms)"
                                           << "No route (1 ms)";
        QTest::newRow("error without detail") << int(K::error) << none << ""
                                              << "Error"
                                              << "Viga";
    }
    void connResultText()
    {
        QFETCH(int, kind);
        QFETCH(OptInt, ms);
        QFETCH(QString, detail);
        QFETCH(QString, en);
        QFETCH(QString, et);
        const PSMConnResult r{PSMConnResult::Kind(kind), ms, detail, QDateTime::currentDateTimeUtc()};
        QCOMPARE(r.text(), en);
        setTestLanguage("et");
        QCOMPARE(r.text(), et);
    }

    void writeBlockReason_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("access");
        QTest::addColumn<OptString>("en");
        QTest::addColumn<OptString>("et");
        // Both offline texts are shared by two rows, because a system that is switched off is
        // reported as offline even when its access mode is online.
        const OptString offlineEn("Offline – switch to Online to make changes");
        const OptString offlineEt("Offline – muutmiseks lülita Online");
        QTest::newRow("on and online") << true << int(SystemAccess::online) << OptString() << OptString();
        QTest::newRow("view only") << true << int(SystemAccess::viewOnly)
                                   << OptString("View only – switch to Online to make changes")
                                   << OptString("View only – muutmiseks lülita Online");
        QTest::newRow("offline") << true << int(SystemAccess::offline) << offlineEn << offlineEt;
        QTest::newRow("switched off while online")
            << false << int(SystemAccess::online) << offlineEn << offlineEt;
    }
    void writeBlockReason()
    {
        QFETCH(bool, enabled);
        QFETCH(int, access);
        QFETCH(OptString, en);
        QFETCH(OptString, et);
        auto& systems = OtherSystems::shared();
        systems.setAccess(SystemAccess(SystemAccess::Value(access)), OtherSystemKind::psm1000);
        systems.setEnabled(enabled, OtherSystemKind::psm1000);
        // Switching the system off leaves the stored access mode alone: in the last row access()
        // still answers online while writes are blocked.
        QCOMPARE(systems.access(OtherSystemKind::psm1000), SystemAccess(SystemAccess::Value(access)));
        QCOMPARE(PSM1000Manager::writeBlockReason(), en);
        setTestLanguage("et");
        QCOMPARE(PSM1000Manager::writeBlockReason(), et);
        // Writes follow the same rule as the reason; reads go out unless offline.
        const bool writable = enabled && access == SystemAccess::online;
        QCOMPARE(!PSM1000Manager::writeBlockReason().has_value(), writable);
    }

    void plainRecords()
    {
        const PSMFound found{QStringLiteral("10.0.0.9"), QString(), true, false, PSMFoundCheck::checking};
        PSMFound checked = found;
        checked.check = PSMFoundCheck::ok;
        QVERIFY(checked != found);
        const PSMStripSection ungrouped{QString::fromLatin1(PSMStripSection::kUngroupedId), std::nullopt, {}};
        QCOMPARE(ungrouped.id, QStringLiteral("ungrouped"));
        const PSMLogLine line{1, QDateTime::currentDateTimeUtc(), found.host, QStringLiteral("•"),
                              QStringLiteral("x")};
        const PSMMeterSample sample{line.at, QStringLiteral("10.0.0.9/1"), QStringLiteral("L"), 1234.0};
        QCOMPARE(sample.at, line.at);
    }

    void commandGate()
    {
        using K = PSMCommandKind;
        // Three kinds of command against the access mode: view only lets read and meter commands
        // out and stops writes, online lets writes out, and offline stops even reads.
        QVERIFY(psmCommandAllowed(K::read, SystemAccess::viewOnly));
        QVERIFY(psmCommandAllowed(K::meter, SystemAccess::viewOnly));
        QVERIFY(!psmCommandAllowed(K::write, SystemAccess::viewOnly));
        QVERIFY(psmCommandAllowed(K::write, SystemAccess::online));
        QVERIFY(!psmCommandAllowed(K::read, SystemAccess::offline));
    }

private:
    std::unique_ptr<TestProfile> m_profile;
};

// Runs the tests under QCoreApplication, so no display is needed. The moc include below has to
// follow the class, as a Q_OBJECT class defined in a .cpp file gets its meta-object code that way.
QTEST_GUILESS_MAIN(TestPSMRecords)
#include "tst_psmrecords.moc"
