// The simple output grid over an offline station: the device picker routes
// with the output's mode or LIVE and "–" clears, the boxes and the Command
// menu write the output's interface members, and missing interfaces are off.

#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/OfflineStoreKit.h"
#include "support/PeerNameChecks.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/zadezavu/audioio/matrix/OutputMatrix.h"
#include "ui/zadezavu/links/LinkModePicker.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace {

std::optional<qint64> gridLinkMode(const OfflineStoreKit& kit)
{
    const QStringList writes = kit.writes();
    for (qsizetype i = 0; i < writes.size(); ++i)
        if (writes[i] == u"POST /api/audio/links")
            return kit.bodies()[i][QStringLiteral("modeId")]->intValue();
    return std::nullopt;
}

void gridChoose(OutputRow* row, const QString& text)
{
    QComboBox* picker = row->devicePicker();
    const int index = picker->findText(text);
    QVERIFY(index >= 0);
    picker->setCurrentIndex(index);
    Q_EMIT picker->activated(index);
}

} // namespace

class TestOutputMatrix : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
        setTestLanguage("en");
    }
    void cleanup()
    {
        QTest::qWait(1);
        m_env.reset();
    }

    void deviceChoiceRoutesWithTheOutputsModeOrLive()
    {
        OfflineStoreKit kit;
        const qint64 vox = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Vox"));
        const qint64 bass = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Bass"));
        const qint64 keys = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Keys"));
        QVERIFY(
            QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(bass, 2, 3)).has_value());
        OutputMatrix grid(&TestStore::writes(kit.store));
        QCOMPARE(grid.rows().size(), 32);
        OutputRow* free = grid.row(0);
        QCOMPARE(free->label()->text(), QStringLiteral("Output 1"));
        QCOMPARE(free->devicePicker()->currentText(), QStringLiteral("–"));
        QVERIFY(!free->modePicker()->isEnabled());
        QVERIFY(!free->commandButton()->isEnabled());
        QCOMPARE(free->commandButton()->text(), QStringLiteral("normal"));

        kit.mark();
        gridChoose(free, QStringLiteral("Vox"));
        QTRY_COMPARE(gridLinkMode(kit), std::optional<qint64>(4));
        QTRY_COMPARE(grid.row(0)->devicePicker()->currentText(), QStringLiteral("Vox"));
        QTRY_VERIFY(!grid.row(0)->busy());
        QVERIFY(grid.row(0)->modePicker()->isEnabled());

        // The output's link has mode 3: the new device gets mode 3, not LIVE.
        OutputRow* held = grid.row(2);
        QCOMPARE(held->devicePicker()->currentText(), QStringLiteral("Bass"));
        kit.mark();
        gridChoose(held, QStringLiteral("Keys"));
        QTRY_COMPARE(gridLinkMode(kit), std::optional<qint64>(3));
        QTRY_COMPARE(StationLinks::outputLink(*StationLookups::audioOutput(kit.store, 2)),
                     StationLookups::device(kit.store, keys)->micLink());

        gridChoose(grid.row(0), QStringLiteral("–"));
        QTRY_COMPARE(StationLinks::outputLink(*StationLookups::audioOutput(kit.store, 0)), std::nullopt);
        QTRY_COMPARE(StationLookups::device(kit.store, vox)->micLink(), std::nullopt);
    }

    // An output's device named at length, as a station may send it: its box
    // shows the start and "…" inside the box.
    void devicePickerCutsALongName()
    {
        OfflineStoreKit kit;
        const qint64 bass = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Bass"));
        QVERIFY(
            QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(bass, 2, 3)).has_value());
        const QString name = QStringLiteral("Bass guitar handheld, stage right, spare for the second act 1");
        StoreTestData::tellName(kit.store, bass, name);
        OutputMatrix grid(&TestStore::writes(kit.store));
        grid.resize(1200, 800);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QTRY_COMPARE(grid.row(2)->devicePicker()->currentText(), name);
        const QStringList faults = PeerNameChecks::comboFaults(&grid, name);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void interfaceBoxesAndCommandMenu()
    {
        OfflineStoreKit kit;
        const qint64 vox = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Vox"));
        QVERIFY(
            QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(vox, 4, 4)).has_value());
        // A station that reports no MADI 1 member for output 5, and Talk on MADI 2.
        JSONValue::Object record = *StationLookups::audioOutput(kit.store, 4)->json.objectValue();
        record.remove(QStringLiteral("madi1EnableIfCommandIsDisabled"));
        record.insert(QStringLiteral("madi2EnableIfCommandIsDisabled"), JSONValue(QStringLiteral("Talk")));
        TestStore::ingest(kit.store, QStringLiteral("/api/audio/outputs/4"), JSONValue(record));
        OutputMatrix grid(&TestStore::writes(kit.store));
        OutputRow* row = grid.row(4);
        const QList<QCheckBox*> boxes = row->interfaceBoxes();
        QVERIFY(boxes[0]->isChecked() && boxes[0]->isEnabled());
        QVERIFY(!boxes[1]->isEnabled());
        QCOMPARE(
            boxes[1]->toolTip(),
            QStringLiteral("The MADI 1 interface is not available on this base station (e.g. no card)."));
        QVERIFY(!boxes[2]->isChecked() && boxes[2]->isEnabled());
        QCOMPARE(row->commandButton()->text(), QStringLiteral("Talk"));

        // The Command menu: three exclusive groups of the four routing values.
        QMenu* menu = row->commandMenu();
        QStringList sections;
        QStringList checked;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                sections << action->text();
            else if (action->isChecked())
                checked << action->text();
        }
        QCOMPARE(sections, (QStringList{"Dante", "MADI 1", "MADI 2"}));
        QCOMPARE(checked, (QStringList{"On", "On", "Talk (button opens)"}));
        QCOMPARE(menu->actions().size(), 15);

        kit.mark();
        boxes[2]->click(); // ticking a "Talk" box writes "On"
        QTRY_COMPARE(kit.writes(), QStringList{QStringLiteral("PUT /api/audio/outputs/4")});
        QCOMPARE(kit.bodies()[0],
                 JSONValue::object({{"outputId", 4}, {"madi2EnableIfCommandIsDisabled", "On"}}));
        QVERIFY(!row->interfaceBoxes()[2]->isChecked() ||
                kit.member("/api/audio/outputs/4", "madi2EnableIfCommandIsDisabled") == JSONValue("On"));

        kit.mark();
        QAction* mute = nullptr;
        for (QAction* action : grid.row(4)->commandMenu()->actions())
            if (action->text() == u"Mute (button mutes)" && !mute)
                mute = action; // the Dante group's
        QVERIFY(mute);
        mute->trigger();
        QTRY_COMPARE(kit.writes(), QStringList{QStringLiteral("PUT /api/audio/outputs/4")});
        QCOMPARE(kit.bodies()[0],
                 JSONValue::object({{"outputId", 4}, {"aoIpEnableIfCommandIsDisabled", "Mute"}}));
        QTRY_COMPARE(grid.row(4)->commandButton()->text(), QStringLiteral("Mute"));
    }

    void estonianAndNoTooltips()
    {
        setTestLanguage("et");
        UserDefaults::standard().set(QStringLiteral("set.tooltips"), false);
        OfflineStoreKit kit;
        OutputMatrix grid(&TestStore::writes(kit.store));
        QCOMPARE(grid.headers().first()->text(), QStringLiteral("Väljund"));
        QCOMPARE(grid.row(0)->label()->text(), QStringLiteral("Väljund 1"));
        QCOMPARE(grid.row(0)->commandButton()->text(), QStringLiteral("tavaline"));
        QVERIFY(grid.row(0)->devicePicker()->toolTip().isEmpty());
        QVERIFY(grid.explanation()->text().startsWith(QStringLiteral("Iga väljund")));
    }
};

QTEST_MAIN(TestOutputMatrix)
#include "tst_outputmatrix.moc"
