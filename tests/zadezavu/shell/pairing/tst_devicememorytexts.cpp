// The headline of a restore note for each state it can be in, the tip of
// its Connections button for each route plan, and the settings' title of a
// remembered device without a name.

#include "support/TestLanguage.h"
#include "zadezavu/shell/pairing/DeviceMemoryTexts.h"

#include <QTest>

Q_DECLARE_METATYPE(DeviceRestoreNote)
Q_DECLARE_METATYPE(DeviceRoutePlan)

namespace {

DeviceRestoreNote dmtNote(const QString& name)
{
    RememberedDevice remembered;
    remembered.serial = QStringLiteral("123");
    remembered.type = QStringLiteral("SEK");
    remembered.name = name;
    DeviceRestoreNote note = DeviceRestoreNote::make(QUuid::createUuid(), 5, remembered);
    note.serial = remembered.serial;
    return note;
}

DeviceRestoreNote dmtApplied(bool name, int settings, bool group, QStringList failed = {})
{
    DeviceRestoreNote note = dmtNote(QStringLiteral("Vox"));
    note.applied = true;
    note.nameRestored = name;
    note.settingsCount = settings;
    note.groupAdded = group;
    note.failed = std::move(failed);
    return note;
}

DeviceRoutePlan dmtPlan(QList<qint64> outputs, std::optional<qint64> iem, QStringList skipped = {})
{
    return DeviceRoutePlan{std::move(outputs), iem, std::move(skipped)};
}

} // namespace

class TestDeviceMemoryTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { setTestLanguage("en"); }

    void headline_data()
    {
        QTest::addColumn<DeviceRestoreNote>("note");
        QTest::addColumn<QString>("text");
        QTest::newRow("known, no name")
            << dmtNote(QString()) << "Known device: SN 123 (SN 123) – name and settings are remembered";
        DeviceRestoreNote reverted = dmtApplied(true, 2, false);
        reverted.reverted = true;
        QTest::newRow("reverted") << reverted << "Reverted: Vox – settings as right after pairing";
        DeviceRestoreNote message = dmtNote(QStringLiteral("Vox"));
        message.message = QStringLiteral("Editing is locked: read only");
        QTest::newRow("its own message") << message << "Vox: Editing is locked: read only";
        QTest::newRow("nothing changed")
            << dmtApplied(false, 0, false) << "Restored: Vox – everything was already the same";
        QTest::newRow("one setting, plural word")
            << dmtApplied(false, 1, false) << "Restored: Vox – 1 settings";
        QTest::newRow("everything, one key failed")
            << dmtApplied(true, 3, true, {QStringLiteral("lowCut")})
            << "Restored: Vox – name and 3 settings and group (not applied: lowCut)";
    }
    void headline()
    {
        QFETCH(DeviceRestoreNote, note);
        QFETCH(QString, text);
        QCOMPARE(DeviceMemoryTexts::headline(note), text);
    }

    void routeTip_data()
    {
        QTest::addColumn<DeviceRoutePlan>("plan");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("tip");
        QTest::newRow("locked") << dmtPlan({0}, std::nullopt) << true << "Unavailable – read only";
        QTest::newRow("nothing to link")
            << dmtPlan({}, std::nullopt, {QStringLiteral("output 1 is in use")}) << false
            << "Unavailable – all remembered ports are in use or already connected";
        QTest::newRow("output 0 and IEM input 2")
            << dmtPlan({0}, 2) << false
            << "Creates Audio Links only on free ports: output 1, IEM from input 3";
        QTest::newRow("some skipped")
            << dmtPlan({1, 3}, std::nullopt, {QStringLiteral("output 1 is in use")}) << false
            << "Creates Audio Links only on free ports: output 2, 4. Ports in use are "
               "skipped.";
    }
    void routeTip()
    {
        QFETCH(DeviceRoutePlan, plan);
        QFETCH(bool, locked);
        QFETCH(QString, tip);
        QCOMPARE(DeviceMemoryTexts::routeTip(plan, locked ? std::optional(QStringLiteral("read only"))
                                                          : std::nullopt),
                 tip);
    }

    void estonianAndUnnamedEntry()
    {
        setTestLanguage("et");
        QCOMPARE(DeviceMemoryTexts::headline(dmtApplied(true, 0, true)),
                 QStringLiteral("Taastatud: Vox – nimi ja grupp"));
        RememberedDevice entry;
        entry.serial = QStringLiteral("123");
        entry.type = QStringLiteral("SKM");
        QCOMPARE(DeviceMemoryTexts::entryTitle(entry), QStringLiteral("SKM 123"));
    }
};

QTEST_MAIN(TestDeviceMemoryTexts)
#include "tst_devicememorytexts.moc"
