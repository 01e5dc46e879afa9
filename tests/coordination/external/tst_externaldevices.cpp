/*
 * Drives the external device store through its public calls and checks both the results in memory
 * and the raw values left in UserDefaults. A test that calls fresh() drops the shared instance, so
 * the store loads again from whatever the settings hold at that moment. Groups enter through
 * upsert() and come out as coordination channels, carrier markers, exclusions or bands, depending
 * on their kind, frequencies and enabled state. The channel id built by ext() links a channel to
 * its group, and applyPlan() takes frequencies back under that same id. Two table-driven tests
 * cover typed frequencies and need no stored project.
 */
#include "coordination/external/ExternalDevices.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QSignalSpy>
#include <QTest>

namespace {

UserDefaults& defaults()
{
    return UserDefaults::standard();
}

// The default count of 4 matters for coordinated groups. An uncoordinated one gets its channels
// from its frequency list, so two frequencies give two channels even though count says 4.
ExternalGroup group(ExternalKind kind, QList<qint64> frequencies, bool coordinated = false, qint64 count = 4)
{
    ExternalGroup g;
    g.kind = kind;
    g.frequencies = std::move(frequencies);
    g.coordinated = coordinated;
    g.count = count;
    return g;
}

// Must match the ids from coordinationChannels() character for character, since plans are keyed by
// them. The index starts at 0, while the number shown in a channel name starts at 1. Carrier
// markers use another form, with dots instead of slashes.
QString ext(const ExternalGroup& g, int index)
{
    return QStringLiteral("ext/") + externalUuidText(g.id) + QLatin1Char('/') + QString::number(index);
}

} // namespace

class TestExternalDevices : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

    // Simulates a restart: the settings survive, the instance does not. References taken before
    // the call belong to the old instance, so tests copy projects by value if they want to compare
    // them afterwards.
    static ExternalDevices& fresh()
    {
        SharedInstance<ExternalDevices>::reset();
        return ExternalDevices::shared();
    }

private Q_SLOTS:
    void init()
    {
        // The profile has to exist before the first settings write below. The language is fixed
        // because default project names and device texts are compared in English.
        m_profile = std::make_unique<TestProfile>();
        defaults().set(QStringLiteral("language"), QStringLiteral("en"));
        SharedInstance<ExternalDevices>::reset();
    }
    void cleanup()
    {
        // The store is dropped while the profile it was working with still exists.
        SharedInstance<ExternalDevices>::reset();
        m_profile.reset();
    }

    void emptySettingsGiveOneUnsavedProject()
    {
        ExternalDevices& store = fresh();
        QCOMPARE(store.projects().size(), 1);
        QCOMPARE(store.active()->name, QStringLiteral("My project"));
        QCOMPARE(defaults().string(ExternalDevices::kActiveKey), externalUuidText(store.active()->id));
        // The active id is written at load, but the project list is not. That is why the second
        // load further down can build a new default project instead of finding this one.
        QVERIFY(!defaults().object(ExternalDevices::kKey).isValid());

        // The default name is chosen when the project is created, so the language has to change
        // before the store is loaded again.
        defaults().set(QStringLiteral("language"), QStringLiteral("et"));
        SharedInstance<ExternalDevices>::reset();
        defaults().remove(ExternalDevices::kActiveKey);
        QCOMPARE(fresh().active()->name, QStringLiteral("Minu projekt"));
    }

    void projectsRoundTripAndActiveChoice()
    {
        ExternalDevices& store = fresh();
        store.renameActive(QStringLiteral("Festival"));
        ExternalGroup mics = group(ExternalKind::digitalMic, {470000, 470500});
        mics.owner = QStringLiteral("Theatre");
        store.upsert(mics);
        // An empty name is replaced by a default one, and the new project becomes the active one.
        store.newProject(QString());
        QCOMPARE(store.projects().size(), 2);
        QCOMPARE(store.active()->name, QStringLiteral("New project"));
        const QList<ExternalProject> before = store.projects();

        // The stored active id names the second project.
        QCOMPARE(fresh().projects(), before);
        // Uses shared() rather than fresh(), so this looks at the instance that the line above has
        // just loaded.
        QCOMPARE(ExternalDevices::shared().active()->id, before.at(1).id);

        // A stale id: the first project, written back.
        defaults().set(ExternalDevices::kActiveKey, QStringLiteral("not-a-uuid"));
        QCOMPARE(fresh().active()->id, before.at(0).id);
        QCOMPARE(defaults().string(ExternalDevices::kActiveKey), externalUuidText(before.at(0).id));

        ExternalDevices& again = ExternalDevices::shared();
        // The first project is active after the stale id, so this call removes it and leaves the
        // second. The next call removes that one too, and the list is refilled because it may not
        // be empty.
        again.deleteActive();
        QCOMPARE(again.projects().size(), 1);
        again.deleteActive(); // the last one gives way to a fresh default
        QCOMPARE(again.projects().size(), 1);
        QCOMPARE(again.active()->name, QStringLiteral("My project"));
        // The replacement is a new project with its own id, not one of the deleted ones under a
        // default name.
        QVERIFY(again.active()->id != before.at(0).id && again.active()->id != before.at(1).id);
        QCOMPARE(defaults().string(ExternalDevices::kActiveKey), externalUuidText(again.active()->id));
    }

    void unreadableEntryKeepsTheRestAndIsSetAside()
    {
        ExternalDevices& store = fresh();
        store.renameActive(QStringLiteral("Keep"));
        store.upsert(group(ExternalKind::analogIEM, {520000}));
        // A copy, because the next fresh() replaces the store that active() points into.
        const ExternalProject kept = *store.active();
        // A second project whose group lacks "enabled".
        JSONValue::Object broken = group(ExternalKind::fixed, {600000}).toJson().objectValue().value();
        // One missing key in one group is enough to make the whole second project unreadable,
        // while the first still loads.
        broken.remove(QStringLiteral("enabled"));
        const JSONValue list = JSONValue::array(
            {kept.toJson(), JSONValue::object({{"id", externalUuidText(QUuid::createUuid())},
                                               {"name", "Broken"},
                                               {"groups", JSONValue::array({JSONValue(broken)})}})});
        // Kept as bytes because the set-aside value is compared byte for byte with what was
        // stored, including the part that could be read.
        const QByteArray stored = *list.encodedBytes();
        defaults().set(ExternalDevices::kKey, stored);

        ExternalDevices& reloaded = fresh();
        QCOMPARE(reloaded.projects(), QList<ExternalProject>{kept});
        // Loading alone sets nothing aside. The copy is made with the first change, just when
        // saving the shortened list would otherwise lose the broken project for good.
        QVERIFY(!defaults().object(ExternalDevices::kUnreadableKey).isValid());
        reloaded.renameActive(QStringLiteral("Changed"));
        QCOMPARE(defaults().data(ExternalDevices::kUnreadableKey), std::optional<QByteArray>(stored));
        QCOMPARE(ExternalDevices::decode(*defaults().data(ExternalDevices::kKey))->first().name,
                 QStringLiteral("Changed"));

        // Not a list at all: the default project, the value set aside before the first save.
        defaults().set(ExternalDevices::kKey, QByteArray("{\"id\":1}"));
        ExternalDevices& garbage = fresh();
        QCOMPARE(garbage.projects().size(), 1);
        garbage.setEnabled(QUuid::createUuid(), false); // unknown id: stores the list all the same
        // The newer unreadable value has replaced the one set aside earlier in this test, so the
        // key holds a single value and not a history.
        QCOMPARE(defaults().data(ExternalDevices::kUnreadableKey), std::optional<QByteArray>("{\"id\":1}"));
        QCOMPARE(ExternalDevices::decode(*defaults().data(ExternalDevices::kKey))->size(), 1);
    }

    void coordinatedGroupChannels()
    {
        ExternalDevices& store = fresh();
        // Three channels but one known frequency: channel 0 gets 470000 as its current value, and
        // channels 1 and 2 have none until a plan supplies them.
        ExternalGroup g = group(ExternalKind::analogMic, {470000}, true, 3);
        g.manufacturer = QStringLiteral("Acme");
        // A step of 1 kHz comes out as 5 below, whereas the 50 in the fixed group test passes
        // through unchanged.
        g.stepKHz = 1;
        store.upsert(g);
        const QList<CoordChannel> channels = store.coordinationChannels();
        QCOMPARE(channels.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const CoordChannel& c = channels.at(i);
            QCOMPARE(c.id, ext(g, i));
            QCOMPARE(c.name, QStringLiteral("Analogue FM microphone ") + QString::number(i + 1));
            QCOMPARE(c.currentKHz, i == 0 ? std::optional<qint64>(470000) : std::nullopt);
            QCOMPARE(c.tuningMinKHz, 470000);
            QCOMPARE(c.tuningMaxKHz, 608000);
            QCOMPARE(c.stepKHz, 5);
            QVERIFY(c.writable);
            QCOMPARE(c.technology, CoordTechnology::analogFM);
            QCOMPARE(c.rule.note, QStringLiteral("External: Analogue FM microphone · Acme"));
            QCOMPARE(c.rule.family, std::nullopt);
            QCOMPARE(c.externalGroup, std::optional<QString>(QStringLiteral("Analogue FM microphone")));
        }
        // One carrier, not three, because a channel without a frequency has nothing to mark. A
        // microphone group also blocks no range, hence no exclusions or bands.
        QCOMPARE(store.carriers().size(), 1);
        QVERIFY(store.exclusions().isEmpty());
        QVERIFY(store.bands().isEmpty());
    }

    // Five groups, of which three have an effect. The IEM group gives channels and carriers, the
    // TV and wideband groups give exclusions and bands, and the disabled group and the one without
    // frequencies give nothing.
    void fixedGroupsAndDisabledOnes()
    {
        ExternalDevices& store = fresh();
        ExternalGroup iem = group(ExternalKind::digitalIEM, {470100, 471200});
        iem.owner = QStringLiteral("Theatre");
        iem.stepKHz = 50;
        ExternalGroup tv = group(ExternalKind::fixed, {600000});
        tv.bandwidthKHz = 8000;
        ExternalGroup intercom = group(ExternalKind::wideband, {650000});
        // Too narrow on purpose: 10 kHz is raised to 25. Half of that in whole kHz is 12, so
        // 650000 blocks 649988 to 650012, while the band below reports the full 0.025 MHz.
        intercom.bandwidthKHz = 10;
        ExternalGroup off = group(ExternalKind::analogMic, {480000});
        off.enabled = false;
        for (const ExternalGroup& g : {iem, tv, intercom, off, group(ExternalKind::analogMic, {})})
            store.upsert(g);

        const QList<CoordChannel> channels = store.coordinationChannels();
        QCOMPARE(channels.size(), 2);
        QCOMPARE(channels.at(1).name, QStringLiteral("Theatre – Digital IEM 2"));
        // An uncoordinated channel is pinned: its tuning range shrinks to its own frequency and it
        // is not writable, so a plan has to work around it.
        QCOMPARE(channels.at(1).tuningMinKHz, 471200);
        QCOMPARE(channels.at(1).tuningMaxKHz, 471200);
        QCOMPARE(channels.at(1).stepKHz, 50);
        QVERIFY(!channels.at(1).writable);

        const QList<ScanCarrierMarker> carriers = store.carriers();
        QCOMPARE(carriers.size(), 2);
        QCOMPARE(carriers.at(0), (ScanCarrierMarker{QStringLiteral("ext.") + externalUuidText(iem.id) + ".0",
                                                    "External", "Theatre – Digital IEM 1", 470.1,
                                                    ExternalDevices::color(), false, false}));

        // The TV group blocks half its width on either side: 600000 minus and plus 4000 gives
        // 596000 to 604000.
        QCOMPARE(store.exclusions(),
                 (QList<CoordExclusion>{
                     {596000, 604000, "External: TV / other fixed", CoordExclusionKind::external},
                     {649988, 650012, "External: Wideband (Zadezavu, intercom …)",
                      CoordExclusionKind::external}}));
        const QList<RFStationBand> bands = store.bands();
        QCOMPARE(bands.size(), 2);
        QCOMPARE(bands.at(0),
                 (RFStationBand{QStringLiteral("ext.") + externalUuidText(tv.id), "TV / other fixed", 0,
                                600.0, 8.0, QString(), QString(), false}));
        QCOMPARE(bands.at(1).bandwidthMHz, 0.025);
    }

    // Extreme stored numbers must not overflow the edge arithmetic. The frequency is limited to
    // -10^12 kHz and the bandwidth to 10^12, so the edges lie 5·10^11 to either side of the
    // centre.
    void foreignValuesStayInRange()
    {
        ExternalGroup huge = group(ExternalKind::fixed, {std::numeric_limits<qint64>::min()});
        huge.bandwidthKHz = std::numeric_limits<qint64>::max();
        fresh().upsert(huge);
        const QList<CoordExclusion> out = ExternalDevices::shared().exclusions();
        QCOMPARE(out.size(), 1);
        QCOMPARE(out.first().lowKHz, qint64(-1'500'000'000'000));
        QCOMPARE(out.first().highKHz, qint64(-500'000'000'000));
    }

    // applyPlan() returns how many groups changed, not how many channels. It touches coordinated
    // groups, and replaces a group's list when the plan covers each of its channels. A count of 0
    // is covered by any plan, so that group's old frequency is cleared.
    void applyingPlans()
    {
        ExternalDevices& store = fresh();
        const ExternalGroup pair = group(ExternalKind::analogIEM, {}, true, 2);
        const ExternalGroup none = group(ExternalKind::analogIEM, {500000}, true, 0);
        const ExternalGroup fixedOne = group(ExternalKind::analogIEM, {510000});
        for (const ExternalGroup& g : {pair, none, fixedOne})
            store.upsert(g);
        // The entry for the uncoordinated group is there to be ignored: its frequency stays 510000
        // and does not become 999000.
        const CoordPlan full{{ext(pair, 0), 470000}, {ext(pair, 1), 470400}, {ext(fixedOne, 0), 999000}};

        QCOMPARE(store.applyPlan(full), 2); // the pair, and the empty group's list emptied
        QCOMPARE(store.active()->groups.at(0).frequencies, (QList<qint64>{470000, 470400}));
        QVERIFY(store.active()->groups.at(1).frequencies.isEmpty());
        QCOMPARE(store.active()->groups.at(2).frequencies, QList<qint64>{510000});
        // Applying the same plan again finds equal lists and reports no change.
        QCOMPARE(store.applyPlan(full), 0);
        QCOMPARE(store.applyPlan({{ext(pair, 0), 480000}}), 0); // one channel missing
        QCOMPARE(store.active()->groups.at(0).frequencies, (QList<qint64>{470000, 470400}));
    }

    // Without a unit the size of the number decides the scale: 6000 is read as MHz, 25000 as kHz
    // and 470800000 as Hz. Between them lies a gap, so 24999 is too high for MHz and too low for
    // kHz and gives nothing.
    void frequencyTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("kHz"); // 0: none
        QTest::newRow("MHz") << "470.800" << qint64(470800);
        QTest::newRow("comma") << "470,8" << qint64(470800);
        QTest::newRow("unit") << "470.8 MHz" << qint64(470800);
        QTest::newRow("unit any case") << "470.8mhz" << qint64(470800);
        // Blanks are dropped here, so this becomes 470800 kHz. In parseList() a blank separates
        // two entries instead.
        QTest::newRow("blank inside") << "470 800" << qint64(470800);
        QTest::newRow("Hz") << "470800000" << qint64(470800);
        QTest::newRow("half up") << "470.8005" << qint64(470801);
        QTest::newRow("kHz") << "25000" << qint64(25000);
        QTest::newRow("6000 MHz") << "6000" << qint64(6000000);
        QTest::newRow("24999 MHz is too high") << "24999" << qint64(0);
        QTest::newRow("2.5 MHz is too low") << "2.5" << qint64(0);
        QTest::newRow("negative") << "-470" << qint64(0);
        QTest::newRow("letters") << "abc" << qint64(0);
        QTest::newRow("infinity") << "inf" << qint64(0);
        QTest::newRow("huge") << "1e400" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
    }
    void frequencyTexts()
    {
        QFETCH(QString, text);
        QFETCH(qint64, kHz);
        // Zero stands for "no value" in the table, which works because no row expects a real
        // result of 0 kHz.
        QCOMPARE(ExternalDevices::parseKHz(text), kHz ? std::optional(kHz) : std::nullopt);
    }

    // A comma may be a decimal sign or a separator. With "606,5" it is decimal. In "470,9000" it
    // splits the text into 470, kept as 470000, and 9000, which falls into the gap between MHz and
    // kHz and is dropped.
    void aTypedListReadsItsFrequencies_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qint64>>("kHz");
        QTest::newRow("mixed lines") << "470.800, 471.200\n470,900\n472800\n473200000 abc 2.5"
                                     << QList<qint64>{470800, 471200, 470900, 472800, 473200};
        QTest::newRow("decimal comma") << "606,5" << QList<qint64>{606500};
        QTest::newRow("four digits after the comma") << "470,9000" << QList<qint64>{470000};
        QTest::newRow("unit") << "606.5mhz;606.5 MHz" << QList<qint64>{606500, 606500};
        // With a unit attached the comma separates: 606 gives 606000, and "5MHz" is below the
        // range and disappears.
        QTest::newRow("unit keeps the comma a list") << "606,5MHz" << QList<qint64>{606000};
        // Both limits are inclusive: 25 and 6000 MHz stay, while one kHz beyond either is dropped.
        QTest::newRow("edges") << "24.999 25 6000 6000.001" << QList<qint64>{25000, 6000000};
        QTest::newRow("Hz") << "606500000" << QList<qint64>{606500};
        QTest::newRow("nothing") << "0 -470" << QList<qint64>{};
        // Duplicates are kept, in the order typed.
        QTest::newRow("twice") << "470;470" << QList<qint64>{470000, 470000};
    }
    void aTypedListReadsItsFrequencies()
    {
        QFETCH(QString, text);
        QTEST(ExternalDevices::parseList(text), "kHz");
    }

    void changesArePublished()
    {
        ExternalDevices& store = fresh();
        // The spies are attached after loading, so just the changes made below are counted.
        QSignalSpy projects(&store, &ExternalDevices::projectsChanged);
        QSignalSpy active(&store, &ExternalDevices::activeIdChanged);
        const ExternalGroup g = group(ExternalKind::analogMic, {470000});
        store.upsert(g);
        store.setEnabled(g.id, false);
        QVERIFY(store.enabledGroups().isEmpty());
        store.remove(g.id);
        QVERIFY(store.active()->groups.isEmpty());
        store.newProject(QStringLiteral("Two"));
        // Four changes, four signals: upsert, setEnabled, remove and newProject. The active id
        // changes once, with the new project.
        QCOMPARE(projects.size(), 4);
        QCOMPARE(active.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestExternalDevices)
#include "tst_externaldevices.moc"
