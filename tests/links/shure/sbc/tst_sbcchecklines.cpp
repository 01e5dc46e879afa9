/*
 * Compares the one-line summaries made from a charger record with exact expected texts. A single
 * prepared charger feeds the tests, which change a copy of it where they need a storage mode, a
 * lost line or bay readings. The time is passed in, so the age of the last message is set by each
 * row and not by the wall clock.
 */
#include "links/shure/sbc/SBCCheckLines.h"
#include "support/TestLanguage.h"

#include <QTest>

namespace {

SBCCharger checkedCharger()
{
    // The count of 3 gives the charger three bays. storageMode is left unset, which the lines show
    // as a dash.
    SBCCharger charger(QStringLiteral("sim-sbc-1"), 3);
    charger.model = QStringLiteral("SBRC");
    charger.name = QStringLiteral("Rack A");
    charger.firmware = QStringLiteral("2.4.4.0");
    charger.connected = true;
    charger.lastSeen = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    charger.modules = {{2, 9999}, {1, 4}}; // reported position 2 first; 9999 has no name
    return charger;
}

} // namespace

Q_DECLARE_METATYPE(SBCCharger)

/// The chargers' check lines from a published record: the live rule, the
/// modules by position, each bay's summary and the absent values.
class TestSBCCheckLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setTestLanguage("en"); }

    void chargerLine_data()
    {
        QTest::addColumn<std::optional<SBCCharger>>("charger");
        QTest::addColumn<qint64>("secondsSinceHeard");
        QTest::addColumn<QString>("line");
        const SBCCharger charger = checkedCharger();
        const QString rest = QStringLiteral(" model=SBRC name=Rack A fw=2.4.4.0 storage=-");
        const QString modules = QStringLiteral(" modules=[\"1:SBM920\", \"2:-\"]");
        QTest::newRow("heard just now")
            << std::optional(charger) << qint64(0) << QStringLiteral("connected=true") + rest + modules;
        QTest::newRow("heard 29 s ago")
            << std::optional(charger) << qint64(29) << QStringLiteral("connected=true") + rest + modules;
        // The record still says connected, but 30 s without a message turns the line to false; 29
        // s does not.
        QTest::newRow("heard 30 s ago")
            << std::optional(charger) << qint64(30) << QStringLiteral("connected=false") + rest + modules;
        SBCCharger stored = charger;
        stored.storageMode = true;
        stored.connected = false;
        QTest::newRow("line down, storage on")
            << std::optional(stored) << qint64(0)
            << QStringLiteral("connected=false model=SBRC name=Rack A fw=2.4.4.0 storage=true") + modules;
        QTest::newRow("missing") << std::optional<SBCCharger>() << qint64(0)
                                 << QStringLiteral(
                                        "connected=false model=- name=- fw=- storage=- modules=[]");
    }
    void chargerLine()
    {
        QFETCH(std::optional<SBCCharger>, charger);
        QFETCH(qint64, secondsSinceHeard);
        QFETCH(QString, line);
        // Counts from the same instant as lastSeen in checkedCharger(); the two numbers have to
        // stay equal for the 29 and 30 s rows to mean what they say.
        const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000 + secondsSinceHeard, Qt::UTC);
        QCOMPARE(SBCCheckLines::charger(charger, now), line);
    }

    void bays()
    {
        SBCCharger charger = checkedCharger();
        SBCBay& full = charger.bays[0];
        full.detected = true;
        full.charge = 80;
        full.minutesToFull = 35;
        full.state = QStringLiteral("NORMAL");
        SBCBay& unknown = charger.bays[1];
        // A detected bay with no readings still gets its three places, as 2:-1%/-/-, whereas the
        // undetected third bay is just 3:-.
        unknown.detected = true;
        // charge, minutes and state absent
        QCOMPARE(SBCCheckLines::bays(charger), QStringLiteral("1:80%/35/NORMAL 2:-1%/-/- 3:-"));
        QCOMPARE(SBCCheckLines::bays(std::nullopt), QString());
        QCOMPARE(SBCCheckLines::warnings(std::nullopt), QStringLiteral("warnings=[]"));
        QCOMPARE(SBCCheckLines::readBack(std::nullopt), QStringLiteral("after name=- storage=-"));
        // Storage mode has three states: false is printed as false and differs from the dash of a
        // value not reported.
        charger.storageMode = false;
        QCOMPARE(SBCCheckLines::readBack(charger), QStringLiteral("after name=Rack A storage=false"));
    }
};

QTEST_MAIN(TestSBCCheckLines)
#include "tst_sbcchecklines.moc"
