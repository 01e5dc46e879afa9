/*
 * Plans devices in three families, reads them back through the families' own roles and writes what
 * it finds as report lines. run does its steps in one go: it saves the user-defaults entries, adds
 * the devices, checks listings, differences, counts, the frequency list and a bind, and collects
 * the lines. planCheckFinish takes over after the settling delay with copies of the ids, lines and
 * saved entries; it removes the devices, adds the last two lines and restores the entries. The
 * saving has to come before the first device is added, and the restoring after the last removal.
 */
#include "selfcheck/session/PlanCheck.h"

#include "selfcheck/SelfCheckTable.h"

#include "coordination/external/PlenqoCSV.h"
#include "foundation/settings/DevTest.h"
#include "links/family/FamilyRegistry.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "session/OtherDeviceRemoval.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"
#include "session/SystemCounts.h"
#include "ui/planning/AddDevicesWizard.h"

#include <QPixmap>

namespace {

/// A Plenqo technician list as the service offers it: byte-order mark,
/// CR LF, a quoted channel name holding the separator, a decimal comma.
const QString& planCheckSample()
{
    // Each line has nine columns. Splitting the second data row at every semicolon would give ten,
    // since one stands inside the quotes; the first row has the comma and the second the point as
    // decimal mark.
    static const QString sample =
        QChar(0xFEFF) +
        QStringLiteral(u"Üksus;Paik;Kanal;Tootja;Seeria;Sagedusala;Sagedus MHz;Grupp / kanal;Aeg\r\n"
                       u"Monitor;Main stage;IEM 1;Shure;PSM 1000;J8E;556,125;;\r\n"
                       u"Monitor;Main stage;\"IEM; 2\";Shure;PSM 1000;J8E;558.500;;\r\n");
    return sample;
}

QString planCheckList(const QStringList& items)
{
    QStringList quoted;
    for (const QString& item : items)
        quoted.append(QLatin1Char('"') + item + QLatin1Char('"'));
    return QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString planCheckKHz(const std::optional<qint64>& kHz)
{
    return kHz ? QString::number(*kHz) : QStringLiteral("-");
}

QString planCheckFlag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

/// The addresses the family keeps its devices under (held at once, before
/// the family publishes its devices).
QStringList planCheckAddresses(OtherSystemKind kind)
{
    const FamilyDevicesRole* devices = FamilyRegistry::shared().role<FamilyDevicesRole>(kind);
    return devices ? devices->addressList() : QStringList{};
}

/// The device the family lists under `id`.
std::optional<FamilyDevice> planCheckDevice(OtherSystemKind kind, const QString& id)
{
    const FamilyDevicesRole* devices = FamilyRegistry::shared().role<FamilyDevicesRole>(kind);
    // The match is returned as a copy, so callers may point into its channels for as long as they
    // keep the optional.
    for (const FamilyDevice& device : devices ? devices->familyDevices() : QList<FamilyDevice>{}) {
        if (device.id == id)
            return device;
    }
    return std::nullopt;
}

/// The test's own planned value of one channel, written with setPlanned.
void planCheckSetChannel(OtherSystemKind kind, const QString& id, qint64 index, const QString& name,
                         qint64 kHz)
{
    SessionManager& sessions = SessionManager::shared();
    // An existing plan supplies host and product, so writing a channel passes them on unchanged;
    // an unplanned id falls back to a device made from the id alone.
    const SessionDevice device = sessions.plannedDevice(kind, id).value_or(SessionDevice{id, id, {}, {}, {}});
    sessions.setPlanned(kind, id, device.host, device.product, SessionSync::channelKey(kind, id, index),
                        index, name, kHz, std::nullopt);
}

// The ids addOfflineDevice returned, carried to planCheckFinish so that it removes these devices
// and no others.
struct PlanCheckIds
{
    QString d6000;
    QString psm;
    QString ewdx;
};

// The second half of the check. Devices are removed first, the report lines then look at what is
// left, and the entries are written back last, so that whatever the removal stores in them is
// overwritten too.
void planCheckFinish(QStringList lines, const QString& dir, const PlanCheck::Families& families,
                     const PlanCheckIds& ids, const QVariantMap& kept, const std::function<void()>& quit)
{
    OtherDeviceRemoval::perform(families.receivers, {ids.d6000});
    OtherDeviceRemoval::perform(families.transmitters, {ids.psm});
    OtherDeviceRemoval::perform(families.networkReceivers, {ids.ewdx});

    // Counts over the plans of all families, not just the three; 0 means no planned entry survived
    // its removal.
    int left = 0;
    for (const QList<SessionDevice>& list : SessionManager::shared().planned()) {
        for (const SessionDevice& device : list) {
            if (device.id == ids.d6000 || device.id == ids.psm || device.id == ids.ewdx)
                ++left;
        }
    }
    const FamilyRemovalRole* removal = FamilyRegistry::shared().role<FamilyRemovalRole>(families.receivers);
    lines.append(QStringLiteral("removed d6000 not hidden=") +
                 planCheckFlag(!removal || !removal->removedDeviceIds().contains(ids.d6000)) +
                 QStringLiteral(" planned left=") + QString::number(left));
    // The two receivers are looked up among the listed devices, the transmitter among the held
    // addresses; after a complete removal all three flags are false.
    lines.append(QStringLiteral("after remove: d6000=") +
                 planCheckFlag(planCheckDevice(families.receivers, ids.d6000).has_value()) +
                 QStringLiteral(" psm=") +
                 planCheckFlag(planCheckAddresses(families.transmitters).contains(ids.psm)) +
                 QStringLiteral(" ewdx=") +
                 planCheckFlag(planCheckDevice(families.networkReceivers, ids.ewdx).has_value()));

    QVariantMap values;
    // Goes through the full key list and not through kept: an entry that was absent at the start
    // but created by the check is found only this way.
    for (const QString& key : PlanCheck::keptKeys())
        values.insert(key, kept.value(key)); // an absent entry is an invalid value: removed
    UserDefaults::standard().setValues(values);

    DevTest::finishReport(dir + QStringLiteral("/report.txt"),
                          lines.join(QLatin1Char('\n')) + QLatin1Char('\n'), quit);
}

/// The wizard for the receiver families, as a user meets it and on its
/// later steps with two models.
void planCheckPictures(const QString& dir, const PlanCheck::Families& families)
{
    const QList<OtherSystemKind> kinds{families.receivers, families.networkReceivers};
    const QList<OfflineModel> catalog = OfflineModel::catalog(kinds);
    // The second model sits at index 3, so at least four are needed; a shorter catalogue leaves
    // the list empty and the later steps are pictured without models.
    const QList<OfflineModel> models =
        catalog.size() >= 4 ? QList<OfflineModel>{catalog.at(0), catalog.at(3)} : QList<OfflineModel>{};
    const struct
    {
        const char* file;
        QList<OfflineModel> models;
        int step;
    } shots[] = {{"addform.png", {}, 0}, {"wizard2.png", models, 1}, {"wizard3.png", models, 2}};
    for (const auto& shot : shots) {
        AddDevicesWizard wizard(kinds, {}, shot.models, shot.step);
        // The wizard is shown so that it gets its layout, but the attribute keeps it off the
        // screen; grab() then renders it.
        wizard.setAttribute(Qt::WA_DontShowOnScreen);
        wizard.show();
        wizard.grab().save(dir + u'/' + QLatin1String(shot.file));
        wizard.hide();
    }
}

} // namespace

namespace PlanCheck {

// Both the saving in run and the restoring in planCheckFinish use this list. An entry the check
// changes but the list lacks would stay changed afterwards.
const QStringList& keptKeys()
{
    static const QStringList keys{QStringLiteral("d6000.selected"), QStringLiteral("psm1000.hosts"),
                                  QStringLiteral("ewdx.hosts"),     SessionManager::plannedKey,
                                  QStringLiteral("d6000.order"),    QStringLiteral("ewdx.channelOrder")};
    return keys;
}

void run(const QString& dir, const Families& families, std::function<void()> quit, bool pictures)
{
    UserDefaults& defaults = UserDefaults::standard();
    QVariantMap kept;
    for (const QString& key : keptKeys()) {
        if (defaults.contains(key))
            kept.insert(key, defaults.object(key));
    }

    SessionManager& sessions = SessionManager::shared();
    const OtherSystemKind d6k = families.receivers;
    const OtherSystemKind psm = families.transmitters;
    const OtherSystemKind ewdx = families.networkReceivers;
    PlanCheckIds ids;
    ids.d6000 = sessions.addOfflineDevice(d6k, QStringLiteral("PT D6K"), QStringLiteral("EM 6000"), 2);
    ids.psm = sessions.addOfflineDevice(psm, QStringLiteral("PT PSM"), QStringLiteral("P10T"), 2);
    ids.ewdx = sessions.addOfflineDevice(ewdx, QStringLiteral("PT EWDX"), QStringLiteral("EWDX4CHDS"), 4);
    // The channel index follows the family: the first two calls count from 1, the third from 0, so
    // its index 3 is the channel reported as ch4.
    planCheckSetChannel(d6k, ids.d6000, 1, QStringLiteral("PT Vox"), 556125);
    planCheckSetChannel(psm, ids.psm, 2, QStringLiteral("PT IEM"), 610000);
    planCheckSetChannel(ewdx, ids.ewdx, 3, QStringLiteral("PT Gtr"), 590500);

    QStringList lines;
    const std::optional<FamilyDevice> receiver = planCheckDevice(d6k, ids.d6000);
    // Points into receiver, which therefore has to stay alive and unchanged until the line below
    // is built.
    const FamilyChannel* first =
        receiver && !receiver->channels.isEmpty() ? &receiver->channels.first() : nullptr;
    lines.append(QStringLiteral("d6000: ") + (receiver ? receiver->name : QStringLiteral("MISSING")) +
                 QStringLiteral(" ch1=") + (first ? first->name : QStringLiteral("-")) + QLatin1Char('/') +
                 planCheckKHz(first ? first->frequencyKHz : std::nullopt) + QStringLiteral(" err=") +
                 (receiver && receiver->error ? *receiver->error : QStringLiteral("-")));

    const std::optional<FamilyDevice> transmitter = planCheckDevice(psm, ids.psm);
    const FamilyChannel* last =
        transmitter && !transmitter->channels.isEmpty() ? &transmitter->channels.last() : nullptr;
    lines.append(QStringLiteral("psm: ") + (transmitter ? transmitter->name : QStringLiteral("MISSING")) +
                 QStringLiteral(" ch2=") + (last ? last->name : QStringLiteral("-")) + QLatin1Char('/') +
                 planCheckKHz(last ? last->frequencyKHz : std::nullopt));

    const std::optional<FamilyDevice> em = planCheckDevice(ewdx, ids.ewdx);
    const QString ch4Key = SessionSync::channelKey(ewdx, ids.ewdx, 3);
    const QList<FamilyChannel> emChannels = em ? em->channels : QList<FamilyChannel>{};
    // Found by its key and not by position, so the order of the channels does not matter; the
    // search and the end() comparisons use the same local copy.
    const auto ch4 = std::ranges::find(emChannels, ch4Key, &FamilyChannel::id);
    const qsizetype ewdxChannels = emChannels.size();
    lines.append(QStringLiteral("ewdx: dev=") + (em ? em->name : QStringLiteral("MISSING")) +
                 QStringLiteral(" ch4=") + (ch4 != emChannels.end() ? ch4->name : QStringLiteral("MISSING")) +
                 QLatin1Char('/') + planCheckKHz(ch4 != emChannels.end() ? ch4->frequencyKHz : std::nullopt) +
                 QStringLiteral(" channels=") + QString::number(ewdxChannels));

    lines.append(QStringLiteral("diffs (offline devices are not online): ") +
                 QString::number(SessionSync::diffs().size()));
    // One line per system. Nine lines are fixed, so the report has fourteen when there are five
    // systems.
    for (const OtherSystemKind kind : SessionSync::systems()) {
        const SystemCount count = SystemCounts::of(kind);
        lines.append(QStringLiteral("count ") + kind.rawValue() + QStringLiteral(": total=") +
                     QString::number(count.total) + QStringLiteral(" online=") +
                     QString::number(count.online) + QStringLiteral(" planned=") +
                     QString::number(count.planned) + QStringLiteral(" text=") + count.text());
    }

    const QList<PlenqoRow> rows = PlenqoCSV::parse(planCheckSample());
    QStringList psmRows;
    qsizetype ewdxRows = 0;
    qsizetype d6kRows = 0;
    for (const PlenqoRow& row : rows) {
        // The transmitter's rows are listed as channel@kHz, the other two families' only counted.
        // 556,125 MHz is 556125 kHz, so a matching first row gives "IEM 1@556125"; a row without a
        // frequency shows 0.
        if (PlenqoCSV::belongs(row, psm))
            psmRows.append(row.channel + QLatin1Char('@') + QString::number(row.kHz.value_or(0)));
        ewdxRows += PlenqoCSV::belongs(row, ewdx) ? 1 : 0;
        d6kRows += PlenqoCSV::belongs(row, d6k) ? 1 : 0;
    }
    lines.append(QStringLiteral("csv rows=") + QString::number(rows.size()) + QStringLiteral(" psm=") +
                 planCheckList(psmRows) + QStringLiteral(" ewdx=") + QString::number(ewdxRows) +
                 QStringLiteral(" d6000=") + QString::number(d6kRows));

    // A separate device for the bind: ids.psm has to stay under its own id for the planned-only
    // test and the removal later.
    const QString bindId =
        sessions.addOfflineDevice(psm, QStringLiteral("PT Bind"), QStringLiteral("P10T"), 2);
    planCheckSetChannel(psm, bindId, 1, QStringLiteral("PT Bind"), 600000);
    sessions.bind(psm, bindId, kBindAddress, kBindAddress, SessionManager::BindIntent::send);
    // Looked up under the new address: the bind worked if channel 1 still carries the name and the
    // 600000 kHz planned under bindId.
    const std::optional<SessionDevice> bound = sessions.plannedDevice(psm, kBindAddress);
    QStringList keys;
    for (const SessionChannel& channel : bound ? bound->channels : QList<SessionChannel>{})
        keys.append(channel.key);
    const SessionChannel* boundFirst =
        bound && !bound->channels.isEmpty() ? &bound->channels.first() : nullptr;
    const auto intent = sessions.bindIntents().constFind(SessionManager::intentKey(psm, kBindAddress));
    lines.append(
        QStringLiteral("bind: keys=") + planCheckList(keys) + QStringLiteral(" ch1=") +
        (boundFirst ? boundFirst->name : QStringLiteral("-")) + QLatin1Char('/') +
        QString::number(boundFirst ? boundFirst->frequencyKHz.value_or(0) : 0) + QStringLiteral(" intent=") +
        (intent == sessions.bindIntents().cend() ? QStringLiteral("-")
                                                 : SessionManager::intentText(intent.value())) +
        QStringLiteral(" placeholderGone=") + planCheckFlag(!planCheckAddresses(psm).contains(bindId)));
    // This device is not among ids, so planCheckFinish would leave it behind; its pending intent
    // has to go as well.
    sessions.removePlanned(psm, kBindAddress);
    sessions.clearBindIntents();

    lines.append(QStringLiteral("plannedOnly(offline ch)=") +
                 planCheckFlag(SessionSync::allPlannedOnly(psm, {SessionSync::channelKey(psm, ids.psm, 1),
                                                                 SessionSync::channelKey(psm, ids.psm, 2)})));

    if (pictures)
        planCheckPictures(dir, families);

    // Everything is captured by value because run has returned, and its reference parameters may
    // be gone, when this fires 2000 ms later.
    Clock::shared().singleShot(kSettleMs, &sessions, [lines, dir, families, ids, kept, quit] {
        planCheckFinish(lines, dir, families, ids, kept, quit);
    });
}

void registerIn(SelfCheckTable& table, const Families& families)
{
    table.add(kSwitch,
              [families](const ShellContext&, const SelfCheckLaunch& launch,
                         const SelfCheckTable::Quit& quit) { run(launch.value, families, quit, true); });
}

} // namespace PlanCheck
