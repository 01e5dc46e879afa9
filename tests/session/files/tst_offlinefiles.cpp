/*
 * Drives the opening and saving of offline base station files through a StationManager, with
 * SessionTestKit standing in for the user: openPath and savePath answer the file panels, and
 * alerts and savePanels record what was shown. Documents are built in memory, written to the kit's
 * folder and opened, then the resulting tab is read back through StationFaces and WriteTab. The
 * saving test follows one station through its unsaved mark, from a first change to a reopened
 * file.
 */
#include "session/files/OfflineFiles.h"
#include "support/SessionTestKit.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The file closes when the function returns, so the bytes are on disk before the caller opens the
// path. A failed QVERIFY marks the test as failed but leaves this helper only.
void writeFixture(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The edit works on the JSON between toJSON() and encoding, which allows documents that create()
// would not produce, such as one of a later version.
QByteArray offlineDocument(const QString& name, void (*edit)(JSONValue::Object&) = nullptr)
{
    JSONValue::Object doc = *OfflineStation::create(name, "green", false, false)->toJSON().objectValue();
    if (edit)
        edit(doc);
    return *JSONValue(doc).encodedBytes();
}

void withoutPairedDevices(JSONValue::Object& doc)
{
    // This is a copy of the nested object, so it has to be inserted into the document again for
    // the removal to count.
    JSONValue::Object collections = *doc.value("collections").objectValue();
    collections.remove("/api/mts/paired/all");
    doc.insert("collections", JSONValue(collections));
}

void fromANewerVersion(JSONValue::Object& doc)
{
    doc.insert("version", JSONValue(2));
}

// Tells whether the watcher fired during the change or in the one round of events after it, so a
// queued notice counts too. The flag is declared before the context object and therefore outlives
// it.
bool heardFileState(StationRead& store, const std::function<void()>& change)
{
    bool heard = false;
    QObject context;
    OfflineFiles::watchSavedState(store, &context, [&heard] { heard = true; });
    change();
    QCoreApplication::processEvents();
    return heard;
}

} // namespace

class TestOfflineFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

    /// Opens the file through the open panel; the opened tab, or null.
    StationManager::StorePtr openFixture(StationManager& manager, const QString& fileName,
                                         const QByteArray& bytes)
    {
        const QString path = m_kit->path(fileName);
        writeFixture(path, bytes);
        m_kit->openPath = path;
        // A refused file adds no tab, and last() would then return an older station. Comparing the
        // count before and after turns that case into null.
        const qsizetype before = manager.stations().size();
        OfflineFiles::open(manager);
        return manager.stations().size() > before ? manager.stations().last() : nullptr;
    }

private Q_SLOTS:
    // QtTest calls init() and cleanup() around every data row as well, so the alerts and paths of
    // one row don't reach the next.
    void init() { m_kit = std::make_unique<SessionTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void opening_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");   // empty: refused
        QTest::addColumn<QString>("colour"); // or the alert's title when refused
        QTest::addColumn<bool>("madi1");
        QTest::addColumn<bool>("madi2");
        QTest::newRow("named station document") << "plan.json" << offlineDocument("Hall A") << "Hall A"
                                                << "green" << false << false;
        // A name of a space and a tab counts as blank, so the file name without its suffix takes
        // over.
        QTest::newRow("blank-named takes the file's name")
            << "Side stage.json" << offlineDocument(" \t") << "Side stage"
            << "green" << false << false;
        // The document still says "Hall A" and green, but the tab gets "Rig" and purple: on this
        // route the name comes from the file and the colour is the one setups get.
        QTest::newRow("without paired devices goes through the setup reader")
            << "Rig.json" << offlineDocument("Hall A", withoutPairedDevices) << "Rig"
            << "purple" << false << false;
        // Only the last suffix is dropped, so "show.backup.zadezavu" gives "show.backup". The
        // single input on Madi2 marks the second MADI port as present and leaves the first one
        // absent.
        QTest::newRow("setup using MADI 2 only")
            << "show.backup.zadezavu"
            << QByteArray(R"({"format":"TellarionSetup","version":1,"app":"Corvaneth Air",
                              "audio":{"inputs":[{"inputSource":"Madi2"}]}})")
            << "show.backup"
            << "purple" << false << true;
        QTest::newRow("newer station document")
            << "new.json" << offlineDocument("Hall A", fromANewerVersion) << ""
            << "File from a newer app version" << false << false;
        QTest::newRow("empty") << "empty.zadezavu" << QByteArray() << ""
                               << "Invalid JSON" << false << false;
        QTest::newRow("not JSON") << "text.zadezavu" << QByteArray("setup: yes") << ""
                                  << "Invalid JSON" << false << false;
    }
    void opening()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QString, colour);
        QFETCH(bool, madi1);
        QFETCH(bool, madi2);
        StationManager manager;
        const StationManager::StorePtr tab = openFixture(manager, fileName, bytes);
        // Refused rows stop here: no tab, exactly one alert, and the colour column holds that
        // alert's title.
        if (name.isEmpty()) {
            QVERIFY(!tab);
            QCOMPARE(m_kit->alerts.size(), 1);
            QCOMPARE(m_kit->alerts.first().message, colour);
            return;
        }
        QVERIFY(m_kit->alerts.isEmpty());
        QVERIFY(tab && StationIdentity::isOffline(*StationFaces::read(tab)));
        QCOMPARE(manager.active(), tab);
        QCOMPARE(StationIdentity::offlineName(*StationFaces::read(tab)), name);
        QCOMPARE(StationIdentity::offlineColorName(*StationFaces::read(tab)), colour);
        QCOMPARE(WriteTab::of(tab).writes->offlineStation()->madiPresent(1), madi1);
        QCOMPARE(WriteTab::of(tab).writes->offlineStation()->madiPresent(2), madi2);
        // A station that has just been opened matches its file, so it starts without the unsaved
        // mark.
        QVERIFY(!OfflineFiles::hasUnsavedChanges(*StationFaces::read(tab)));
    }

    // Both opens read identical bytes from the same path, so the differing UUIDs show that a
    // station doesn't simply take over the id its document carries.
    void openingOneDocumentTwiceGivesTwoStations()
    {
        StationManager manager;
        const QByteArray doc = offlineDocument("Hall A");
        const StationManager::StorePtr one = openFixture(manager, "a.json", doc);
        const StationManager::StorePtr two = openFixture(manager, "a.json", doc);
        QVERIFY(one && two);
        QVERIFY(WriteTab::of(one).writes->offlineStation()->uuid() !=
                WriteTab::of(two).writes->offlineStation()->uuid());
    }

    void unreadableOrCancelledOpenChangesNothing()
    {
        StationManager manager;
        OfflineFiles::open(manager); // cancelled
        QVERIFY(m_kit->alerts.isEmpty());
        // The path names a file that was never written, so the panel succeeds and the reading
        // fails. Unlike the cancelled panel before it, this must raise an alert.
        m_kit->openPath = m_kit->path("gone.zadezavu");
        OfflineFiles::open(manager);
        QVERIFY(manager.stations().isEmpty());
        QCOMPARE(m_kit->alerts.size(), 1);
        QCOMPARE(m_kit->alerts.first().message, QStringLiteral("Reading the file failed"));
        QVERIFY(!m_kit->alerts.first().informative.isEmpty());
    }

    void savingClearsTheUnsavedMarkOnlyOnSuccess()
    {
        StationManager manager;
        const StationManager::StorePtr store =
            manager.addOffline(OfflineStation::create("Main hall", "orange", false, false), std::nullopt);
        QVERIFY(!OfflineFiles::hasUnsavedChanges(*StationFaces::read(store)));
        QVERIFY(heardFileState(*StationFaces::read(store), [&] {
            // Writes are coroutines; waitFor() runs the event loop until this one is done, so the
            // device exists before the mark is checked.
            QVERIFY(QCoro::waitFor(WriteTab::of(store).writes->addOfflineDevice("SEK", "vox", QString())));
        }));
        QVERIFY(OfflineFiles::hasUnsavedChanges(*StationFaces::read(store)));

        QVERIFY(!OfflineFiles::save(*WriteTab::of(store).writes)); // cancelled
        QCOMPARE(m_kit->savePanels.size(), 1);
        QCOMPARE(m_kit->savePanels.first().proposedName, QStringLiteral("Main hall_2026-01-01.zadezavu"));
        QVERIFY(OfflineFiles::hasUnsavedChanges(*StationFaces::read(store)));

        // A folder already occupies the chosen path, so the file can't be written there. The save
        // must report this and leave the mark as it was.
        m_kit->savePath = m_kit->path("folder");
        QVERIFY(QDir().mkpath(*m_kit->savePath));
        QVERIFY(!OfflineFiles::save(*WriteTab::of(store).writes));
        QCOMPARE(m_kit->alerts.size(), 1);
        QCOMPARE(m_kit->alerts.first().message, QStringLiteral("Saving failed"));
        QVERIFY(OfflineFiles::hasUnsavedChanges(*StationFaces::read(store)));

        // The name proposed by the first, cancelled panel now becomes the real file name, which is
        // why the reopened station below carries it without the suffix.
        m_kit->savePath = m_kit->path(m_kit->savePanels.first().proposedName);
        QVERIFY(heardFileState(*StationFaces::read(store),
                               [&] { QVERIFY(OfflineFiles::save(*WriteTab::of(store).writes)); }));
        QVERIFY(!OfflineFiles::hasUnsavedChanges(*StationFaces::read(store)));
        QVERIFY(!WriteTab::of(store).writes->offlineStation()->savePending());

        // Renaming a device marks it again.
        const QList<MobileDevice> devices = StationFaces::read(store)->devices();
        QCOMPARE(devices.size(), 1);
        // The rename happens after the save and stays out of the file: the open tab says "lead",
        // while the reopened one still says "vox".
        QVERIFY(QCoro::waitFor(
            WriteTab::of(store).writes->setDevice(devices.first(), {{"name", JSONValue("lead")}})));
        QVERIFY(OfflineFiles::hasUnsavedChanges(*StationFaces::read(store)));

        // The saved file is a setup: it opens purple, named after the file.
        m_kit->openPath = m_kit->savePath;
        OfflineFiles::open(manager);
        const StationManager::StorePtr reopened = manager.stations().last();
        QCOMPARE(StationIdentity::offlineName(*StationFaces::read(reopened)),
                 QStringLiteral("Main hall_2026-01-01"));
        QCOMPARE(StationIdentity::offlineColorName(*StationFaces::read(reopened)), QStringLiteral("purple"));
        QCOMPARE(StationFaces::read(reopened)->devices().size(), 1);
        QCOMPARE(StationFaces::read(reopened)->devices().first().name(), QStringLiteral("vox"));
    }
};

// No widgets are created, so a QCoreApplication is enough; panels and alerts go through the kit.
QTEST_GUILESS_MAIN(TestOfflineFiles)
#include "tst_offlinefiles.moc"
