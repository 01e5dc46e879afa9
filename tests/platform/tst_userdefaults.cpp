/*
 * Checks a settings store end to end: typed values and their conversions, change signals, and how
 * its file is written, replaced and recovered. Most tests set values, wait in flush() and read the
 * file back through a second UserDefaults on the same path, so that what is compared came from
 * disk and not from memory. The timing tests hand the store a SlowDisk writer instead, whose
 * semaphores let the test hold a write open while it makes further changes. Such a test must
 * release one permit per expected write before it calls flush() or lets the store end.
 */
#include "platform/SafeSave.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <thread>

namespace {

/// A disk whose every write waits until the test lets one go (or gives up
/// after a while, which a test counts as a fault), noting what it was
/// given and on which thread.
struct SlowDisk
{
    // Gains one permit as each write begins, so a test can wait until a write is really under way.
    QSemaphore entered;
    // One permit lets one write finish. Permits may be given ahead of the write that uses them.
    QSemaphore released;
    // Set on the thread that writes and read on the test's, hence atomic.
    std::atomic<bool> heldTooLong = false;
    // Guards the two lists below while a write adds to them. The tests read them without it, but
    // only after flush() has returned or the store is gone.
    QMutex mutex;
    QList<qint64> writtenN;
    QList<std::thread::id> threads;

    // The returned function keeps a bare pointer to this disk, so the disk must outlive the store.
    // The tests declare it first, so it is destroyed last.
    UserDefaults::FileWriter writer()
    {
        return [this](const QString& path, QByteArrayView bytes) {
            entered.release();
            // After the guard time the write goes ahead anyway: a missing permit then shows as a
            // failed check and not as a test that hangs.
            if (!released.tryAcquire(1, TestRegistry::kTryGuardMs))
                heldTooLong = true;
            {
                QMutexLocker lock(&mutex);
                // Decodes the bytes as a reader of the file would and notes the value of "n",
                // which tells the writes apart.
                writtenN.append(
                    UserDefaults::read(bytes.toByteArray())->value(QStringLiteral("n")).toLongLong());
                threads.append(std::this_thread::get_id());
            }
            return SafeSave::write(path, bytes);
        };
    }
};

} // namespace

// Each test makes its TestProfile before it asks for standard() or for a domain's path; a new test
// should keep that order.
class TestUserDefaults : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void absentIsNotFalse()
    {
        TestProfile profile;
        auto& d = UserDefaults::standard();
        QVERIFY(!d.contains(QStringLiteral("set.x")));
        // A missing key reads as false, just like a stored false, so only contains() can tell the
        // two apart.
        QCOMPARE(d.boolValue(QStringLiteral("set.x")), false);
        d.set(QStringLiteral("set.x"), false);
        QVERIFY(d.contains(QStringLiteral("set.x")));
        // Working out a domain's path must not create its file.
        QVERIFY(!QFile::exists(UserDefaults::domainFilePath(QStringLiteral("Other"))));
    }

    void valuesSurviveReloadWithTheirKinds()
    {
        TestProfile profile;
        auto& d = UserDefaults::standard();
        d.set(QStringLiteral("b"), true);
        d.set(QStringLiteral("i"), 42);
        d.set(QStringLiteral("f"), 1.5);
        d.set(QStringLiteral("s"), QStringLiteral("tere"));
        // The length is given because the data starts with a zero byte; without it the array would
        // end there and be empty.
        d.set(QStringLiteral("d"), QByteArray("\x00\x01", 2));
        d.set(QStringLiteral("a"), QVariantList{1, QStringLiteral("x")});
        d.set(QStringLiteral("m"), QVariantMap{{QStringLiteral("k"), 2.5}});
        QVERIFY(d.flush());

        UserDefaults reloaded(d.filePath());
        QCOMPARE(reloaded.object(QStringLiteral("b")).typeId(), QMetaType::Bool);
        // An int goes in and a 64-bit integer comes out, so code that looks at the type must
        // expect LongLong after a reload.
        QCOMPARE(reloaded.object(QStringLiteral("i")).typeId(), QMetaType::LongLong);
        QCOMPARE(reloaded.integer(QStringLiteral("i")), 42);
        QCOMPARE(reloaded.doubleValue(QStringLiteral("f")), 1.5);
        QCOMPARE(reloaded.string(QStringLiteral("s")), QStringLiteral("tere"));
        QCOMPARE(reloaded.data(QStringLiteral("d")), QByteArray("\x00\x01", 2));
        QCOMPARE(reloaded.array(QStringLiteral("a"))->size(), 2);
        QCOMPARE(reloaded.dictionary(QStringLiteral("m"))->value(QStringLiteral("k")).toDouble(), 2.5);
    }

    void conversions_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("asBool");
        QTest::addColumn<qint64>("asInt");
        QTest::addColumn<double>("asDouble");
        QTest::newRow("true") << QVariant(true) << true << qint64(1) << 1.0;
        // The fraction is cut off, not rounded: 2.7 gives 2.
        QTest::newRow("number") << QVariant(2.7) << true << qint64(2) << 2.7;
        QTest::newRow("zero") << QVariant(0) << false << qint64(0) << 0.0;
        QTest::newRow("text number") << QVariant(QStringLiteral("12")) << true << qint64(12) << 12.0;
        // A word can count as true and still be no number, so the integer and the double are 0.
        QTest::newRow("text yes") << QVariant(QStringLiteral("YES")) << true << qint64(0) << 0.0;
        QTest::newRow("text word") << QVariant(QStringLiteral("blue")) << false << qint64(0) << 0.0;
        // 1e300 is far beyond the largest qint64, about 9.2e18, and C++ leaves such a cast
        // undefined; the integer read must give 0 instead.
        QTest::newRow("huge double never casts") << QVariant(1e300) << true << qint64(0) << 1e300;
    }
    void conversions()
    {
        QFETCH(QVariant, stored);
        TestProfile profile;
        auto& d = UserDefaults::standard();
        d.set(QStringLiteral("k"), stored);
        QFETCH(bool, asBool);
        QFETCH(qint64, asInt);
        QFETCH(double, asDouble);
        QCOMPARE(d.boolValue(QStringLiteral("k")), asBool);
        QCOMPARE(d.integer(QStringLiteral("k")), asInt);
        QCOMPARE(d.doubleValue(QStringLiteral("k")), asDouble);
    }

    void textCollections_data()
    {
        using Texts = QMap<QString, QString>;
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<Texts>("textMap");
        QTest::newRow("absent") << QVariant() << QStringList() << Texts();
        // The 3 is dropped, not turned into the text "3"; the order of the others stays.
        QTest::newRow("list keeps only its texts")
            << QVariant(QVariantList{QStringLiteral("a"), 3, QStringLiteral("b")})
            << QStringList{QStringLiteral("a"), QStringLiteral("b")} << Texts();
        QTest::newRow("text is not a list") << QVariant(QStringLiteral("a")) << QStringList() << Texts();
        QTest::newRow("dictionary of texts")
            << QVariant(QVariantMap{{QStringLiteral("k"), QStringLiteral("v")}}) << QStringList()
            << Texts{{QStringLiteral("k"), QStringLiteral("v")}};
        // Unlike a list, a dictionary is taken whole or not at all: the good pair k to v is lost
        // along with n.
        QTest::newRow("one number spoils the dictionary")
            << QVariant(QVariantMap{{QStringLiteral("k"), QStringLiteral("v")}, {QStringLiteral("n"), 1}})
            << QStringList() << Texts();
    }
    void textCollections()
    {
        using Texts = QMap<QString, QString>;
        QFETCH(QVariant, stored);
        QFETCH(QStringList, texts);
        // The alias is needed here: QFETCH is a macro and would split QMap<QString, QString> at
        // its comma.
        QFETCH(Texts, textMap);
        TestProfile profile;
        auto& d = UserDefaults::standard();
        d.set(QStringLiteral("k"), stored);
        QCOMPARE(d.texts(QStringLiteral("k")), texts);
        QCOMPARE(d.textMap(QStringLiteral("k")), textMap);
    }

    void changeSignalNamesTheKey()
    {
        TestProfile profile;
        auto& d = UserDefaults::standard();
        QSignalSpy spy(&d, &UserDefaults::changed);
        d.set(QStringLiteral("language"), QStringLiteral("en"));
        d.remove(QStringLiteral("language"));
        d.remove(QStringLiteral("language")); // already absent: no signal
        // One signal for the set and one for the first remove.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("language"));
    }

    void unreadableFileStartsEmpty()
    {
        TestProfile profile;
        const QString path = UserDefaults::domainFilePath(QStringLiteral("Broken"));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not cbor at all");
        f.close();
        UserDefaults d(path);
        QVERIFY(d.dictionaryRepresentation().isEmpty());
        // Set aside before the first change replaces it.
        d.set(QStringLiteral("a"), 1);
        // There is no flush() before this, so the old file must already be set aside when set()
        // returns.
        const QStringList aside =
            QFileInfo(path).dir().entryList({QStringLiteral("defaults.cbor.unreadable-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QFile kept(QFileInfo(path).dir().filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("not cbor at all"));
    }

    void setValuesWritesOnceAndSignalsEachChange()
    {
        TestProfile profile;
        auto& d = UserDefaults::standard();
        d.set(QStringLiteral("gone"), true);
        QSignalSpy spy(&d, &UserDefaults::changed);
        d.setValues({{QStringLiteral("a"), 1},
                     {QStringLiteral("b"), QStringLiteral("x")},
                     {QStringLiteral("gone"), QVariant()},
                     {QStringLiteral("absent"), QVariant()}});
        // "a" and "b" are new and "gone" is removed by its invalid value, which makes three.
        // "absent" was never there, so removing it tells nobody.
        QCOMPARE(spy.count(), 3);
        QVERIFY(d.flush());
        UserDefaults reread(d.filePath());
        QCOMPARE(reread.dictionaryRepresentation(),
                 (QVariantMap{{QStringLiteral("a"), qint64(1)}, {QStringLiteral("b"), QStringLiteral("x")}}));
    }

    // Values the file holds already, a list of texts among them, are no
    // change: the file is not written again and nobody is told.
    void setValuesOfWhatTheFileHoldsWritesNothing()
    {
        TestProfile profile;
        auto& d = UserDefaults::standard();
        const QVariantMap values{{QStringLiteral("hosts"), QStringList{QStringLiteral("10.0.0.5")}},
                                 {QStringLiteral("n"), 7}};
        d.setValues(values);
        QVERIFY(d.flush());
        // With the file gone, one found at this path later could only come from a new write.
        QFile::remove(d.filePath());
        QSignalSpy spy(&d, &UserDefaults::changed);
        d.setValues(values);
        QCOMPARE(spy.count(), 0);
        QVERIFY(!QFile::exists(d.filePath()));
        d.setValues(
            {{QStringLiteral("n"), 8}, {QStringLiteral("hosts"), QStringList{QStringLiteral("10.0.0.5")}}});
        // Only n went from 7 to 8; the hosts in the same call are equal to those held and are not
        // signalled.
        QCOMPARE(spy.count(), 1);
        QVERIFY(d.flush());
        QCOMPARE(UserDefaults(d.filePath()).dictionaryRepresentation().value(QStringLiteral("n")),
                 QVariant(qint64(8)));
    }

    // A change holds at once and is told at once; the file is written on
    // another thread while the caller goes on.
    void changeNeverWaitsForTheDisk()
    {
        TestProfile profile;
        SlowDisk disk;
        UserDefaults d(UserDefaults::domainFilePath(QStringLiteral("Slow")), disk.writer());
        QSignalSpy spy(&d, &UserDefaults::changed);
        d.set(QStringLiteral("n"), 1);
        // Had set() written on this thread, it would have sat in the writer until the guard time
        // ran out and raised this flag.
        QVERIFY(!disk.heldTooLong);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(d.integer(QStringLiteral("n")), 1);
        // Must come before flush(), which waits for the write that this permit lets go.
        disk.released.release();
        QVERIFY(d.flush());
        QCOMPARE(disk.threads.size(), 1);
        QVERIFY(disk.threads.first() != std::this_thread::get_id());
        QCOMPARE(UserDefaults(d.filePath()).integer(QStringLiteral("n")), 1);
    }

    // Changes made while a write is under way wait for one more write, of
    // the newest values only.
    void burstOfChangesWritesTheNewestOnce()
    {
        TestProfile profile;
        SlowDisk disk;
        UserDefaults d(UserDefaults::domainFilePath(QStringLiteral("Burst")), disk.writer());
        d.set(QStringLiteral("n"), 0);
        QVERIFY(!disk.heldTooLong);
        // Makes sure the write of 0 has begun. Otherwise the loop could overtake it, and 0 might
        // never be written by itself.
        QVERIFY(disk.entered.tryAcquire(1, TestRegistry::kTryGuardMs));
        for (int n = 1; n <= 100; ++n)
            d.set(QStringLiteral("n"), n);
        // One permit for the write of 0 under way and one for the single write that follows it.
        disk.released.release(2);
        QVERIFY(d.flush());
        QVERIFY(!disk.heldTooLong);
        // 101 changes end in two writes: 1 to 99 are replaced in memory before the disk is free
        // again. The extra parentheses keep the macro from splitting the list at its comma.
        QCOMPARE(disk.writtenN, (QList<qint64>{0, 100}));
        QCOMPARE(UserDefaults(d.filePath()).integer(QStringLiteral("n")), 100);
    }

    void endWritesWhatWaits()
    {
        TestProfile profile;
        SlowDisk disk;
        const QString path = UserDefaults::domainFilePath(QStringLiteral("Ending"));
        {
            UserDefaults d(path, disk.writer());
            d.set(QStringLiteral("n"), 1);
            QVERIFY(disk.entered.tryAcquire(1, TestRegistry::kTryGuardMs));
            d.set(QStringLiteral("n"), 2);
            // Given before the block ends, because the store's destructor waits for both writes:
            // the one of 1 under way and the one of 2 still to come.
            disk.released.release(2);
        }
        QCOMPARE(disk.writtenN, (QList<qint64>{1, 2}));
        QCOMPARE(UserDefaults(path).integer(QStringLiteral("n")), 2);
    }

    // A write that failed is said, and the value it held is written again
    // even when it is set as it is already.
    void failedWriteIsToldAndWrittenAgain()
    {
        TestProfile profile;
        // A plain file in the folder's place makes the write fail even for root, whom folder
        // permissions would not stop.
        const QString folder = profile.configRoot() + QStringLiteral("/Blocked");
        QFile blocker(folder); // a file where the domain's folder belongs
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        UserDefaults d(folder + QStringLiteral("/defaults.cbor"));
        // Must be announced before the change, as the warning may come at any time from then on.
        // The test also fails if it never comes.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("could not write settings file")));
        d.set(QStringLiteral("a"), 1);
        QVERIFY(!d.flush());
        QVERIFY(!d.lastWriteSucceeded());
        QVERIFY(QFile::remove(folder));
        // The store holds 1 already, which after a good write would be no change and write
        // nothing. Here it must lead to a new write, since the last one failed.
        d.setValues({{QStringLiteral("a"), 1}});
        QVERIFY(d.flush());
        QVERIFY(d.lastWriteSucceeded());
        QCOMPARE(UserDefaults(d.filePath()).integer(QStringLiteral("a")), 1);
    }
};

QTEST_GUILESS_MAIN(TestUserDefaults)
#include "tst_userdefaults.moc"
