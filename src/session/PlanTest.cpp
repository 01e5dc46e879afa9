/*
 * Adds offline devices for three families to the shared session, plans a channel on each, and
 * records in report.txt what the family managers, diffs, counts, CSV parser and binding give back.
 * run() does the work in a fixed order and collects text lines. After kSettleMs, planTestFinish
 * removes the devices, looks for leftovers and writes the file. Both act on the shared managers
 * and the standard user defaults, so run() copies the stored entries before its first change and
 * planTestFinish puts them back after its last. Nothing is asserted here: a wrong result shows
 * only as a different report line.
 */
#include "session/PlanTest.h"

#include "coordination/external/PlenqoCSV.h"
#include "foundation/settings/DevTest.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "session/OtherDeviceRemoval.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"
#include "session/SystemCounts.h"

namespace {

/// A Plenqo technician list as the service offers it: byte-order mark,
/// CR LF, a quoted channel name holding the separator, a decimal comma.
const QString& planTestSample()
{
    // Built once on the first call, so the returned reference stays valid for the whole run. The
    // second row uses a decimal point where the first has a comma, so both number forms pass
    // through the parser.
    static const QString sample =
        QChar(0xFEFF) +
        QStringLiteral(u"Üksus;Paik;Kanal;Tootja;Seeria;Sagedusala;Sagedus MHz;Grupp / kanal;Aeg\r\n"
                       u"Monitor;Main stage;IEM 1;Shure;PSM 1000;J8E;556,125;;\r\n"
                       u"Monitor;Main stage;\"IEM; 2\";Shure;PSM 1000;J8E;558.500;;\r\n");
    return sample;
}

QString planTestList(const QStringList& items)
{
    // Quotes around each item keep an empty list, [], apart from a list holding one empty text,
    // [""].
    QStringList quoted;
    for (const QString& item : items)
        quoted.append(QLatin1Char('"') + item + QLatin1Char('"'));
    return QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString planTestKHz(const std::optional<qint64>& kHz)
{
    // A dash for a missing frequency keeps it apart from a stored 0.
    return kHz ? QString::number(*kHz) : QStringLiteral("-");
}

QString planTestFlag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// Returns a copy, so the result stays usable after the list passed in is gone.
std::optional<FamilyDevice> planTestDevice(const QList<FamilyDevice>& devices, const QString& id)
{
    for (const FamilyDevice& device : devices) {
        if (device.id == id)
            return device;
    }
    return std::nullopt;
}

/// The test's own planned value of one channel, written with setPlanned.
void planTestSetChannel(OtherSystemKind kind, const QString& id, qint64 index, const QString& name,
                        qint64 kHz)
{
    SessionManager& sessions = SessionManager::shared();
    // If the plan does not hold the device, the id also serves as its host and the product stays
    // empty.
    const SessionDevice device = sessions.plannedDevice(kind, id).value_or(SessionDevice{id, id, {}, {}, {}});
    sessions.setPlanned(kind, id, device.host, device.product, SessionSync::channelKey(kind, id, index),
                        index, name, kHz, std::nullopt);
}

// The ids are generated anew in each run. They travel from run() into the delayed finish so that
// cleanup touches just the devices this test added.
struct PlanTestIds
{
    QString d6000;
    QString psm;
    QString ewdx;
};

// Takes `lines` by value because it appends to them. The order matters: remove, look for
// leftovers, restore the defaults, then write the report and pass on `quit`.
void planTestFinish(QStringList lines, const QString& dir, const PlanTestIds& ids, const QVariantMap& kept,
                    const std::function<void()>& quit)
{
    OtherDeviceRemoval::perform(OtherSystemKind::d6000, {ids.d6000});
    OtherDeviceRemoval::perform(OtherSystemKind::psm1000, {ids.psm});
    OtherDeviceRemoval::perform(OtherSystemKind::ewdx, {ids.ewdx});

    // Searches the planned lists of all families, not only the one each id was added to; 0 means
    // that no test device is left in the plan.
    int left = 0;
    for (const QList<SessionDevice>& list : SessionManager::shared().planned()) {
        for (const SessionDevice& device : list) {
            if (device.id == ids.d6000 || device.id == ids.psm || device.id == ids.ewdx)
                ++left;
        }
    }
    lines.append(QStringLiteral("removed d6000 not hidden=") +
                 planTestFlag(!D6000Manager::shared().removedIds().contains(ids.d6000)) +
                 QStringLiteral(" planned left=") + QString::number(left));
    // Here true means that the manager still holds the device, so a complete removal reads false
    // three times, the opposite sense of the flag in the line before.
    lines.append(QStringLiteral("after remove: d6000=") +
                 planTestFlag(planTestDevice(D6000Manager::shared().familyDevices(), ids.d6000).has_value()) +
                 QStringLiteral(" psm=") + planTestFlag(PSM1000Manager::shared().hosts().contains(ids.psm)) +
                 QStringLiteral(" ewdx=") + planTestFlag(EWDXManager::shared().device(ids.ewdx).has_value()));

    // Restored after the removals, so whatever those wrote under these keys is replaced by the
    // saved values. The loop runs over keptKeys() and not over `kept`, because entries that did
    // not exist before the test must be covered too.
    QVariantMap values;
    for (const QString& key : PlanTest::keptKeys())
        values.insert(key, kept.value(key)); // an absent entry is an invalid value: removed
    UserDefaults::standard().setValues(values);

    DevTest::finishReport(dir + QStringLiteral("/report.txt"),
                          lines.join(QLatin1Char('\n')) + QLatin1Char('\n'), quit);
}

} // namespace

namespace PlanTest {

// The one list behind both saving and restoring: a key added here is handled by run() and by
// planTestFinish alike.
const QStringList& keptKeys()
{
    static const QStringList keys{D6000Manager::kSelectedKey,    PSM1000Manager::kHostsKey,
                                  EWDXManager::kHostsKey,        SessionManager::plannedKey,
                                  QStringLiteral("d6000.order"), QStringLiteral("ewdx.channelOrder")};
    return keys;
}

void run(const QString& dir, std::function<void()> quit)
{
    UserDefaults& defaults = UserDefaults::standard();
    QVariantMap kept;
    for (const QString& key : keptKeys()) {
        // Leaves absent keys out of `kept`; the restore relies on that to tell an entry that was
        // missing from one that had a value.
        if (defaults.contains(key))
            kept.insert(key, defaults.object(key));
    }

    SessionManager& sessions = SessionManager::shared();
    const OtherSystemKind d6k = OtherSystemKind::d6000;
    const OtherSystemKind psm = OtherSystemKind::psm1000;
    const OtherSystemKind ewdx = OtherSystemKind::ewdx;
    PlanTestIds ids;
    ids.d6000 = sessions.addOfflineDevice(d6k, QStringLiteral("PT D6K"), QStringLiteral("EM 6000"), 2);
    ids.psm = sessions.addOfflineDevice(psm, QStringLiteral("PT PSM"), QStringLiteral("P10T"), 2);
    ids.ewdx = sessions.addOfflineDevice(ewdx, QStringLiteral("PT EWDX"), QStringLiteral("EWDX4CHDS"), 4);
    // The indexes are the family's own numbers, not positions: 1 is read back below as the first
    // d6000 channel and 2 as the last psm channel, while ewdx index 3 is reported as ch4.
    planTestSetChannel(d6k, ids.d6000, 1, QStringLiteral("PT Vox"), 556125);
    planTestSetChannel(psm, ids.psm, 2, QStringLiteral("PT IEM"), 610000);
    planTestSetChannel(ewdx, ids.ewdx, 3, QStringLiteral("PT Gtr"), 590500);

    QStringList lines;
    const std::optional<FamilyDevice> receiver =
        planTestDevice(D6000Manager::shared().familyDevices(), ids.d6000);
    // Points into `receiver`, so it is valid only while that copy lives; null when the device is
    // missing or has no channels.
    const FamilyChannel* first =
        receiver && !receiver->channels.isEmpty() ? &receiver->channels.first() : nullptr;
    lines.append(QStringLiteral("d6000: ") + (receiver ? receiver->name : QStringLiteral("MISSING")) +
                 QStringLiteral(" ch1=") + (first ? first->name : QStringLiteral("-")) + QLatin1Char('/') +
                 planTestKHz(first ? first->frequencyKHz : std::nullopt) + QStringLiteral(" err=") +
                 (receiver && receiver->error ? *receiver->error : QStringLiteral("-")));

    const std::optional<FamilyDevice> transmitter =
        planTestDevice(PSM1000Manager::shared().familyDevices(), ids.psm);
    const FamilyChannel* last =
        transmitter && !transmitter->channels.isEmpty() ? &transmitter->channels.last() : nullptr;
    lines.append(QStringLiteral("psm: ") + (transmitter ? transmitter->name : QStringLiteral("MISSING")) +
                 QStringLiteral(" ch2=") + (last ? last->name : QStringLiteral("-")) + QLatin1Char('/') +
                 planTestKHz(last ? last->frequencyKHz : std::nullopt));

    const EWDXManager& ewdxLink = EWDXManager::shared();
    const std::optional<EWDXDevice> em = ewdxLink.device(ids.ewdx);
    const std::optional<EWDXChannel> ch4 = ewdxLink.channel(SessionSync::channelKey(ewdx, ids.ewdx, 3));
    // Counts by prefix, which relies on a channel key beginning with its device id. With the four
    // channels added above, 4 is the expected figure.
    const auto ewdxChannels = std::ranges::count_if(
        ewdxLink.channelIds(), [&ids](const QString& key) { return key.startsWith(ids.ewdx); });
    lines.append(QStringLiteral("ewdx: dev=") + (em ? em->name : QStringLiteral("MISSING")) +
                 QStringLiteral(" ch4=") + (ch4 ? ch4->name : QStringLiteral("MISSING")) + QLatin1Char('/') +
                 planTestKHz(ch4 ? ch4->frequencyKHz : std::nullopt) + QStringLiteral(" channels=") +
                 QString::number(ewdxChannels));

    lines.append(QStringLiteral("diffs (offline devices are not online): ") +
                 QString::number(SessionSync::diffs().size()));
    for (const OtherSystemKind kind : SessionSync::systems()) {
        const SystemCount count = SystemCounts::of(kind);
        lines.append(QStringLiteral("count ") + kind.rawValue() + QStringLiteral(": total=") +
                     QString::number(count.total) + QStringLiteral(" online=") +
                     QString::number(count.online) + QStringLiteral(" planned=") +
                     QString::number(count.planned) + QStringLiteral(" text=") + count.text());
    }

    const QList<PlenqoRow> rows = PlenqoCSV::parse(planTestSample());
    QStringList psmRows;
    qsizetype ewdxRows = 0;
    qsizetype d6kRows = 0;
    for (const PlenqoRow& row : rows) {
        // Each row is printed as channel@kHz, with 0 in place of a missing frequency. The ewdx and
        // d6000 counts run over the same rows and show whether any were claimed by another family.
        if (PlenqoCSV::belongs(row, psm))
            psmRows.append(row.channel + QLatin1Char('@') + QString::number(row.kHz.value_or(0)));
        ewdxRows += PlenqoCSV::belongs(row, ewdx) ? 1 : 0;
        d6kRows += PlenqoCSV::belongs(row, d6k) ? 1 : 0;
    }
    lines.append(QStringLiteral("csv rows=") + QString::number(rows.size()) + QStringLiteral(" psm=") +
                 planTestList(psmRows) + QStringLiteral(" ewdx=") + QString::number(ewdxRows) +
                 QStringLiteral(" d6000=") + QString::number(d6kRows));

    // Binding gets a device of its own, because it replaces the offline id and ids.psm is still
    // needed for the checks that follow.
    const QString bindId =
        sessions.addOfflineDevice(psm, QStringLiteral("PT Bind"), QStringLiteral("P10T"), 2);
    planTestSetChannel(psm, bindId, 1, QStringLiteral("PT Bind"), 600000);
    sessions.bind(psm, bindId, kBindAddress, kBindAddress, SessionManager::BindIntent::send);
    // Looked up under the new address: the printed keys show whether the channels were rekeyed,
    // and ch1 whether name and frequency came along.
    const std::optional<SessionDevice> bound = sessions.plannedDevice(psm, kBindAddress);
    QStringList keys;
    for (const SessionChannel& channel : bound ? bound->channels : QList<SessionChannel>{})
        keys.append(channel.key);
    const SessionChannel* boundFirst =
        bound && !bound->channels.isEmpty() ? &bound->channels.first() : nullptr;
    const auto intent = sessions.bindIntents().constFind(SessionManager::intentKey(psm, kBindAddress));
    lines.append(QStringLiteral("bind: keys=") + planTestList(keys) + QStringLiteral(" ch1=") +
                 (boundFirst ? boundFirst->name : QStringLiteral("-")) + QLatin1Char('/') +
                 QString::number(boundFirst ? boundFirst->frequencyKHz.value_or(0) : 0) +
                 QStringLiteral(" intent=") +
                 (intent == sessions.bindIntents().cend() ? QStringLiteral("-")
                                                          : SessionManager::intentText(intent.value())) +
                 QStringLiteral(" placeholderGone=") +
                 planTestFlag(!PSM1000Manager::shared().hosts().contains(bindId)));
    // The bound device now goes by kBindAddress, which is not among `ids`, so planTestFinish would
    // not remove it. Its intent has been read by now and can be cleared.
    sessions.removePlanned(psm, kBindAddress);
    sessions.clearBindIntents();

    // Asks about both channels of the PSM device: index 2 was given planned values above, index 1
    // was not.
    lines.append(QStringLiteral("plannedOnly(offline ch)=") +
                 planTestFlag(SessionSync::allPlannedOnly(psm, {SessionSync::channelKey(psm, ids.psm, 1),
                                                                SessionSync::channelKey(psm, ids.psm, 2)})));

    // Everything is captured by value, because run() has returned and its locals are gone by the
    // time the timer fires.
    Clock::shared().singleShot(
        kSettleMs, &sessions, [lines, dir, ids, kept, quit] { planTestFinish(lines, dir, ids, kept, quit); });
}

} // namespace PlanTest
