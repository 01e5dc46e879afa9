// The station name field: the double click that opens the editor, the
// characters and length it keeps as the user types or pastes, saving
// through the store's rename (trimmed, blank refused) and Esc.

#include "fakes/FakeStation.h"
#include "fakes/FaultyOfflineStation.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/zadezavu/overview/BaseStationNameField.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteGate.h"

#include <QCoroTask>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

/// Types text key by key, also characters beyond ASCII.
void typeIntoNameField(QLineEdit* field, const QString& text)
{
    // Sends the character as the event's text with an unknown key code, since a line edit inserts
    // the text and "ä" has no plain ASCII key. Each character passes the field's filter on its
    // own, as with real typing.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(field, &release);
    }
}

} // namespace

// Tests that do not care how the editor opens call startEditing(); the double click is used where
// the gesture itself matters.
class TestBaseStationNameField : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    // The language is fixed because the tests compare whole English messages and tips.
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
        setTestLanguage("en");
    }
    void cleanup()
    {
        SharedInstance<AppSettings>::reset();
        m_env.reset();
    }

    // Each row gives the typed text and what must remain of it. A refused character is left out
    // and typing goes on: "Main (Stage)" loses its two parentheses and keeps the rest.
    void typingKeepsAllowedCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("parentheses") << "Main (Stage)"
                                     << "Main Stage";
        // Both "ä" and "_" are dropped while the space stays, which leaves "Kl A".
        QTest::newRow("umlaut and underscore") << "Kä_l A"
                                               << "Kl A";
        QTest::newRow("allowed marks") << "FOH-1+2;<>#|,."
                                       << "FOH-1+2;<>#|,.";
        // The limit is 32 characters, so the last of the 33 has no effect.
        QTest::newRow("33rd character") << QString(33, u'x') << QString(32, u'x');
    }
    void typingKeepsAllowedCharacters()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        OfflineStoreKit kit;
        BaseStationNameField field(&TestStore::writes(kit.store));
        QTest::mouseDClick(field.nameLabel(), Qt::LeftButton);
        QVERIFY(field.isEditing());
        // The editor opens with the station's present name, which would otherwise mix with the
        // typed text.
        field.editor()->clear();
        typeIntoNameField(field.editor(), typed);
        QCOMPARE(field.editor()->text(), kept);
    }

    // Text that arrives in one piece does not go through the key events, so the limit is checked
    // for it separately: 40 characters come out as 32.
    void pasteIsCutTo32()
    {
        OfflineStoreKit kit;
        BaseStationNameField field(&TestStore::writes(kit.store));
        field.startEditing();
        field.editor()->setText(QString(40, u'N'));
        QCOMPARE(field.editor()->text(), QString(32, u'N'));
    }

    // The spaces around the name are removed on saving, not in the editor: "  FOH Rack  " is sent
    // as "FOH Rack".
    void savingWritesTheTrimmedName()
    {
        OfflineStoreKit kit;
        BaseStationNameField field(&TestStore::writes(kit.store));
        field.startEditing();
        field.editor()->setText("  FOH Rack  ");
        kit.mark();
        QTest::keyClick(field.editor(), Qt::Key_Return);
        // The editor closes at once, without waiting for the station; the write and the new label
        // text are awaited below.
        QVERIFY(!field.isEditing());
        // value(0) gives an empty string while the list is still empty, so the comparison can be
        // retried until the write arrives.
        QTRY_COMPARE(kit.writes().value(0), "PUT /api/device/site");
        QCOMPARE(kit.bodies().first(), JSONValue::object({{"deviceName", "FOH Rack"}}));
        QTRY_COMPARE(field.nameLabel()->text(), "FOH Rack");
    }

    void blankNameIsRefusedAndEscSendsNothing()
    {
        OfflineStoreKit kit;
        // Kept as the reference for the label and for the editor's text each time it is opened
        // again.
        const QString before = StationFacts::baseStationName(kit.store);
        BaseStationNameField field(&TestStore::writes(kit.store));
        kit.mark();
        field.startEditing();
        field.editor()->setText("     ");
        // Five spaces trim to nothing. The editor still closes, and the refusal is reported
        // through the store's last error instead of a request.
        field.saveButton()->click();
        QVERIFY(!field.isEditing());
        QTRY_COMPARE(StationNotices::lastError(kit.store),
                     std::optional<QString>("The name cannot be empty."));
        // The label shows a dash for a station without a name, whereas the editor starts empty in
        // that case.
        QCOMPARE(field.nameLabel()->text(), before.isEmpty() ? "–" : before);

        field.startEditing();
        QCOMPARE(field.editor()->text(), before);
        QTest::keyClicks(field.editor(), "Other");
        QTest::keyClick(field.editor(), Qt::Key_Escape);
        QVERIFY(!field.isEditing());
        // Lets pending work finish first; a write still on its way would otherwise be missed by
        // the check for none.
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY(kit.writes().isEmpty());
        field.startEditing(); // starts again from the station's name
        QCOMPARE(field.editor()->text(), before);
    }

    void lockedStationSaysWhyAndSendsNothing()
    {
        FakeStation fake;
        QVERIFY(fake.listen());
        // Stands on the fake's connection and records the writes that reach the station, which the
        // last check reads.
        FaultyOfflineStation station(fake, OfflineStation::create("T", "purple", false, false));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // Blocks until the connecting coroutine has ended, so the field is built on a connected
        // store.
        QCoro::waitFor(TestStore::connection(store).connect(fake.host(), QStringLiteral("pw"), false));
        BaseStationNameField field(&TestStore::writes(store));
        QVERIFY(field.nameLabel()->toolTip().startsWith("Double-click to rename the base station"));
        TestStore::usage(store).setUserLock(true);
        // A missing reason becomes an empty string and fails the next check, rather than being
        // read from an empty optional.
        const QString reason = StationNotices::readOnlyReason(store).value_or(QString());
        QVERIFY(!reason.isEmpty());
        QTRY_COMPARE(field.nameLabel()->toolTip(), "The name cannot be changed now: " + reason);
        // The editor still opens; the store's write path refuses and says why.
        QTest::mouseDClick(field.nameLabel(), Qt::LeftButton);
        QVERIFY(field.isEditing());
        field.editor()->setText("Locked");
        // Leaves out whatever was recorded while connecting, so that a line found later can only
        // come from save().
        station.clearRecords();
        field.save();
        // Waiting for the refusal first gives the next check its meaning: by then the store has
        // dealt with the rename, and no write went out.
        QTRY_COMPARE(StationNotices::lastError(store), std::optional<QString>(WriteGate::lockedText()));
        QCOMPARE(station.writeLines(), QStringList());
        TestStore::connection(store).disconnect();
    }
};

QTEST_MAIN(TestBaseStationNameField)
#include "tst_basestationnamefield.moc"
