// The audio interfaces card on an offline station with mirrored interface
// documents: the open rows shared by every card, the output clock picker
// and its write, the MADI, word clock and Dante rows and the defaults row.

#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestFonts.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/zadezavu/overview/AudioInterfacesCard.h"
#include "ui/zadezavu/overview/IfaceStatusIcon.h"
#include "zadezavu/store/InterfaceStatus.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// Runs the queued events first and the deferred deletes after them. processEvents() called without
// a running event loop leaves DeferredDelete events in the queue, so a widget given to
// deleteLater() would still be found by name.
void aicSettle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// The row's widget of the card as it is drawn now.
QWidget* aicRow(const AudioInterfacesCard& card, const QString& name)
{
    // Asks for visibility relative to the card, not on screen, so the lookup also works in the
    // tests that leave the card unshown. A hidden widget of the same name is passed over.
    for (QWidget* row : card.findChildren<QWidget*>(name))
        if (row->isVisibleTo(const_cast<AudioInterfacesCard*>(&card)))
            return row;
    // Null means that no such row is drawn; aicTexts and aicTitle accept it as an empty row.
    return nullptr;
}

// Collects the non-empty label texts at any depth below the row. The tests look into the list with
// contains(), so the order of the labels does not matter.
QStringList aicTexts(const QWidget* row)
{
    QStringList texts;
    if (row)
        for (const QLabel* label : row->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts << label->text();
    return texts;
}

// A missing row and a row without a "title" label both give an empty string, so a comparison fails
// with a readable message instead of a crash.
QString aicTitle(const QWidget* row)
{
    const QLabel* title = row ? row->findChild<QLabel*>("title") : nullptr;
    return title ? title->text() : QString();
}

// The line is a clickable child looked up by its own name, such as "row.madi1", while the whole
// row is "madi1Row". QVERIFY2 returns from this helper alone: the test is marked as failed, but
// the calling function runs on.
void aicClick(const AudioInterfacesCard& card, const QString& line)
{
    QWidget* widget = aicRow(card, line);
    QVERIFY2(widget, qPrintable(line));
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, widget->height() / 2));
    aicSettle();
}

// Reads the setting itself, not a card, so the tests see exactly what would be kept: row ids
// joined by commas.
QString aicStored()
{
    return AppSettings::shared().overviewIfOpen();
}

// Puts one document into the store under its path and lets the card react before returning. Look
// rows up after this call, since the card may have replaced its widgets.
void aicIngest(OfflineStoreKit& kit, const QString& path, const char* json)
{
    TestStore::ingest(kit.store, path, StoreTestData::parsed(QByteArray(json)));
    aicSettle();
}

} // namespace

// The open rows, the tooltip switch and the unused secondary port live in the shared AppSettings,
// which is why each test starts from reset settings and sets what it needs before building its
// card.
class TestAudioInterfacesCard : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    // The environment has to stand before the settings are reset, so that settings used from here
    // on belong to it.
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
    }
    // Undoes init() in reverse order: the settings go while their environment still exists. Qt
    // Test calls this after a failed test too, so one test's open rows do not reach the next.
    void cleanup()
    {
        SharedInstance<AppSettings>::reset();
        m_env.reset();
    }

    // Two cards on two stores share nothing but the settings, so what the second card shows after
    // a click on the first can only have come through them.
    void openRowsAreSharedAndStoredSorted()
    {
        // Holds a blank entry and "wc" twice. The first click below adds madi1 and stores
        // "dante,madi1,wc": the blank is gone, each id stands once and the ids are sorted.
        AppSettings::shared().setOverviewIfOpen("wc,,dante,wc");
        OfflineStoreKit first;
        // This kit has MADI 1 fitted. The open MADI 1 row is checked for "Input Rate" below, which
        // an unfitted card's row does not show (see madiRows).
        OfflineStoreKit second(true);
        AudioInterfacesCard card(&TestStore::writes(first.store));
        AudioInterfacesCard other(&TestStore::writes(second.store));
        card.show();
        aicSettle();
        // Open rows show their details; closed ones only the header.
        QVERIFY(aicRow(card, "danteRow")->findChild<QWidget*>("danteEdit"));
        QVERIFY(aicTexts(aicRow(card, "wcRow")).contains("Input Rate"));
        QVERIFY(!aicTexts(aicRow(other, "madi1Row")).contains("Input Rate"));

        aicClick(card, "row.madi1");
        QCOMPARE(aicStored(), "dante,madi1,wc");
        // The other station's card follows at once.
        QVERIFY(aicTexts(aicRow(other, "madi1Row")).contains("Input Rate"));

        aicClick(card, "row.madi2");
        QCOMPARE(aicStored(), "dante,madi1,madi2,wc");
        // Four of the five rows are open and "defaults" is still closed, so the column line opens
        // the rest rather than closing any. "defaults" is stored last, although the alphabet would
        // put it right after "dante".
        aicClick(card, "columnLine");
        QCOMPARE(aicStored(), "dante,madi1,madi2,wc,defaults");
        // With every row open, the same line now closes them all.
        aicClick(card, "columnLine");
        QCOMPARE(aicStored(), "");
        QVERIFY(!aicRow(card, "danteRow")->findChild<QWidget*>("danteEdit"));
    }

    // No open rows are set, so both tips offer to expand. The row is looked up again after the
    // switch, so the test holds whether the card changes the widget or makes a new one.
    void headerTipsFollowTheTooltipSetting()
    {
        OfflineStoreKit kit;
        AudioInterfacesCard card(&TestStore::writes(kit.store));
        aicSettle();
        QCOMPARE(aicRow(card, "row.dante")->toolTip(), "Click to expand this row");
        QCOMPARE(aicRow(card, "columnLine")->toolTip(), "Expand all rows");
        AppSettings::shared().setTooltips(false);
        aicSettle();
        QCOMPARE(aicRow(card, "row.dante")->toolTip(), "");
    }

    void outputClockPicker_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("shown");
        // Six known sources, or seven when the station reports one that is not among them.
        QTest::addColumn<int>("entries");
        // The write goes to the key that supplied the shown value: a document with just
        // "clockSource" is answered with "clockSource", any other row here with
        // "outputClockSource".
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("after"); ///< shown once the station's document is read again
        // The station's own document holds "outputClockSource", which wins once it is back.
        QTest::newRow("older key") << R"({"clockSource":"AoIp"})"
                                   << "Follow Dante" << 6 << R"({"clockSource":"Internal96kHz"})"
                                   << "Internal 48 kHz";
        // With both keys present "outputClockSource" wins: the picker shows MADI 1, not Dante, and
        // the write leaves "clockSource" out.
        QTest::newRow("both keys") << R"({"clockSource":"AoIp","outputClockSource":"Madi1In"})"
                                   << "Follow MADI 1 Input" << 6 << R"({"outputClockSource":"Internal96kHz"})"
                                   << "Internal 96 kHz";
        // A source without a label of its own is shown by its raw name, as an extra entry.
        QTest::newRow("raw unknown source") << R"({"outputClockSource":"Ptp"})"
                                            << "Ptp" << 7 << R"({"outputClockSource":"Internal96kHz"})"
                                            << "Internal 96 kHz";
    }
    // Follows one choice all the way round: a document comes in, the picker shows it, the user
    // picks 96 kHz, one PUT goes out and the re-read decides what is shown in the end. For "older
    // key" that is 48 kHz, because the written "clockSource" loses to the station's own
    // "outputClockSource".
    void outputClockPicker()
    {
        QFETCH(QString, output);
        QFETCH(QString, shown);
        QFETCH(int, entries);
        QFETCH(QString, body);
        QFETCH(QString, after);
        // The picker is looked for inside the open MADI 1 row, so the row must be open and,
        // through the kit's argument, the card fitted.
        AppSettings::shared().setOverviewIfOpen("madi1");
        OfflineStoreKit kit(true);
        AudioInterfacesCard card(&TestStore::writes(kit.store));
        aicIngest(kit, "/api/audio/interface/madi1/output", output.toUtf8().constData());
        auto* picker = aicRow(card, "madi1Row")->findChild<QComboBox*>("clock.madi1");
        QVERIFY(picker);
        QCOMPARE(picker->currentText(), shown);
        QCOMPARE(picker->count(), entries);
        // The unknown source is put in front of the six known ones and is the selected entry.
        if (entries == 7)
            QCOMPARE(picker->currentIndex(), 0);
        // Marked right before the choice, so that the write and body compared below are those of
        // this pick.
        kit.mark();
        // Changing the index from code would not emit activated(), which QComboBox keeps for
        // choices made by the user, so the test emits it. The entry is found by its data and does
        // not depend on the label.
        Q_EMIT picker->activated(picker->findData("Internal96kHz"));
        QTRY_COMPARE(kit.writes(), QStringList{"PUT /api/audio/interface/madi1/output"});
        QCOMPARE(kit.bodies().first(), StoreTestData::parsed(body.toUtf8()));
        // The re-read brings the station's document: the picker shows what it holds.
        QTRY_COMPARE(aicRow(card, "madi1Row")->findChild<QComboBox*>("clock.madi1")->currentText(), after);
    }

    // The title takes its connector from "moduleType", matched with case: "Coax" gives "MADI 1
    // BNC", while "coax" is not recognised and leaves plain "MADI 1".
    void madiRows()
    {
        AppSettings::shared().setOverviewIfOpen("madi2");
        OfflineStoreKit kit;
        AudioInterfacesCard card(&TestStore::writes(kit.store));
        aicIngest(kit, "/api/audio/interface/madi1/status",
                  R"({"moduleType":"Coax","inputStatus":{"status":"Unlocked"}})");
        QCOMPARE(aicTitle(aicRow(card, "madi1Row")), "MADI 1 BNC");
        aicIngest(kit, "/api/audio/interface/madi1/status", R"({"moduleType":"coax"})");
        QCOMPARE(aicTitle(aicRow(card, "madi1Row")), "MADI 1");

        // MADI 2 is not fitted: the open row holds only the absence text.
        QWidget* madi2 = aicRow(card, "madi2Row");
        const QLabel* absence = madi2->findChild<QLabel*>("absence");
        QVERIFY(absence);
        QVERIFY(!absence->text().isEmpty());
        QVERIFY(!aicTexts(madi2).contains("Input Rate"));
        // An unfitted card has no output clock to choose, so the open row must not offer a picker.
        QVERIFY(!madi2->findChild<QComboBox*>());
    }

    // The hint belongs to the closed row alone: the same warning is read once before and once
    // after the row is opened.
    void warningTipsHintAtClosedRows()
    {
        OfflineStoreKit kit;
        AudioInterfacesCard card(&TestStore::writes(kit.store));
        // Word clock follows Dante, so a port down is a warning.
        aicIngest(kit, "/api/audio/interface/wordclock/output", R"({"outputClockSource":"AoIp"})");
        aicIngest(
            kit, "/api/interfaces/network",
            R"([{"name":"DantePrimary","status":"LinkDown"},{"name":"DanteSecondary","status":"LinkUp"}])");
        // Walks from the row to the block, its status icon and the icon's tip on every call. The
        // click in between may replace these widgets, so a pointer kept from the first call could
        // dangle.
        const auto priTip = [&] {
            const QWidget* block = aicRow(card, "danteRow")->findChild<QWidget*>("block.PRI");
            return block->findChild<IfaceStatusIcon*>("status")->findChild<WarningTip*>()->text();
        };
        // The leading space is part of the check: the hint follows the warning's own text as a
        // further sentence.
        QVERIFY2(priTip().endsWith(" Click to expand the row."), qPrintable(priTip()));
        aicClick(card, "row.dante");
        QVERIFY(!priTip().endsWith(" Click to expand the row."));
    }

    void danteRow()
    {
        AppSettings::shared().setOverviewIfOpen("dante");
        OfflineStoreKit kit;
        AudioInterfacesCard card(&TestStore::writes(kit.store));
        card.show();
        // The counts differ on purpose of the check below: the row shows the 32 "rxChannels", not
        // the 64 of "channelCount". The null rate comes out as "0 Hz".
        aicIngest(kit, "/api/audio/interface/aoip/status",
                  R"({"aoIpType":"None","channelCount":64,"rxChannels":32,"sampleRateHz":null})");
        // A second rate, from the input clock's document. The row must not fall back to it: "48000
        // Hz" is checked to be absent.
        aicIngest(kit, "/api/audio/interface/aoip/clock/input/status", R"({"sampleRateHz":48000})");
        aicIngest(kit, "/api/interfaces/network",
                  R"([{"name":"DantePrimary","ipv4":{"method":"Fixed","address":"10.1.1.2"}}])");
        QWidget* row = aicRow(card, "danteRow");
        QCOMPARE(aicTitle(row), "Dante®");
        const QLabel* channels = row->findChild<QWidget*>("block.IO")->findChild<QLabel*>("channels");
        // Compares the label with the store's own reading first, so card and store agree, and then
        // with the plain number.
        QCOMPARE(channels->text(), QString::number(*InterfaceStatus(kit.store, false).danteChannels()));
        QCOMPARE(channels->text(), "32");
        const QStringList texts = aicTexts(row);
        QVERIFY(texts.contains("0 Hz"));
        QVERIFY(!texts.contains("48000 Hz"));
        QVERIFY(texts.contains("Fixed IP"));
        QVERIFY(texts.contains("10.1.1.2"));
        // The counts, rates and addresses are read digit by digit: steady digits.
        QVERIFY(TestFonts::setInOneWidth(channels));
        for (const QLabel* label : row->findChildren<QLabel*>())
            if (label->text() == u"10.1.1.2" || label->text() == u"0 Hz")
                QVERIFY2(TestFonts::setInOneWidth(label), qPrintable(label->text()));

        auto* edit = row->findChild<QAbstractButton*>("danteEdit");
        QVERIFY(edit->isEnabled());
        // The click returns while the sheet is still open, so the test can look at it and close it
        // itself.
        edit->click();
        QVERIFY(card.danteSheet());
        QVERIFY(card.danteSheet()->isVisible());
        card.danteSheet()->reject();
        // danteSheet() turns null once the closed sheet is really gone, which takes the deferred
        // deletes.
        aicSettle();
        QVERIFY(!card.danteSheet());
        // With an empty port list there is nothing to edit, so the button is disabled. The row is
        // looked up anew because the document may have replaced it.
        aicIngest(kit, "/api/interfaces/network", "[]");
        QVERIFY(!aicRow(card, "danteRow")->findChild<QAbstractButton*>("danteEdit")->isEnabled());
    }

    // The secondary port stays "LinkDown" in the store throughout. The icon changes from a warning
    // to gray through the setting alone.
    void secondaryNotUsedIsOneSetting()
    {
        AppSettings::shared().setOverviewIfOpen("dante");
        OfflineStoreKit kit;
        AudioInterfacesCard card(&TestStore::writes(kit.store));
        aicIngest(kit, "/api/audio/interface/wordclock/output", R"({"outputClockSource":"AoIp"})");
        aicIngest(
            kit, "/api/interfaces/network",
            R"([{"name":"DantePrimary","status":"LinkUp"},{"name":"DanteSecondary","status":"LinkDown"}])");
        const auto secHealth = [&] {
            return aicRow(card, "danteRow")
                ->findChild<QWidget*>("block.SEC")
                ->findChild<IfaceStatusIcon*>()
                ->health();
        };
        const IfaceHealth down = secHealth();
        // Either level will do; the test asks that a port down is reported, not how severely.
        QVERIFY(down == IfaceHealth::warn || down == IfaceHealth::error);
        aicRow(card, "danteRow")->findChild<QAbstractButton*>("danteSecondaryUnused")->click();
        aicSettle();
        QVERIFY(AppSettings::shared().danteSecondaryUnused());
        QCOMPARE(secHealth(), IfaceHealth::gray);
    }

    // The SEC block's context menu does not wait: its entry sets the one
    // setting once chosen, and the rows made anew for it take the menu along.
    void secondaryNotUsedFromTheContextMenu()
    {
        AppSettings::shared().setOverviewIfOpen("dante");
        OfflineStoreKit kit;
        AudioInterfacesCard card(&TestStore::writes(kit.store));
        card.show();
        QWidget* sec = aicRow(card, "danteRow")->findChild<QWidget*>("block.SEC");
        // Stands for a right click. The connected slot runs within the emit, so the menu is
        // already up on the next line.
        Q_EMIT sec->customContextMenuRequested(QPoint(2, 2));
        // A guarded pointer, because the menu is a child of the block and is deleted with it; the
        // last check relies on it turning null.
        const QPointer<QMenu> menu = sec->findChild<QMenu*>();
        QVERIFY(menu && menu->isVisible());
        QCOMPARE(menu->actions().size(), 1);
        QVERIFY(!menu->actions().first()->isChecked());
        // The setting changes within trigger(). The rows are replaced later, in aicSettle(), which
        // is when the menu goes.
        menu->actions().first()->trigger();
        QVERIFY(AppSettings::shared().danteSecondaryUnused());
        aicSettle();
        QVERIFY(!menu);
    }

    void defaultsRow()
    {
        OfflineStoreKit kit(true); // MADI 1 fitted, no MADI 2
        AudioInterfacesCard card(&TestStore::writes(kit.store));
        // Written in lower case, this id matches no radio, so all three are off below. A click on
        // the MADI 1 radio stores "Madi1", and then its radio is on.
        TestStore::writes(kit.store).preferences().setDefaultInputSource("madi1");
        TestStore::writes(kit.store).preferences().setDefaultOutputInterfaces({"aoIp"});
        aicSettle();
        QWidget* row = aicRow(card, "defaultsRow");
        for (const char* id : {"aoIp", "madi1", "madi2"})
            QVERIFY(
                !row->findChild<QAbstractButton*>(QStringLiteral("radio.") + id)->property("on").toBool());
        // Finds the button in the current row each time, since every click may lead to new
        // widgets.
        const auto button = [&](const QString& name) {
            return aicRow(card, "defaultsRow")->findChild<QAbstractButton*>(name);
        };
        QVERIFY(!button("radio.madi2")->isEnabled());
        QVERIFY(!button("check.madi2")->isEnabled());
        QCOMPARE(button("check.madi2")->toolTip(),
                 "No MADI 2 card in the base station – this option cannot be used.");
        QVERIFY(button("check.madi1")->isEnabled());

        // Counts the store's change signals for the two check clicks; the count is read before the
        // radio is clicked.
        QSignalSpy changed(&kit.store, &StationRead::defaultsChanged);
        // A check adds or removes its own id and leaves the others: {aoIp} becomes {aoIp, madi1}
        // and, with the second click, {aoIp} again.
        button("check.madi1")->click();
        aicSettle();
        QCOMPARE(StationPreferences::defaultOutputInterfaces(kit.store), (QSet<QString>{"aoIp", "madi1"}));
        button("check.madi1")->click();
        aicSettle();
        QCOMPARE(StationPreferences::defaultOutputInterfaces(kit.store), QSet<QString>{"aoIp"});
        QCOMPARE(changed.count(), 2);
        button("radio.madi1")->click();
        aicSettle();
        QCOMPARE(StationPreferences::defaultInputSource(kit.store), "Madi1");
        QVERIFY(button("radio.madi1")->property("on").toBool());
        // Input and outputs are separate choices: MADI 1 as the default input does not tick it as
        // an output.
        QVERIFY(!button("check.madi1")->property("on").toBool());
    }
};

// Supplies main() with an application object, which widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestAudioInterfacesCard)
#include "tst_audiointerfacescard.moc"
