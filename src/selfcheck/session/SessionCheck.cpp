/*
 * Puts the session through a save, clear and reopen cycle while the user's own work waits in a
 * backup file. run writes the backup, sets one test address per family, saves and clears the work,
 * opens the saved file again and records the addresses after each stage. After a delay the unsaved
 * flag is read a second time, and finish brings back the backup and the kept user-defaults
 * entries. The two halves share state through the backup file and the kKeepKey entry, so neither
 * may be touched in between.
 */
#include "selfcheck/session/SessionCheck.h"

#include "selfcheck/SelfCheckTable.h"

#include "foundation/settings/DevTest.h"
#include "links/family/FamilyRegistry.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationTabs.h"

#include <QDir>
#include <QFile>

namespace {

// Used both for keeping and for putting back; an entry the check touches has to be listed here to
// be restored.
const QStringList& sessionCheckKeptKeys()
{
    static const QStringList keys{StationTabs::kSavedKey, StationTabs::kOfflineKey,
                                  SessionManager::plannedKey, SessionManager::stationsKey};
    return keys;
}

QString sessionCheckList(const QStringList& items)
{
    QStringList quoted;
    for (const QString& item : items)
        quoted.append(QLatin1Char('"') + item + QLatin1Char('"'));
    return QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}

const FamilyDevicesRole* sessionCheckDevices(OtherSystemKind kind)
{
    return FamilyRegistry::shared().role<FamilyDevicesRole>(kind);
}

QStringList sessionCheckAddresses(OtherSystemKind kind)
{
    const FamilyDevicesRole* devices = sessionCheckDevices(kind);
    return devices ? devices->addressList() : QStringList{};
}

QString sessionCheckFamilies(const QString& label, const SessionCheck::Families& families)
{
    return label + QStringLiteral(": d6k=") + sessionCheckList(sessionCheckAddresses(families.receivers)) +
           QStringLiteral(" psm=") + sessionCheckList(sessionCheckAddresses(families.transmitters)) +
           QStringLiteral(" ewdx=") + sessionCheckList(sessionCheckAddresses(families.networkReceivers));
}

// The number of devices per key, for example ["a": 2, "b": 1]; an empty map prints as [:].
QString sessionCheckCounts(const SessionDeviceMap& devices)
{
    if (devices.isEmpty())
        return QStringLiteral("[:]");
    QStringList entries;
    for (auto it = devices.cbegin(); it != devices.cend(); ++it)
        entries.append(QLatin1Char('"') + it.key() + QStringLiteral("\": ") +
                       QString::number(it.value().size()));
    return QLatin1Char('[') + entries.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString sessionCheckFlag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

std::optional<SessionDocument> sessionCheckRead(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return SessionDocument::fromData(file.readAll());
}

/// Leaves the report and ends the check.
void sessionCheckFinish(const QStringList& lines, const QString& dir, const std::function<void()>& quit)
{
    DevTest::finishReport(dir + QStringLiteral("/report.txt"),
                          lines.join(QLatin1Char('\n')) + QLatin1Char('\n'), quit);
}

} // namespace

namespace SessionCheck {

void run(const QString& dir, const ShellContext& context, const Work& work, const Families& families,
         std::function<void()> quit)
{
    SessionManager& sessions = SessionManager::shared();
    UserDefaults& defaults = UserDefaults::standard();
    const QString backup = QDir(dir).filePath(QStringLiteral("backup.cvair"));
    const QString test = QDir(dir).filePath(QStringLiteral("test.cvair"));
    QDir().mkpath(dir);

    QStringList lines;
    // Nothing is cleared unless the user's work is safe in the backup.
    if (!work.write(backup)) {
        lines.append(QStringLiteral("ERROR: could not write backup.cvair"));
        sessionCheckFinish(lines, dir, quit);
        return;
    }

    QVariantMap keep;
    for (const QString& key : sessionCheckKeptKeys()) {
        if (defaults.contains(key))
            keep.insert(key, defaults.object(key));
    }
    // Stored among the defaults themselves, where finish reads it back; it has to be written
    // before the test addresses replace the originals.
    defaults.set(kKeepKey, keep);

    QVariantMap addresses;
    const QList<OtherSystemKind> checked{families.receivers, families.transmitters,
                                         families.networkReceivers};
    // The last number is the place in the list plus one: receivers 1, transmitters 2, network
    // receivers 3. A family without the devices role is left out and its number stays unused.
    for (qsizetype i = 0; i < checked.size(); ++i) {
        if (const FamilyDevicesRole* devices = sessionCheckDevices(checked[i]))
            addresses.insert(devices->addressListKey(),
                             QVariantList{QString(QStringLiteral("10.99.0.") + QString::number(i + 1))});
    }
    defaults.setValues(addresses);
    // The address lists reported next are read from the families, so the systems are reloaded
    // first to take up the changed entries.
    sessions.reloadSystems();
    lines.append(sessionCheckFamilies(QStringLiteral("set"), families));

    // Written while the test addresses are set, so the reopened line can show them coming back
    // from the file; the cleared line in between shows whether they were really gone.
    work.write(test);
    work.clear();
    sessions.reloadSystems();
    lines.append(sessionCheckFamilies(QStringLiteral("cleared"), families));

    if (const std::optional<SessionDocument> doc = sessionCheckRead(test)) {
        work.apply(*doc);
        lines.append(sessionCheckFamilies(QStringLiteral("reopened"), families) +
                     QStringLiteral(" devices=") + sessionCheckCounts(doc->devices));
        // The state just opened becomes the baseline; unsaved() is read now and again after the
        // delay to catch a late change.
        sessions.setBaseline(work.fingerprint());
        lines.append(QStringLiteral("unsaved right after open: ") + sessionCheckFlag(work.unsaved()));
    } else {
        lines.append(QStringLiteral("ERROR: could not decode test.cvair"));
    }

    // Called off once the tabs the work is bound to are gone.
    Clock::shared().singleShot(
        kSettleMs, &context.tabs(), [lines, dir, backup, work, families, quit]() mutable {
            lines.append(QStringLiteral("unsaved 4 s after open: ") + sessionCheckFlag(work.unsaved()));
            finish(lines, dir, backup, work, families, quit);
        });
}

void finish(QStringList lines, const QString& dir, const QString& backup, const Work& work,
            const Families& families, const std::function<void()>& quit)
{
    // Nothing is cleared unless the backup can be read; clearing before applying keeps the test's
    // devices out of the restored work.
    if (const std::optional<SessionDocument> doc = sessionCheckRead(backup)) {
        work.clear();
        work.apply(*doc);
        lines.append(sessionCheckFamilies(QStringLiteral("restored"), families));
    }

    UserDefaults& defaults = UserDefaults::standard();
    // Comes after the apply so that the kept values win over whatever it stored. The keep entry
    // itself goes in the same write.
    if (const std::optional<QVariantMap> keep = defaults.dictionary(kKeepKey)) {
        QVariantMap values;
        for (const QString& key : sessionCheckKeptKeys())
            values.insert(key, keep->value(key)); // an absent entry is an invalid value: removed
        values.insert(kKeepKey, QVariant());
        defaults.setValues(values);
    }

    sessionCheckFinish(lines, dir, quit);
}

void registerIn(SelfCheckTable& table, const Families& families, Work::Binding work)
{
    table.add(kSwitch,
              [families, work = std::move(work)](const ShellContext& context, const SelfCheckLaunch& launch,
                                                 const SelfCheckTable::Quit& quit) {
                  // The binding is resolved here, at the start of the check, because it needs the
                  // launch's context.
                  run(launch.value, context, work(context), families, quit);
              });
}

} // namespace SessionCheck
