/*
 * Checks the functions that turn raw device bytes into sweeps, configurations, reply texts and
 * levels, with no port or clock involved. The RF Explorer parsers look at a growing buffer: an
 * empty optional means that more bytes are needed, while a sweep result also tells how many bytes
 * to remove. Tables of input and expected value cover complete, cut off and damaged replies. The
 * tinySA's reply and level parsers are tested the same way at the end.
 */
#include "coordination/analysers/RFExplorerProtocol.h"
#include "coordination/analysers/TinySAManager.h"
#include "coordination/analysers/TinySAPort.h"

#include <QTest>

using RFESweep = std::optional<RFExplorerProtocol::Sweep>;
using RFEConfig = std::optional<RFExplorerProtocol::Config>;

namespace {

// Expected value for a complete frame; bytes counts everything to remove from the buffer,
// including anything before the frame.
RFESweep rfeData(QList<double> levels, qsizetype bytes)
{
    return RFExplorerProtocol::Sweep{RFExplorerProtocol::Sweep::Kind::data, std::move(levels), bytes};
}

// Expected value for bytes that belong to no frame and can be dropped.
RFESweep rfeSkip(qsizetype bytes)
{
    return RFExplorerProtocol::Sweep{RFExplorerProtocol::Sweep::Kind::skip, {}, bytes};
}

} // namespace

class TestRFExplorerProtocol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sweepFrames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<RFESweep>("expected");
        // Each level byte is a negative number of half dB: 0x50 is 80 and so -40. The 7 bytes are
        // the stray one, the 3 of the header and 3 levels; the line end stays in the buffer and is
        // skipped by the next call.
        QTest::newRow("S frame after a stray byte")
            << QByteArray::fromHex("0024530350 64F00D0A") << rfeData({-40, -50, -120}, 7);
        QTest::newRow("line end left over") << QByteArray("\r\n") << rfeSkip(2);
        QTest::newRow("nothing") << QByteArray() << RFESweep();
        // This type has a count of two bytes, high byte first, so the frame is 4 + 2 = 6 bytes
        // long.
        QTest::newRow("z frame") << QByteArray::fromHex("247A00023CC8") << rfeData({-30, -100}, 6);
        // Here a count byte of 0 stands for 16 levels, making 3 + 16 = 19 bytes.
        QTest::newRow("s frame") << QByteArray::fromHex("247300") + QByteArray(16, char(0xAA))
                                 << rfeData(QList<double>(16, -85), 19);
        QTest::newRow("zero, half and -120 dBm")
            << QByteArray::fromHex("24530300 01F0") << rfeData({0, -0.5, -120}, 6);
        // Five levels are announced and three are there, so nothing is consumed until the rest
        // arrives.
        QTest::newRow("announces more than it holds") << QByteArray::fromHex("24530500 01F0") << RFESweep();
        // Skips the dollar sign alone, because a real frame could start at the very next byte.
        QTest::newRow("not a frame type") << QByteArray::fromHex("245100") << rfeSkip(1);
        QTest::newRow("no dollar") << QByteArray("abc") << rfeSkip(3);
        QTest::newRow("dollar and type only") << QByteArray("$S") << RFESweep();
        QTest::newRow("z without its second count byte") << QByteArray::fromHex("247A01") << RFESweep();
        // The count 0x0100 would read as 1 or 0 if either of its bytes were ignored.
        QTest::newRow("z of 256 levels") << QByteArray::fromHex("247A0100") + QByteArray(256, char(20))
                                         << rfeData(QList<double>(256, -10), 260);
        // Still a data frame, though an empty one, so its 3 bytes are consumed and the parser
        // cannot stall on it.
        QTest::newRow("count of zero") << QByteArray::fromHex("245300") << rfeData({}, 3);
    }
    void sweepFrames()
    {
        QFETCH(QByteArray, bytes);
        QTEST(RFExplorerProtocol::parseSweep(bytes), "expected");
    }

    void configReplies_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<RFEConfig>("expected");
        const QByteArray config = "#C2-F:0470000,0002053,-010,-120,0112,0,000,0000240,0960000,0350000\r\n";
        using C = RFExplorerProtocol::Config;
        // The fifth field of the configuration line, 0112, is the point count. Expansion code 255
        // adds nothing to the name.
        QTest::newRow("model and configuration")
            << "junk#C2-M:003,255,01.12\r\n" + config
            << RFEConfig(C{QStringLiteral("RF Explorer WSUB1G (FW 01.12)"), 240, 960000, 112});
        // The point count is already readable, but without the line end its digits could be cut
        // short, so there is no result yet.
        QTest::newRow("configuration line not complete")
            << QByteArray("#C2-M:003,255,01.12\r\n#C2-F:0470000,0002053,-010,-120,0112") << RFEConfig();
        QTest::newRow("configuration alone") << QByteArray("#C2-F:0470000,0002053,-010,-120,0200,0\r\n")
                                             << RFEConfig(C{QStringLiteral("RF Explorer"), 240, 960000, 200});
        // A count below 16 is raised to 16, whereas an unreadable one, as in the next row, becomes
        // 112.
        QTest::newRow("too few points") << QByteArray("#C2-F:1,2,3,4,0008\r\n")
                                        << RFEConfig(C{QStringLiteral("RF Explorer"), 240, 960000, 16});
        QTest::newRow("points not a number") << QByteArray("#C2-F:1,2,3,4,x\r\n")
                                             << RFEConfig(C{QStringLiteral("RF Explorer"), 240, 960000, 112});
        // An unknown main code appears in the name as a number, and the frequency limits fall back
        // to the defaults.
        QTest::newRow("main code without entry")
            << "#C2-M:009,255,01.12\r\n" + config
            << RFEConfig(C{QStringLiteral("RF Explorer 9 (FW 01.12)"), 240, 960000, 112});
        // The upper limit comes from the model table: the configuration line still says 0960000,
        // yet the result is 2700000.
        QTest::newRow("with expansion")
            << "#C2-M:003,005,01.12\r\n" + config
            << RFEConfig(C{QStringLiteral("RF Explorer WSUB1G + WSUB3G (FW 01.12)"), 240, 2700000, 112});
        // The length 23 is given because the text contains a NUL, where a plain conversion would
        // stop. The literal is split so that the 2 is not read as part of the hex escape.
        QTest::newRow("NUL and control characters in the firmware")
            << QByteArray("#C2-M:003,255,01\0.1\x1b"
                          "2\r\n",
                          23) +
                   config
            << RFEConfig(C{QStringLiteral("RF Explorer WSUB1G (FW 01.12)"), 240, 960000, 112});
        // Without a firmware piece the whole model line is disregarded, including its codes.
        QTest::newRow("model line of two pieces")
            << "#C2-M:003,005\r\n" + config << RFEConfig(C{QStringLiteral("RF Explorer"), 240, 960000, 112});
        QTest::newRow("invalid bytes replaced")
            << QByteArray("#C2-M:\xff\xfe,1,x\r\n") + config
            << RFEConfig(C{QStringLiteral("RF Explorer"), 240, 960000, 112});
        // The number overflows and is treated like text that is not a number, giving 112 points.
        QTest::newRow("huge point count") << QByteArray("#C2-F:1,2,3,4,99999999999999999999999\r\n")
                                          << RFEConfig(C{QStringLiteral("RF Explorer"), 240, 960000, 112});
    }
    void configReplies()
    {
        QFETCH(QByteArray, bytes);
        QTEST(RFExplorerProtocol::parseConfig(bytes), "expected");
    }

    void commands()
    {
        // The second byte is the length of the whole command, here 4.
        QCOMPARE(RFExplorerProtocol::configRequest(), QByteArray::fromHex("23044330"));
        // The length byte is 0x20, or 32, and the frequencies are padded to seven digits, which
        // keeps that length constant. The literal is split because C2 would otherwise be taken
        // into the hex escape.
        QCOMPARE(RFExplorerProtocol::rangeCommand(470000, 700000),
                 QByteArray("#\x20"
                            "C2-F:0470000,0700000,-010,-120"));
        QCOMPARE(RFExplorerProtocol::models().size(), 11);
        QVERIFY(!RFExplorerProtocol::models().contains(7));
        QCOMPARE(RFExplorerProtocol::models().value(14).maxKHz, 6000000);
    }

    // The tinySA's replies are read by pure functions as well.
    void tinySAReplies_data()
    {
        QTest::addColumn<QByteArray>("received");
        QTest::addColumn<QString>("command");
        QTest::addColumn<std::optional<QString>>("expected");
        // The reply is what stands between the echoed command and the closing prompt, with line
        // ends reduced to a single newline and inner empty lines kept.
        QTest::newRow("old prompt before the echo") << QByteArray("ch> info\r\nA\r\n\r\nB\r\nch> ") << "info"
                                                    << std::optional(QStringLiteral("A\n\nB"));
        QTest::newRow("echo twice, the last counts") << QByteArray("info\r\nX\r\nch> info\r\nY\r\nch> ")
                                                     << "info" << std::optional(QStringLiteral("Y"));
        // Text after the prompt means the reply is not finished, so there is no value, which
        // differs from the empty reply in the next row.
        QTest::newRow("prompt not at the end")
            << QByteArray("info\r\nA\r\nch> x") << "info" << std::optional<QString>();
        QTest::newRow("prompt only, empty command")
            << QByteArray("garbage ch> ") << "" << std::optional(QString());
    }
    void tinySAReplies()
    {
        QFETCH(QByteArray, received);
        QFETCH(QString, command);
        QTEST(TinySAPort::reply(received, command), "expected");
    }

    void tinySAScanLevels()
    {
        // Takes the second piece of each line if it is a finite number; lines with one piece, with
        // dBm or with nan are dropped without a gap. Carriage return, vertical tab, form feed and
        // U+2028 all end a line here, so nine pieces of text yield four levels.
        QCOMPARE(TinySAManager::scanLevels(
                     QStringLiteral("470000000 -85.5\r\n470100000  -90 \n\nx\r"
                                    "470200000 dBm\v470300000 1e1\u2028single\f1 nan\n2 -7")),
                 (QList<double>{-85.5, -90, 10, -7}));
    }
};

QTEST_MAIN(TestRFExplorerProtocol)
#include "tst_rfexplorerprotocol.moc"
