// The setup-loading sheet's rules over a store fed by hand: the three
// matching passes and their badges, the row menus and moves, the station
// devices the file leaves over with their links and port conflicts, the
// summary, the confirmation and what the applier is handed.

#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "zadezavu/shell/setup/LoadSetupModel.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"

#include <QTest>
#include <QUuid>

namespace {

using Model = LoadSetupModel;

/// Devices written as "id:name:type:serial;…".
JSONValue::Array lsDevices(const QString& text)
{
    JSONValue::Array out;
    if (text.isEmpty())
        return out;
    for (const QString& part : text.split(u';')) {
        const QStringList f = part.split(u':');
        out << JSONValue::object(
            {{"mtUid", f.at(0).toLongLong()}, {"name", f.at(1)}, {"type", f.at(2)}, {"serial", f.at(3)}});
    }
    return out;
}

SetupFile lsFile(const JSONValue::Object& root)
{
    return SetupFile(QUuid::createUuid(), QStringLiteral("show.zadezavu"), JSONValue(root));
}

/// "saved→target" for every file device in file order, "-" for none, and the badges' words.
QString lsMatches(const Model& model)
{
    QStringList parts;
    for (const Model::SavedDevice& device : model.saved()) {
        const std::optional<MobileDevice> match = model.matchOf(device.id);
        parts << QString::number(device.id) + u'>' +
                     (match ? QString::number(match->id) : QStringLiteral("-")) + u' ' +
                     model.matchBadge(device).word;
    }
    return parts.join(QStringLiteral(", "));
}

QStringList lsTexts(const QList<Model::SummaryRow>& rows)
{
    QStringList out;
    for (const Model::SummaryRow& row : rows) {
        out << row.text;
        out << row.lines;
    }
    return out;
}

} // namespace

class TestLoadSetupModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

    /// The routed station of the extra-device cases: Vox's MIC on outputs 1
    /// and 3, Keys' IEM from input 2, Spare on nothing.
    static void routedStation(StationRead& store)
    {
        TestStore::ingest(
            store, "/api/mts/paired/all",
            JSONValue::array({JSONValue::object({{"mtUid", 10},
                                                 {"name", "Vox"},
                                                 {"type", "SKM"},
                                                 {"serial", "S1"},
                                                 {"micAudiolinkId", 3}}),
                              JSONValue::object({{"mtUid", 11},
                                                 {"name", "Keys"},
                                                 {"type", "SEK"},
                                                 {"serial", "S2"},
                                                 {"micAudiolinkId", -1},
                                                 {"iemAudiolinkId", 4}}),
                              JSONValue::object({{"mtUid", 12}, {"type", "SKM"}, {"serial", "S3"}})}));
        TestStore::ingest(store, "/api/audio/outputs",
                          JSONValue::array({JSONValue::object({{"outputId", 0}, {"micAudiolinkId", 3}}),
                                            JSONValue::object({{"outputId", 2}, {"micAudiolinkId", 3}}),
                                            JSONValue::object({{"outputId", 5}, {"micAudiolinkId", -1}})}));
        TestStore::ingest(store, "/api/audio/inputs",
                          JSONValue::array({JSONValue::object({{"inputId", 1}, {"iemAudiolinkId", 4}})}));
        TestStore::ingest(store, "/api/audio/links",
                          JSONValue::array({JSONValue::object({{"audiolinkId", 3}}),
                                            JSONValue::object({{"audiolinkId", 4}})}));
    }
    /// Lead owns link 7 on output 1 and 6 and input 2 (IEM of nobody); Spare
    /// owns 8; link 9 has no owner.
    static SetupFile routedFile()
    {
        return lsFile(JSONValue::Object{
            {"devices", JSONValue::array({JSONValue::object({{"mtUid", 1},
                                                             {"name", "Lead"},
                                                             {"type", "SKM"},
                                                             {"serial", "S9"},
                                                             {"micAudiolinkId", 7}}),
                                          JSONValue::object({{"mtUid", 2},
                                                             {"name", "Spare"},
                                                             {"type", "SKM"},
                                                             {"serial", "S8"},
                                                             {"micAudiolinkId", 8}})})},
            {"audio", JSONValue::object(
                          {{"links", JSONValue::array({JSONValue::object({{"audiolinkId", 7}}),
                                                       JSONValue::object({{"audiolinkId", 8}}),
                                                       JSONValue::object({{"audiolinkId", 9}})})},
                           {"outputs",
                            JSONValue::array({JSONValue::object({{"outputId", 0}, {"micAudiolinkId", 7}}),
                                              JSONValue::object({{"outputId", 5}, {"micAudiolinkId", 7}})})},
                           {"inputs", JSONValue::array(
                                          {JSONValue::object({{"inputId", 1}, {"iemAudiolinkId", 7}})})}})},
            {"groups", JSONValue::array({JSONValue::object({{"name", "Band"}})})}});
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        setTestLanguage("en");
    }
    void cleanup() { m_env.reset(); }

    void autoMap_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("matches");
        QTest::newRow("a serial beats an earlier name") << "1:Vox:SKM:S9;2:Bass:SKM:S1"
                                                        << "10:Vox:SKM:S1"
                                                        << "1>- skipped, 2>10 SN";
        QTest::newRow("two file devices with one serial") << "1:A:SKM:S1;2:B:SKM:S1"
                                                          << "10:Q:SKM:S1;11:B:SKM:S7"
                                                          << "1>10 SN, 2>11 name";
        QTest::newRow("a serial of another type") << "1:A:SEK:S1"
                                                  << "10:A:SKM:S1"
                                                  << "1>10 type";
        QTest::newRow("of one serial the same type") << "1:A:SEK:S1"
                                                     << "10:X:SKM:S1;11:Y:SEK:S1"
                                                     << "1>11 SN";
        QTest::newRow("name and type before name alone") << "1:Vox:SEK:S5;2:Vox:SKM:S6"
                                                         << "10:Vox:SKM:S8;11:Vox:SEK:S9"
                                                         << "1>11 name, 2>10 name";
        QTest::newRow("a name across types") << "1:Vox:SEK:S5"
                                             << "10:Vox:SKM:S8"
                                             << "1>10 type";
        QTest::newRow("no real serial, never a target") << "1:Vox:SKM:S5"
                                                        << "10:Vox:SKM:0000000000"
                                                        << "1>- skipped";
    }
    void autoMap()
    {
        QFETCH(QString, file);
        QFETCH(QString, station);
        QFETCH(QString, matches);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(store, "/api/mts/paired/all", JSONValue(lsDevices(station)));
        Model model(lsFile({{"devices", JSONValue(lsDevices(file))}}), std::nullopt,
                    &TestStore::writes(store), &TestStore::connection(store));
        model.autoMap();
        QCOMPARE(lsMatches(model), matches);
    }

    void unreadableFileDevicesHaveNoRow()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        Model model(
            lsFile({{"devices", JSONValue::array({JSONValue(5), JSONValue::object({{"name", "No id"}}),
                                                  JSONValue::object({{"mtUid", "7"}}),
                                                  JSONValue::object({{"mtUid", 2.5}, {"name", 3}})})}}),
            std::nullopt, &TestStore::writes(store), &TestStore::connection(store));
        const QList<Model::SavedDevice> saved = model.saved();
        QCOMPARE(saved.size(), 2);
        QCOMPARE(saved.at(0), (Model::SavedDevice{7, "?", "?", ""}));
        QCOMPARE(saved.at(1).id, 3); // halves away from zero
        QCOMPARE(model.devicesLabel().endsWith("– 2 devices"), true);
        QCOMPARE(model.title(), QStringLiteral("Load setup"));
    }

    void menusMovesAndFillingInOrder()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(store, "/api/mts/paired/all",
                          JSONValue(lsDevices("10:T1:SKM:S1;11:T2:SKM:S2;12:T3:SEK:S3")));
        Model model(lsFile({{"devices", JSONValue(lsDevices("1:A:SKM:S1;2:B:SKM:S7"))}}), std::nullopt,
                    &TestStore::writes(store), &TestStore::connection(store));
        model.autoMap();
        QCOMPARE(lsMatches(model), "1>10 SN, 2>- skipped");

        const Model::SavedDevice b = model.saved().at(1);
        QStringList menu;
        for (const Model::MenuEntry& e : model.menu(b))
            menu << QString(e.enabled ? "" : "(off) ") + (e.checked ? "✓ " : "") + e.text;
        QCOMPARE(menu, (QStringList{"✓ — skip —", "(off) Same type (SKM)", "(off) T1 (SN S1)  → already: A",
                                    "T2 (SN S2)", "(off) Move here", "Move here: T1 (removes the match of A)",
                                    "(off) Other type – IEM settings are not applied", "T3 (SN S3)"}));

        model.choose(b.id, 10); // taken: only "Move here" gives it away
        QCOMPARE(lsMatches(model), "1>10 SN, 2>- skipped");
        model.moveTarget(10, b.id);
        QCOMPARE(lsMatches(model), "1>- skipped, 2>10 manual");
        QCOMPARE(model.mapping().value(1), -1);
        QCOMPARE(model.menuTitle(model.saved().at(0)), QStringLiteral("— skip —"));

        // The rest in order: equal types only, skipped rows too.
        QCOMPARE(model.fillPlan(), (QList<std::pair<qint64, qint64>>{{1, 11}}));
        QVERIFY(model.fillTip().endsWith("(1 pairs)."));
        model.fillInOrder();
        QCOMPARE(lsMatches(model), "1>11 manual, 2>10 manual");
        QVERIFY(model.fillPlan().isEmpty());
        QCOMPARE(model.matchingSummary(),
                 QStringLiteral("Matched 2 / 2 · no match 0 · free base station devices 1"));

        model.choose(2, 12);
        QCOMPARE(model.menuTitle(model.saved().at(1)), QStringLiteral("T3 (SN S3) · SEK"));
        QCOMPARE(model.matchBadge(model.saved().at(1)).tip,
                 "Different type (SKM → SEK) – IEM settings and the IEM link are not applied.");
    }

    void aMatchThatLeftTheStationIsNoMatch()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(store, "/api/mts/paired/all", JSONValue(lsDevices("10:Vox:SKM:S1")));
        Model model(lsFile({{"devices", JSONValue(lsDevices("1:Vox:SKM:S1"))}}), std::nullopt,
                    &TestStore::writes(store), &TestStore::connection(store));
        model.autoMap();
        QCOMPARE(model.mappedCount(), 1);
        TestStore::ingest(store, "/api/mts/paired/all", JSONValue(JSONValue::Array{}));
        QCOMPARE(lsMatches(model), "1>- skipped");
        QCOMPARE(model.mappedCount(), 0);
        QVERIFY(model.options().mapping.isEmpty());
        QCOMPARE(model.missingSaved().size(), 1);
    }

    void leftOverDevicesTheirLinksAndConflicts()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        routedStation(store);
        Model model(routedFile(), std::nullopt, &TestStore::writes(store), &TestStore::connection(store));
        model.autoMap();
        QCOMPARE(lsMatches(model), "1>- skipped, 2>- skipped");
        model.choose(1, 12);
        const QList<MobileDevice> free = model.freeTargets();
        QCOMPARE(free.size(), 2);
        QCOMPARE(model.linkText(free.at(0)), QStringLiteral("output 1, 3"));
        QCOMPARE(model.linkText(free.at(1)), QStringLiteral("IEM ← 2"));
        QCOMPARE(model.linkText(*StationLookups::device(store, 12)), QStringLiteral("no connections"));
        QCOMPARE(model.extraLine(*StationLookups::device(store, 12)),
                 QStringLiteral("SKM · SN S3 · no connections"));
        QCOMPARE(model.keptLinkIds(), (QSet<qint64>{3, 4}));
        QCOMPARE(model.usableFileLinks(), QSet<qint64>{7});
        QCOMPARE(model.conflicts(),
                 (QStringList{"Output 1: file has Lead, now Vox", "Input 2: file has ?, now Keys"}));

        model.setAction(10, Model::ExtraAction::removeLinks);
        QCOMPARE(model.conflicts(), QStringList{"Input 2: file has ?, now Keys"});
        model.setAction(11, Model::ExtraAction::unpair);
        QVERIFY(model.keptLinkIds().isEmpty());
        QVERIFY(model.conflicts().isEmpty());
        model.setAction(11, Model::ExtraAction::keep);
        model.setDoAudio(false);
        QVERIFY(model.conflicts().isEmpty()); // no routing, no conflict
    }

    void summaryRows()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        routedStation(store);
        Model model(routedFile(), std::nullopt, &TestStore::writes(store), &TestStore::connection(store));
        model.autoMap();
        model.choose(1, 12);
        QCOMPARE(lsTexts(model.summary()),
                 (QStringList{
                     "1. The current 0 audio links are removed", // both kept
                     "• Device settings: 1 / 2 devices",
                     "• Device groups: 1 (members follow the device matching)",
                     "• 1 links are created, then outputs (2), inputs (1) and clocks (0)",
                     "  2 links will be skipped (no device selected)",
                     "• Links kept: Vox, Keys",
                     "• In the file but not on the base station: Spare",
                     "Conflicts (2) – skipped:",
                     "  Output 1: file has Lead, now Vox",
                     "  Input 2: file has ?, now Keys",
                 }));
        QCOMPARE(model.confirmMessage(),
                 "Audio routing is recreated from the file – audio drops out briefly. 2 links "
                 "are kept.\n2 conflicts – those ports are skipped.");

        // RF alone is step 1, after the removal step 2.
        model.setDoDevices(false);
        model.setDoRF(true);
        QCOMPARE(lsTexts(model.summary()).at(1), QStringLiteral("2. RF: 0 channels, 0 antennas"));
        model.setDoAudio(false);
        QCOMPARE(lsTexts(model.summary()).first(), QStringLiteral("1. RF: 0 channels, 0 antennas"));
    }

    void nothingChosenButAnUnpair()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        routedStation(store);
        Model model(routedFile(), std::nullopt, &TestStore::writes(store), &TestStore::connection(store));
        model.autoMap();
        model.setDoDevices(false);
        model.setDoAudio(false);
        QVERIFY(!model.hasExtraWork());
        QCOMPARE(lsTexts(model.summary()).last(), QStringLiteral("Nothing selected."));
        model.setAction(11, Model::ExtraAction::unpair);
        QVERIFY(model.hasExtraWork());
        QCOMPARE(
            lsTexts(model.summary()),
            (QStringList{"• Links kept: Vox", "• Unpaired: Keys",
                         "• In the file but not on the base station: Lead, Spare", "Nothing selected."}));
        QCOMPARE(model.confirmMessage(), "Settings changes apply immediately.\n1 devices are unpaired.");
        const SetupApplier::Options options = model.options();
        QVERIFY(!options.devices && !options.audio && !options.rf);
        QCOMPARE(options.unpair, QSet<qint64>{11});
        QCOMPARE(options.keepLinksOf, (QSet<qint64>{10, 12}));
        QVERIFY(options.removeLinksOf.isEmpty());

        // A store that is not connected cannot be applied to.
        QVERIFY(!model.canApply());
        QCOMPARE(model.applyTip(), QStringLiteral("The base station is not connected – cannot apply."));
        QCOMPARE(model.statusNote()->text, QStringLiteral("Base station not connected"));
    }

    void madiNoteNamesTheMissingCards()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        const SetupFile file = lsFile(JSONValue::Object{
            {"devices", JSONValue::array({JSONValue::object({{"mtUid", 1}, {"micAudiolinkId", 0}})})},
            {"audio", JSONValue::object(
                          {{"links", JSONValue::array({JSONValue::object({{"audiolinkId", 0}})})},
                           {"outputs", JSONValue::array({JSONValue::object(
                                           {{"outputId", 0}, {"micAudiolinkId", 0}, {"madi1", "On"}})})}})}});
        QVERIFY(file.usesMadi());
        Model model(file, std::nullopt, &TestStore::writes(store), &TestStore::connection(store));
        QCOMPARE(model.madiNote()->first,
                 "The setup uses MADI, but this base station has no MADI 1/2. Those parts will be skipped.");
        TestStore::ingest(store, "/api/audio/interface/madi2/status",
                          JSONValue::object({{"moduleType", "MADI-Optical"}}));
        QCOMPARE(model.madiNote()->second, "No MADI 1 card – outputs and inputs routed to it are skipped.");
        model.setDoAudio(false);
        QVERIFY(!model.madiNote());
    }
};

QTEST_GUILESS_MAIN(TestLoadSetupModel)
#include "tst_loadsetupmodel.moc"
