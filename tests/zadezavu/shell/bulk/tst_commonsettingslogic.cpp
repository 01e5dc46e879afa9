// Editing several devices at once over an offline station: who a key
// applies to, the shared value, the entry readers, absolute, chosen and
// relative sends (one request each, counted from what the store reports),
// and the RF channel and link-mode confirmations with their actions.

#include "fakes/LoopbackStation.h"
#include "support/LoopbackQuiet.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "zadezavu/shell/bulk/CommonSettingsLogic.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QColor>
#include <QCoroTask>
#include <QTest>

using namespace StoreTestData;

namespace {

/// Devices 1, 2, … from a JSON array of records.
QList<MobileDevice> records(const QByteArray& array)
{
    QList<MobileDevice> list;
    // Ids are given by position, so the second record is always id 2. Entries that are not
    // objects, such as a bare 7, become devices as well; the tests use them as records without any
    // keys.
    qint64 id = 1;
    // The array is copied into a local first. Looping over the dereferenced temporary directly
    // could leave the loop reading an array that is already gone.
    const JSONValue::Array items = *parsed(array).arrayValue();
    for (const JSONValue& json : items)
        list.append(MobileDevice{id++, json});
    return list;
}

// Member lists are compared by id and order, which is enough to tell which devices were picked.
QList<qint64> idsOf(const QList<MobileDevice>& devices)
{
    QList<qint64> ids;
    for (const MobileDevice& device : devices)
        ids.append(device.id);
    return ids;
}

// Each id must be in the store, as the lookup is dereferenced unchecked. The devices are copies
// taken now: later writes or a delete do not change a list already handed to the logic, and
// rfMove() uses that.
QList<MobileDevice> storeDevices(const OfflineStoreKit& kit, const QList<qint64>& ids)
{
    QList<MobileDevice> list;
    for (const qint64 id : ids)
        list.append(*StationLookups::device(kit.store, id));
    return list;
}

/// The key's value in each request body since mark() (null where missing).
QList<JSONValue> sent(const OfflineStoreKit& kit, const QString& key)
{
    // A request without the key adds a null and is not dropped, so an extra request makes the list
    // longer and fails the comparison.
    QList<JSONValue> values;
    for (const JSONValue& body : kit.bodies())
        values.append(body[key].value_or(JSONValue()));
    return values;
}

/// Puts one member into the mirror only, where the station's rules would refuse it.
void mirrorOnly(StationRead& store, qint64 id, const QString& key, const JSONValue& value)
{
    // The whole record is copied, changed in one member and ingested again, so the other members
    // survive. No request is made, which keeps the write log clean. The device must already exist.
    JSONValue::Object record = *StationLookups::device(store, id)->json.objectValue();
    record.insert(key, value);
    TestStore::ingest(store, path(kPaired, id), JSONValue(record));
}

} // namespace

// The read-only helpers are tested on plain records, the senders against an offline station that
// logs its requests. A typical sending test adds devices, takes copies with storeDevices(), calls
// mark() so that the setup is not counted, waits for the coroutine, and then compares both the
// result text and the requests.
class TestCommonSettingsLogic : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        // Some tests end in Estonian, so English is set again before every row.
        setTestLanguage("en");
    }
    void cleanup() { m_env.reset(); }

    // Who a key applies to depends on the type as well as on the record: the SKM in the mixed list
    // holds a headphoneVolume but is not a member for it, so the members are ids 2 and 3.
    void membersContextAndCounts()
    {
        const QList<MobileDevice> skms = records(R"([{"type":"SKM","micPreampGain":3},{"type":"SKM"},
                                                    {"type":"SKM"}])");
        QVERIFY(CommonSettingsLogic::members("headphoneVolume", skms).isEmpty());
        QCOMPARE(CommonSettingsLogic::context(skms).value("type"), JSONValue("SKM"));
        QCOMPARE(CommonSettingsLogic::countText({}, skms), QStringLiteral("0/3"));

        const QList<MobileDevice> mixed = records(R"([{"type":"SKM","headphoneVolume":1,"micPreampGain":-8},
                        {"type":"SEK","name":"A","headphoneVolume":-6,"micPreampGain":4},
                        {"type":"SEK","headphoneVolume":2},7])");
        const QList<MobileDevice> volume = CommonSettingsLogic::members("headphoneVolume", mixed);
        QCOMPARE(volume.size(), 2);
        QCOMPARE(volume.first().id, 2);
        QCOMPARE(CommonSettingsLogic::members("micPreampGain", mixed).size(), 2);
        // The first SEK stands for the selection.
        const JSONValue::Object context = CommonSettingsLogic::context(mixed);
        QCOMPARE(context.value("name"), JSONValue("A"));
        QCOMPARE(context.value("type"), JSONValue("SEK"));
        // An empty selection still gives a usable context, a bare SEK record.
        QCOMPARE(CommonSettingsLogic::context({}), (JSONValue::Object{{"type", JSONValue("SEK")}}));
        // The bare 7 counts in the total, hence 4. When everyone is covered the text is just "4"
        // and not "4/4".
        QCOMPARE(CommonSettingsLogic::countText(volume, mixed), QStringLiteral("2/4"));
        QCOMPARE(
            CommonSettingsLogic::countTip(volume, mixed),
            QStringLiteral("Applies to 2 of 4 devices – the others don’t support this parameter (e.g. the "
                           "SKM has no headphones)"));
        QCOMPARE(CommonSettingsLogic::countText(mixed, mixed), QStringLiteral("4"));
        QCOMPARE(CommonSettingsLogic::countTip(mixed, mixed), QStringLiteral("Applies to all 4 devices"));
        setTestLanguage("et");
        QCOMPARE(CommonSettingsLogic::countTip(volume, mixed),
                 QStringLiteral("Rakendub 2 seadmele 4-st – teised seda parameetrit ei toeta (nt SKM-il pole "
                                "kõrvaklappe)"));
    }

    // Values are brought to a common form before they are compared: colours to upper case and a
    // low cut that is off to 0. Nothing else is loosened, so the text "10" and the number 10 are
    // different values.
    void common_data()
    {
        QTest::addColumn<QByteArray>("devices");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("shared"); // empty: none
        QTest::newRow("LED colours differing in case")
            << QByteArray(R"([{"connectedStateColor":"ff8000"},{"connectedStateColor":"FF8000"}])")
            << "connectedStateColor" << QByteArray(R"("FF8000")");
        QTest::newRow("numeric text and number differ")
            << QByteArray(R"([{"micPreampGain":"10"},{"micPreampGain":10}])") << "micPreampGain"
            << QByteArray();
        // Off is written as 60 Hz on the SKM and as 20 Hz on the SEK. Both become 0, so two
        // devices with different numbers share one setting.
        QTest::newRow("low cut off on both types")
            << QByteArray(R"([{"type":"SKM","micLowCutHz":60},{"type":"SEK","micLowCutHz":20}])")
            << "micLowCutHz" << QByteArray("0");
        // The same number with different meanings: off on the SKM, a real 60 Hz cut on the SEK.
        // Comparing the raw values would wrongly call it shared.
        QTest::newRow("60 Hz is off only on the SKM")
            << QByteArray(R"([{"type":"SKM","micLowCutHz":60},{"type":"SEK","micLowCutHz":60}])")
            << "micLowCutHz" << QByteArray();
        QTest::newRow("devices without the key are ignored")
            << QByteArray(R"([{"sleep":true},{},{"sleep":true}])") << "sleep" << QByteArray("true");
        QTest::newRow("nobody holds it") << QByteArray(R"([{},3])") << "sleep" << QByteArray();
        // members() leaves the SKM out for headphone keys, yet its value still takes part here: 1
        // against the two -6 means nothing is shared.
        QTest::newRow("headphones held by an SKM")
            << QByteArray(R"([{"type":"SKM","headphoneVolume":1},{"type":"SEK","headphoneVolume":-6},
                            {"type":"SEK","micLowCutHz":20,"headphoneVolume":-6}])")
            << "headphoneVolume" << QByteArray();
        // Every record has two members, but the keys and their order differ. A value must be
        // looked up by key in each record, not at a place found in an earlier one. The second
        // device alone holds the key, and its 20 Hz reads as 0.
        QTest::newRow("records of one size with other keys")
            << QByteArray(R"([{"type":"SEK","sleep":true},{"type":"SEK","micLowCutHz":20},
                            {"sleep":false,"type":"SKM"},{"headphoneVolume":2,"type":"SEK"}])")
            << "micLowCutHz" << QByteArray("0");
        // The first and last gains agree, so all of them have to be compared to notice the 12.
        QTest::newRow("gains 10, 12, 10")
            << QByteArray(R"([{"micPreampGain":10},{"micPreampGain":12},{"micPreampGain":10}])")
            << "micPreampGain" << QByteArray();
    }
    void common()
    {
        QFETCH(QByteArray, devices);
        QFETCH(QString, key);
        QFETCH(QByteArray, shared);
        const std::optional<JSONValue> expected =
            shared.isEmpty() ? std::nullopt : std::optional<JSONValue>(parsed(shared));
        QCOMPARE(CommonSettingsLogic::common(key, records(devices)), expected);
        // Several keys read in one pass find what each read alone finds.
        const QList<MobileDevice> list = records(devices);
        // In many rows the tested key also appears among the fixed ones, so the list holds it
        // twice. The single pass must still list each holder once, as a separate read does.
        const QStringList keys{key, "headphoneVolume", "micLowCutHz", "type"};
        const QHash<QString, CommonSettingsLogic::KeyHolders> all = CommonSettingsLogic::holders(keys, list);
        for (const QString& each : keys) {
            const CommonSettingsLogic::KeyHolders alone = CommonSettingsLogic::holders(each, list);
            QCOMPARE(all.value(each).common, alone.common);
            QCOMPARE(idsOf(all.value(each).members), idsOf(alone.members));
        }
    }

    // A missing shared value shows a dash, and a value that is not among the choices shows as its
    // plain number. The normalised 0 has to find "Off" although that entry holds 20, because
    // common() returns 0 for a low cut that is off.
    void choiceLabels()
    {
        const QList<Choice> lowCut{{"Off", JSONValue(20)}, {"30 Hz", JSONValue(30)}};
        QCOMPARE(CommonSettingsLogic::currentChoiceLabel("micLowCutHz", lowCut, std::nullopt),
                 QStringLiteral("—"));
        QCOMPARE(CommonSettingsLogic::currentChoiceLabel("micLowCutHz", lowCut, JSONValue(0)),
                 QStringLiteral("Off"));
        QCOMPARE(CommonSettingsLogic::currentChoiceLabel("micLowCutHz", lowCut, JSONValue(30)),
                 QStringLiteral("30 Hz"));
        QCOMPARE(CommonSettingsLogic::currentChoiceLabel("x", lowCut, JSONValue(77)), QStringLiteral("77"));
    }

    // Mute is read as -100, the lower end of the volume range. The language is English here, so
    // the Estonian row also shows that mute words are understood whatever the language is.
    void parsers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("value");
        QTest::newRow("mute word, Estonian") << "headphoneVolume"
                                             << "väljas" << std::optional<double>(-100);
        // The sign is the typographic minus, not a hyphen, and there are spaces around the
        // infinity sign and before the unit.
        QTest::newRow("minus infinity, spaced unit")
            << "headphoneVolumeLimit" << QStringLiteral("− ∞ dB") << std::optional<double>(-100);
        QTest::newRow("MUTE in capitals") << "headphoneVolumeMin"
                                          << "MUTE" << std::optional<double>(-100);
        QTest::newRow("a plain number") << "headphoneVolumeMax"
                                        << "-6" << std::optional<double>(-6);
        // Text that cannot be read gives no value; a 0 here would be sent as a real volume.
        QTest::newRow("letters alone") << "headphoneVolume"
                                       << "loud" << std::optional<double>();
        QTest::newRow("balance letters") << "headphoneBalance"
                                         << "C" << std::optional<double>(0);
    }
    void parsers()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(std::optional<double>, value);
        const NumberEntryParse::Reader read = CommonSettingsLogic::parser(key);
        // Keys without a reader of their own get an empty one, so it has to be tested before it is
        // called.
        QVERIFY(read);
        QCOMPARE(read(text), value);
    }
    // The two sets of keys differ. headphoneVolumeMin is typed in with a reader but cannot be
    // stepped, while micTestToneLevel can be stepped.
    void parserOnlyForTheVolumeAndBalanceKeys()
    {
        QVERIFY(!CommonSettingsLogic::parser("micPreampGain"));
        QVERIFY(CommonSettingsLogic::relativeKeys().contains("micTestToneLevel"));
        QVERIFY(!CommonSettingsLogic::relativeKeys().contains("headphoneVolumeMin"));
    }

    // Channel and link ids may come as numbers or as text and are treated alike. Links come out
    // sorted and without duplicates: 4 and "2" give 2, 4, and link 3 held by two devices appears
    // once.
    void rfTextsAndLinks_data()
    {
        QTest::addColumn<QByteArray>("devices");
        QTest::addColumn<QString>("rf");
        QTest::addColumn<QList<qint64>>("mic");
        QTest::newRow("both on channel 0")
            << QByteArray(
                   R"([{"rfChannelId":0,"micAudiolinkId":4},{"rfChannelId":"0","micAudiolinkId":"2"}])")
            << "RF 1" << QList<qint64>{2, 4};
        QTest::newRow("channels 0 and 1")
            << QByteArray(R"([{"rfChannelId":0,"micAudiolinkId":3},{"rfChannelId":1,"micAudiolinkId":3}])")
            << "—" << QList<qint64>{3};
        // A link id of -1 means no link, the same as a missing field.
        QTest::newRow("no RF field, no link")
            << QByteArray(R"([{"micAudiolinkId":-1},{}])") << "—" << QList<qint64>{};
    }
    void rfTextsAndLinks()
    {
        QFETCH(QByteArray, devices);
        QFETCH(QString, rf);
        QFETCH(QList<qint64>, mic);
        const QList<MobileDevice> list = records(devices);
        QCOMPARE(CommonSettingsLogic::rfText(list), rf);
        QCOMPARE(CommonSettingsLogic::micLinks(list), mic);
        // The records hold microphone links only, and none of them may turn up as an IEM link.
        QVERIFY(CommonSettingsLogic::iemLinks(list).isEmpty());
    }

    // A group colour adds a ninth swatch at the front, so the fixed eight move down by one;
    // without a group the list starts with green.
    void swatches()
    {
        const QList<CommonColorSwatch> plain = CommonSettingsLogic::swatches(std::nullopt);
        QCOMPARE(plain.size(), 8);
        QCOMPARE(plain.first().id, QStringLiteral("green"));
        QCOMPARE(plain.at(6).color, QColor::fromRgbF(1, 0.5f, 0));
        const QList<CommonColorSwatch> grouped = CommonSettingsLogic::swatches(QColor(Qt::darkCyan));
        QCOMPARE(grouped.size(), 9);
        QCOMPARE(grouped.first().id, QStringLiteral("group"));
        QCOMPARE(grouped.first().label, QStringLiteral("Group color"));
        QCOMPARE(grouped.first().color, QColor(Qt::darkCyan));
    }

    // apply() sends one value as it is to every device, while applyChoice() takes an entry from a
    // menu and may have to translate it per type.
    void absoluteAndChosenValues()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const qint64 vox = kit.addDevice("SKM", "Vox");
        const QList<MobileDevice> both = storeDevices(kit, {ear, vox});
        // Adding the devices made requests of its own; from here on writes() and bodies() cover
        // just what the tested call sends.
        kit.mark();
        QCOMPARE(QCoro::waitFor(CommonSettingsLogic::apply(&TestStore::writes(kit.store), "sleep",
                                                           JSONValue(true), both)),
                 QStringLiteral("2 devices updated"));
        QCOMPARE(kit.writes(), (QStringList{"PUT " + path(kPaired, ear), "PUT " + path(kPaired, vox)}));

        // The off entry goes out per type: 20 Hz to the SEK, then 60 Hz to the SKM.
        const QList<Choice> sekList{{"Off", JSONValue(20)}, {"30 Hz", JSONValue(30)}};
        kit.mark();
        const QString off = QCoro::waitFor(CommonSettingsLogic::applyChoice(
            &TestStore::writes(kit.store), "micLowCutHz", JSONValue(20), sekList, both));
        // The off choice is two sends, one per type, and their results are joined with a dot. This
        // is why the text says "1 devices updated" twice and not "2 devices updated" once.
        QCOMPARE(off, QStringLiteral("1 devices updated · 1 devices updated"));
        QCOMPARE(sent(kit, "micLowCutHz"), (QList<JSONValue>{JSONValue(20), JSONValue(60)}));
        QCOMPARE(kit.writes().last(), "PUT " + path(kPaired, vox));

        // Any other choice is one call; the SKM has no 30 Hz.
        kit.mark();
        QCOMPARE(QCoro::waitFor(CommonSettingsLogic::applyChoice(&TestStore::writes(kit.store), "micLowCutHz",
                                                                 JSONValue(30), sekList, both)),
                 QStringLiteral("1 devices updated · skipped: Vox: low-cut"));
        // The skipped SKM is named in the result and gets no request at all.
        QCOMPARE(kit.writes(), QStringList{"PUT " + path(kPaired, ear)});
    }

    // Each device is stepped from its own value and then held inside the range. A device whose
    // value would not change gets no request and is not counted.
    void relativeSteps_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("step");
        QTest::addColumn<QList<double>>("before");
        QTest::addColumn<QList<double>>("sentValues");
        QTest::addColumn<QString>("result");
        QTest::newRow("+1 dB keeps the differences")
            << "micPreampGain" << 1.0 << QList<double>{10, 12, 41} << QList<double>{11, 13, 42}
            << "3 devices changed (+1 dB)";
        // All three would go to 43 and are held at 42, the value they already have, so nothing is
        // sent.
        QTest::newRow("all at the upper limit") << "micPreampGain" << 1.0 << QList<double>{42, 42, 42}
                                                << QList<double>{} << "0 devices changed (+1 dB)";
        // The -100 cannot go lower and is passed over, which leaves two requests for three
        // devices.
        QTest::newRow("one held at the lower limit")
            << "headphoneVolume" << -0.5 << QList<double>{-6, -100, 3} << QList<double>{-6.5, 2.5}
            << "2 devices changed (-0.5 dB)";
        // -59 - 3 = -62 is held at -60. That is still a change and is sent, unlike the device that
        // was at -60 from the start.
        QTest::newRow("clamped into the range") << "micTestToneLevel" << -3.0 << QList<double>{-59, -20, -60}
                                                << QList<double>{-60, -23} << "2 devices changed (-3 dBFS)";
        QTest::newRow("balance has no unit") << "headphoneBalance" << 3.0 << QList<double>{0, 99, -5}
                                             << QList<double>{3, 100, -2} << "3 devices changed (+3)";
    }
    void relativeSteps()
    {
        QFETCH(QString, key);
        QFETCH(double, step);
        QFETCH(QList<double>, before);
        QFETCH(QList<double>, sentValues);
        QFETCH(QString, result);
        OfflineStoreKit kit;
        QList<qint64> ids;
        for (const double value : before) {
            ids.append(kit.addDevice("SEK", QStringLiteral("D%1").arg(ids.size())));
            // The start value goes into the mirror only, so values at or near a limit can be set
            // up without the station having a say.
            mirrorOnly(kit.store, ids.last(), key, JSONValue(value));
        }
        // The range is the caller's to give; applyRelative() does not get it from the key. These
        // pairs must fit the limits assumed in the data rows.
        const std::pair<double, double> range = key == u"micPreampGain"      ? std::pair(-6.0, 42.0)
                                                : key == u"headphoneVolume"  ? std::pair(-100.0, 27.5)
                                                : key == u"micTestToneLevel" ? std::pair(-60.0, 0.0)
                                                                             : std::pair(-100.0, 100.0);
        kit.mark();
        QCOMPARE(QCoro::waitFor(CommonSettingsLogic::applyRelative(&TestStore::writes(kit.store), key, step,
                                                                   range.first, range.second,
                                                                   storeDevices(kit, ids))),
                 result);
        QList<double> values;
        // A missing or non-numeric value becomes NaN. The expected lists hold none, so such a
        // request fails the comparison instead of passing as 0.
        for (const JSONValue& value : sent(kit, key))
            values.append(value.doubleValue().value_or(qQNaN()));
        QCOMPARE(values, sentValues);
    }

    // The count comes from what the store reports, not from the number of members. Of three, one
    // is updated, one is an SKM for which nothing is left to send, and one is no longer in the
    // store, so the result is 1.
    void relativeCountsOnlyWhatTheStoreUpdated()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const qint64 vox = kit.addDevice("SKM", "Vox");
        // The volume is held as text. It is read as a number, and -6 + 1 goes out as the number
        // -5.
        mirrorOnly(kit.store, ear, "headphoneVolume", JSONValue("-6"));
        // An SKM holding an SEK-only key gets an empty body: passed over.
        mirrorOnly(kit.store, vox, "headphoneVolume", JSONValue(0));
        QList<MobileDevice> members = storeDevices(kit, {ear, vox});
        // Gone before its write.
        members.append(MobileDevice{77, parsed(R"({"type":"SEK","headphoneVolume":1})")});
        kit.mark();
        QCOMPARE(QCoro::waitFor(CommonSettingsLogic::applyRelative(
                     &TestStore::writes(kit.store), "headphoneVolume", 1, -100, 27.5, members)),
                 QStringLiteral("1 devices changed (+1 dB)"));
        QCOMPARE(sent(kit, "headphoneVolume"), QList<JSONValue>{JSONValue(-5)});
    }

    // A station on the loopback interface is used in place of the offline kit, so the claim is
    // checked at the receiving end: no request line may arrive once the lock is set.
    void readOnlySendsNothing()
    {
        LoopbackStation station;
        QVERIFY(station.listening());
        station.docs.insert("/api/mts/paired/all",
                            parsed(R"([{"mtUid":4,"type":"SEK","name":"Ear","serial":"4711",
            "rfChannelId":0,"micPreampGain":3,"micLowCutHz":20,"sleep":false}])"));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(
            TestStore::connection(store).connect(station.host(), LoopbackStation::kPassword, false));
        QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::connected);
        const QList<MobileDevice> one{*StationLookups::device(store, 4)};
        // Built while writable; the action looks again when it runs.
        const CommonConfirmResult late = CommonSettingsLogic::rfConfirm(&TestStore::writes(store), 1, one);
        QVERIFY(late.confirm);
        TestStore::usage(store).setUserLock(true);
        const QString cant = QStringLiteral("Can’t change: Locked to view-only (your lock)");
        // Connecting has already caused requests. Remembering their number lets the final check
        // look at the later ones alone.
        const qsizetype before = station.requestLines().size();

        QCOMPARE(QCoro::waitFor(
                     CommonSettingsLogic::apply(&TestStore::writes(store), "sleep", JSONValue(true), one)),
                 cant);
        QCOMPARE(QCoro::waitFor(CommonSettingsLogic::applyChoice(
                     &TestStore::writes(store), "micLowCutHz", JSONValue(20), {{"Off", JSONValue(20)}}, one)),
                 cant);
        QCOMPARE(QCoro::waitFor(CommonSettingsLogic::applyRelative(&TestStore::writes(store), "micPreampGain",
                                                                   1, -6, 42, one)),
                 cant);
        // When nothing may be changed, the confirm functions return the reason as info and no
        // confirmation, so the user is not asked about something that cannot happen.
        const CommonConfirmResult rf = CommonSettingsLogic::rfConfirm(&TestStore::writes(store), 1, one);
        QVERIFY(!rf.confirm);
        QCOMPARE(rf.info, std::optional<QString>(cant));
        const CommonConfirmResult mode = CommonSettingsLogic::linkModeConfirm(
            &TestStore::writes(store), "IEM Link Mode", *LinkMode::byId(3), {2});
        QVERIFY(!mode.confirm);
        QCOMPARE(mode.info, std::optional<QString>(cant));
        // The user can take a while to answer, so the action checks again when it runs. It answers
        // with the short text, without the reason.
        QCOMPARE(QCoro::waitFor(late.confirm->action()), QStringLiteral("Can’t change"));
        // A request still on its way would be missed if the list were read at once, so the wait
        // has to come before the comparison.
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(station.requestLines().mid(before), QStringList{});
    }

    // A move has three kinds of devices to tell apart: those already on the target channel, linked
    // ones that have to be moved with their link, and unlinked ones that just need a new field
    // value.
    void rfMove()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear", 1);
        const qint64 vox = kit.addDevice("SKM", "Vox", 1);
        const CommonConfirmResult none =
            CommonSettingsLogic::rfConfirm(&TestStore::writes(kit.store), 1, storeDevices(kit, {ear, vox}));
        QVERIFY(!none.confirm);
        QCOMPARE(none.info, std::optional<QString>("All devices are already on RF 2"));

        const qint64 mic = kit.addDevice("SKM", "Mic");
        const qint64 lone = kit.addDevice("SEK", "");
        const qint64 gone = kit.addDevice("SEK", "Gone");
        // Routing to an output gives this device a real microphone link. It is the only one here
        // with a link, so it is the only name in the message.
        QVERIFY(
            QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(mic, 0, 4)).has_value());
        // Four devices are passed but the message says 3, because the first is already on the
        // target channel. Channel id 1 is shown as RF Channel 2.
        const CommonConfirmResult asked = CommonSettingsLogic::rfConfirm(
            &TestStore::writes(kit.store), 1, storeDevices(kit, {ear, mic, lone, gone}));
        QVERIFY(!asked.info);
        QVERIFY(asked.confirm);
        QCOMPARE(asked.confirm->title, QStringLiteral("Change RF Channel?"));
        QCOMPARE(asked.confirm->message,
                 QStringLiteral(
                     "3 devices will be moved to RF Channel 2.\n\nThe links of these devices are released "
                     "and recreated on the new channel (audio drops out briefly):\nMic\n\nIf the new "
                     "channel lacks capacity, the device stays on the old channel."));

        // One device disappears between question and answer. The action must pass over it and
        // report 2 moved, not the 3 it announced.
        kit.request("DELETE", path(kPaired, gone));
        QVERIFY(!StationLookups::device(kit.store, gone));
        kit.mark();
        QCOMPARE(QCoro::waitFor(asked.confirm->action()), QStringLiteral("2 devices moved to RF 2"));
        QCOMPARE(StationLookups::device(kit.store, mic)->rfChannel(), std::optional<qint64>(1));
        QVERIFY(StationLookups::device(kit.store, mic)->micLink());
        QCOMPARE(StationLookups::device(kit.store, lone)->rfChannel(), std::optional<qint64>(1));
        // The unlinked one gets the field alone; the linked one is moved with its link.
        const qsizetype put = kit.writes().indexOf("PUT " + path(kPaired, lone));
        QVERIFY(put >= 0);
        QCOMPARE(kit.bodies().at(put),
                 JSONValue::object({{"mtUid", lone}, {"type", "SEK"}, {"rfChannelId", 1}}));
        // One request belongs to the unlinked device, so the linked one needed at least two: a
        // bare field change would not have been enough.
        QVERIFY(kit.writes().size() > 2);

        // With no links involved the message is a single sentence, without the warnings about
        // dropouts and capacity.
        const CommonConfirmResult unlinked =
            CommonSettingsLogic::rfConfirm(&TestStore::writes(kit.store), 0, storeDevices(kit, {lone}));
        QCOMPARE(unlinked.confirm->message, QStringLiteral("1 devices will be moved to RF Channel 1."));
    }

    // Links are sorted into three groups: those to change, those already in the wanted mode, and
    // those with another channel count, which cannot be switched between mono and stereo here. A
    // confirmation is offered only if the first group is not empty.
    void linkModes()
    {
        OfflineStoreKit kit;
        const qint64 a = kit.addLink(4);
        const qint64 b = kit.addLink(3);
        const LinkMode stereo = *LinkMode::byId(7);
        const CommonConfirmResult mixedCount = CommonSettingsLogic::linkModeConfirm(
            &TestStore::writes(kit.store), "IEM Link Mode", stereo, {a, b});
        QVERIFY(!mixedCount.confirm);
        QCOMPARE(mixedCount.info,
                 std::optional<QString>(
                     "Nothing to change – 2 links have a different channel count (mono/stereo)"));
        // With no links there is nothing that differs, so the answer is the "already use" text.
        QCOMPARE(
            CommonSettingsLogic::linkModeConfirm(&TestStore::writes(kit.store), "IEM Link Mode", stereo, {})
                .info,
            std::optional<QString>("All links already use LIVE"));
        QVERIFY(!CommonSettingsLogic::commonLinkMode(kit.store, {a, b}));
        QCOMPARE(CommonSettingsLogic::commonLinkMode(kit.store, {a})->id, 4);
        // The modes read once agree with a lookup per link, an unknown link included.
        const CommonSettingsLogic::LinkModeIds modes = CommonSettingsLogic::linkModeIds(kit.store);
        QVERIFY(!CommonSettingsLogic::commonLinkMode(modes, {a, b}));
        QCOMPARE(CommonSettingsLogic::commonLinkMode(modes, {a})->id, 4);
        QVERIFY(!CommonSettingsLogic::commonLinkMode(modes, {a, 99}));
        QVERIFY(!CommonSettingsLogic::commonLinkMode(kit.store, {a, 99}));

        const qint64 s = kit.addLink(8);
        // One link already has mode 4 and is not mentioned, the mode 3 link is changed, and the
        // stereo link with mode 8 is counted as skipped. Hence one changed and one skipped out of
        // three.
        const CommonConfirmResult asked = CommonSettingsLogic::linkModeConfirm(
            &TestStore::writes(kit.store), "MIC Link Mode", *LinkMode::byId(4), {a, b, s});
        QVERIFY(asked.confirm);
        QCOMPARE(asked.confirm->title, QStringLiteral("Change MIC Link Mode?"));
        QCOMPARE(asked.confirm->message,
                 QStringLiteral(
                     "1 Audio Links will be set to LIVE (mono) (1.6 ms).\n1 links are skipped (mono/stereo "
                     "can’t be switched here).\n\nAudio may drop out briefly. If the RF Channel lacks "
                     "capacity, the base station rejects the change."));
        kit.mark();
        QCOMPARE(QCoro::waitFor(asked.confirm->action()), QStringLiteral("1 links changed: LIVE"));
        // Neither the link already in the right mode nor the skipped one causes a request.
        QCOMPARE(kit.writes(), QStringList{"PUT " + path(kLinks, b)});
        QCOMPARE(CommonSettingsLogic::commonLinkMode(kit.store, {a, b})->id, 4);

        // A link the store does not know is sent too; refused, it is not counted.
        const CommonConfirmResult unknown = CommonSettingsLogic::linkModeConfirm(
            &TestStore::writes(kit.store), "MIC Link Mode", *LinkMode::byId(3), {a, 99});
        // The message counts what will be tried, here 2, while the result below counts what was
        // accepted, here 1.
        QVERIFY(unknown.confirm->message.startsWith(QStringLiteral("2 Audio Links will be set to ")));
        kit.mark();
        QCOMPARE(QCoro::waitFor(unknown.confirm->action()),
                 QStringLiteral("1 links changed: LIVE Link Density"));
        QCOMPARE(kit.writes(), (QStringList{"PUT " + path(kLinks, a), "PUT " + path(kLinks, 99)}));
    }
};

QTEST_MAIN(TestCommonSettingsLogic)
#include "tst_commonsettingslogic.moc"
