#include "links/shure/psm1000/PSM1000Codec.h"
#include "support/OptionalMetaTypes.h"

#include <QTest>

Q_DECLARE_METATYPE(PSMReport)

namespace {

const QString kPSMCodecHost = QStringLiteral("10.0.0.5");

/// The record's values a message may change, as one line of text.
QString psmCodecFields(const PSMDevice& d)
{
    const auto number = [](const auto& v) { return v ? QString::number(*v) : QStringLiteral("-"); };
    QStringList out{QStringLiteral("name=") + d.deviceName,
                    QStringLiteral("band=") + d.reportedBand.value_or(QStringLiteral("-"))};
    for (const PSMChannel& c : d.channels) {
        out.append(QString::number(c.index) + QStringLiteral(":") + c.name + u'/' + number(c.frequencyKHz) +
                   u'/' + c.groupChan.value_or(QStringLiteral("-")) + u'/' + number(c.rfMute) + u'/' +
                   number(c.meterL) + u'/' + number(c.meterRateMs) + u'/' + QString::number(c.flags.size()));
    }
    return out.join(u' ');
}

/// A transmitter that has read its first poll: name, band, both channels.
PSMDevice psmCodecRecord()
{
    PSMDevice d(kPSMCodecHost);
    d.deviceName = QStringLiteral("Rack");
    d.reportedBand = QStringLiteral("G10E");
    d.channels[0].name = QStringLiteral("Vox");
    d.channels[0].frequencyKHz = 518000;
    d.channels[1].frequencyKHz = 520125;
    return d;
}

PSMReport psmCodecReport(std::optional<int> channel, const QString& key, const QString& value)
{
    PSMReport r;
    r.parsed = true;
    r.channel = channel;
    r.key = key;
    r.value = value;
    return r;
}

} // namespace

/// The transmitter's messages read into its record: valid replies,
/// truncated and hostile ones, and what each told besides the record.
class TestPSM1000Codec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<PSMReport>("report");
        // name, band, then per channel: name/frequency/group/mute/left meter/meter rate/flags
        const QString base = QStringLiteral("name=Rack band=G10E 1:Vox/518000/-/-/-/-/0 2:/520125/-/-/-/-/0");
        const auto with = [&base](const QString& from, const QString& to) {
            return QString(base).replace(from, to);
        };
        const QString ch1 = QStringLiteral("1:Vox/518000/-/-/-/-/0");
        const QString ch2 = QStringLiteral("2:/520125/-/-/-/-/0");
        PSMReport r;

        r = psmCodecReport(1, QStringLiteral("CHAN_NAME"), QStringLiteral("Keys"));
        QTest::newRow("a braced name")
            << " REP 1 CHAN_NAME {Keys} " << with(ch1, "1:Keys/518000/-/-/-/-/0") << r;
        r = psmCodecReport(2, QStringLiteral("FREQUENCY"), QStringLiteral("530000"));
        r.frequency = true;
        r.frequencyBefore = 520125;
        QTest::newRow("a frequency moved")
            << "REP 2 FREQUENCY 530000" << with(ch2, "2:/530000/-/-/-/-/0") << r;
        r = psmCodecReport(1, QStringLiteral("FREQUENCY"), QStringLiteral("518000"));
        r.frequency = true;
        QTest::newRow("the same frequency") << "REP 1 FREQUENCY 518000" << base << r;
        r = psmCodecReport(1, QStringLiteral("FREQUENCY"), QStringLiteral("0"));
        r.frequency = true;
        QTest::newRow("a frequency of nothing")
            << "REPORT 1 FREQUENCY 0" << with(ch1, "1:Vox/-/-/-/-/-/0") << r;
        r = psmCodecReport(1, QStringLiteral("RF_MUTE"), QStringLiteral("ON"));
        QTest::newRow("a mute") << "REP 1 RF_MUTE ON" << with(ch1, "1:Vox/518000/-/1/-/-/0") << r;
        r = psmCodecReport(2, QStringLiteral("METER_RATE"), QStringLiteral("20"));
        r.meterRateMs = 20;
        QTest::newRow("a meter rate") << "REP 2 METER_RATE 20" << with(ch2, "2:/520125/-/-/-/20/0") << r;
        r = psmCodecReport(1, QStringLiteral("AUDIO_IN_LVL_L"), QStringLiteral("+0123.5"));
        r.logged = false;
        r.meter = PSMMeterReading{QStringLiteral("L"), 123.5};
        QTest::newRow("a meter sample")
            << "SAMPLE 1 AUDIO_IN_LVL_L +0123.5" << with(ch1, "1:Vox/518000/-/-/123.5/-/0") << r;
        r = psmCodecReport(1, QStringLiteral("AUDIO_IN_LVL_R"), QStringLiteral("nan"));
        r.logged = false;
        QTest::newRow("a meter sample that is no number") << "SAMPLE 1 AUDIO_IN_LVL_R nan" << base << r;
        r = psmCodecReport(2, QStringLiteral("PLL_FAULT"), QStringLiteral("1"));
        QTest::newRow("a fault flag") << "REP 2 PLL_FAULT 1" << with(ch2, "2:/520125/-/-/-/-/1") << r;
        r = psmCodecReport(std::nullopt, QStringLiteral("DEVICE_NAME"), QStringLiteral("Stage"));
        r.nameChanged = true;
        QTest::newRow("a device name") << "REP DEVICE_NAME { Stage }" << with("name=Rack", "name=Stage") << r;
        r = psmCodecReport(std::nullopt, QStringLiteral("DEVICE_NAME"), QStringLiteral("Rack"));
        QTest::newRow("the same device name") << "REP DEVICE_NAME {Rack}" << base << r;
        r = psmCodecReport(std::nullopt, QString(), QString());
        QTest::newRow("a band without a channel") << "REP RF_BAND J8A" << with("band=G10E", "band=J8A") << r;
        QTest::newRow("a band with a channel") << "REP 2 RF_BAND K3E" << with("band=G10E", "band=K3E") << r;
        QTest::newRow("an empty band") << "REP RF_BAND  " << base << r;
        QTest::newRow("an error answer") << "REP ERR" << base << r;
        QTest::newRow("another device-wide key") << "REP MODEL P10T" << base << r;
        QTest::newRow("another type") << "NOTIFY 1 CHAN_NAME {X}" << base << r;
        QTest::newRow("a channel it has not") << "REP 3 CHAN_NAME {X}" << base << r;
        QTest::newRow("a channel number beyond an int") << "REP 99999999999 CHAN_NAME {X}" << base << r;
        // A channel key that is not the band is read (and changes nothing).
        r = psmCodecReport(1, QStringLiteral("RF_BANDWIDTH"), QStringLiteral("200"));
        QTest::newRow("a bandwidth is no band") << "REP 1 RF_BANDWIDTH 200" << base << r;
        r = PSMReport();
        QTest::newRow("one word (truncated)") << "REP" << base << r;
        QTest::newRow("a channel without a key (truncated)") << "REP 1" << base << r;
        QTest::newRow("empty") << "" << base << r;
        QTest::newRow("only blanks") << " \t " << base << r;
    }
    void read()
    {
        QFETCH(QString, text);
        QFETCH(PSMReport, report);
        PSMDevice record = psmCodecRecord();
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC);
        const PSMReport got = PSM1000Codec::read(text, record, now);
        QTEST(psmCodecFields(record), "fields");
        QCOMPARE(got.parsed, report.parsed);
        QCOMPARE(got.logged, report.logged);
        QCOMPARE(got.channel, report.channel);
        QCOMPARE(got.key, report.key);
        QCOMPARE(got.value, report.value);
        QCOMPARE(got.frequency, report.frequency);
        QCOMPARE(got.frequencyBefore, report.frequencyBefore);
        QCOMPARE(got.meterRateMs, report.meterRateMs);
        QCOMPARE(got.meter, report.meter);
        QCOMPARE(got.nameChanged, report.nameChanged);
        // Only a meter value dates the meters; the record keeps its shape.
        QCOMPARE(record.channels[0].meterAt, got.meter ? std::optional(now) : std::nullopt);
        QCOMPARE(record.id, kPSMCodecHost);
        QCOMPARE(record.channels.size(), 2);
    }

    // A value the caller holds back is reported (the read-back sees it) but
    // changes nothing; other keys still land.
    void heldBackValuesDoNotLand()
    {
        PSMDevice record = psmCodecRecord();
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC);
        QStringList asked;
        const PSM1000Codec::HoldBack hold = [&asked](std::optional<int> channel, const QString& key,
                                                     const QString& value) {
            asked.append((channel ? QString::number(*channel) : QStringLiteral("-")) + u' ' + key + u' ' +
                         value);
            return value == QLatin1String("Old");
        };
        PSMReport got = PSM1000Codec::read(QStringLiteral("REP 1 CHAN_NAME {Old}"), record, now, hold);
        QCOMPARE(record.channels[0].name, QStringLiteral("Vox"));
        QCOMPARE(got.key, QStringLiteral("CHAN_NAME"));
        QCOMPARE(got.value, QStringLiteral("Old"));
        got = PSM1000Codec::read(QStringLiteral("REP DEVICE_NAME {Old}"), record, now, hold);
        QCOMPARE(record.deviceName, QStringLiteral("Rack"));
        QVERIFY(!got.nameChanged);
        got = PSM1000Codec::read(QStringLiteral("REP 1 CHAN_NAME {New}"), record, now, hold);
        QCOMPARE(record.channels[0].name, QStringLiteral("New"));
        QCOMPARE(asked, (QStringList{"1 CHAN_NAME Old", "- DEVICE_NAME Old", "1 CHAN_NAME New"}));
    }

    // A write and its read-back are compared in one spelling per key.
    void comparable_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("reported");
        QTest::addColumn<bool>("same");
        QTest::newRow("name, blanks around") << "CHAN_NAME"
                                             << "Vox"
                                             << " Vox\t" << true;
        QTest::newRow("name, case counts") << "CHAN_NAME"
                                           << "Vox"
                                           << "VOX" << false;
        QTest::newRow("frequency, zeros") << "FREQUENCY"
                                          << "518125"
                                          << "0518125" << true;
        QTest::newRow("frequency, other") << "FREQUENCY"
                                          << "518125"
                                          << "518150" << false;
        QTest::newRow("power, zeros") << "RF_TX_LVL"
                                      << "50"
                                      << "050" << true;
        QTest::newRow("mute, words") << "RF_MUTE"
                                     << "1"
                                     << "ON" << true;
        QTest::newRow("mute, other") << "RF_MUTE"
                                     << "1"
                                     << "OFF" << false;
        QTest::newRow("input level, plus") << "AUDIO_IN_LVL"
                                           << "-6"
                                           << "-6" << true;
        QTest::newRow("group and channel") << "GROUP_CHAN"
                                           << "01,05"
                                           << "01,05" << true;
        QTest::newRow("no number stays as it is") << "AUDIO_TX_MODE"
                                                  << "2"
                                                  << "two" << false;
    }
    void comparable()
    {
        QFETCH(QString, key);
        QFETCH(QString, written);
        QFETCH(QString, reported);
        QFETCH(bool, same);
        QCOMPARE(PSM1000Codec::comparable(key, written) == PSM1000Codec::comparable(key, reported), same);
    }
};

QTEST_GUILESS_MAIN(TestPSM1000Codec)
#include "tst_psm1000codec.moc"
