// The bulk editor over an offline station: the settings offered by the
// selection's types, ticks and values, what Apply sends and the result line,
// a changed selection, Identify all one device after another, and the
// editor and its sheet switched live to 150 % and Estonian against fresh ones.

#include "support/LiveSwitch.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/controls/FieldControl.h"
#include "ui/zadezavu/bulk/BulkEditSheet.h"
#include "ui/zadezavu/bulk/BulkEditView.h"
#include "zadezavu/store/StationWrites.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using namespace StoreTestData;

class TestBulkEditView : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        setTestLanguage("en");
    }
    void cleanup()
    {
        UIScaleController::shared().setFactor(1.0);
        QTest::qWait(1);
        m_env.reset();
    }

    void offeredByTheSelection()
    {
        OfflineStoreKit kit;
        const qint64 m = kit.addDevice("SKM", "M");
        const qint64 n = kit.addDevice("SKM", "");
        BulkEditView skms(&TestStore::writes(kit.store), {m, n});
        QCOMPARE(skms.keys(),
                 (QStringList{"micPreampGain", "micLowCutHz", "micTestToneEnabled", "micTestToneLevel",
                              "commandBehavior", "connectedStateColor", "rfChannelId"}));
        QVERIFY(!skms.showsMixedNote());
        QCOMPARE(skms.headerText(), QStringLiteral("2 devices selected"));
        QVERIFY(skms.namesText().startsWith(QStringLiteral("M, SKM ")));

        const qint64 e = kit.addDevice("SEK", "E");
        BulkEditView mixed(&TestStore::writes(kit.store), {m, e});
        QVERIFY(mixed.showsMixedNote());
        QVERIFY(mixed.keys().contains("headphoneVolume"));
        QVERIFY(mixed.keys().contains("cableEmulation"));
        QVERIFY(!mixed.keys().contains("sleep")); // nobody reports it

        BulkEditView unknown(&TestStore::writes(kit.store), {70, 71});
        QCOMPARE(unknown.headerText(), QStringLiteral("2 devices selected"));
        QVERIFY(unknown.namesText().isEmpty());
        QVERIFY(unknown.keys().isEmpty());
        QVERIFY(!unknown.applyButton()->isEnabled());
        kit.mark();
        unknown.identifyAll();
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(kit.writes(), QStringList{});
    }

    void ticksValuesAndApply()
    {
        OfflineStoreKit kit;
        const qint64 m = kit.addDevice("SKM", "M");
        const qint64 e = kit.addDevice("SEK", "E");
        kit.put(path(kPaired, m), "micPreampGain", 5);
        kit.put(path(kPaired, e), "micPreampGain", 12);
        BulkEditView view(&TestStore::writes(kit.store), {m, e});
        QPushButton* apply = view.applyButton();
        QVERIFY(!apply->isEnabled());
        QCOMPARE(apply->text(), QStringLiteral("Apply 0 parameters to 2 devices"));
        QCOMPARE(apply->toolTip(), QStringLiteral("Unavailable – tick at least one parameter first"));
        QCOMPARE(view.tick("micPreampGain")->toolTip(),
                 QStringLiteral("Tick to apply Preamp gain to all selected devices"));

        // Ticked but unchanged: the first SEK's value goes to every device.
        view.tick("micPreampGain")->click();
        QVERIFY(apply->isEnabled());
        QCOMPARE(apply->text(), QStringLiteral("Apply 1 parameters to 2 devices"));
        QCOMPARE(apply->toolTip(), QStringLiteral("Sends the ticked parameters to all 2 selected devices"));
        QCOMPARE(view.payload(), (JSONValue::Object{{"micPreampGain", JSONValue(12)}}));

        // A changed row ticks itself.
        Q_EMIT view.control("micLowCutHz")->edited(JSONValue(30));
        QVERIFY(view.tick("micLowCutHz")->isChecked());
        QCOMPARE(view.payload().value("micLowCutHz"), JSONValue(30));
        kit.mark();
        apply->click();
        QTRY_VERIFY(!view.applying());
        QCOMPARE(view.result(), QStringLiteral("2 devices updated · skipped: M: low-cut"));
        QCOMPARE(kit.member(path(kPaired, m), "micPreampGain"), JSONValue(12));
        QCOMPARE(kit.member(path(kPaired, e), "micLowCutHz"), JSONValue(30));
        QCOMPARE(kit.member(path(kPaired, m), "micLowCutHz"), JSONValue(60));

        // Unticked keeps its value but leaves it out.
        view.tick("micLowCutHz")->click();
        QCOMPARE(view.payload(), (JSONValue::Object{{"micPreampGain", JSONValue(12)}}));
        view.tick("micLowCutHz")->click();
        QCOMPARE(view.payload().value("micLowCutHz"), JSONValue(30));

        // Another selection: the result goes, the ticks stay.
        view.setIds({e});
        QVERIFY(view.result().isEmpty());
        QVERIFY(view.tick("micPreampGain")->isChecked());
        QCOMPARE(apply->text(), QStringLiteral("Apply 2 parameters to 1 devices"));
    }

    void identifyAllOneAfterAnother()
    {
        OfflineStoreKit kit;
        const qint64 a = kit.addDevice("SEK", "A");
        const qint64 b = kit.addDevice("SKM", "B");
        BulkEditView view(&TestStore::writes(kit.store), {b, 99, a});
        kit.mark();
        view.identifyButton()->click();
        QTRY_COMPARE(kit.writes().size(), 2);
        QVERIFY(kit.writes().first().endsWith(QString::number(b)));
        QVERIFY(kit.writes().last().endsWith(QString::number(a)));
    }

    void estonianTexts()
    {
        setTestLanguage("et");
        OfflineStoreKit kit;
        const qint64 a = kit.addDevice("SEK", "A");
        BulkEditView view(&TestStore::writes(kit.store), {a});
        QCOMPARE(view.headerText(), QStringLiteral("1 seadet valitud"));
        view.tick("micPreampGain")->click();
        QCOMPARE(view.applyButton()->text(), QStringLiteral("Rakenda 1 parameetrit 1 seadmele"));
    }

    void aLiveSwitchMatchesAFreshOne_data()
    {
        QTest::addColumn<bool>("language");
        QTest::newRow("150 % and Estonian") << true;
        QTest::newRow("150 % alone") << false;
    }
    // Made at 100 % in English and switched live to 150 % (and Estonian), the
    // editor of a microphone and an in-ear monitor matches one made so:
    // sizes, fonts, places and words. The scale alone reaches the rows that a
    // language change makes again, the value sliders' read-outs among them.
    void aLiveSwitchMatchesAFreshOne()
    {
        QFETCH(bool, language);
        OfflineStoreKit kit;
        const QList<qint64> ids{kit.addDevice("SKM", "Vox"), kit.addDevice("SEK", "Ear")};
        const auto looks = LiveSwitch::besideFresh(
            [&](QWidget& window) { return new BulkEditView(&TestStore::writes(kit.store), ids, &window); },
            QSize(1200, 900), 50, language);
        LIVE_SWITCH_COMPARE_PLACES(looks);
        LIVE_SWITCH_COMPARE_WORDS(looks);
    }

    // The sheet open across a language change words itself as one made in
    // the new language (its size is the test screen's, too small for 150 %).
    void theSheetFollowsALanguageChange()
    {
        OfflineStoreKit kit;
        const QList<qint64> ids{kit.addDevice("SKM", "Vox"), kit.addDevice("SEK", "Ear")};
        const auto looks = LiveSwitch::besideFresh(
            [&](QWidget&) {
                return new BulkEditSheet(&TestStore::writes(kit.store), {ids.cbegin(), ids.cend()});
            },
            QSize(1200, 900), 50, true);
        QCOMPARE(looks.first.texts, looks.second.texts);
        QVERIFY(looks.first.texts.join(u'\n').contains(QStringLiteral("«Sulge»")));
    }
};

QTEST_MAIN(TestBulkEditView)
#include "tst_bulkeditview.moc"
