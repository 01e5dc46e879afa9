// The simple input grid over an offline station: the name sent only on
// Return, the source buttons, the link-mode picker with and without a link,
// the add menu and the listener buttons.

#include "support/OfflineStoreKit.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/zadezavu/audioio/matrix/InputMatrix.h"
#include "ui/zadezavu/links/LinkModePicker.h"
#include "zadezavu/shell/audioio/matrix/InputGridModel.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace {

QStringList inputMenuTitles(const InputRow* row)
{
    QStringList titles;
    for (const QAction* action : row->addMenu()->actions())
        titles << action->text();
    return titles;
}

QList<qint64> inputModeIds(const QList<LinkMode>& modes)
{
    QList<qint64> ids;
    for (const LinkMode& mode : modes)
        ids << mode.id;
    return ids;
}

} // namespace

class TestInputMatrix : public QObject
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
        QTest::qWait(1);
        m_env.reset();
    }

    void nameIsSentOnReturnOnly()
    {
        OfflineStoreKit kit(true);
        InputMatrix grid(&TestStore::writes(kit.store));
        grid.show();
        QCOMPARE(grid.rows().size(), 32);
        InputRow* row = grid.row(0);
        QCOMPARE(row->number()->text(), QStringLiteral("1"));
        kit.mark();
        row->nameField()->setText(QStringLiteral("Vox"));
        Q_EMIT row->nameField()->editingFinished(); // leaving the field
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY(kit.writes().isEmpty());
        QCOMPARE(row->nameField()->text(), QStringLiteral("Vox"));

        QTest::keyClick(row->nameField(), Qt::Key_Return);
        QTRY_COMPARE(kit.writes(), QStringList{QStringLiteral("PUT /api/audio/inputs/0")});
        QCOMPARE(kit.bodies().first(),
                 JSONValue(JSONValue::Object{{QStringLiteral("inputId"), JSONValue(0)},
                                             {QStringLiteral("name"), JSONValue("Vox")}}));
        QTRY_COMPARE(InputGrid::name(StationLookups::audioInput(kit.store, 0)->json), QStringLiteral("Vox"));
        QTRY_VERIFY(!row->busy());
        // Unchanged, Return sends it again.
        QTest::keyClick(row->nameField(), Qt::Key_Return);
        QTRY_COMPARE(kit.writes().size(), 2);

        // A name changed on the station replaces the field.
        kit.put(QStringLiteral("/api/audio/inputs/0"), QStringLiteral("name"), JSONValue("Band"));
        QTRY_COMPARE(grid.row(0)->nameField()->text(), QStringLiteral("Band"));
    }

    void linklessInputKeepsTheModeForTheFirstListener()
    {
        OfflineStoreKit kit(true);
        const qint64 ear = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("Ear"));
        InputMatrix grid(&TestStore::writes(kit.store));
        InputRow* row = grid.row(5);
        QCOMPARE(row->modePicker()->selection(), std::optional<qint64>(4));
        QVERIFY(row->modePicker()->isEnabled());
        QVERIFY(row->listenerButtons().isEmpty());
        kit.mark();
        row->chooseMode(3);
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY(kit.writes().isEmpty());
        QCOMPARE(row->addModeId(), 3);
        QCOMPARE(row->modePicker()->selection(), std::optional<qint64>(3));

        row->addListener(ear);
        QTRY_COMPARE(StationLookups::device(kit.store, ear)->iemLink().has_value(), true);
        QCOMPARE(kit.writes().first(), QStringLiteral("POST /api/audio/links"));
        QCOMPARE(kit.bodies().first()[QStringLiteral("modeId")], std::optional<JSONValue>(JSONValue(3)));
        QTRY_COMPARE(grid.row(5)->listenerButtons().size(), 1);
        QCOMPARE(grid.row(5)->listenerButtons().first()->text(), QStringLiteral("Ear"));

        // Removing the last listener leaves the row's own mode again.
        grid.row(5)->listenerButtons().first()->click();
        QTRY_COMPARE(StationLookups::device(kit.store, ear)->iemLink(), std::nullopt);
        QTRY_VERIFY(grid.row(5)->listenerButtons().isEmpty());
        QCOMPARE(grid.row(5)->modePicker()->selection(), std::optional<qint64>(3));
        QVERIFY(
            grid.row(5)->modePicker()->toolTip().startsWith(QStringLiteral("The input has no listeners")));

        // A device that lost its link meanwhile: nothing is sent.
        kit.mark();
        grid.row(5)->removeListener(ear);
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY(kit.writes().isEmpty());
    }

    void modesFollowTheLinkWidth()
    {
        QCOMPARE(inputModeIds(InputGrid::modes(4)), (QList<qint64>{4, 3, 1, 2}));
        QCOMPARE(inputModeIds(InputGrid::modes(7)), (QList<qint64>{9, 8, 7, 6}));
        QCOMPARE(inputModeIds(InputGrid::modes(std::nullopt)), inputModeIds(LinkMode::iemModes()));
        QCOMPARE(InputGrid::modeHelp(true, 7),
                 QStringLiteral(
                     "Link Mode: LIVE (stereo). Click to change the link for all listeners of this input."));
    }

    void addMenuListsOtherSEKs()
    {
        OfflineStoreKit kit(true);
        const qint64 here = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("Here"));
        const qint64 there = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("There"));
        kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Mic"));
        const qint64 free = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("Free"));
        // A name as a station may send it: its entry shows the "&" itself.
        StoreTestData::tellName(kit.store, free, QStringLiteral("R&D 2"));
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(0, here, 4)));
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(3, there, 4)));
        InputMatrix grid(&TestStore::writes(kit.store));
        QCOMPARE(inputMenuTitles(grid.row(0)),
                 (QStringList{QStringLiteral("There  (currently input 4)"), QStringLiteral("R&&D 2")}));
        QCOMPARE(
            grid.row(0)->addButton()->toolTip(),
            QStringLiteral("Add an SEK that listens to input 1 (an SEK on another input is moved here)."));

        // Choosing an entry moves that SEK over in the link's mode.
        grid.row(0)->addMenu()->actions().first()->trigger();
        QTRY_COMPARE(StationLookups::device(kit.store, there)->iemLink(),
                     StationLookups::device(kit.store, here)->iemLink());
        QTRY_COMPARE(grid.row(0)->listenerButtons().size(), 2);

        setTestLanguage("et");
        QCOMPARE(InputGrid::addEntryTitle(QStringLiteral("There"), 3),
                 QStringLiteral("There  (praegu sisend 4)"));
    }

    void sourceButtonsChooseTheInterface()
    {
        OfflineStoreKit kit(true);
        InputMatrix grid(&TestStore::writes(kit.store));
        InputRow* row = grid.row(2);
        QVERIFY(row->sourceButtons()[0]->isChecked());
        kit.mark();
        row->sourceButtons()[1]->click();
        QTRY_VERIFY(!kit.writes().isEmpty());
        QCOMPARE(kit.writes().first(), QStringLiteral("PUT /api/audio/inputs/2"));
        QCOMPARE(kit.bodies().first()[QStringLiteral("inputSource")],
                 std::optional<JSONValue>(JSONValue("Madi1")));
        QTRY_VERIFY(grid.row(2)->sourceButtons()[1]->isChecked());
        QCOMPARE(grid.row(2)->sourceButtons()[1]->toolTip(),
                 QStringLiteral("Source: MADI 1. Click to choose the interface input 3 takes audio from."));
    }
};

QTEST_MAIN(TestInputMatrix)
#include "tst_inputmatrix.moc"
