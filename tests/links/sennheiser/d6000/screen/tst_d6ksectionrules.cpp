/*
 * Checks plain rule functions with small inputs and exact expected results, so no widget is built.
 * A slot whose name ends in _data fills a table, and Qt Test runs the slot of the same name once
 * per row. The rows sit on both sides of a limit, so a changed comparison or rounding shows up as
 * one named row. A fresh kit is made before and dropped after every run, so nothing carries over
 * between rows.
 */
#include "links/sennheiser/d6000/D6KWalkTest.h"
#include "links/sennheiser/d6000/screen/D6KSectionRules.h"
#include "support/D6000TestKit.h"

#include <QTest>
#include <cmath>

namespace {

// Samples lie a tenth of a second apart, so id 2 is at 0.2 s. The fourth member stays empty.
D6KWalkSample rulesSample(qint64 id, std::optional<double> rfA, std::optional<qint64> lqi)
{
    return {id, double(id) * 0.1, rfA, std::nullopt, lqi};
}

} // namespace

/// The inspector sections' rules without widgets: the address check, the
/// walk test's thinning and times, the scan range fields and the network
/// summaries.
class TestD6KSectionRules : public QObject
{
    Q_OBJECT
    std::unique_ptr<D6000TestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<D6000TestKit>(); }
    void cleanup() { m_kit.reset(); }

    void addressCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "192.168.0.10" << true;
        // Leading zeros pass and are not taken as octal marks, as long as the part has at most
        // three digits; compare the four digits row.
        QTest::newRow("leading zero") << "010.0.0.1" << true;
        QTest::newRow("ends") << "0.0.0.0" << true;
        QTest::newRow("top") << "255.255.255.255" << true;
        QTest::newRow("three parts") << "192.168.0" << false;
        QTest::newRow("empty part") << "192.168..1" << false;
        QTest::newRow("trailing dot") << "1.2.3.4." << false;
        QTest::newRow("above 255") << "1.2.3.256" << false;
        QTest::newRow("300") << "10.0.0.300" << false;
        QTest::newRow("letters") << "a.b.c.d" << false;
        // QString::toInt would accept a sign and outer blanks, so a check built on it alone would
        // let these rows through.
        QTest::newRow("plus sign") << "+10.0.0.1" << false;
        QTest::newRow("minus sign") << "-1.2.3.4" << false;
        // The value 4 is in range; the length of the part is what refuses it.
        QTest::newRow("four digits") << "1.2.3.0004" << false;
        QTest::newRow("blank before") << " 10.0.0.1" << false;
        QTest::newRow("blank inside") << "10.0. 0.1" << false;
        QTest::newRow("empty") << "" << false;
        // The first character is a digit to Unicode, and QChar::isDigit says yes to it. Only the
        // ASCII digits may count here.
        QTest::newRow("arabic digits") << QStringLiteral("١.2.3.4") << false;
    }
    void addressCheck()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(D6KNetworkRules::valid(text), valid);
    }

    void thinning_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("points");
        QTest::addColumn<qint64>("lastId");
        // lastId is the id of the first sample in the last group. It fits groups that start at
        // count * g / 240, rounded down: for 245 samples and g = 239 that is 243.98, so 243.
        QTest::newRow("few") << 3 << 3 << qint64(2);
        QTest::newRow("240 as they are") << 240 << 240 << qint64(239);
        QTest::newRow("241: the last two merged") << 241 << 240 << qint64(239);
        QTest::newRow("245") << 245 << 240 << qint64(243);
        QTest::newRow("480 in pairs") << 480 << 240 << qint64(478);
        QTest::newRow("12000") << 12000 << 240 << qint64(11950);
    }
    void thinning()
    {
        QFETCH(int, count);
        QFETCH(int, points);
        QFETCH(qint64, lastId);
        D6KWalkSession session;
        // All samples but the newest are alike, so whatever differs in the last group comes from
        // the newest one.
        for (int i = 0; i < count; ++i)
            session.samples.append(rulesSample(i, -50.0, 80));
        // The newest sample is the weakest: it must reach the chart.
        session.samples.last().rfA = -99.0;
        session.samples.last().lqi = std::nullopt;
        const QList<D6KWalkSample> thinned = D6KWalkRules::buckets(session);
        QCOMPARE(thinned.size(), points);
        QCOMPARE(thinned.last().id, lastId);
        // A group shows its weakest level. With 480 samples the last pair holds -50 and -99, and a
        // mean would give -74.5 and hide the dropout.
        QCOMPARE(thinned.last().rfA, std::optional(-99.0));
        // The last group keeps the link quality of the sample that has one.
        QCOMPARE(thinned.last().lqi, count == points ? std::nullopt : std::optional<qint64>(80));
        QCOMPARE(thinned.first().id, qint64(0));
    }

    void aGroupWithoutAValueHasNone()
    {
        D6KWalkSession session;
        // 480 samples make pairs. Ids 0 and 1 have no level; ids 2 and 3 have -60 and -61, with
        // link qualities 50 and 51.
        for (int i = 0; i < 480; ++i)
            session.samples.append(
                rulesSample(i, i < 2 ? std::nullopt : std::optional(-60.0 - i % 2), 50 + i % 2));
        const QList<D6KWalkSample> thinned = D6KWalkRules::buckets(session);
        // A group without any level stays empty instead of showing 0, which would read as a very
        // strong signal.
        QCOMPARE(thinned.first().rfA, std::nullopt);
        // The second pair gives the lower of both values, -61 and 50, and the time of its first
        // sample, id 2.
        QCOMPARE(thinned.at(1).rfA, std::optional(-61.0));
        QCOMPARE(thinned.at(1).lqi, std::optional<qint64>(50));
        QCOMPARE(thinned.at(1).t, 0.2);
    }

    void timeText_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0:00";
        // Seconds are cut, not rounded; rounding 59.9 would show 1:00 too early.
        QTest::newRow("59.9") << 59.9 << "0:59";
        QTest::newRow("65") << 65.0 << "1:05";
        // Minutes run on past 59 with no hours part: 4530 s is 75 * 60 + 30.
        QTest::newRow("an hour") << 3600.0 << "60:00";
        QTest::newRow("75:30") << 4530.0 << "75:30";
        QTest::newRow("negative") << -5.0 << "0:00";
        // NaN compares false with everything, so a test for less than zero alone would not catch
        // it.
        QTest::newRow("not a number") << double(NAN) << "0:00";
    }
    void timeText()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(D6KWalkRules::time(seconds), text);
    }

    void aRangeFieldReadsMHz_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("kHz");
        QTest::newRow("comma") << "470,2" << std::optional<qint64>(470200);
        QTest::newRow("point") << "470.2" << std::optional<qint64>(470200);
        // The value is rounded to whole kHz: 470000.4 goes down to 470000, 470000.5 goes up to
        // 470001.
        QTest::newRow("down") << "470.0004" << std::optional<qint64>(470000);
        QTest::newRow("half up") << "470.0005" << std::optional<qint64>(470001);
        QTest::newRow("text") << "abc" << std::optional<qint64>();
        QTest::newRow("infinite") << "inf" << std::optional<qint64>();
        // This is a finite double, but its kHz value does not fit qint64, and converting it would
        // be undefined behaviour.
        QTest::newRow("too large") << "1e300" << std::optional<qint64>();
    }
    void aRangeFieldReadsMHz()
    {
        QFETCH(QString, text);
        // QTEST compares with the named column of the current row, so the expected value needs no
        // QFETCH.
        QTEST(D6KScanRules::parseKHz(text), "kHz");
    }

    void scanRangeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("kHz");
        // 470100 is the fallback handed in by the test. Empty, unreadable and oversized texts give
        // it back unchanged.
        QTest::newRow("empty") << "" << qint64(470100);
        QTest::newRow("blanks") << " \t" << qint64(470100);
        QTest::newRow("decimal comma and blanks") << " 520,5 " << qint64(520500);
        QTest::newRow("point") << "520.5" << qint64(520500);
        QTest::newRow("letters") << "abc" << qint64(470100);
        QTest::newRow("too large") << "1e400" << qint64(470100);
        // 1e17 MHz is 1e20 kHz, above the qint64 limit of about 9.2e18, although the typed number
        // itself would still fit.
        QTest::newRow("beyond 64 bits") << "1e17" << qint64(470100);
    }
    void scanRangeText()
    {
        QFETCH(QString, text);
        QFETCH(qint64, kHz);
        QCOMPARE(D6KScanRules::kHzOr(text, 470100), kHz);
    }

    void networkSummaries()
    {
        D6KReceiver receiver(QStringLiteral("A"), QStringLiteral("Stage A"));
        receiver.host = QStringLiteral("10.0.0.5");
        D6KNetworkRules::Form form;
        form.mode = D6KNetworkRules::staticMDNS;
        form.ip = QStringLiteral("10.0.0.9");
        form.mask = QStringLiteral("255.255.255.0");
        form.gateway = QStringLiteral("10.0.0.1");
        QCOMPARE(D6KNetworkRules::summary(receiver, form),
                 QStringLiteral("Stage A: 10.0.0.5 → 10.0.0.9 / 255.255.255.0 / 10.0.0.1 (mDNS)"));
        // The addresses typed before are still in the form, but automatic mode leaves them out of
        // the text.
        form.mode = D6KNetworkRules::automatic;
        QCOMPARE(D6KNetworkRules::summary(receiver, form),
                 QStringLiteral("Stage A: 10.0.0.5 → Auto (DHCP + link-local)"));
        // Only the address is filled in, so the empty mask and gateway leave nothing but the
        // blanks around the slashes.
        form.danteAuto = false;
        form.dIP = QStringLiteral("192.168.1.4");
        QCOMPARE(D6KNetworkRules::danteSummary(form), QStringLiteral("Dante: 192.168.1.4 /  / "));
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// below it for the program to link.
QTEST_MAIN(TestD6KSectionRules)
#include "tst_d6ksectionrules.moc"
