// The device memory's entries and their file: loading whole or not at all
// (a file that does not decode is set aside), the one write 2 s after the
// first change of a burst, the file's form, the restore mode, taking fresh
// snapshots in, the restore notes and the texts.

#include "devices/DeviceMemory.h"
#include "devices/DeviceMemoryFile.h"
#include "foundation/settings/AppPaths.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/OptionalMetaTypes.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

const QDateTime kNoon(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);

RememberedDevice dmEntry(const QString& serial, const QString& name = QStringLiteral("Vox"))
{
    RememberedDevice d;
    d.serial = serial;
    d.type = QStringLiteral("SKM");
    d.name = name;
    d.updatedAt = kNoon;
    return d;
}

QByteArray dmRead(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void dmWrite(const QByteArray& bytes)
{
    QDir().mkpath(AppPaths::support());
    QFile file(DeviceMemory::filePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// A file object with the required keys and the given extras.
QByteArray dmObject(const char* serial, const char* extra = "")
{
    return QByteArray(R"({"serial":")") + serial +
           R"(","type":"SEK","name":"N","settings":{},"micOutputs":[],"iemStereo":false,)" +
           R"("updatedAt":"2026-01-01T12:00:00Z")" + extra + "}";
}

} // namespace

class TestDeviceMemory : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;

    DeviceMemory& memory() { return DeviceMemory::shared(); }
    void advance(qint64 ms) { m_clock->clock.advance(ms); }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        AppPaths::resetForTesting();
        m_clock = std::make_unique<ScopedManualClock>();
        SharedInstance<DeviceMemory>::reset();
        setTestLanguage("en");
    }
    void cleanup()
    {
        advance(DeviceMemory::kSaveDelayMs); // no save left waiting
        SharedInstance<DeviceMemory>::reset();
        m_clock.reset();
        m_profile.reset();
    }

    void firstChangeWritesTheFileTwoSecondsLater()
    {
        QVERIFY(memory().entries().isEmpty());
        memory().remember({dmEntry(QStringLiteral("S1"))});
        advance(1'999);
        QVERIFY(!QFile::exists(DeviceMemory::filePath()));
        advance(1);
        const JSONValue file = *JSONValue::parse(dmRead(DeviceMemory::filePath()));
        QCOMPARE(file.elements()->size(), qsizetype(1));
        QCOMPARE((*file.elements())[0]["serial"], std::optional<JSONValue>(JSONValue("S1")));
    }

    void aBurstIsWrittenOnceWithEveryChange()
    {
        for (int i = 1; i <= 5; ++i) {
            memory().remember({dmEntry(QStringLiteral("S%1").arg(i))});
            advance(200);
        }
        advance(999); // 1.999 s after the first change
        QVERIFY(!QFile::exists(DeviceMemory::filePath()));
        advance(1);
        QCOMPARE(JSONValue::parse(dmRead(DeviceMemory::filePath()))->elements()->size(), qsizetype(5));
        QVERIFY(QFile::remove(DeviceMemory::filePath()));
        advance(5'000);
        QVERIFY(!QFile::exists(DeviceMemory::filePath())); // no second write
    }

    void theFileIsSortedByKeyAndSerialWithoutNulls()
    {
        RememberedDevice b = dmEntry(QStringLiteral("B2"), QStringLiteral("Mic 10"));
        b.updatedAt = kNoon.addMSecs(1'500);
        b.settings.insert(QStringLiteral("micPreampGain"), JSONValue(12));
        b.micOutputs = {0, 3};
        b.iemInputId = 2;
        b.ledColor = QStringLiteral("Red");
        memory().remember({b, dmEntry(QStringLiteral("A1"), QStringLiteral("mic 2"))});
        memory().saveNow();
        const QByteArray bytes = dmRead(DeviceMemory::filePath());
        QVERIFY(!bytes.contains("null"));
        QVERIFY(bytes.count('\n') > 20); // one key per line
        const JSONValue::Array list = *JSONValue::parse(bytes)->arrayValue();
        QCOMPARE(list.size(), qsizetype(2));
        QCOMPARE(list[0]["serial"]->stringValue(), QStringLiteral("A1"));
        QCOMPARE(list[1].objectValue()->keys(),
                 (QStringList{"iemInputId", "iemStereo", "ledColor", "micOutputs", "name", "serial",
                              "settings", "type", "updatedAt"}));
        QCOMPARE(list[1]["updatedAt"]->stringValue(), QStringLiteral("2026-01-01T12:00:01Z"));
        QCOMPARE(list[0].objectValue()->keys().contains(QStringLiteral("ledColor")), false);
        // Sorted as people read names; the file keeps the serials' order.
        const QList<RememberedDevice> sorted = memory().sortedEntries();
        QCOMPARE(sorted[0].name, QStringLiteral("mic 2"));
        QCOMPARE(sorted[1].name, QStringLiteral("Mic 10"));
        // The file reads back as what was written (bar the fraction of a second).
        SharedInstance<DeviceMemory>::reset();
        b.updatedAt = kNoon.addSecs(1);
        QCOMPARE(memory().entry(QStringLiteral("B2")), std::optional<RememberedDevice>(b));
        QCOMPARE(memory().entry(QStringLiteral("A1"))->ledColor, std::nullopt);
    }

    void load_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("serials");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("setAside");
        QTest::newRow("valid") << "[" + dmObject("S1") + "," +
                                      dmObject("S2", R"(,"rfChannelId":1,"ledColor":null)") + "]"
                               << QStringList{"S1", "S2"} << QStringList{"N", "N"} << false;
        QTest::newRow("duplicate serial: the later")
            << "[" + dmObject("S1") + "," +
                   QByteArray(dmObject("S1")).replace(R"("name":"N")", R"("name":"Later")") + "]"
            << QStringList{"S1"} << QStringList{"Later"} << false;
        QTest::newRow("empty serial left out") << "[" + dmObject("") + "," + dmObject("S3") + "]"
                                               << QStringList{"S3"} << QStringList{"N"} << false;
        QTest::newRow("missing date")
            << "[" + dmObject("S1") + "," +
                   QByteArray(dmObject("S2")).replace(R"(,"updatedAt":"2026-01-01T12:00:00Z")", "") + "]"
            << QStringList() << QStringList() << true;
        QTest::newRow("date without zone")
            << "[" + QByteArray(dmObject("S1")).replace("12:00:00Z", "12:00:00") + "]" << QStringList()
            << QStringList() << true;
        QTest::newRow("a year the file cannot write")
            << "[" + QByteArray(dmObject("S1")).replace("2026-01-01T12:00:00Z", "9999-12-31T23:30:00-01:00") +
                   "]"
            << QStringList() << QStringList() << true;
        QTest::newRow("fraction in an id")
            << "[" + dmObject("S1", R"(,"micModeId":4.5)") + "]" << QStringList() << QStringList() << true;
        QTest::newRow("text for a number")
            << "[" + dmObject("S1", R"(,"orderIndex":"2")") + "]" << QStringList() << QStringList() << true;
        QTest::newRow("no array") << QByteArray(R"({"S1":{}})") << QStringList() << QStringList() << true;
        QTest::newRow("no JSON") << QByteArray("[{") << QStringList() << QStringList() << true;
    }
    void load()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, serials);
        QFETCH(QStringList, names);
        QFETCH(bool, setAside);
        dmWrite(file);
        QCOMPARE(memory().entries().keys(), serials);
        QStringList loaded;
        for (const RememberedDevice& d : memory().entries())
            loaded << d.name;
        QCOMPARE(loaded, names);

        // The next save writes the memory; a file that did not decode goes aside first.
        memory().forget(QStringLiteral("nobody"));
        advance(DeviceMemory::kSaveDelayMs);
        const QString aside = DeviceMemory::filePath() + QStringLiteral(".bad-20260101T120002Z");
        QCOMPARE(QFile::exists(aside), setAside);
        if (setAside)
            QCOMPARE(dmRead(aside), file);
        QCOMPARE(JSONValue::parse(dmRead(DeviceMemory::filePath()))->elements()->size(), serials.size());
    }

    void forgettingWritesTheFileEvenWhenNothingChanged()
    {
        memory().remember({dmEntry(QStringLiteral("S1")), dmEntry(QStringLiteral("S2"))});
        memory().saveNow();
        QSignalSpy changed(&memory(), &DeviceMemory::entriesChanged);
        memory().forget(QStringLiteral("S9"));
        QCOMPARE(changed.size(), 0);
        QVERIFY(QFile::remove(DeviceMemory::filePath()));
        advance(DeviceMemory::kSaveDelayMs);
        QCOMPARE(JSONValue::parse(dmRead(DeviceMemory::filePath()))->elements()->size(), qsizetype(2));
        memory().forgetAll();
        advance(DeviceMemory::kSaveDelayMs);
        QCOMPARE(*JSONValue::parse(dmRead(DeviceMemory::filePath())), JSONValue(JSONValue::Array()));
    }

    void rememberKeepsConnectionsAndSkipsWhatDidNotChange()
    {
        RememberedDevice routed = dmEntry(QStringLiteral("S1"));
        routed.micOutputs = {2};
        routed.micModeId = 4;
        memory().remember({routed});
        memory().saveNow();
        QSignalSpy changed(&memory(), &DeviceMemory::entriesChanged);

        // Seen again later without any connection: nothing to store.
        RememberedDevice bare = dmEntry(QStringLiteral("S1"));
        bare.updatedAt = kNoon.addSecs(60);
        memory().remember({bare});
        QCOMPARE(changed.size(), 0);
        QCOMPARE(memory().entry(QStringLiteral("S1"))->updatedAt, kNoon);

        // A new name keeps the remembered connections; a pending serial is left alone.
        bare.name = QStringLiteral("Lead");
        RememberedDevice waiting = dmEntry(QStringLiteral("S2"));
        memory().markPending(QStringLiteral("S2"));
        memory().remember({bare, waiting, dmEntry(QString())});
        QCOMPARE(changed.size(), 1);
        QCOMPARE(memory().entries().keys(), QStringList{"S1"});
        QCOMPARE(memory().entry(QStringLiteral("S1"))->micOutputs, (QList<qint64>{2}));
        QCOMPARE(memory().entry(QStringLiteral("S1"))->updatedAt, kNoon.addSecs(60));

        // New connections replace the old ones.
        bare.iemInputId = 5;
        memory().remember({bare});
        QCOMPARE(memory().entry(QStringLiteral("S1"))->micOutputs, QList<qint64>());
        QCOMPARE(memory().entry(QStringLiteral("S1"))->iemInputId, std::optional<qint64>(5));
    }

    void restoreMode_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("mode");
        QTest::newRow("nothing") << QVariant(QStringLiteral("nothing")) << int(DeviceRestoreMode::nothing);
        QTest::newRow("name only") << QVariant(QStringLiteral("nameOnly"))
                                   << int(DeviceRestoreMode::nameOnly);
        QTest::newRow("unknown text")
            << QVariant(QStringLiteral("all")) << int(DeviceRestoreMode::nameAndSettings);
        QTest::newRow("nothing stored") << QVariant() << int(DeviceRestoreMode::nameAndSettings);
    }
    void restoreMode()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, mode);
        UserDefaults::standard().set(DeviceMemory::kRestoreModeKey, stored);
        QCOMPARE(int(memory().restoreMode()), mode);
        QCOMPARE(UserDefaults::standard().object(DeviceMemory::kRestoreModeKey), stored); // not written back
        memory().setRestoreMode(DeviceRestoreMode::nameOnly);
        QCOMPARE(UserDefaults::standard().string(DeviceMemory::kRestoreModeKey), QStringLiteral("nameOnly"));
    }

    void notesOneNewestPerStationAndDevice()
    {
        const QUuid a = QUuid::createUuid();
        const QUuid b = QUuid::createUuid();
        const DeviceRestoreNote first = DeviceRestoreNote::make(a, 3, dmEntry(QStringLiteral("S1")));
        const DeviceRestoreNote other = DeviceRestoreNote::make(b, 3, dmEntry(QStringLiteral("S1")));
        const DeviceRestoreNote second = DeviceRestoreNote::make(a, 4, dmEntry(QStringLiteral("S1")));
        memory().addNote(first);
        memory().addNote(other);
        memory().addNote(second);
        QCOMPARE(memory().notes().size(), qsizetype(2));
        QCOMPARE(memory().notes(a), QList<DeviceRestoreNote>{second});
        QCOMPARE(memory().notes(b), QList<DeviceRestoreNote>{other});
        QVERIFY(!memory().updateNote(first)); // replaced meanwhile

        QSignalSpy changed(&memory(), &DeviceMemory::notesChanged);
        memory().dismissNote(QUuid::createUuid());
        QCOMPARE(changed.size(), 0);
        memory().dismissNote(other.id);
        QCOMPARE(memory().notes(), QList<DeviceRestoreNote>{second});
        QCOMPARE(second.applied || second.nameRestored || second.groupAdded || second.reverted, false);
    }

    void routingText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QList<qint64>>("outputs");
        QTest::addColumn<std::optional<qint64>>("iem");
        QTest::addColumn<bool>("stereo");
        QTest::addColumn<QString>("text");
        const std::optional<qint64> none;
        QTest::newRow("outputs") << "en" << QList<qint64>{0, 1} << none << false << "output 1, 2";
        QTest::newRow("outputs et") << "et" << QList<qint64>{0, 1} << none << false << "väljund 1, 2";
        QTest::newRow("mono IEM") << "en" << QList<qint64>() << std::optional<qint64>(2) << false
                                  << "IEM ← 3";
        QTest::newRow("both, stereo")
            << "et" << QList<qint64>{0, 1} << std::optional<qint64>(2) << true << "väljund 1, 2, IEM ← 3–4";
        QTest::newRow("nothing") << "en" << QList<qint64>() << none << true << "";
    }
    void routingText()
    {
        QFETCH(QString, language);
        QFETCH(QList<qint64>, outputs);
        QFETCH(std::optional<qint64>, iem);
        QFETCH(bool, stereo);
        QFETCH(QString, text);
        setTestLanguage(language.toLatin1().constData());
        RememberedDevice d = dmEntry(QStringLiteral("S1"));
        d.micOutputs = outputs;
        d.iemInputId = iem;
        d.iemStereo = stereo;
        QCOMPARE(d.routingText(), text);
    }
};

QTEST_GUILESS_MAIN(TestDeviceMemory)
#include "tst_devicememory.moc"
