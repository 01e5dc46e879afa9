// The link-mode list's rules: modes listed and grouped, fit counts and
// texts, which rows may be picked, the tips, the hover rule, the button and
// where the list opens around it.

#include "support/OptionalMetaTypes.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "zadezavu/shell/links/LinkModeListRules.h"

#include <QTest>

using LinkModeListRules::Edge;
using LinkModeListRules::Placement;

Q_DECLARE_METATYPE(std::optional<QRectF>)
Q_DECLARE_METATYPE(LinkModeListRules::Placement)

class TestLinkModeListRules : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    void usableModesAndGroups()
    {
        // Empty modes only while chosen.
        QList<LinkMode> offered = LinkMode::iemModes();
        offered.append(*LinkMode::byId(1002));
        QCOMPARE(LinkModeListRules::usable(offered, 4), LinkMode::iemModes());
        QCOMPARE(LinkModeListRules::usable(offered, 1002).last().id, 1002);

        const QList<LinkModeListRules::Group> iem = LinkModeListRules::groups(LinkMode::iemModes());
        QCOMPARE(iem.size(), 2);
        QCOMPARE(iem[0].title, QStringLiteral("Mono IEM"));
        QCOMPARE(iem[1].title, QStringLiteral("Stereo IEM"));
        for (const LinkMode& mode : iem[1].modes)
            QCOMPARE(mode.channels, 2);
        const QList<LinkModeListRules::Group> mic = LinkModeListRules::groups(LinkMode::micModes());
        QCOMPARE(mic.size(), 1);
        QCOMPARE(mic[0].title, QStringLiteral("Mic"));
        QList<LinkMode> stereoOnly;
        for (const LinkMode& mode : LinkMode::iemModes())
            if (mode.channels == 2)
                stereoOnly.append(mode);
        const QList<LinkModeListRules::Group> stereo = LinkModeListRules::groups(stereoOnly);
        QCOMPARE(stereo.size(), 1);
        QCOMPARE(stereo[0].title, QStringLiteral("Stereo IEM"));
        QVERIFY(LinkModeListRules::groups({}).isEmpty());
    }

    void fits_data()
    {
        QTest::addColumn<qint64>("modeId");
        QTest::addColumn<std::optional<qint64>>("rf");
        QTest::addColumn<std::optional<qint64>>("free");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("enabled");
        const std::optional<qint64> none;
        // Mode 5: 16 slots, 4: 8 slots, 3: 4 slots, 1001: none.
        QTest::newRow("16 of 10 free") << qint64(5) << std::optional<qint64>(0) << std::optional<qint64>(10)
                                       << false << "full" << true << false;
        QTest::newRow("16 of 10, selected") << qint64(5) << std::optional<qint64>(0)
                                            << std::optional<qint64>(10) << true << "full" << true << true;
        QTest::newRow("16 of 20 free") << qint64(5) << std::optional<qint64>(0) << std::optional<qint64>(20)
                                       << false << "+1" << false << true;
        QTest::newRow("4 of 20 free") << qint64(3) << std::optional<qint64>(1) << std::optional<qint64>(20)
                                      << false << "+5" << false << true;
        QTest::newRow("no RF channel")
            << qint64(5) << none << std::optional<qint64>(0) << false << "–" << false << true;
        QTest::newRow("empty mode") << qint64(1001) << std::optional<qint64>(0) << std::optional<qint64>(0)
                                    << true << "–" << false << true;
        QTest::newRow("overbooked") << qint64(4) << std::optional<qint64>(0) << std::optional<qint64>(-3)
                                    << false << "full" << true << false;
    }
    void fits()
    {
        QFETCH(qint64, modeId);
        QFETCH(std::optional<qint64>, rf);
        QFETCH(std::optional<qint64>, free);
        QFETCH(bool, selected);
        QFETCH(QString, text);
        QFETCH(bool, full);
        QFETCH(bool, enabled);
        const std::optional<qint64> count = LinkModeListRules::fitCount(*LinkMode::byId(modeId), rf, free);
        QCOMPARE(LinkModeListRules::fitText(count), text);
        QCOMPARE(LinkModeListRules::isFull(count), full);
        QCOMPARE(LinkModeListRules::enabled(selected, count), enabled);
    }

    void capacityCells_data()
    {
        QTest::addColumn<qint64>("modeId");
        QTest::addColumn<QString>("max");
        QTest::addColumn<double>("fill");
        QTest::newRow("16 slots") << qint64(5) << "8 / RF" << 5.0;
        QTest::newRow("32 slots") << qint64(9) << "4 / RF" << 10.0;
        QTest::newRow("1 slot") << qint64(2) << "128 / RF" << 2.0;
        QTest::newRow("empty") << qint64(1001) << "–" << 0.0;
    }
    void capacityCells()
    {
        QFETCH(qint64, modeId);
        QFETCH(QString, max);
        QFETCH(double, fill);
        const LinkMode mode = *LinkMode::byId(modeId);
        QCOMPARE(LinkModeListRules::maxText(mode), max);
        QCOMPARE(LinkModeListRules::barFill(mode), fill);
    }

    void rowTips_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<qint64>("modeId");
        QTest::addColumn<std::optional<qint64>>("selection");
        QTest::addColumn<std::optional<qint64>>("free");
        QTest::addColumn<QString>("tip");
        const auto some = [](qint64 v) { return std::optional<qint64>(v); };
        QTest::newRow("does not fit")
            << "en" << qint64(5) << some(4) << some(10)
            << "LIVE Low Latency – does not fit: RF Channel 1 has 10 time slots free, the mode needs 16. "
               "Free up the RF Channel first or choose a smaller mode.";
        QTest::newRow("ei mahu")
            << "et" << qint64(5) << some(4) << some(10)
            << "LIVE Low Latency – ei mahu: RF Channel 1 on vaba 10 ajapilu, režiim vajab 16. Vabasta enne "
               "RF Channelil ruumi või vali väiksem režiim.";
        QTest::newRow("selected, too big")
            << "en" << qint64(5) << some(5) << some(10) << "Currently selected: LIVE Low Latency.";
        QTest::newRow("click") << "en" << qint64(10) << some(4) << some(100)
                               << "Click: choose RAW – latency 1.6 ms, 8 of 128 time slots (6 % of an RF "
                                  "Channel).";
        QTest::newRow("klõps") << "et" << qint64(2) << std::optional<qint64>() << some(100)
                               << "Klõps: vali MAX Link Density – latentsus 15.2 ms, 1 ajapilu 128-st (0.8 % "
                                  "RF Channelist).";
    }
    void rowTips()
    {
        QFETCH(QString, language);
        QFETCH(qint64, modeId);
        QFETCH(std::optional<qint64>, selection);
        QFETCH(std::optional<qint64>, free);
        QFETCH(QString, tip);
        setTestLanguage(language.toUtf8().constData());
        const LinkMode mode = *LinkMode::byId(modeId);
        const QList<LinkMode> modes = LinkMode::micModes();
        const bool selected = selection == modeId;
        const bool enabled = LinkModeListRules::enabled(selected, LinkModeListRules::fitCount(mode, 0, free));
        QCOMPARE(LinkModeListRules::rowTip(mode, modes, selection, enabled, 0, free), tip);
    }

    void listTexts()
    {
        QCOMPARE(LinkModeListRules::freeSlotsText(0, 100), QStringLiteral("RF Channel 1: 100 / 128 free"));
        setTestLanguage("et");
        QCOMPARE(LinkModeListRules::freeSlotsText(0, 100), QStringLiteral("RF Channel 1: vaba 100 / 128"));
        QCOMPARE(LinkModeListRules::fitText(0), QStringLiteral("täis"));
        QCOMPARE(LinkModeListRules::columnTitles().last(), QStringLiteral("Mahub"));
        QVERIFY(LinkModeListRules::noneTip().startsWith(QStringLiteral("Eemaldab selle seadme ühenduse")));
        // An empty mode shows no range word and no codec.
        QCOMPARE(LinkModeListRules::rangeText(*LinkMode::byId(1001)), QStringLiteral("–"));
        QCOMPARE(LinkModeListRules::codecText(*LinkMode::byId(1001)), QStringLiteral("–"));
    }

    void leavingKeepsTheNextRow()
    {
        // Entering 5 came first, the leave of 4 late: 5 stays hot.
        QCOMPARE(LinkModeListRules::afterLeave(5, 4), std::optional<qint64>(5));
        QCOMPARE(LinkModeListRules::afterLeave(5, 5), std::nullopt);
        QCOMPARE(LinkModeListRules::afterLeave(-1, -1), std::nullopt);
        QCOMPARE(LinkModeListRules::afterLeave(std::nullopt, 3), std::nullopt);
    }

    void button_data()
    {
        QTest::addColumn<std::optional<qint64>>("selection");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip");
        QTest::newRow("none") << std::optional<qint64>() << false << "–"
                              << "No Link Mode selected. Click to open the list of modes.";
        QTest::newRow("unknown") << std::optional<qint64>(77) << false << "–"
                                 << "No Link Mode selected. Click to open the list of modes.";
        QTest::newRow("stereo")
            << std::optional<qint64>(9) << false << "LIVE ULL st"
            << "Link Mode: LIVE Ultra Low Latency (stereo) · 0.7 ms · VuDIV · Extended · 25 %. "
               "Click to open the list of modes with RF capacity.";
        QTest::newRow("disabled")
            << std::optional<qint64>(9) << true << "LIVE ULL st"
            << "Link Mode: LIVE Ultra Low Latency (stereo) · 0.7 ms · VuDIV · Extended · 25 %";
    }
    void button()
    {
        QFETCH(std::optional<qint64>, selection);
        QFETCH(bool, disabled);
        QFETCH(QString, text);
        QFETCH(QString, tip);
        QCOMPARE(LinkModeListRules::buttonText(selection), text);
        QCOMPARE(LinkModeListRules::buttonTip(selection, LinkMode::iemModes(), disabled), tip);
        QCOMPARE(LinkModeListRules::buttonDot(selection).has_value(), text != QStringLiteral("–"));
    }

    void estimate()
    {
        QList<LinkMode> eight = LinkMode::micModes();
        eight.append(*LinkMode::byId(9));
        eight.append(*LinkMode::byId(1001)); // not usable: no slots, not chosen
        QCOMPARE(LinkModeListRules::estimatedSize(eight, 4, true), QSizeF(560, 306));
        QCOMPARE(LinkModeListRules::estimatedSize(eight, 1001, false), QSizeF(500, 333));
    }

    void placement_data()
    {
        QTest::addColumn<QRectF>("button");
        QTest::addColumn<std::optional<QRectF>>("screen");
        QTest::addColumn<Placement>("placement");
        // 560 × 306 needs 330 of height and 584 of width around the button.
        const std::optional<QRectF> screen(QRectF(0, 25, 1440, 875));
        QTest::newRow("room below") << QRectF(100, 200, 80, 20) << screen << Placement{false, Edge::bottom};
        QTest::newRow("exactly enough below")
            << QRectF(100, 550, 80, 20) << screen << Placement{false, Edge::bottom};
        QTest::newRow("near the bottom") << QRectF(100, 800, 80, 20) << screen << Placement{false, Edge::top};
        QTest::newRow("middle of a low screen, right")
            << QRectF(100, 300, 80, 20) << std::optional<QRectF>(QRectF(0, 0, 1440, 600))
            << Placement{false, Edge::trailing};
        QTest::newRow("middle of a low screen, left")
            << QRectF(1200, 300, 80, 20) << std::optional<QRectF>(QRectF(0, 0, 1440, 600))
            << Placement{false, Edge::leading};
        QTest::newRow("narrow too") << QRectF(300, 300, 80, 20)
                                    << std::optional<QRectF>(QRectF(0, 0, 700, 600))
                                    << Placement{true, Edge::bottom};
        QTest::newRow("screen too low")
            << QRectF(100, 100, 80, 20) << std::optional<QRectF>(QRectF(0, 0, 1440, 300))
            << Placement{true, Edge::bottom};
        QTest::newRow("no screen") << QRectF(100, 100, 80, 20) << std::optional<QRectF>()
                                   << Placement{false, Edge::bottom};
    }
    void placement()
    {
        QFETCH(QRectF, button);
        QFETCH(std::optional<QRectF>, screen);
        QFETCH(Placement, placement);
        QCOMPARE(LinkModeListRules::place(button, screen, QSizeF(560, 306)), placement);
    }

    void popoverStaysOnTheScreenAlongItsEdge()
    {
        const std::optional<QRectF> screen(QRectF(0, 0, 1000, 800));
        const QRectF button(900, 100, 80, 20);
        QCOMPARE(LinkModeListRules::popoverOrigin(Edge::bottom, button, QSizeF(560, 306), screen),
                 QPointF(440, 120));
        QCOMPARE(LinkModeListRules::popoverOrigin(Edge::top, button, QSizeF(560, 50), screen),
                 QPointF(440, 50));
        QCOMPARE(LinkModeListRules::popoverOrigin(Edge::leading, QRectF(700, 700, 80, 20), QSizeF(560, 306),
                                                  screen),
                 QPointF(140, 494));
        QCOMPARE(LinkModeListRules::popoverOrigin(Edge::trailing, button, QSizeF(100, 100), std::nullopt),
                 QPointF(980, 100));
    }
};

QTEST_MAIN(TestLinkModeListRules)
#include "tst_linkmodelistrules.moc"
