/*
 * Holds the expected table of link modes and compares it with what LinkMode returns, column by
 * column and in both languages. The other tests check the views built on that table: lookup by id,
 * the microphone and in-ear lists, labels, slot share, equality and hashing. Mode names are fixed
 * when a LinkMode is created, so a test that switches language asks for the table again
 * afterwards.
 */
#include "records/zadezavu/LinkMode.h"
#include "support/TestLanguage.h"

#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QSet>
#include <QTest>

#include <memory>

// Needed to carry the range as a value in a test data column, and placed at global scope because
// the macro does not work inside a namespace.
Q_DECLARE_METATYPE(LinkMode::Range)

namespace {

// Keeps the order of the modes, so comparing the result checks the sequence as well as the
// selection.
QList<qint64> ids(const QList<LinkMode>& modes)
{
    QList<qint64> out;
    for (const auto& m : modes)
        out << m.id;
    return out;
}

} // namespace

class TestLinkMode : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    // QTest calls this before every test function and every data row, so each row starts with its
    // own profile.
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    // The reference table, row for row: every column of every mode.
    void table_data()
    {
        // Counts from 1, so the test reads the table at order - 1.
        QTest::addColumn<int>("order");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("nameEt");
        QTest::addColumn<QString>("nameEn");
        QTest::addColumn<qint64>("channels");
        QTest::addColumn<bool>("iem");
        QTest::addColumn<bool>("mic");
        QTest::addColumn<qint64>("slots");
        QTest::addColumn<double>("latencyMs");
        QTest::addColumn<LinkMode::Range>("range");
        QTest::addColumn<QString>("quality");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QColor>("color");

        using R = LinkMode::Range;
        // Takes colour parts from 0 to 1, not from 0 to 255.
        const auto rgb = [](double r, double g, double b) { return QColor::fromRgbF(r, g, b); };
        // Puts one name in both language columns, because the eleven real modes are called the
        // same in Estonian and English. The two empty modes have translated names and are
        // therefore written out by hand below.
        const auto row = [&](int order, qint64 id, const char* name, qint64 ch, bool iem, bool mic,
                             qint64 slots, double latency, R range, const char* quality,
                             const char* shortName, QColor c) {
            QTest::addRow("%d: id %lld", order, id)
                << order << id << QString::fromUtf8(name) << QString::fromUtf8(name) << ch << iem << mic
                << slots << latency << range << QString::fromLatin1(quality) << QString::fromLatin1(shortName)
                << c;
        };
        row(1, 11, "RAW Low Latency", 1, false, true, 16, 1.0, R::reduced, "PCM", "RAW LL",
            rgb(0.95, 0.55, 0.2));
        row(2, 10, "RAW", 1, false, true, 8, 1.6, R::reduced, "PCM", "RAW", rgb(1.0, 0.72, 0.4));
        row(3, 5, "LIVE Low Latency", 1, false, true, 16, 1.0, R::extended, "VuDIV", "LIVE LL",
            rgb(0.6, 0.45, 0.9));
        row(4, 4, "LIVE", 1, true, true, 8, 1.6, R::extended, "VuDIV", "LIVE", rgb(0.75, 0.65, 0.95));
        row(5, 3, "LIVE Link Density", 1, true, true, 4, 2.7, R::standard, "VuDIV", "LIVE LD",
            rgb(0.85, 0.8, 1.0));
        row(6, 1, "MAX Range", 1, true, true, 8, 9.9, R::maximum, "OPUS", "MAX Range", rgb(0.35, 0.75, 0.45));
        row(7, 2, "MAX Link Density", 1, true, true, 1, 15.2, R::reduced, "OPUS", "MAX LD",
            rgb(0.6, 0.88, 0.6));
        row(8, 9, "LIVE Ultra Low Latency", 2, true, false, 32, 0.7, R::extended, "VuDIV", "LIVE ULL st",
            rgb(0.2, 0.45, 0.85));
        row(9, 8, "LIVE Low Latency", 2, true, false, 16, 1.1, R::extended, "VuDIV", "LIVE LL st",
            rgb(0.35, 0.6, 0.95));
        row(10, 7, "LIVE", 2, true, false, 8, 1.6, R::standard, "VuDIV", "LIVE st", rgb(0.55, 0.75, 0.97));
        row(11, 6, "LIVE Link Density", 2, true, false, 4, 2.7, R::reduced, "VuDIV", "LIVE LD st",
            rgb(0.75, 0.87, 1.0));
        QColor grey(Qt::darkGray);
        // An alpha of 0.4 comes out as 102 of 255 in the rgba() comparison.
        grey.setAlphaF(0.4f);
        // The empty modes take no slots and have neither latency nor codec. Their short name is
        // expected in Estonian because the test reads it while that language is set.
        QTest::addRow("12: id 1001") << 12 << qint64(1001) << QStringLiteral("Tühi")
                                     << QStringLiteral("Empty") << qint64(1) << true << true << qint64(0)
                                     << 0.0 << R::standard << QString() << QStringLiteral("Tühi") << grey;
        QTest::addRow("13: id 1002") << 13 << qint64(1002) << QStringLiteral("Tühi")
                                     << QStringLiteral("Empty") << qint64(2) << true << false << qint64(0)
                                     << 0.0 << R::standard << QString() << QStringLiteral("Tühi st") << grey;
    }
    void table()
    {
        QFETCH(int, order);
        QFETCH(qint64, id);
        QFETCH(QString, nameEt);
        QFETCH(QString, nameEn);
        QFETCH(qint64, channels);
        QFETCH(bool, iem);
        QFETCH(bool, mic);
        QFETCH(qint64, slots);
        QFETCH(double, latencyMs);
        QFETCH(LinkMode::Range, range);
        QFETCH(QString, quality);
        QFETCH(QString, shortName);
        QFETCH(QColor, color);

        setTestLanguage("et");
        const auto table = LinkMode::all();
        QCOMPARE(table.size(), 13);
        // A copy taken while Estonian is set; its name stays Estonian after the switch below.
        const LinkMode m = table.at(order - 1);
        QCOMPARE(m.id, id);
        QCOMPARE(m.name, nameEt);
        QCOMPARE(m.channels, channels);
        QCOMPARE(m.iem, iem);
        QCOMPARE(m.mic, mic);
        QCOMPARE(m.slots, slots);
        QCOMPARE(m.latencyMs, latencyMs);
        QCOMPARE(m.range(), range);
        QCOMPARE(m.quality(), quality);
        QCOMPARE(m.shortName(), shortName);
        // Compares packed 8-bit colours, so small differences in the finer values QColor stores do
        // not matter.
        QCOMPARE(m.color().rgba(), color.rgba());
        // Compares whole values, so the lookup must return the same mode as the table row in every
        // field that equality covers.
        QCOMPARE(LinkMode::byId(id), std::optional<LinkMode>(m));

        setTestLanguage("en");
        // Builds the table anew, since the copies taken earlier do not follow a language change.
        QCOMPARE(LinkMode::all().at(order - 1).name, nameEn);
    }

    // Ids are not continuous: 12 falls in the gap between 11 and 1001. An unknown id and an absent
    // one both give no mode.
    void byIdMisses()
    {
        QVERIFY(!LinkMode::byId(12));
        QVERIFY(!LinkMode::byId(0));
        QVERIFY(!LinkMode::byId(std::nullopt));
        QCOMPARE(LinkMode::byId(3)->channels, 1); // mono Link Density, not the stereo row of that name
        QCOMPARE(LinkMode::byId(1001)->channels, 1);
    }

    // Both lists keep the order of the table and leave out the empty modes, although 1001 carries
    // both flags and 1002 the in-ear flag. Ids 4, 3, 1 and 2 serve both uses and appear in both
    // lists.
    void micAndIemOrders()
    {
        QCOMPARE(ids(LinkMode::micModes()), (QList<qint64>{11, 10, 5, 4, 3, 1, 2}));
        QCOMPARE(ids(LinkMode::iemModes()), (QList<qint64>{4, 3, 1, 2, 9, 8, 7, 6}));
    }

    // displayName() adds "(mono)" or "(stereo)" to these modes, while label() depends on the list
    // it is given. "LIVE" stands alone in the microphone list, where just one mode has that name,
    // but ids 4 and 7 share it in the in-ear list and need the suffix there.
    void labelsTellMonoFromStereoOnlyWhereNeeded()
    {
        const auto mic = LinkMode::micModes();
        const auto iem = LinkMode::iemModes();
        const LinkMode live = *LinkMode::byId(4);
        const LinkMode liveStereo = *LinkMode::byId(7);
        QCOMPARE(live.displayName(), QStringLiteral("LIVE (mono)"));
        QCOMPARE(liveStereo.displayName(), QStringLiteral("LIVE (stereo)"));
        QCOMPARE(live.label(mic), QStringLiteral("LIVE"));
        QCOMPARE(live.label(iem), QStringLiteral("LIVE (mono)"));
        QCOMPARE(liveStereo.label(iem), QStringLiteral("LIVE (stereo)"));
        QStringList micLabels;
        for (const auto& m : mic)
            micLabels << m.label(mic);
        QCOMPARE(micLabels, (QStringList{"RAW Low Latency", "RAW", "LIVE Low Latency", "LIVE",
                                         "LIVE Link Density", "MAX Range", "MAX Link Density"}));
        // A set drops duplicates, so equal sizes mean that no two labels are alike. Bare names
        // would leave six entries for the eight modes, because "LIVE" and "LIVE Link Density" each
        // occur twice.
        QSet<QString> iemLabels;
        for (const auto& m : iem)
            iemLabels << m.label(iem);
        QCOMPARE(iemLabels.size(), iem.size());
    }

    void onlyTheEmptyModesFollowTheLanguage()
    {
        setTestLanguage("et");
        const auto et = LinkMode::all();
        setTestLanguage("en");
        const auto en = LinkMode::all();
        for (int i = 0; i < et.size(); ++i) {
            const bool isEmptyMode = et[i].id == 1001 || et[i].id == 1002;
            QCOMPARE(et[i].name != en[i].name, isEmptyMode);
            // The name takes part in equality. The same empty mode read under two languages
            // therefore counts as two different values, and code that keeps such values across a
            // language change should compare ids.
            QCOMPARE(et[i] == en[i], !isEmptyMode);
        }
        QCOMPARE(LinkMode::byId(1002)->displayName(), QStringLiteral("Empty (stereo)"));
    }

    // Only the id is set, which shows that range, quality and colour are derived from the id and
    // have a fallback for one they do not know.
    void unknownIdsGetGreyStandardAndNoCodec()
    {
        LinkMode odd;
        odd.id = 77;
        QCOMPARE(odd.range(), LinkMode::Range::standard);
        QCOMPARE(odd.quality(), QString());
        QCOMPARE(odd.color().alphaF(), 0.4f);
        // Saturation 0 means a pure grey without any hue.
        QCOMPARE(odd.color().saturation(), 0);
    }

    // The share is taken from the 128 slots of one RF channel: 8 slots give 8 / 128 = 6.25 percent
    // and 32 give 25. The empty mode has no slots and gets 0. The last line divides by the single
    // slot of id 2 and so states the constant itself.
    void slotShare()
    {
        QCOMPARE(LinkMode::byId(4)->slotSharePercent(), 6.25);
        QCOMPARE(LinkMode::byId(9)->slotSharePercent(), 25.0);
        QCOMPARE(LinkMode::byId(1001)->slotSharePercent(), 0.0);
        QCOMPARE(LinkMode::kSlotsPerRFChannel / LinkMode::byId(2)->slots, 128);
    }

    void equalityAndHashCoverEveryField()
    {
        const LinkMode a = *LinkMode::byId(1001);
        LinkMode b = a;
        // Mode 1001 has latency 0.0, so only the sign of zero changes here. The values stay equal
        // and their hashes must match too.
        b.latencyMs = -0.0;
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        b.slots = 1;
        QVERIFY(a != b);
        const auto table = LinkMode::all();
        // No two rows of the table are equal, so a set keeps all thirteen.
        QCOMPARE(QSet<LinkMode>(table.cbegin(), table.cend()).size(), 13);
        QCOMPARE(LinkMode::rangeName(LinkMode::Range::maximum), QStringLiteral("Maximum"));
    }
};

// QColor works as a plain value without a GUI application, so the core application is enough.
QTEST_GUILESS_MAIN(TestLinkMode)
#include "tst_linkmode.moc"
