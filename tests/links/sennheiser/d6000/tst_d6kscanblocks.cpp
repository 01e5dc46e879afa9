/*
 * Checks the parts of a scan that need no complete sweep: turning a result block into levels,
 * finding the blocks that are missing, and putting the channel's settings back afterwards. The
 * block tests build a ScanSession by hand and pass it in, so ranges, steps and gaps can be set
 * freely. The restore tests report channel states to the manager and compare what it sends; one
 * calls the restore directly, the other lets a stopped scan trigger it and checks its timing.
 */
#include "foundation/families/OtherSystems.h"
#include "support/D6000TestKit.h"

#include <QTest>

using D6KRanges = QList<std::pair<qint64, qint64>>;

namespace {

constexpr qint64 kScanF = 600000000; // Hz

// Takes text that is a valid JSON array, since both the parse result and the array are
// dereferenced without a check.
JSONValue::Array d6kBlock(const char* text)
{
    return *JSONValue::parse(QByteArray(text))->arrayValue();
}

// The step, levels and confirmation keep the defaults of ScanSession; the rows that leave the step
// to the scan rely on its default of 25000.
D6000Manager::ScanSession d6kScanOf(qint64 startHz, qint64 stopHz)
{
    D6000Manager::ScanSession scan;
    scan.receiverId = QStringLiteral("R1");
    scan.startHz = startHz;
    scan.stopHz = stopHz;
    return scan;
}

// Lets a braced list stand as an operand of << in the data rows, where the language does not allow
// a bare one.
D6KRanges d6kRanges(std::initializer_list<std::pair<qint64, qint64>> ranges)
{
    return ranges;
}

} // namespace

class TestD6KScanBlocks : public QObject
{
    Q_OBJECT

    std::unique_ptr<D6000TestKit> m_kit;

    D6000Manager& manager() { return m_kit->manager(); }

private Q_SLOTS:
    // A new kit for each data row, so live points, the last message and the clock start afresh.
    void init() { m_kit = std::make_unique<D6000TestKit>(); }
    void cleanup() { m_kit.reset(); }

    void blocksToLevels_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QList<qint64>>("kHz");
        QTest::addColumn<QList<double>>("dBm");
        QTest::addColumn<qint64>("maxStopHz");
        const QList<qint64> three{600000, 600025, 600050};
        // The larger value of each pair counts, less 255 and halved: 210 gives −22.5, 190 gives
        // −32.5 and 230 gives −12.5. The position within the pair doesn't matter.
        const QList<double> levels{-22.5, -32.5, -12.5};
        QTest::newRow("pairs") << "[0,0,25000,600000000,600050000,0,200,210,190,180,220,230]" << three
                               << levels << qint64(600050000);
        QTest::newRow("one nested array") << "[0,0,25000,600000000,600050000,0,[200,210,190,180,220,230]]"
                                          << three << levels << qint64(600050000);
        QTest::newRow("step 0 takes the scan's") << "[0,0,0,600000000,600050000,0,200,210,190,180,220,230]"
                                                 << three << levels << qint64(600050000);
        QTest::newRow("step -5 takes the scan's") << "[0,0,-5,600000000,600050000,0,200,210,190,180,220,230]"
                                                  << three << levels << qint64(600050000);
        QTest::newRow("step as text") << R"([0,0,"25000",600000000,600050000,0,200,210,190,180,220,230])"
                                      << three << levels << qint64(600050000);
        // The 255 has no partner and is dropped. The highest block end still comes from the
        // header, 600.1 MHz, although the levels stop at 600.05.
        QTest::newRow("a seventh value is ignored")
            << "[0,0,25000,600000000,600100000,0,200,210,190,180,220,230,255]" << three << levels
            << qint64(600100000);
        // The end in the header limits the steps: the third pair would lie at 600.05 MHz, beyond
        // the 600.025 given.
        QTest::newRow("pairs beyond the end ignored")
            << "[0,0,25000,600000000,600025000,0,200,210,190,180,220,230]" << QList<qint64>{600000, 600025}
            << QList<double>{-22.5, -32.5} << qint64(600025000);
        // Levels are stored by whole kHz, rounded down: 600,000,500 Hz goes under 600000.
        QTest::newRow("half a kHz above stored under the kHz")
            << "[0,0,25000,600000500,600000500,0,255,0]" << QList<qint64>{600000} << QList<double>{0.0}
            << qint64(600000500);
        // A leading blank makes the text unreadable as a number, so the pair is 0 and 0 and gives
        // (0 − 255) / 2 = −127.5.
        QTest::newRow("blank text counts 0")
            << R"([0,0,25000,600000000,600000000,0," 200",0])" << QList<qint64>{600000}
            << QList<double>{-127.5} << qint64(600000000);
        // Only one level of nesting is unpacked. The inner [200] counts as 0, so the 55 wins: (55
        // − 255) / 2 = −100.
        QTest::newRow("nested deeper counts 0")
            << "[0,0,25000,600000000,600000000,0,[[200],55]]" << QList<qint64>{600000}
            << QList<double>{-100.0} << qint64(600000000);
        QTest::newRow("end below start: nothing")
            << "[0,0,25000,600050000,600000000,0,200,210]" << QList<qint64>{} << QList<double>{} << qint64(0);
        // The second step would lie at 18e18 Hz, above the largest 64-bit integer of about
        // 9.22e18. Reading has to end after the first pair without the sum overflowing.
        QTest::newRow("frequencies no integer holds")
            << "[0,0,9e18,9e18,9.2e18,0,200,210,200,210]" << QList<qint64>{9000000000000000}
            << QList<double>{-22.5} << qint64(9200000000000000000);
    }
    void blocksToLevels()
    {
        QFETCH(QString, block);
        QFETCH(QList<qint64>, kHz);
        QFETCH(QList<double>, dBm);
        QFETCH(qint64, maxStopHz);
        D6000Manager::ScanSession scan = d6kScanOf(kScanF, kScanF + 10000000);
        manager().scans().applyBlock(d6kBlock(block.toUtf8().constData()), scan);
        QCOMPARE(scan.levels.keys(), kHz);
        QCOMPARE(scan.levels.values(), dBm);
        QCOMPARE(scan.maxBlockStopHz, maxStopHz);
        // A block that was read confirms the scan; one that is refused for its range leaves both
        // the confirmation and the highest end untouched.
        QCOMPARE(scan.confirmed, maxStopHz != 0);
    }

    void largerLevelKeptAndProgress()
    {
        D6000Manager::ScanSession scan = d6kScanOf(kScanF, kScanF + 100000);
        // The block reaches 50 of the scan's 100 kHz, hence a progress of 0.5, although it holds
        // just one pair. No scan was started: progress and live values are kept in scans() and
        // updated by applyBlock() itself.
        manager().scans().applyBlock(d6kBlock("[0,0,25000,600000000,600050000,0,200,210]"), scan);
        QCOMPARE(manager().scans().progress(), std::optional(0.5));
        QCOMPARE(manager().scans().livePoints().size(), 1);
        QCOMPARE(manager().scans().livePositionKHz(), std::optional<qint64>(600050));
        // 0.3 s later: progress follows, the live list waits for 0.5 s.
        m_kit->clock().advance(300);
        manager().scans().applyBlock(d6kBlock("[0,0,25000,600000000,600200000,0,100,100,250,250]"), scan);
        // The second block gives −77.5 for this step, which is weaker than the stored −22.5 and
        // does not replace it.
        QCOMPARE(scan.levels.value(600000), -22.5);
        QCOMPARE(scan.levels.value(600025), -2.5);
        // The block ends at twice the width of the range, and progress is capped at 1.
        QCOMPARE(manager().scans().progress(), std::optional(1.0));
        QCOMPARE(manager().scans().livePoints().size(), 1);
        // 501 ms after the live list was last updated, so this block refreshes it and the step
        // added in between shows up as well.
        m_kit->clock().advance(201);
        manager().scans().applyBlock(d6kBlock("[0,0,25000,599000000,599000000,0,0,0]"), scan);
        QCOMPARE(manager().scans().livePoints().size(), 3);
        QCOMPARE(manager().scans().livePoints().first().kHz, 599000);
        // The live position follows the newest block, even backwards. The highest block end stays
        // where it was, so an early block arriving late can't undo the progress.
        QCOMPARE(manager().scans().livePositionKHz(), std::optional<qint64>(599000));
        QCOMPARE(scan.lastBlockStartHz, 599000000);
        QCOMPARE(scan.maxBlockStopHz, 600200000);
    }

    void missingBlocks_data()
    {
        QTest::addColumn<qint64>("stepHz");
        QTest::addColumn<QList<qint64>>("missingKHz");
        QTest::addColumn<D6KRanges>("ranges");
        const qint64 f = kScanF;
        // The first block is listed too, because only its first step has a level. The range has
        // 401 steps, so the fifth block holds the single step at its end.
        QTest::newRow("all missing but the first: five ranges") << qint64(25000) << QList<qint64>{}
                                                                << d6kRanges({{f, f + 2475000},
                                                                              {f + 2500000, f + 4975000},
                                                                              {f + 5000000, f + 7475000},
                                                                              {f + 7500000, f + 9975000},
                                                                              {f + 10000000, f + 10000000}});
        // Step 101 opens the second block, and the block is requested whole for that one gap.
        QTest::newRow("only the 101st step missing")
            << qint64(25000) << QList<qint64>{600000 + 2500} << d6kRanges({{f + 2500000, f + 4975000}});
        // Blocks keep a width of 100 × 25 kHz whatever the scan's step is, so 605 MHz opens the
        // third block here as well.
        QTest::newRow("a 12.5 kHz step walks in 25 kHz")
            << qint64(12500) << QList<qint64>{600000 + 5000} << d6kRanges({{f + 5000000, f + 7475000}});
    }
    void missingBlocks()
    {
        QFETCH(qint64, stepHz);
        QFETCH(QList<qint64>, missingKHz);
        QFETCH(D6KRanges, ranges);
        D6000Manager::ScanSession scan = d6kScanOf(kScanF, kScanF + 10000000);
        scan.stepHz = stepHz;
        // An empty list stands for the row in which only the first step has a level; otherwise it
        // names the steps to leave out.
        if (missingKHz.isEmpty()) {
            scan.levels.insert(600000, -90);
        } else {
            for (qint64 kHz = 600000; kHz <= 610000; kHz += 25) {
                if (!missingKHz.contains(kHz))
                    scan.levels.insert(kHz, -90);
            }
        }
        QCOMPARE(D6KScan::missingBlocks(scan), ranges);
    }

    void missingBlocksStopAt120()
    {
        // 16,000 steps make 160 blocks, more than the 120 that are returned.
        D6000Manager::ScanSession scan = d6kScanOf(kScanF, kScanF + 15999 * 25000);
        QVERIFY(D6KScan::missingBlocks(scan).isEmpty()); // no level: nothing to fetch
        scan.levels.insert(600000, -90);
        const auto ranges = D6KScan::missingBlocks(scan);
        QCOMPARE(ranges.size(), 120);
        QCOMPARE(ranges.first().first, kScanF);
        // The list is cut at its end: the first 120 blocks are kept, and the last of them starts
        // 297.5 MHz above the scan's start.
        QCOMPARE(ranges.last().first, kScanF + 119 * 2500000);
    }

    void restoreAfterTheScan_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("snapshot");
        QTest::addColumn<int>("access");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("toast");
        const QString restored = QStringLiteral("Channel settings restored after the scan");
        const int online = int(SystemAccess::online);
        const char* onBank = R"({"carrier":518100,"active_bank_channel":["U1",4],"audio_mute":false})";
        // With a bank channel in the snapshot the bank is called up again and no carrier message
        // is sent, although the reported carrier is what changed.
        QTest::newRow("bank channel again, not the frequency")
            << R"({"carrier":560000,"audio_mute":false})" << onBank << online
            << QStringList{R"({"rx1":{"active_bank_channel":["U1",4]}})"} << "" << restored;
        // A bank of "--" with channel 0 means a frequency set by hand, so here the carrier itself
        // is sent.
        QTest::newRow("manual frequency") << R"({"carrier":560000})"
                                          << R"({"carrier":518100,"active_bank_channel":["--",0]})" << online
                                          << QStringList{R"({"rx1":{"carrier":518100}})"} << "" << restored;
        QTest::newRow("only the mute") << R"({"carrier":518100,"audio_mute":false})"
                                       << R"({"carrier":518100,"audio_mute":true})" << online
                                       << QStringList{R"({"rx1":{"audio_mute":true}})"} << "" << restored;
        // The order is part of the check: the receiver gets its frequency back before the mute.
        QTest::newRow("frequency before mute")
            << R"({"carrier":560000,"audio_mute":false})"
            << R"({"carrier":518100,"audio_mute":true})" << online
            << QStringList{R"({"rx1":{"carrier":518100}})", R"({"rx1":{"audio_mute":true}})"} << ""
            << restored;
        QTest::newRow("all equal") << R"({"carrier":518100})"
                                   << R"({"carrier":518100})" << online << QStringList{} << ""
                                   << "";
        QTest::newRow("view only")
            << R"({"carrier":560000})"
            << R"({"carrier":518100})" << int(SystemAccess::viewOnly) << QStringList{}
            << "Could not restore the channel settings after the scan: Digital 6000 is "
               "view only – choose Online to make changes"
            << "";
        // An empty snapshot holds nothing to restore, so the view only message does not appear
        // either.
        QTest::newRow("nothing kept, view only") << R"({"carrier":560000})"
                                                 << "{}" << int(SystemAccess::viewOnly) << QStringList{} << ""
                                                 << "";
        // 518110 is not a multiple of 25 kHz, so the frequency check refuses it. Its message stays
        // in place and no toast claims a restore.
        QTest::newRow("refused frequency keeps its own text")
            << R"({"carrier":560000})"
            << R"({"carrier":518110})" << online << QStringList{}
            << "Frequency is outside the allowed range or step"
            << "";
    }
    void restoreAfterTheScan()
    {
        QFETCH(QString, now);
        QFETCH(QString, snapshot);
        QFETCH(int, access);
        QFETCH(QStringList, sent);
        QFETCH(QString, message);
        QFETCH(QString, toast);
        m_kit->select({QStringLiteral("R1")});
        m_kit->link(QStringLiteral("R1"));
        const auto report = [this](const QString& channel) {
            manager().handle(*JSONValue::parse(QByteArray(R"({"rx1":)") + channel.toUtf8() + "}"),
                             QStringLiteral("R1"));
            // The flush delay has to pass before channel() is read, so that the report has taken
            // effect.
            m_kit->clock().advance(D6000Manager::kFlushDelayMs);
        };
        report(snapshot);
        // Taken as a copy between the two reports, so it keeps the earlier settings when the next
        // report changes the channel.
        const D6KChannel before = manager().channel(QStringLiteral("R1/rx1")).value();
        report(now);
        D6000TestKit::setFamily(true, SystemAccess::Value(access));
        m_kit->log->sent.clear();
        // Called directly, without a scan before it, so the messages go out at once and not after
        // the waiting times tested in restoreFollowsTheScan().
        manager().scans().restoreChannel(before.id, before);
        QCOMPARE(m_kit->sentTexts(QStringLiteral("R1")), sent);
        QCOMPARE(manager().lastMessage().value_or(QString()), message);
        QCOMPARE(D6000TestKit::toast(), toast);
    }

    void restoreFollowsTheScan()
    {
        m_kit->select({QStringLiteral("R1")});
        m_kit->link(QStringLiteral("R1"));
        manager().handle(
            *JSONValue::parse(QByteArray(R"({"device":{"name":"EM A"},"rx2":{"carrier":518100}})")),
            QStringLiteral("R1"));
        m_kit->clock().advance(D6000Manager::kFlushDelayMs);
        // The settings to restore are those at the start of the scan. The report of 560000 that
        // follows stands for what the sweep did to the channel, and must not replace them.
        manager().scans().start(QStringLiteral("R1"), 500000, 600000, 2);
        QCOMPARE(manager().scans().receiverId(), std::optional(QStringLiteral("R1")));
        manager().handle(*JSONValue::parse(QByteArray(R"({"rx2":{"carrier":560000}})")),
                         QStringLiteral("R1"));
        m_kit->clock().advance(D6000Manager::kFlushDelayMs);
        m_kit->log->sent.clear();
        manager().scans().stop();
        // Nothing to fetch: the scan completes with the first tick 1.5 s later.
        m_kit->clock().advance(D6KScans::kFetchWaitMs + 1);
        manager().scans().tick(m_kit->clock().now());
        QCOMPARE(manager().scans().receiverId(), std::nullopt);
        QCOMPARE(manager().lastMessage(), std::optional(QStringLiteral("Scan stopped")));
        QVERIFY(manager().scans().results().isEmpty()); // no level, no result
        // Counts polls by a member that appears once in each of them, because other messages may
        // be in the log too.
        const auto polls = [this] {
            return m_kit->sentTexts(QStringLiteral("R1")).filter(QStringLiteral("\"clock\":null")).size();
        };
        // Completing the scan starts two waits in a row: the receiver is polled after
        // kRestorePollMs, and kRestoreMs after that the settings are restored. Each is checked one
        // millisecond early and then on time. No tick is called any more; moving the clock is
        // enough.
        m_kit->clock().advance(D6KScans::kRestorePollMs - 1);
        QCOMPARE(polls(), 0);
        m_kit->clock().advance(1);
        QCOMPARE(polls(), 1);
        m_kit->clock().advance(D6KScans::kRestoreMs - 1);
        QVERIFY(
            m_kit->sentTexts(QStringLiteral("R1")).filter(QStringLiteral("\"carrier\":518100")).isEmpty());
        m_kit->clock().advance(1);
        QCOMPARE(m_kit->sentTexts(QStringLiteral("R1")).filter(QStringLiteral("\"carrier\":518100")),
                 QStringList{R"({"rx2":{"carrier":518100}})"});
        QCOMPARE(D6000TestKit::toast(), QStringLiteral("Channel settings restored after the scan"));
    }
};

QTEST_MAIN(TestD6KScanBlocks)
#include "tst_d6kscanblocks.moc"
