#include "foundation/families/OtherSystems.h"
#include "support/D6000TestKit.h"

#include <QTest>

class TestD6KBanks : public QObject
{
    Q_OBJECT

    std::unique_ptr<D6000TestKit> m_kit;

    D6000Manager& manager() { return m_kit->manager(); }
    /// The bank writes sent to the receiver, compact JSON.
    QStringList bankWrites(const QString& id)
    {
        return m_kit->sentTexts(id).filter(QStringLiteral("\"freq\""));
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<D6000TestKit>();
        m_kit->select({QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")});
        m_kit->link(QStringLiteral("R1"));
        m_kit->link(QStringLiteral("R2"));
    }
    void cleanup() { m_kit.reset(); }

    void writesBothChannelsAndReadsBack()
    {
        manager().banks().writeUserBank({"R1", "R2"}, QStringLiteral("U2"), {606000, 606500, 607125});
        for (const QString id : {"R1", "R2"}) {
            QCOMPARE(bankWrites(id),
                     (QStringList{R"({"rx1":{"freq":{"u2":{"00":606000,"01":606500,"02":607125}}}})",
                                  R"({"rx2":{"freq":{"u2":{"00":606000,"01":606500,"02":607125}}}})"}));
        }
        QCOMPARE(manager().lastMessage(), std::optional(QStringLiteral("3 frequencies written to bank U2")));
        QCOMPARE(D6000TestKit::toast(), QStringLiteral("3 frequencies written to bank U2"));
        // Each write is read back 0.4 s later: two full polls per receiver.
        const auto polls = [this] {
            return m_kit->sentTexts(QStringLiteral("R1")).filter(QStringLiteral("\"clock\":null")).size();
        };
        m_kit->clock().advance(399);
        QCOMPARE(polls(), 0);
        m_kit->clock().advance(1);
        QCOMPARE(polls(), 2);
    }

    void summarySaysWhatWasWritten_data()
    {
        QTest::addColumn<QStringList>("receivers");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("summary");
        const int online = int(SystemAccess::online);
        QTest::newRow("list cut at 100")
            << QStringList{"R1"} << 120 << online << "100 of 120 frequencies written to bank U1";
        QTest::newRow("one not connected")
            << QStringList{"R1", "R3"} << 2 << online << "2 frequencies written to bank U1 – not written: R3";
        QTest::newRow("view only") << QStringList{"R1", "R2"} << 2 << int(SystemAccess::viewOnly)
                                   << "Nothing was written to bank U1 – refused: R1, R2";
        QTest::newRow("none connected")
            << QStringList{"R3"} << 2 << online
            << "No Digital 6000 receiver is connected – nothing was written to bank U1";
    }
    void summarySaysWhatWasWritten()
    {
        QFETCH(QStringList, receivers);
        QFETCH(int, count);
        QFETCH(int, access);
        QFETCH(QString, summary);
        D6000TestKit::setFamily(true, SystemAccess::Value(access));
        QList<qint64> frequencies;
        for (int i = 0; i < count; ++i)
            frequencies.append(470200 + 25 * i);
        manager().banks().writeUserBank(receivers, QStringLiteral("u1"), frequencies);
        QCOMPARE(manager().lastMessage(), std::optional(summary));
        const QStringList sent = bankWrites(QStringLiteral("R1"));
        if (access == int(SystemAccess::online) && receivers.contains(QStringLiteral("R1"))) {
            const JSONValue table = *SSC::value({"rx1", "freq", "u1"}, *JSONValue::parse(sent.first()));
            QCOMPARE(table.objectValue()->size(), qsizetype(std::min(count, 100)));
            QCOMPARE(table.objectValue()->lastKey(),
                     QStringLiteral("%1").arg(std::min(count, 100) - 1, 2, 10, QLatin1Char('0')));
        } else {
            QVERIFY(sent.isEmpty());
        }
    }

    void notAUserBankOrNoFrequencies_data()
    {
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QList<qint64>>("frequencies");
        QTest::newRow("B1") << "B1" << QList<qint64>{606000};
        QTest::newRow("no frequencies") << "U1" << QList<qint64>{};
    }
    void notAUserBankOrNoFrequencies()
    {
        QFETCH(QString, bank);
        QFETCH(QList<qint64>, frequencies);
        manager().banks().writeUserBank({"R1"}, bank, frequencies);
        QVERIFY(m_kit->sentTexts(QStringLiteral("R1")).isEmpty());
        QCOMPARE(manager().lastMessage(), std::nullopt);
    }

    void bankReadsAndChannels()
    {
        const D6KChannel second = manager().state(QStringLiteral("R1"))->channels.at(1);
        manager().banks().requestBank(second, QStringLiteral("--"));
        manager().banks().requestBank(second, QString());
        QVERIFY(m_kit->sentTexts(QStringLiteral("R1")).isEmpty());
        manager().banks().requestBank(second, QStringLiteral("U1"));
        QCOMPARE(m_kit->sentTexts(QStringLiteral("R1")), QStringList{R"({"rx2":{"freq":{"u1":null}}})"});
        manager().handle(
            JSONValue::object(
                {{"rx2", JSONValue::object(
                             {{"freq", JSONValue::object(
                                           {{"u1", JSONValue::object(
                                                       {{"3", 607000}, {"1", 606000}, {"2", 0}})}})}})}}),
            QStringLiteral("R1"));
        const QList<std::pair<qint64, qint64>> expected{{1, 606000}, {3, 607000}};
        QCOMPARE(manager().banks().bankChannels(second, QStringLiteral("U1")), expected);
    }
};

QTEST_MAIN(TestD6KBanks)
#include "tst_d6kbanks.moc"
