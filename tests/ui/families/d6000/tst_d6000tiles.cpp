#include "foundation/families/OtherSystems.h"
#include "foundation/net/SSC.h"
#include "support/D6000TestKit.h"
#include "support/LiveSwitch.h"
#include "support/PeerNameChecks.h"
#include "ui/families/d6000/D6000TilesSection.h"
#include "ui/kit/scale/KitColors.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

/// Receivers A "Stage" (heard now), B and C (linked, never heard).
void tileReceivers(D6000TestKit& kit)
{
    kit.select({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    for (const QString& id : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        kit.link(id);
}

void tileReply(D6000TestKit& kit, const QString& id, const char* json)
{
    kit.manager().handle(*JSONValue::parse(QByteArray(json)), id);
    kit.manager().publishReceivers();
}

} // namespace

/// The dashboards' Digital 6000 section offscreen: the online count by the
/// 10 s rule, the tiles and their states, and what a double click does
/// without an application.
class TestD6000Tiles : public QObject
{
    Q_OBJECT
    std::unique_ptr<D6000TestKit> m_kit;

private Q_SLOTS:
    // Hostile or careless names read through the family's intake to its
    // tiles: each shows as its characters, cleaned as a peer's text, cut
    // with "…" to the tile, its tips no longer than any tip.
    void peerNamesOnTheTiles_data() { PeerNameChecks::addRows(); }
    void peerNamesOnTheTiles()
    {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        D6000TestKit::setFamily(true, SystemAccess::online);
        m_kit->select({QStringLiteral("A")});
        m_kit->link(QStringLiteral("A"));
        const JSONValue reply =
            JSONValue::object({{"device", JSONValue::object({{"name", sent}})},
                               {"rx1", JSONValue::object({{"name", sent}, {"carrier", 606125}})}});
        m_kit->manager().handle(*SSC::parseReply(*reply.encodedBytes()), QStringLiteral("A"));
        m_kit->manager().publishReceivers();
        D6000TilesSection section(D6000TilesSection::tileWidth(0), 0);
        const QStringList faults = PeerNameChecks::shownFaults(section, kept);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void init() { m_kit = std::make_unique<D6000TestKit>(); }
    void cleanup()
    {
        QTest::qWait(1); // the queued viewer calls
        m_kit.reset();
    }

    // Built at 100 % and switched live to 150 %, the section of each tile
    // size matches the one built at 150 % (the dashboard makes it again in a
    // new language).
    void aLiveScaleChangeMatchesAFreshBuild_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("small") << 0;
        QTest::newRow("large") << 2;
    }
    void aLiveScaleChangeMatchesAFreshBuild()
    {
        QFETCH(int, size);
        tileReceivers(*m_kit);
        tileReply(*m_kit, QStringLiteral("A"),
                  R"({"device":{"name":"Stage"},"rx1":{"name":"Vox","carrier":606125,"encryption":true}})");
        const auto looks = LiveSwitch::besideFresh(
            [size](QWidget& window) {
                return new D6000TilesSection(D6000TilesSection::tileWidth(size), size, nullptr, &window);
            },
            QSize(900, 600), 50, false);
        LIVE_SWITCH_COMPARE(looks);
        UIScaleController::shared().setFactor(1.0);
    }

    void unheardReceiversAreOfflineTiles()
    {
        tileReceivers(*m_kit);
        D6000TilesSection section(D6000TilesSection::tileWidth(0), 0);
        QCOMPARE(section.countLabel()->text(), QStringLiteral("0 / 3 online"));
        QCOMPARE(section.tiles().size(), 6);
        for (const D6KChannelTile* tile : section.tiles()) {
            QVERIFY(!tile->isOnline());
            QCOMPARE(tile->dotColor(), KitColors::secondary(tile->palette()));
            QVERIFY(!tile->rfRow()); // size 0: no RF row
            QCOMPARE(tile->frequencyLabel()->text(), QStringLiteral("–"));
        }
        // Heard now: online; at exactly 10 s: offline again.
        tileReply(*m_kit, QStringLiteral("A"), R"({"device":{"name":"Stage"}})");
        QCOMPARE(section.countLabel()->text(), QStringLiteral("1 / 3 online"));
        // Receivers in name order: B, C, then Stage.
        const D6KChannelTile* stage = section.tiles().at(4);
        QCOMPARE(stage->channel().receiverId, QStringLiteral("A"));
        QVERIFY(stage->isOnline());
        QCOMPARE(stage->dotColor(), KitColors::green());
        m_kit->clock().advance(9000);
        QCOMPARE(section.countLabel()->text(), QStringLiteral("1 / 3 online"));
        m_kit->clock().advance(1000);
        QCOMPARE(section.countLabel()->text(), QStringLiteral("0 / 3 online"));
    }

    // The names of a narrow tile end in "…" rather than at its edge.
    void longNamesEndInAnEllipsis()
    {
        tileReceivers(*m_kit);
        D6000TilesSection section(D6000TilesSection::tileWidth(0), 0);
        section.show();
        QVERIFY(QTest::qWaitForWindowExposed(&section));
        tileReply(*m_kit, QStringLiteral("A"), R"({"device":{"name":"Stage Right Rack Number Two"}})");
        QStringList shown;
        QTRY_VERIFY([&] {
            shown.clear();
            for (const QLabel* label : section.findChildren<QLabel*>())
                if (label->isVisible() && label->text().contains(QStringLiteral("…")) &&
                    label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width())
                    shown.append(label->text());
            return shown.size() == 2; // the receiver line of both its channels
        }());
    }

    void theTileShowsItsChannel()
    {
        tileReceivers(*m_kit);
        D6000TilesSection section(D6000TilesSection::tileWidth(1), 1);
        tileReply(*m_kit, QStringLiteral("A"), R"({"device":{"name":"A"}})");
        const D6KChannelTile* before = section.tiles().first();
        tileReply(*m_kit, QStringLiteral("A"),
                  R"({"rx1":{"name":"<b>Vox</b>","carrier":606125,"audio_mute":false,)"
                  R"("active_warnings":["LowSignal"]},"rx2":{"audio_mute":true}})");
        // In place: the same tiles show the new values.
        QCOMPARE(section.tiles().first(), before);
        const D6KChannelTile* vox = section.tiles().at(0);
        QCOMPARE(vox->channel().id, QStringLiteral("A/rx1"));
        QCOMPARE(vox->nameLabel()->text(), QStringLiteral("<b>Vox</b>"));
        QCOMPARE(vox->nameLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(vox->frequencyLabel()->text(), QStringLiteral("606.125 MHz"));
        QVERIFY(!vox->muteBadge()->isVisibleTo(vox));
        QCOMPARE(vox->borderColor(), KitColors::orange());
        QVERIFY(vox->rfRow());
        const D6KChannelTile* second = section.tiles().at(1);
        QVERIFY(second->muteBadge()->isVisibleTo(second));
        QVERIFY(second->borderColor() != KitColors::orange());
    }

    void nothingWithoutReceiversOrTheFamily()
    {
        D6000TilesSection section(D6000TilesSection::tileWidth(0), 0);
        section.show();
        QVERIFY(!section.openButton()->isVisible());
        tileReceivers(*m_kit);
        QVERIFY(section.openButton()->isVisible());
        // No application: opening the page does nothing (and does not crash).
        QVERIFY(!section.tiles().isEmpty());
        QTest::mouseDClick(section.tiles().first(), Qt::LeftButton);
        section.openButton()->click();
        D6000TestKit::setFamily(false, SystemAccess::online);
        QVERIFY(!section.openButton()->isVisible());
    }

    void countsAsAViewerWhileShown()
    {
        tileReceivers(*m_kit);
        auto section = std::make_unique<D6000TilesSection>(D6000TilesSection::tileWidth(0), 0);
        section->show();
        QTRY_COMPARE(m_kit->manager().viewers(), 1);
        section->hide();
        QTRY_COMPARE(m_kit->manager().viewers(), 0);
        section->show();
        QTRY_COMPARE(m_kit->manager().viewers(), 1);
        section.reset();
        QTRY_COMPARE(m_kit->manager().viewers(), 0);
    }
};

QTEST_MAIN(TestD6000Tiles)
#include "tst_d6000tiles.moc"
