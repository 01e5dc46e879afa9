// Putting a remembered device's name, settings and group back on a live
// station and taking it back: the values fitted to the device's type, only
// differing values written (one combined write, then key by key when that is
// refused), the read-back, the group made again only where it was, and the
// undo with its message.

#include "devices/DeviceGroupSections.h"
#include "devices/DeviceGroupStore.h"
#include "devices/DeviceMemory.h"
#include "support/MemoryStationKit.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "zadezavu/memory/DeviceRestore.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"

#include <QTest>

namespace {

// Both the parse result and objectValue() are dereferenced unchecked, so the text passed in must
// be a valid JSON object, not an array or a bare value.
JSONValue::Object drObject(const char* json)
{
    return *JSONValue::parse(QByteArray(json))->objectValue();
}

// The type is fixed to "SEK" and no group is set. A test that needs a group fills in groupName and
// groupsKey itself, and the default "{}" means that only the name can differ from the live device.
RememberedDevice drRemembered(const QString& serial, const QString& name, const char* settings = "{}")
{
    RememberedDevice d;
    d.serial = serial;
    d.type = QStringLiteral("SEK");
    d.name = name;
    d.settings = drObject(settings);
    return d;
}

/// Answers the PUTs of one device: refused when they carry more than one
/// value (besides "mtUid" and "type") or any of the given keys.
FakeStation::Handler drRefusing(qint64 mtUid, QStringList keys, bool combined = true)
{
    // The whole path is compared, so the GET that reads the device and the PUTs to other devices
    // pass through.
    const QString path = QStringLiteral("/api/mts/paired/all/") + QString::number(mtUid);
    // The path, keys and flag are captured by value because the handler outlives this call: it is
    // stored in the kit and run later, for each request.
    return [=](const FakeStation::Request& r) -> std::optional<FakeStation::Response> {
        if (r.method != "PUT" || r.path != path)
            return std::nullopt;
        const JSONValue body = JSONValue::parse(r.body).value_or(JSONValue());
        // "mtUid", "type" and one value make three members, which is let through; two values make
        // four, which is refused.
        bool refused = combined && body.members().size() > 3;
        // A listed key is refused even when it comes alone, so the key-by-key retry fails for it
        // too and the key has to end up among the failed ones.
        for (const QString& key : keys)
            refused = refused || body.member(key);
        if (refused)
            return FakeStation::Response::json(409, R"({"error":"busy"})");
        // An empty answer leaves the request to the station's ordinary handling, so an accepted
        // value really changes on the device and can be read back.
        return std::nullopt;
    };
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so every case
// starts on a newly connected station. The notes and groups are reached through shared() instances
// instead, and the tests look them up there by note id or by the station's groups key.
class TestDeviceRestore : public QObject
{
    Q_OBJECT

    std::unique_ptr<MemoryStationKit> m_kit;

    // Usable only between init() and cleanup(); outside them the pointer is null.
    MemoryStationKit& kit() { return *m_kit; }
    /// A note in the memory for the device, as the pairing watch makes it.
    DeviceRestoreNote noteFor(qint64 mtUid, const RememberedDevice& remembered)
    {
        const DeviceRestoreNote note =
            DeviceRestoreNote::make(StationIdentity::id(kit().store), mtUid, remembered);
        // restoreNow() and revert() are given just the note's id, so the note must be in the
        // memory before either is called. The returned note is a copy and does not follow later
        // changes.
        DeviceMemory::shared().addNote(note);
        return note;
    }
    // Runs the restore directly on a note and hands back the resulting note, whereas restoreNow()
    // is followed by a fresh look into the memory. The device must be known to the store, since
    // the lookup is dereferenced. With includeSettings false just the name is put back.
    DeviceRestoreNote applied(const DeviceRestoreNote& note, bool includeSettings = true)
    {
        return QCoro::waitFor(DeviceRestore::applyRestore(note, TestStore::writes(kit().store),
                                                          *StationLookups::device(kit().store, note.mtUid),
                                                          includeSettings));
    }
    // Counts from the last kit().mark(), so a test marks first to leave the traffic of pairing and
    // preparation out.
    [[nodiscard]] QStringList puts(qint64 mtUid) const
    {
        const QString put = QStringLiteral("PUT /api/mts/paired/all/") + QString::number(mtUid);
        QStringList out;
        for (const QString& r : m_kit->requests())
            if (r == put)
                out << r;
        return out;
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<MemoryStationKit>();
        // The messages are compared word for word in English, so the language is set before
        // anything can produce one.
        setTestLanguage("en");
        QVERIFY(kit().connect());
    }
    void cleanup() { m_kit.reset(); }

    void settingKeysAreTheSetupsWithoutNameAndSleep()
    {
        // The comparison includes the order of the list. This order is not the one used for single
        // writes, which go out sorted by key.
        QCOMPARE(DeviceRestore::settingKeys(),
                 (QStringList{"connectedStateColor", "rfChannelId", "micPreampGain", "micLowCutHz",
                              "micLineSelection", "cableEmulation", "micTestToneEnabled", "micTestToneLevel",
                              "commandBehavior", "headphoneVolumeMin", "headphoneVolumeMax",
                              "headphoneVolume", "headphoneVolumeLimit", "headphoneBalance",
                              "headphoneMonoBalanced", "ledBrightness"}));
    }

    // Each row gives a device type, the remembered values and what should be left of them for that
    // type. A value can pass unchanged, be pulled into range, be converted or be dropped with its
    // key.
    void applicable_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("values");
        QTest::addColumn<QByteArray>("fitted");
        const QByteArray sekOnly = R"({"headphoneVolume":-10,"micLineSelection":"Line","cableEmulation":1})";
        QTest::newRow("SEK keys on an SEK") << "SEK" << sekOnly << sekOnly;
        QTest::newRow("SEK keys on an SKM") << "SKM" << sekOnly << QByteArray("{}");
        QTest::newRow("SEK keys on an unknown type") << "?" << sekOnly << QByteArray("{}");
        // The same 30 is kept for an SEK and dropped for an SKM in the next row, so the offered
        // low cuts depend on the type.
        QTest::newRow("low cut 30") << "SEK" << QByteArray(R"({"micLowCutHz":30})")
                                    << QByteArray(R"({"micLowCutHz":30})");
        QTest::newRow("low cut 30 on an SKM")
            << "SKM" << QByteArray(R"({"micLowCutHz":30})") << QByteArray("{}");
        // The fraction does not stop 80.4 from matching an offered low cut, yet the value itself
        // is passed on as it was, not as 80.
        QTest::newRow("low cut rounds")
            << "SKM" << QByteArray(R"({"micLowCutHz":80.4})") << QByteArray(R"({"micLowCutHz":80.4})");
        // Text is accepted as a low cut and stays text, unlike the gain below, where "12" comes
        // out as the number 12.
        QTest::newRow("low cut as text")
            << "SEK" << QByteArray(R"({"micLowCutHz":"100"})") << QByteArray(R"({"micLowCutHz":"100"})");
        QTest::newRow("low cut not offered")
            << "SEK" << QByteArray(R"({"micLowCutHz":40})") << QByteArray("{}");
        // A gain out of range is moved to the nearest limit instead of being dropped: -8 becomes
        // -6 on an SEK, while an SKM goes lower and keeps -8.
        QTest::newRow("gain below an SEK")
            << "SEK" << QByteArray(R"({"micPreampGain":-8})") << QByteArray(R"({"micPreampGain":-6})");
        QTest::newRow("gain within an SKM")
            << "SKM" << QByteArray(R"({"micPreampGain":-8})") << QByteArray(R"({"micPreampGain":-8})");
        QTest::newRow("gain above") << "SKM" << QByteArray(R"({"micPreampGain":50})")
                                    << QByteArray(R"({"micPreampGain":42})");
        QTest::newRow("gain as text")
            << "SEK" << QByteArray(R"({"micPreampGain":"12"})") << QByteArray(R"({"micPreampGain":12})");
        // A gain that cannot be read as a number cannot be compared with the limits either, so it
        // passes through untouched.
        QTest::newRow("gain no number")
            << "SEK" << QByteArray(R"({"micPreampGain":true})") << QByteArray(R"({"micPreampGain":true})");
        QTest::newRow("null dropped") << "SEK" << QByteArray(R"({"ledBrightness":null,"rfChannelId":1})")
                                      << QByteArray(R"({"rfChannelId":1})");
        // Twenty letters go in and the first sixteen come out.
        QTest::newRow("name cut") << "SKM" << QByteArray(R"({"name":"ABCDEFGHIJKLMNOPQRST"})")
                                  << QByteArray(R"({"name":"ABCDEFGHIJKLMNOP"})");
        // All four letters are removed, and a name with nothing left is dropped with its key so
        // that the device's present name is not overwritten by an empty one.
        QTest::newRow("name of disallowed letters")
            << "SKM" << QByteArray(R"({"name":"õäöü"})") << QByteArray("{}");
        QTest::newRow("name of blanks") << "SKM" << QByteArray(R"({"name":"   "})") << QByteArray("{}");
        // Only the disallowed letter goes; the leading blank survives, because blanks count
        // against a name just when there is nothing else in it.
        QTest::newRow("name cleaned, blanks kept")
            << "SKM" << QByteArray(R"({"name":" Võx 1"})") << QByteArray(R"({"name":" Vx 1"})");
    }
    void applicable()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, values);
        QFETCH(QByteArray, fitted);
        // The "?" of the data row becomes a JSON null here, which is how a device without a known
        // type is presented.
        const MobileDevice target{
            1, JSONValue::object({{"type", type == u"?" ? JSONValue() : JSONValue(type)}})};
        QCOMPARE(JSONValue(DeviceRestore::applicable(drObject(values), target)), *JSONValue::parse(fitted));
    }

    // The paired device and the remembered one agree in both name and gain, so the difference
    // between them is empty.
    void aDeviceHoldingEveryValueGetsNoWrite()
    {
        const qint64 vox = kit().pair(QStringLiteral("SEK"), QStringLiteral("Vox"), QStringLiteral("S1"));
        QVERIFY(kit().setFields(vox, drObject(R"({"micPreampGain":12})")));
        kit().mark();
        const DeviceRestoreNote note = applied(noteFor(
            vox, drRemembered(QStringLiteral("S1"), QStringLiteral("Vox"), R"({"micPreampGain":12})")));
        QVERIFY(puts(vox).isEmpty());
        // One GET remains: the live values are read from the station before comparing, and with
        // nothing written there is no second read to check the result.
        QCOMPARE(kit().requests(),
                 QStringList{QStringLiteral("GET /api/mts/paired/all/") + QString::number(vox)});
        // The note counts as applied even though nothing had to be sent, and its empty revert
        // leaves an undo nothing to write.
        QVERIFY(note.applied);
        QCOMPARE(note.settingsCount, 0);
        QVERIFY(!note.nameRestored);
        QVERIFY(note.revert.isEmpty());
    }

    void aRefusedCombinedWriteIsRetriedKeyByKey()
    {
        const qint64 vox = kit().pair(QStringLiteral("SEK"), QStringLiteral("Vox"), QStringLiteral("S1"));
        // These starting values matter twice: they differ from the remembered 20 and 120, so both
        // keys are written, and the old gain is what the note must keep for the undo.
        QVERIFY(kit().setFields(vox, drObject(R"({"micPreampGain":0,"micLowCutHz":60})")));
        // The combined write fails because of its size, and afterwards the low cut fails again on
        // its own while the gain and the name go through.
        kit().refuse = drRefusing(vox, {QStringLiteral("micLowCutHz")});
        kit().mark();
        const DeviceRestoreNote note = applied(
            noteFor(vox, drRemembered(QStringLiteral("S1"), QStringLiteral("Lead"),
                                      R"({"micPreampGain":20,"micLowCutHz":120,"headphoneVolume":null})")));
        // Once all together, then each key alone in key order.
        const QList<JSONValue> bodies =
            kit().bodies(QStringLiteral("PUT /api/mts/paired/all/") + QString::number(vox));
        // The null headphone volume is dropped, which leaves three values: one combined PUT and
        // three single ones make four.
        QCOMPARE(bodies.size(), qsizetype(4));
        QCOMPARE(bodies[1][QStringLiteral("micLowCutHz")], std::optional<JSONValue>(JSONValue(120)));
        QCOMPARE(bodies[2][QStringLiteral("micPreampGain")], std::optional<JSONValue>(JSONValue(20)));
        QCOMPARE(bodies[3][QStringLiteral("name")], std::optional<JSONValue>(JSONValue("Lead")));
        QCOMPARE(note.failed, QStringList{"micLowCutHz"});
        // The name is not counted among the settings. Of the two settings one was refused, which
        // leaves 1, and the name is reported by nameRestored.
        QCOMPARE(note.settingsCount, 1);
        QVERIFY(note.nameRestored);
        // Only what was really changed is kept for the undo, with the values from before: gain 0
        // and name "Vox". The refused low cut is absent, since the device still has its 60.
        QCOMPARE(JSONValue(note.revert), JSONValue::object({{"micPreampGain", 0}, {"name", "Vox"}}));
        // Refusals during a restore are recorded in the note and must not surface as the station's
        // last error.
        QCOMPARE(StationNotices::lastError(kit().store), std::nullopt);
        // The store may learn of the new name a moment after the write has finished, so this polls
        // instead of comparing once.
        QTRY_COMPARE(kit().member(vox, QStringLiteral("name")), JSONValue("Lead"));
    }

    void group_data()
    {
        QTest::addColumn<QString>("rememberedKey"); ///< "here", "elsewhere" or "" (in no group)
        QTest::addColumn<QString>("color");         ///< "" for none
        QTest::addColumn<QString>(
            "existing"); ///< a group of this station: "name" or "name*" holding the device
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("groups"); ///< the station's groups after: "name:colour:members"
        // The group was remembered under this station's own key and is missing, so it is created
        // with its remembered colour.
        QTest::newRow("made again where it was") << "here"
                                                 << "red"
                                                 << "" << true << "Choir:red:S1";
        // Without a remembered colour the new group gets blue.
        QTest::newRow("made again in blue") << "here"
                                            << ""
                                            << "" << true << "Choir:blue:S1";
        // A group remembered under another key is not created here, so the station ends up with no
        // groups at all.
        QTest::newRow("not made elsewhere") << "elsewhere"
                                            << "red"
                                            << "" << false << "";
        // A group with the same name is enough for joining, whatever key was remembered. It keeps
        // its own green; the remembered red is not carried over.
        QTest::newRow("joins one of that name") << "elsewhere"
                                                << "red"
                                                << "Choir" << true << "Choir:green:S1";
        // Current membership wins: the device stays in Band and no Choir is created beside it.
        QTest::newRow("already in a group") << "here"
                                            << "red"
                                            << "Band*" << false << "Band:green:S1";
        QTest::newRow("in no group") << ""
                                     << ""
                                     << "Choir" << false << "Choir:green:";
    }
    void group()
    {
        QFETCH(QString, rememberedKey);
        QFETCH(QString, color);
        QFETCH(QString, existing);
        QFETCH(bool, added);
        QFETCH(QString, groups);
        const qint64 vox = kit().pair(QStringLiteral("SEK"), QStringLiteral("Vox"), QStringLiteral("S1"));
        const QString key = StationIdentity::groupsKey(kit().store);
        if (!existing.isEmpty()) {
            // The trailing "*" is a marker of the data row and is cut off before the name is used.
            const bool holds = existing.endsWith(u'*');
            DeviceGroupStore::shared().create(existing.chopped(holds ? 1 : 0), QStringLiteral("green"),
                                              holds ? QStringList{QStringLiteral("S1")} : QStringList(), key);
        }
        RememberedDevice remembered = drRemembered(QStringLiteral("S1"), QStringLiteral("Vox"));
        if (!rememberedKey.isEmpty()) {
            remembered.groupName = QStringLiteral("Choir");
            // "ELSEWHERE" merely has to differ from this station's key.
            remembered.groupsKey = rememberedKey == u"here" ? key : QStringLiteral("ELSEWHERE");
            if (!color.isEmpty())
                remembered.groupColor = color;
        }
        const DeviceRestoreNote fresh = noteFor(vox, remembered);
        QCOMPARE(applied(fresh).groupAdded, added);
        QStringList text;
        // The groups are flattened to text so that one comparison covers name, colour and members,
        // and also shows any group that should not have been made.
        for (const DeviceGroup& g : DeviceGroupStore::shared().groups(key))
            text << g.name + u':' + g.colorName + u':' + g.members.join(u',');
        QCOMPARE(text.join(u'|'), groups);
        // Name only: the groups are not touched.
        DeviceGroupStore::shared().remove({QStringLiteral("S1")}, key);
        // The device was taken out of its group just before, so a membership found now could only
        // come from this second run.
        QVERIFY(!applied(fresh, false).groupAdded &&
                !DeviceGroupStore::shared().group(QStringLiteral("S1"), key));
    }

    void undoPutsTheValuesBackAndLeavesTheGroups()
    {
        const qint64 vox = kit().pair(QStringLiteral("SEK"), QStringLiteral("Vox"), QStringLiteral("S1"));
        RememberedDevice remembered = drRemembered(QStringLiteral("S1"), QStringLiteral("Lead"));
        remembered.groupName = QStringLiteral("Choir");
        remembered.groupsKey = StationIdentity::groupsKey(kit().store);
        const DeviceRestoreNote note = noteFor(vox, remembered);
        // Goes through the stored note, so the outcome is read from the memory below; the local
        // note still shows the state before the restore.
        QCoro::waitFor(DeviceRestore::restoreNow(note.id, TestStore::writes(kit().store)));
        QVERIFY(DeviceMemory::shared().note(note.id)->groupAdded);
        QTRY_COMPARE(kit().member(vox, QStringLiteral("name")), JSONValue("Lead"));
        // Moved to another group after the restore: undo takes it out of that one too.
        const DeviceGroup band = DeviceGroupStore::shared().create(
            QStringLiteral("Band"), QStringLiteral("red"), {}, remembered.groupsKey.value());
        DeviceGroupStore::shared().add({QStringLiteral("S1")}, band.id, *remembered.groupsKey);

        QCoro::waitFor(DeviceRestore::revert(note.id, TestStore::writes(kit().store)));
        const DeviceRestoreNote undone = *DeviceMemory::shared().note(note.id);
        QVERIFY(undone.reverted);
        QCOMPARE(undone.message, std::nullopt);
        // The lookup goes by serial over all groups under the key, so it covers both Choir and
        // Band.
        QCOMPARE(DeviceGroupStore::shared().group(QStringLiteral("S1"), *remembered.groupsKey), std::nullopt);
        QTRY_COMPARE(kit().member(vox, QStringLiteral("name")), JSONValue("Vox"));
    }

    // The note was never applied and its revert is empty. Undo still marks it as reverted, without
    // a message.
    void undoWithNothingToPutBackSendsNoWrite()
    {
        const qint64 vox = kit().pair(QStringLiteral("SEK"), QStringLiteral("Vox"), QStringLiteral("S1"));
        const DeviceRestoreNote note =
            noteFor(vox, drRemembered(QStringLiteral("S1"), QStringLiteral("Vox")));
        kit().mark();
        QCoro::waitFor(DeviceRestore::revert(note.id, TestStore::writes(kit().store)));
        QVERIFY(puts(vox).isEmpty());
        QVERIFY(DeviceMemory::shared().note(note.id)->reverted);
        QCOMPARE(DeviceMemory::shared().note(note.id)->message, std::nullopt);
    }

    void undoNamesTheKeysThatStayed()
    {
        const qint64 vox = kit().pair(QStringLiteral("SEK"), QStringLiteral("Vox"), QStringLiteral("S1"));
        DeviceRestoreNote note = noteFor(vox, drRemembered(QStringLiteral("S1"), QStringLiteral("Vox")));
        // The undo values are set by hand instead of running a restore first. The changed copy has
        // to go back through updateNote(), because revert() reads the stored note.
        note.revert = drObject(R"({"micPreampGain":3,"name":"Old"})");
        DeviceMemory::shared().updateNote(note);
        // Two values together are refused, then the gain alone as well; the name is accepted, so
        // the message lists just the gain.
        kit().refuse = drRefusing(vox, {QStringLiteral("micPreampGain")});
        QCoro::waitFor(DeviceRestore::revert(note.id, TestStore::writes(kit().store)));
        QCOMPARE(DeviceMemory::shared().note(note.id)->message,
                 std::optional<QString>(QStringLiteral("Could not revert: micPreampGain")));
        QCOMPARE(StationNotices::lastError(kit().store), std::nullopt);
    }

    void aLockedStationIsNotTouched()
    {
        const qint64 vox = kit().pair(QStringLiteral("SEK"), QStringLiteral("Vox"), QStringLiteral("S1"));
        const DeviceRestoreNote note =
            noteFor(vox, drRemembered(QStringLiteral("S1"), QStringLiteral("Lead")));
        TestStore::usage(kit().store).setUserLock(true);
        const std::optional<QString> reason = StationNotices::readOnlyReason(kit().store);
        // Without a reason the comparison in the loop would dereference an empty optional.
        QVERIFY(reason);
        kit().mark();
        // Restoring and undoing must be turned away alike, so both run against the same lock.
        for (bool undo : {false, true}) {
            // Clearing the error keeps the second pass from succeeding on the message left by the
            // first.
            TestStore::writes(kit().store).path().setLastError(std::nullopt);
            QCoro::waitFor(undo ? DeviceRestore::revert(note.id, TestStore::writes(kit().store))
                                : DeviceRestore::restoreNow(note.id, TestStore::writes(kit().store)));
            QCOMPARE(StationNotices::lastError(kit().store),
                     std::optional<QString>(QStringLiteral("Editing is locked: ") + *reason));
        }
        // The entire note is compared, so a refused attempt marks it neither as applied nor as
        // reverted.
        QCOMPARE(DeviceMemory::shared().note(note.id), std::optional<DeviceRestoreNote>(note));
        QVERIFY(puts(vox).isEmpty());
    }
};

// Runs without a GUI but with a core application, whose event loop waitFor() and QTRY_COMPARE
// depend on. The moc include after it is needed because the Q_OBJECT class is defined in this
// source file.
QTEST_GUILESS_MAIN(TestDeviceRestore)
#include "tst_devicerestore.moc"
