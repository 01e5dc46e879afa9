// The interface strip on an offline station with mirrored interface
// documents: what its items show, the bubbles with and without an open
// action, clicks on the symbols, and the Dante count it shares with the
// audio interfaces card.

#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/zadezavu/audioio/InterfaceStatusStrip.h"
#include "ui/zadezavu/overview/AudioInterfacesCard.h"
#include "ui/zadezavu/overview/IfaceStatusIcon.h"
#include "zadezavu/store/StationWrites.h"

#include <QLabel>
#include <QTest>

namespace {

// Gives the strip one state of each kind to show: Dante locked with 32 channels, a MADI 1 module
// with 64, no module in the second MADI slot, and one network link up with the other down. It
// works with a strip made earlier, which must follow the change, and with widgets made later,
// which read it as they are built.
void stripDocs(OfflineStoreKit& kit)
{
    const auto put = [&](const char* path, const char* json) {
        TestStore::ingest(kit.store, QString::fromLatin1(path), StoreTestData::parsed(QByteArray(json)));
    };
    put("/api/audio/interface/aoip/status", R"({"aoIpType":"None","status":"Locked","rxChannels":32,
        "sampleRateHz":48000})");
    put("/api/audio/interface/madi1/status", R"({"moduleType":"MADI","inputStatus":{"status":"Locked",
        "channels":64},"outputStatus":{"status":"Locked"}})");
    // This value is what MADI 1 shows as its clock, worded "Dante" rather than "AoIp".
    put("/api/audio/interface/madi1/output", R"({"outputClockSource":"AoIp"})");
    put("/api/audio/interface/madi2/status", R"({"moduleType":"None"})");
    put("/api/interfaces/network", R"([{"name":"DantePrimary","linkStatus":"LinkUp"},
        {"name":"DanteSecondary","linkStatus":"LinkDown"}])");
    // Callers compare the strip's labels right after this returns, without waiting, so the queued
    // updates have to run here.
    QCoreApplication::processEvents();
}

} // namespace

class TestInterfaceStatusStrip : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        // The settings object is shared across the process, so a choice made by one test, such as
        // the open interface, would otherwise reach the next.
        SharedInstance<AppSettings>::reset();
    }
    void cleanup()
    {
        // The tip panel and the settings go first, while the environment they were used in still
        // exists.
        WarningTipPanel::reset();
        SharedInstance<AppSettings>::reset();
        m_env.reset();
    }

    void itemsFollowTheDocuments()
    {
        OfflineStoreKit kit;
        // The empty second argument means no open action, which decides the bubble texts compared
        // further down.
        InterfaceStatusStrip strip(&kit.store, {});
        strip.show();
        stripDocs(kit);
        const QList<InterfaceStrip::Item> items = strip.items();
        QCOMPARE(items.size(), 4);
        QCOMPARE(strip.titleLabel(0)->text(), "Dante");
        QCOMPARE(strip.countLabel(0)->text(), "32 ch");
        QCOMPARE(strip.countLabel(0)->toolTip(), "Dante: 32 channels");
        // The document's 48000 Hz is shown in kilohertz.
        QCOMPARE(strip.clockText(0), "48 kHz");
        QCOMPARE(strip.clockLabel(0)->toolTip(), "Dante sample rate");

        QCOMPARE(strip.countLabel(1)->text(), "64 ch");
        QCOMPARE(strip.clockText(1), "Dante");
        QCOMPARE(strip.clockLabel(1)->toolTip(), "MADI 1 output clock comes from Dante (Output Clock)");

        // No MADI 2 card: gray, its title in the secondary colour, no count, no clock.
        QCOMPARE(strip.icon(2)->health(), IfaceHealth::gray);
        QVERIFY(strip.countLabel(2)->isHidden());
        QVERIFY(strip.clockLabel(2)->isHidden());
        QCOMPARE(strip.titleLabel(2)->palette().color(QPalette::WindowText), KitLook::secondary(&strip));
        QVERIFY(strip.titleLabel(1)->palette().color(QPalette::WindowText) != KitLook::secondary(&strip));

        QCOMPARE(strip.titleLabel(3)->text(), "Word Clock");
        QVERIFY(strip.countLabel(3)->isHidden());

        // Without an open action the bubbles are the tips alone.
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(strip.bubbleText(i), items.at(i).state.tip);

        // The same path now reports a module, so the third item must lose its dimming without a
        // new strip.
        TestStore::ingest(kit.store, "/api/audio/interface/madi2/status",
                          StoreTestData::parsed(R"({"moduleType":"MADI"})"));
        QCoreApplication::processEvents();
        QVERIFY(!strip.items().at(2).dimmed);
    }

    void theOpenActionIsInEveryBubbleAndOnEverySymbol()
    {
        OfflineStoreKit kit;
        int opened = 0;
        // Counts the calls of the open action: four symbols clicked once each must give exactly 4.
        InterfaceStatusStrip strip(&kit.store, [&] { ++opened; });
        strip.show();
        stripDocs(kit);
        for (int i = 0; i < 4; ++i) {
            // With an action the bubble is the item's own tip plus one more line; the tip itself
            // stays as it was.
            QCOMPARE(strip.bubbleText(i),
                     strip.items().at(i).state.tip + "\nClick to open the Audio Interfaces card.");
            QTest::mouseClick(strip.icon(i), Qt::LeftButton);
        }
        QCOMPARE(opened, 4);
        QTest::mouseClick(strip.titleLabel(0), Qt::LeftButton);
        QCOMPARE(opened, 4); // only the symbols open the card
    }

    void theCountIsTheCardsCount()
    {
        OfflineStoreKit kit;
        // Here the documents come before the widgets, so both counts come from what the store
        // already holds.
        stripDocs(kit);
        // Chosen before the card is built, so that it is already in the settings when the card
        // reads them.
        AppSettings::shared().setOverviewIfOpen("dante");
        AudioInterfacesCard card(&TestStore::writes(kit.store));
        InterfaceStatusStrip strip(&kit.store, {});
        card.show();
        strip.show();
        QCoreApplication::processEvents();
        // Stays null if no block is visible, and the check after the loop then ends the test
        // before the label is read.
        const QLabel* cardCount = nullptr;
        // Several blocks can share this object name, so visibility within the card picks the one
        // to read.
        for (const QWidget* block : card.findChildren<QWidget*>("block.IO"))
            if (block->isVisibleTo(&card))
                cardCount = block->findChild<QLabel*>("channels");
        QVERIFY(cardCount);
        // The card shows the bare number and the strip adds the unit, so the unit is appended
        // before comparing.
        QCOMPARE(strip.countLabel(0)->text(), cardCount->text() + " ch");
    }

    void tooltipsOffLeaveTheBubbles()
    {
        OfflineStoreKit kit;
        // Written before the strip is made, so its labels are built with tooltips already off.
        UserDefaults::standard().set(QStringLiteral("set.tooltips"), false);
        InterfaceStatusStrip strip(&kit.store, [] {});
        stripDocs(kit);
        QCOMPARE(strip.countLabel(0)->toolTip(), QString());
        QCOMPARE(strip.clockLabel(0)->toolTip(), QString());
        // The bubble is separate from the Qt tooltips and keeps its full text, action line
        // included.
        QVERIFY(strip.bubbleText(0).endsWith("\nClick to open the Audio Interfaces card."));
    }
};

QTEST_MAIN(TestInterfaceStatusStrip)
#include "tst_interfacestatusstrip.moc"
