// The restore notes of a station on the mobile devices page: none shows no
// container, a locked station disables every action but Hide, a route plan
// with nothing to link keeps Connections in sight but disabled, an unpaired
// device offers no Connections, and a running action only holds its note.

#include "devices/DeviceMemory.h"
#include "support/MemoryStationKit.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "ui/zadezavu/pairing/PairingBanner.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// Every test gets a fresh station kit from init(). Notes live in the shared DeviceMemory and are
// put there by addNote(), mostly before the DeviceRestoreNotes widget is built; tests then reach a
// note's row through its id.
class TestDeviceRestoreNotes : public QObject
{
    Q_OBJECT

    std::unique_ptr<MemoryStationKit> m_kit;
    // Valid between init() and cleanup(); outside of them m_kit is empty.
    MemoryStationKit& kit() { return *m_kit; }

    // Stores a note of this station and returns it, so the caller can find its row by id. The
    // remembered name is "Vox" whatever name the device was paired with.
    DeviceRestoreNote addNote(qint64 mtUid, const QString& serial, bool applied)
    {
        RememberedDevice remembered;
        remembered.serial = serial;
        remembered.type = QStringLiteral("SEK");
        remembered.name = QStringLiteral("Vox");
        remembered.micOutputs = {0};
        remembered.updatedAt = QDateTime(QDate(2026, 1, 3), QTime(10, 0), Qt::UTC);
        // The note is made for this station's identity. A note made with another id stays out of
        // the container, as noNotesNoContainer() shows.
        DeviceRestoreNote note = DeviceRestoreNote::make(StationIdentity::id(kit().store), mtUid, remembered);
        // The serial, the applied flag and the revert value are set before addNote(), so the
        // stored note and the returned one agree.
        note.serial = serial;
        note.applied = applied;
        // An applied note carries the name from before the restore; a note not yet applied has
        // nothing to put back.
        if (applied)
            note.revert.insert(QStringLiteral("name"), JSONValue(QStringLiteral("SEK 1")));
        DeviceMemory::shared().addNote(note);
        return note;
    }
    static QAbstractButton* rdnButton(QWidget* row, const char* name)
    {
        // QAbstractButton covers both QPushButton and QToolButton. A null row gives null, so a
        // test should check the result before it uses the button.
        return row ? row->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<MemoryStationKit>();
        setTestLanguage("en");
        // A failed check in init() keeps Qt Test from running the test function, so no test works
        // on an unconnected station.
        QVERIFY(kit().connect());
    }
    void cleanup() { m_kit.reset(); }

    void noNotesNoContainer()
    {
        DeviceRestoreNotes notes(&TestStore::writes(kit().store));
        QVERIFY(notes.isHidden());
        // Another station's note is not this one's.
        RememberedDevice remembered;
        remembered.serial = QStringLiteral("X");
        // A random UUID stands for the other station; the device number 1 plays no part in the
        // match expected here.
        DeviceMemory::shared().addNote(DeviceRestoreNote::make(QUuid::createUuid(), 1, remembered));
        QVERIFY(notes.isHidden());
    }

    void lockedStationLeavesOnlyHide()
    {
        const qint64 a = kit().pair(QStringLiteral("SEK"), QStringLiteral("A"), QStringLiteral("S1"));
        const qint64 b = kit().pair(QStringLiteral("SEK"), QStringLiteral("B"), QStringLiteral("S2"));
        // One note of each kind: the one not applied offers Restore, the applied one offers Undo,
        // and neither row has the other's button.
        const DeviceRestoreNote known = addNote(a, QStringLiteral("S1"), false);
        const DeviceRestoreNote restored = addNote(b, QStringLiteral("S2"), true);
        // The lock is set before the widget is built, so the rows must come up disabled without
        // any later change to react to.
        TestStore::usage(kit().store).setUserLock(true);
        DeviceRestoreNotes notes(&TestStore::writes(kit().store));
        QVERIFY(!notes.isHidden());
        QWidget* knownRow = notes.row(known.id);
        QWidget* restoredRow = notes.row(restored.id);
        QVERIFY(rdnButton(knownRow, "restore") && !rdnButton(knownRow, "restore")->isEnabled());
        QVERIFY(!rdnButton(knownRow, "undo"));
        QVERIFY(rdnButton(restoredRow, "undo") && !rdnButton(restoredRow, "undo")->isEnabled());
        QVERIFY(!rdnButton(restoredRow, "restore"));
        for (QWidget* row : {knownRow, restoredRow})
            QVERIFY(rdnButton(row, "connections") && !rdnButton(row, "connections")->isEnabled());
        // The headline takes the remembered name "Vox", not "A", the name the device was paired
        // with.
        QCOMPARE(knownRow->findChild<QLabel*>(QStringLiteral("headline"))->text(),
                 QStringLiteral("Known device: Vox (SN S1) – name and settings are remembered"));

        // Hide works in spite of the lock, and it removes the note from DeviceMemory as well as
        // the row.
        rdnButton(knownRow, "hide")->click();
        QVERIFY(!DeviceMemory::shared().note(known.id));
        // Rows are asked for by id again, since knownRow may be gone once its note is hidden.
        QVERIFY(!notes.row(known.id));
        QVERIFY(notes.row(restored.id));
    }

    void connectionsFollowThePlanAndThePairing()
    {
        StationRead& store = kit().store;
        const qint64 vox = kit().pair(QStringLiteral("SEK"), QStringLiteral("Vox"), QStringLiteral("S1"));
        const qint64 other = kit().pair(QStringLiteral("SKM"), QStringLiteral("Hand"), QStringLiteral("S2"));
        const qint64 gone = kit().pair(QStringLiteral("SEK"), QStringLiteral("Gone"), QStringLiteral("S3"));
        // Routes the other device before the notes are built. With this in place the plan for the
        // first note has nothing to link, so its button is disabled and a "skipped" label is
        // present.
        QVERIFY(
            QCoro::waitFor(TestStore::writes(store).links().routeDeviceToOutput(other, 0, 4)).has_value());
        const DeviceRestoreNote busyPort = addNote(vox, QStringLiteral("S1"), true);
        // The note is added while the device is still paired and stays after unpair(). Its row
        // then lacks the Connections button altogether, unlike the disabled one above.
        const DeviceRestoreNote unpaired = addNote(gone, QStringLiteral("S3"), true);
        QVERIFY(kit().unpair(gone));
        DeviceRestoreNotes notes(&TestStore::writes(store));
        QWidget* row = notes.row(busyPort.id);
        QVERIFY(rdnButton(row, "connections") && !rdnButton(row, "connections")->isEnabled());
        QVERIFY(row->findChild<QLabel*>(QStringLiteral("skipped")));
        QVERIFY(!rdnButton(notes.row(unpaired.id), "connections"));
    }

    void anActionHoldsOnlyItsNote()
    {
        const qint64 a = kit().pair(QStringLiteral("SEK"), QStringLiteral("A"), QStringLiteral("S1"));
        const qint64 b = kit().pair(QStringLiteral("SEK"), QStringLiteral("B"), QStringLiteral("S2"));
        const DeviceRestoreNote first = addNote(a, QStringLiteral("S1"), false);
        const DeviceRestoreNote second = addNote(b, QStringLiteral("S2"), false);
        DeviceRestoreNotes notes(&TestStore::writes(kit().store));
        rdnButton(notes.row(first.id), "restore")->click();
        // The note is busy as soon as click() returns; the restore itself finishes later, while
        // QTRY_VERIFY runs the event loop.
        QVERIFY(notes.isBusy(first.id));
        QVERIFY(!rdnButton(notes.row(first.id), "restore")->isEnabled());
        QVERIFY(rdnButton(notes.row(second.id), "restore")->isEnabled());
        QTRY_VERIFY(!notes.isBusy(first.id));
        // The note outlives the restore and is now marked applied. The optional is tested first,
        // so a vanished note fails the check and is not dereferenced.
        const std::optional<DeviceRestoreNote> done = DeviceMemory::shared().note(first.id);
        QVERIFY(done && done->applied);
        // The device was paired as "A", so the name "Vox" can only come from the restore.
        QCOMPARE(StationLookups::device(kit().store, a)->name(), QStringLiteral("Vox"));
    }
};

QTEST_MAIN(TestDeviceRestoreNotes)
#include "tst_devicerestorenotes.moc"
