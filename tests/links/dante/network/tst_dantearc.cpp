#include "links/dante/network/DanteARC.h"
#include "support/OptionalMetaTypes.h"

#include <QTest>

using TxChannels = QList<std::pair<int, QString>>;

/// Replies as the wire carries them: protocol, length, message id 0x1234,
/// opcode, status, then the body.
class TestDanteARC : public QObject
{
    Q_OBJECT

    static QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

private Q_SLOTS:
    void requests()
    {
        // The counts request: 2-byte payload, 10 bytes in all.
        QCOMPARE(DanteARC::packet(0x1000, 0x1234, QByteArray(2, '\0')), hex("27ff000a123410000000"));
        const QByteArray query = DanteARC::channelQuery(17, 0);
        QCOMPARE(query, hex("0000000100110000"));
        QCOMPARE(DanteARC::packet(0x3000, 0xffff, query), hex("27ff0010ffff30000000000100110000"));
        // Limited to 16 bits.
        QCOMPARE(DanteARC::channelQuery(-5, 70000), hex("000000010000ffff"));
        QVERIFY(DanteARC::packet(0x1000, 1, QByteArray(65528, '\0')).isEmpty());
        QCOMPARE(DanteARC::packet(0x1000, 1, QByteArray(65527, '\0')).size(), 65535);
    }

    void validate_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("opcode");
        QTest::addColumn<std::optional<int>>("status");
        QTest::newRow("shortest") << hex("27ff000a123410000001") << 0x1000 << std::optional(1);
        QTest::newRow("9 bytes") << hex("27ff00091234100000") << 0x1000 << std::optional<int>();
        QTest::newRow("length one too big") << hex("27ff000b123410000001") << 0x1000 << std::optional<int>();
        QTest::newRow("length one too small")
            << hex("27ff0009123410000001") << 0x1000 << std::optional<int>();
        QTest::newRow("protocol 2729") << hex("2729000a123410000001") << 0x1000 << std::optional(1);
        QTest::newRow("protocol 2809") << hex("2809000a123410000001") << 0x1000 << std::optional(1);
        QTest::newRow("protocol foreign") << hex("2728000a123410000001") << 0x1000 << std::optional<int>();
        QTest::newRow("status 8112") << hex("27ff000a123410008112") << 0x1000 << std::optional(0x8112);
        QTest::newRow("status error") << hex("27ff000a123410000002") << 0x1000 << std::optional<int>();
        QTest::newRow("other opcode") << hex("27ff000a123430000001") << 0x1000 << std::optional<int>();
    }
    void validate()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, opcode);
        QTEST(DanteARC::validate(reply, quint16(opcode)), "status");
    }

    // Cut by a byte, or claiming one byte more than it has: no parser reads it.
    void damagedRepliesGiveNothing_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("counts") << hex("27ff0010123410000001000000280010");
        QTest::newRow("names") << hex("27ff001c123420100001020200000001001800000002001a41004200");
        QTest::newRow("tx page") << hex(
            "27ff0024123420000001020200010000001c002000020000001c00220000bb8058005900");
        QTest::newRow("rx page") << hex(
            "27ff002b123430000001000100070000000000200026000001010001000000004f75742031004465736b00");
    }
    void damagedRepliesGiveNothing()
    {
        QFETCH(QByteArray, reply);
        const auto parsed = [](const QByteArray& r) {
            return DanteARC::parseChannelCount(r).has_value() || !DanteARC::parseTxNames(r).isEmpty() ||
                   DanteARC::parseTxPage(r).has_value() || DanteARC::parseRxPage(r).has_value();
        };
        QVERIFY(parsed(reply));
        QVERIFY(!parsed(reply.left(9)));
        QByteArray longer = reply;
        longer[3] = char(longer.at(3) + 1);
        QVERIFY(!parsed(longer));
        QVERIFY(!parsed(reply.left(reply.size() - 1))); // the length field no longer fits
    }

    void strings()
    {
        const QByteArray reply =
            hex("27ff0010123410000001") + QByteArray("ab\0c\xff", 5) + QByteArray(1, '\0');
        QCOMPARE(reply.size(), 16);
        QCOMPARE(DanteARC::string(reply, 0), std::nullopt);
        QCOMPARE(DanteARC::string(reply, 10), QString("ab"));
        QCOMPARE(DanteARC::string(reply, 12), QString("")); // a zero byte right there: an empty text
        QCOMPARE(DanteARC::string(reply, 13), QStringLiteral("c\ufffd"));
        QCOMPARE(DanteARC::string(reply, 15), QString(""));
        QCOMPARE(DanteARC::string(reply, 16), std::nullopt);                       // the reply's length
        QCOMPARE(DanteARC::string(reply.left(15), 13), QStringLiteral("c\ufffd")); // to the end
        QCOMPARE(DanteARC::u16(reply, 14), std::optional(0xff00));
        QCOMPARE(DanteARC::u16(reply, 15), std::nullopt);
        QCOMPARE(DanteARC::u16(reply, -1), std::nullopt);
        QCOMPARE(DanteARC::byte(reply, 15), std::optional(0));
        QCOMPARE(DanteARC::byte(reply, 16), std::nullopt);
        // A name ends at its zero byte; the device's other control characters go.
        const QByteArray named = hex("27ff0010123410000001") + QByteArray("St\x1b"
                                                                          "age\x7f\r\0x",
                                                                          10);
        QCOMPARE(DanteARC::string(named, 10), QStringLiteral("Stage"));
    }

    void channelCount()
    {
        QCOMPARE(DanteARC::parseChannelCount(hex("27ff0010123410000001000000280010")),
                 (DanteARC::ChannelCount{40, 16}));
        QCOMPARE(DanteARC::parseChannelCount(hex("27ff000f1234100000010000002800")), std::nullopt);
    }

    void txNames_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QMap<int, QString>>("names");
        QTest::newRow("counted") << hex("27ff001c123420100001020200000001001800000002001a41004200")
                                 << QMap<int, QString>{{1, "A"}, {2, "B"}};
        // No count: the first name at 0x24 = 12 + 4 · 6 means four records.
        QTest::newRow("uncounted")
            << hex("27ff002c123420100001000000000001002400000002002600000003002800000004002a6100620063006400")
            << QMap<int, QString>{{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}};
        QTest::newRow("uncounted, first name off the grid")
            << hex("27ff002c123420100001000000000001002500000002002600000003002800000004002a6100620063006400")
            << QMap<int, QString>{};
        QTest::newRow("empty name left out, the later of two wins")
            << hex("27ff0027123420100001030300000003001e00000005001f000000050023006f6c64006e657700")
            << QMap<int, QString>{{5, "new"}};
        QTest::newRow("channel 0 ends the records")
            << hex("27ff001c123420100001020200000000001800000002001a41004200") << QMap<int, QString>{};
        QTest::newRow("a record cut by the end")
            << hex("27ff001412342010000102020000000100124100") << QMap<int, QString>{{1, "A"}};
        QTest::newRow("no count byte") << hex("27ff000b12342010000102") << QMap<int, QString>{};
    }
    void txNames()
    {
        QFETCH(QByteArray, reply);
        QTEST(DanteARC::parseTxNames(reply), "names");
    }

    void txPage_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<TxChannels>("channels");
        QTest::addColumn<int>("records");
        QTest::addColumn<std::optional<qint64>>("rate");
        const std::optional<qint64> none;
        QTest::newRow("counted, 48 kHz at 12 + 8 · 2")
            << hex("27ff0024123420000001020200010000001c002000020000001c00220000bb8058005900") << true
            << TxChannels{{1, "X"}, {2, "Y"}} << 2 << std::optional<qint64>(48000);
        QTest::newRow("a record pointing elsewhere is left out")
            << hex("27ff0024123420000001020200010000001c002000020000001e00220000bb8058005900") << true
            << TxChannels{{1, "X"}} << 2 << std::optional<qint64>(48000);
        QTest::newRow("33 records") << hex("27ff000c1234200000012121") << false << TxChannels{} << 0 << none;
        QTest::newRow("uncounted: channel 0 ends it, the first record's format block")
            << hex("27ff002c12342000000100000001000000240028000200000000002a00000000000000000000bb8050005100")
            << true << TxChannels{{1, "P"}, {2, "Q"}} << 2 << std::optional<qint64>(48000);
        QTest::newRow("empty name kept, no name skipped")
            << hex("27ff0021123420000001020200010000001c002000020000001c00000000bb8000") << true
            << TxChannels{{1, ""}} << 2 << std::optional<qint64>(48000);
        QTest::newRow("7999 Hz") << hex("27ff001a1234200000010101000100000014001800001f3f5a00") << true
                                 << TxChannels{{1, "Z"}} << 1 << none;
        QTest::newRow("8000 Hz") << hex("27ff001a1234200000010101000100000014001800001f405a00") << true
                                 << TxChannels{{1, "Z"}} << 1 << std::optional<qint64>(8000);
        QTest::newRow("400000 Hz") << hex("27ff001a1234200000010101000100000014001800061a805a00") << true
                                   << TxChannels{{1, "Z"}} << 1 << std::optional<qint64>(400000);
        QTest::newRow("400001 Hz") << hex("27ff001a1234200000010101000100000014001800061a815a00") << true
                                   << TxChannels{{1, "Z"}} << 1 << none;
        QTest::newRow("format block beyond the end")
            << hex("27ff001412342000000101010001000000140018") << true << TxChannels{} << 1 << none;
        QTest::newRow("11 bytes") << hex("27ff000b123420000001ff") << false << TxChannels{} << 0 << none;
    }
    void txPage()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, valid);
        const std::optional<DanteARC::TxPage> page = DanteARC::parseTxPage(reply);
        QCOMPARE(page.has_value(), valid);
        if (!page)
            return;
        QTEST(page->channels, "channels");
        QTEST(page->records, "records");
        QTEST(page->sampleRate, "rate");
    }

    void rxPage()
    {
        const auto page = DanteARC::parseRxPage(
            hex("27ff002b123430000001000100070000000000200026000001010001000000004f75742031004465736b00"));
        QVERIFY(page);
        QCOMPARE(page->records, 1);
        // Without a name of its own a channel is called by its number.
        QCOMPARE(page->channels,
                 (QList<DanteRxChannel>{{7, "7", QString("Out 1"), QString("Desk"), 0x0101, 1}}));

        const auto empty =
            DanteARC::parseRxPage(hex("27ff00211234300000010001000800000000000000000020000000000000000000"));
        QVERIFY(empty);
        QCOMPARE(empty->channels, (QList<DanteRxChannel>{{8, "", std::nullopt, std::nullopt, 0, 0}}));

        QCOMPARE(
            DanteARC::parseRxPage(hex("27ff002012343000000100110000000000000000000000000000000000000000")),
            std::nullopt); // 17 records
        // Three records announced, the third one byte short: nothing at all.
        QCOMPARE(DanteARC::parseRxPage(
                     hex("27ff00471234300000010003000100000000000000000000000000000000000000020000"
                         "0000000000000000000000000000000000030000000000000000000000000000000000")),
                 std::nullopt);
        const auto skipped =
            DanteARC::parseRxPage(hex("27ff003412343000000100020000000000000000000000000000000000000000000200"
                                      "0000000000000000000000000000000000"));
        QVERIFY(skipped);
        QCOMPARE(skipped->records, 2);
        QCOMPARE(skipped->channels.size(), 1);
        QCOMPARE(skipped->channels.first().name, QString("2"));
        QCOMPARE(DanteARC::parseRxPage(hex("27ff000c1234300000010000")), (DanteARC::RxPage{{}, 0}));
    }
};

QTEST_GUILESS_MAIN(TestDanteARC)
#include "tst_dantearc.moc"
