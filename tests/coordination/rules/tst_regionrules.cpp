#include "coordination/rules/RegionRules.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QTest>

namespace {

const RFRegion& region(const QString& id)
{
    for (const RFRegion& r : RegionRules::all()) {
        if (r.id == id)
            return r;
    }
    qFatal("no region %s", qPrintable(id));
}

QList<QPair<qint64, qint64>> pairs(const QList<CoordExclusion>& list)
{
    QList<QPair<qint64, qint64>> out;
    for (const auto& e : list)
        out.append({e.lowKHz, e.highKHz});
    return out;
}

} // namespace

class TestRegionRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
    }
    void cleanup() { m_profile.reset(); }

    void table()
    {
        const QStringList ids{"cept", "ee", "fi", "lv", "lt", "se", "de", "uk", "us"};
        const QList<int> bands{14, 9, 10, 8, 14, 9, 16, 11, 17};
        const QList<int> sources{2, 5, 4, 5, 4, 2, 4, 5, 3};
        QCOMPARE(RegionRules::all().size(), 9);
        for (qsizetype i = 0; i < ids.size(); ++i) {
            const RFRegion& r = RegionRules::all()[i];
            QCOMPARE(r.id, ids[i]);
            QCOMPARE(r.bands.size(), bands[i]);
            QCOMPARE(r.sources.size(), sources[i]);
            for (qsizetype b = 0; b < r.bands.size(); ++b) {
                QVERIFY(r.bands[b].minKHz < r.bands[b].maxKHz);
                QVERIFY(!r.bands[b].noteEN.isEmpty() && !r.bands[b].noteET.isEmpty());
                if (b > 0)
                    QVERIFY(r.bands[b - 1].minKHz <= r.bands[b].minKHz);
            }
        }
        QCOMPARE(region("us").tv, (TVRaster{14, 470000, 6000}));
        QCOMPARE(region("uk").confidence, QStringLiteral("medium"));
    }

    void exclusionsOfCEPT()
    {
        const auto list = RegionRules::coordExclusions(region("cept"));
        QCOMPARE(pairs(list), (QList<QPair<qint64, qint64>>{{47000, 174000},
                                                            {216000, 470000},
                                                            {703000, 733000},
                                                            {757500, 821500},
                                                            {832000, 863000},
                                                            {865000, 1350000},
                                                            {1400000, 1492000},
                                                            {1525000, 1785000},
                                                            {1805000, 1880000},
                                                            {1900000, 2000000}}));
        for (const auto& e : list)
            QCOMPARE(e.kind, CoordExclusionKind::country);
        const auto ee = RegionRules::coordExclusions(region("ee"));
        QCOMPARE(pairs(ee.mid(0, 2)), (QList<QPair<qint64, qint64>>{{30000, 37600}, {38600, 174000}}));
    }

    void forbiddenEdges()
    {
        RFRegion none;
        QCOMPARE(RegionRules::forbidden(none, 100, 200), (QList<KHzRange>{{100, 200}}));
        QVERIFY(RegionRules::forbidden(none, 100, 100).isEmpty());
        RFRegion r;
        r.bands = {{100, 200, false, {}, {}}, {150, 300, false, {}, {}}, {300, 400, false, {}, {}}};
        QCOMPARE(RegionRules::forbidden(r, 0, 500), (QList<KHzRange>{{0, 100}, {400, 500}}));
        QVERIFY(RegionRules::forbidden(r, 120, 380).isEmpty());
    }

    void labelsFollowTheLanguage()
    {
        QCOMPARE(RegionRules::coordExclusions(region("ee")).first().label,
                 QStringLiteral("Forbidden in the country (Estonia)"));
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        QCOMPARE(RegionRules::coordExclusions(region("ee")).first().label,
                 QStringLiteral("Riigis keelatud (Eesti)"));
    }

    void licence()
    {
        const auto ranges = RegionRules::licence(region("fi"));
        QCOMPARE(ranges, (QList<KHzRange>{{1519200, 1524800}}));
    }

    void rule_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("kHz");
        QTest::addColumn<bool>("forbidden");
        QTest::addColumn<bool>("licence");
        QTest::addColumn<QString>("noteStart"); // empty: no note
        QTest::newRow("us where bands meet")
            << "us" << qint64(657000) << false << false << "600 MHz duplex gap: §15.236";
        QTest::newRow("cept inside two licensed")
            << "cept" << qint64(694000) << false << true << "Annex 10 f1:";
        QTest::newRow("de radio astronomy gap") << "de" << qint64(610000) << true << false << "";
        QTest::newRow("ee licence-exempt")
            << "ee" << qint64(600000) << false << false << "Annex 13 item 13.3";
    }
    void rule()
    {
        QFETCH(QString, id);
        QFETCH(qint64, kHz);
        QFETCH(bool, forbidden);
        QFETCH(bool, licence);
        QFETCH(QString, noteStart);
        const RegionRule r = RegionRules::rule(region(id), kHz);
        QCOMPARE(r.forbidden, forbidden);
        QCOMPARE(r.licence, licence);
        QCOMPARE(r.note.has_value(), !noteStart.isEmpty());
        if (r.note)
            QVERIFY2(r.note->startsWith(noteStart), qPrintable(*r.note));
    }

    void defaultFromTerritory_data()
    {
        QTest::addColumn<int>("territory");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Great Britain") << int(QLocale::UnitedKingdom) << "uk";
        QTest::newRow("Estonia") << int(QLocale::Estonia) << "ee";
        QTest::newRow("United States") << int(QLocale::UnitedStates) << "us";
        QTest::newRow("Japan") << int(QLocale::Japan) << "cept";
        QTest::newRow("none") << int(QLocale::AnyTerritory) << "cept";
    }
    void defaultFromTerritory()
    {
        QFETCH(int, territory);
        QFETCH(QString, stored);
        RegionRules::setDefaultIfUnset(QLocale::Territory(territory));
        QCOMPARE(UserDefaults::standard().string(RegionRules::kKey), stored);
        QCOMPARE(RegionRules::selected()->id, stored);
    }

    void selection()
    {
        auto& defaults = UserDefaults::standard();
        QVERIFY(!RegionRules::selected());
        // "Don't use country rules" stays chosen.
        defaults.set(RegionRules::kKey, QString());
        RegionRules::setDefaultIfUnset(QLocale::Estonia);
        QCOMPARE(defaults.string(RegionRules::kKey), QString());
        QVERIFY(!RegionRules::selected());
        defaults.set(RegionRules::kKey, QStringLiteral("xx"));
        QVERIFY(!RegionRules::selected());
        defaults.set(RegionRules::kKey, QStringLiteral("fi"));
        QCOMPARE(RegionRules::selected()->nameEN, QStringLiteral("Finland"));
    }
};

QTEST_GUILESS_MAIN(TestRegionRules)
#include "tst_regionrules.moc"
