/*
 * Exercises the bookkeeping a transmitter keeps beside its record: writes waiting for an answer,
 * the window in which a frequency change counts as the application's own, and the blanking of
 * meters. The largest part plays short scripts of writes and reports through issueWrite() and
 * holdsBack() on one object, since each verdict depends on what came before. Keys carry the
 * channel, so reports for one channel must leave the other's writes alone.
 */
#include "links/shure/psm1000/PSMTransmitter.h"

#include <QTest>

/// One transmitter's unanswered writes: which reported value lands and
/// which write each report answers.
class TestPSMTransmitter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newTransmitter()
    {
        const PSMTransmitter tx(QStringLiteral("10.0.0.5"));
        QCOMPARE(tx.host(), QStringLiteral("10.0.0.5"));
        QCOMPARE(tx.record(), PSMDevice(QStringLiteral("10.0.0.5")));
        QVERIFY(!tx.link());
        QVERIFY(tx.writes().isEmpty());
    }

    // A script of name writes ("w:Vox") and the transmitter's reports
    // ("r:Vox"), in the order they happen: for each report "H" where it is
    // kept from landing, "-" where it lands; then the writes still pending.
    void holdsBack_data()
    {
        // In these rows a report is held when its value belongs to an earlier write and a
        // different, newer one has since been issued. A value equal to the newest write lands, and
        // so does one that no write asked for, such as Old.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QStringList>("pending");
        QTest::newRow("nothing written: every report lands") << "r:Old r:Vox"
                                                             << "--" << QStringList{};
        QTest::newRow("one write, its echo and read-back") << "w:Vox r:Vox r:Vox"
                                                           << "--" << QStringList{};
        QTest::newRow("two in a row: the older answers are held, the newer lands")
            << "w:Vox w:Keys r:Vox r:Vox r:Keys r:Keys"
            << "HH--" << QStringList{};
        QTest::newRow("written after the older's echo: its read-back is held")
            << "w:Vox r:Vox w:Keys r:Vox r:Keys r:Keys"
            << "-H--" << QStringList{};
        QTest::newRow("a poll's answer before the echo lands") << "w:Vox r:Old r:Vox"
                                                               << "--" << QStringList{};
        QTest::newRow("a refusal (the device's own value) lands, the write stays")
            << "w:Vox r:Old r:Old"
            << "--" << QStringList{"Vox"};
        QTest::newRow("refused behind an older write: the older is held, the device's value lands")
            << "w:Vox w:Keys r:Vox r:Old"
            << "H-" << QStringList{"Keys"};
        // Once Keys is answered, Vox is settled along with it. The late r:Vox therefore meets no
        // pending write and lands.
        QTest::newRow("the newer answered first: the older is done too") << "w:Vox w:Keys r:Keys r:Vox"
                                                                         << "--" << QStringList{};
        // Vox is both the oldest and the newest value, so its first report lands, while Keys,
        // lying between the two, is held.
        QTest::newRow("the same name again lands") << "w:Vox w:Keys w:Vox r:Vox r:Keys r:Vox"
                                                   << "-H-" << QStringList{};
    }
    void holdsBack()
    {
        QFETCH(QString, script);
        QFETCH(QString, held);
        QFETCH(QStringList, pending);
        PSMTransmitter tx(QStringLiteral("10.0.0.5"));
        const QString key = QStringLiteral("CHAN_NAME");
        // Another channel's write is never touched by these reports.
        tx.issueWrite(2, key, QStringLiteral("Vox"));
        QString got;
        // The first two characters are the step's kind and the rest is the name. holdsBack() also
        // settles the writes it sees answered, so it is called once for each report; a second call
        // would count as another report.
        for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
            const QString name = step.mid(2);
            if (step.startsWith(QLatin1String("w:")))
                tx.issueWrite(1, key, name);
            else
                got += tx.holdsBack(1, key, name) ? u'H' : u'-';
        }
        QCOMPARE(got, held);
        QStringList left;
        for (const auto& write : tx.writes().writes()) {
            if (write.key == PSMTransmitter::writeKey(1, key))
                left.append(write.value);
        }
        QCOMPARE(left, pending);
        QCOMPARE(tx.writes().pending(PSMTransmitter::writeKey(2, key)), QStringLiteral("Vox"));
        QVERIFY(!tx.holdsBack(2, key, QStringLiteral("Old")));
        tx.forgetWrites();
        QVERIFY(tx.writes().isEmpty());
        QVERIFY(!tx.holdsBack(1, key, QStringLiteral("Vox")));
    }

    void meterBlanking()
    {
        PSMChannel channel;
        QVERIFY(!PSMTransmitter::blankMeters(channel));
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(5000, Qt::UTC);
        channel.meterL = 1;
        // One level on each side is enough for blankMeters() to report that it cleared something;
        // the time of the last meter stays, and a channel with no levels gives false.
        channel.meterAvgR = 2;
        channel.meterAt = at;
        QVERIFY(PSMTransmitter::blankMeters(channel));
        QVERIFY(!channel.meterL && !channel.meterR && !channel.meterAvgL && !channel.meterAvgR);
        QCOMPARE(channel.meterAt, at);
    }

    // A frequency change is the application's own up to the end of its
    // window, and the report times are kept per channel.
    void ownFrequencyWindow()
    {
        PSMTransmitter tx(QStringLiteral("10.0.0.5"));
        const QString id = QStringLiteral("10.0.0.5/1");
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(5000, Qt::UTC);
        QVERIFY(!tx.ownFrequencyChange(id, at));
        // The end of the window is inclusive: with the limit at 5000 + 5000 = 10000 ms, a change
        // at 10000 is the application's own and one at 10001 is not. The other channel has no
        // window.
        tx.expectOwnFrequency(id, at.addMSecs(5000));
        QVERIFY(tx.ownFrequencyChange(id, at.addMSecs(5000)));
        QVERIFY(!tx.ownFrequencyChange(id, at.addMSecs(5001)));
        QVERIFY(!tx.ownFrequencyChange(QStringLiteral("10.0.0.5/2"), at));
        QCOMPARE(tx.frequencyReportedAt(id), std::nullopt);
        tx.noteFrequencyReport(id, at);
        QCOMPARE(tx.frequencyReportedAt(id), at);
    }
};

QTEST_GUILESS_MAIN(TestPSMTransmitter)
#include "tst_psmtransmitter.moc"
