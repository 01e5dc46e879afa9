// Antenna scanning: switching an antenna to scanning, checking that the
// station took it off its channels, and binding it back afterwards.

#include "zadezavu/store/AntennaScan.h"
#include "zadezavu/store/StationFacts.h"

#include "foundation/settings/AppLanguage.h"
#include "platform/StoreLoop.h"
#include "platform/UserDefaults.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/PreferenceWrites.h"
#include "zadezavu/store/operations/RFWrites.h"

#include <QPointer>
#include <algorithm>

namespace {

const QString kScanBindingName = QStringLiteral("Scan");
const QString kOffBindingName = QStringLiteral("Off");
const QString kScanAntennasPath = QStringLiteral("/api/rf/antennas");

/// The store's running scan checks; they end when the store goes.
class ScanCheckLoops final : public QObject
{
public:
    // Returns the one instance kept as a child of the store, making it on first use. The class has
    // no Q_OBJECT, so it is found as a plain QObject by its name; the static_cast holds only while
    // no other direct child of the store uses that name.
    static ScanCheckLoops* of(StationWrites& store)
    {
        static const QString name = QStringLiteral("antennaScanChecks");
        if (QObject* found = store.findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
            return static_cast<ScanCheckLoops*>(found);
        auto* loops = new ScanCheckLoops(&store);
        loops->setObjectName(name);
        return loops;
    }
    // Runs when the store deletes its children. A check still holding its loop finds it cancelled
    // at its next test and returns.
    ~ScanCheckLoops() override
    {
        for (const std::shared_ptr<StoreLoop>& loop : std::as_const(m_loops))
            loop->cancel();
    }
    // The list and the running check share ownership of the loop, so it stays valid for the check
    // even after this object is gone.
    std::shared_ptr<StoreLoop> start()
    {
        m_loops.append(StoreLoop::create());
        return m_loops.last();
    }
    void finish(const std::shared_ptr<StoreLoop>& loop) { m_loops.removeOne(loop); }

private:
    using QObject::QObject;
    QList<std::shared_ptr<StoreLoop>> m_loops;
};

// Reads a remembered binding list from the user defaults. A missing key gives an empty list, and
// entries that are not strings are skipped.
QStringList rememberedBindings(const QString& key)
{
    QStringList remembered;
    for (const QVariant& item : UserDefaults::standard().array(key).value_or(QVariantList()))
        if (item.typeId() == QMetaType::QString)
            remembered.append(item.toString());
    return remembered;
}

// True when at least one binding starts with "RfChannel"; "Scan" and "Off" do not count, so
// {"Scan", "Off"} serves no channel.
bool servesAChannel(const Antenna& antenna)
{
    const QStringList bindings = antenna.bindings();
    return std::any_of(bindings.begin(), bindings.end(),
                       [](const QString& b) { return b.startsWith(QLatin1String("RfChannel")); });
}

QStringList scanBindings()
{
    return {kScanBindingName, kOffBindingName};
}

QString stillBoundText(const QString& antennaId)
{
    const QString id = antennaId.toUpper();
    return L("Antenn " + id + " jäi RF-kanaliga seotuks – baasjaam ei võtnud lahtiühendamist vastu.",
             "Antenna " + id +
                 " is still bound to an RF channel – the base station did not accept the change.");
}

/// Checks until the station reports the antenna free of RF channels; writes
/// the scan list once more at the check after kRewriteAfterChecks and gives
/// up with a message after kChecks.
QCoro::Task<> checkScanStarted(QPointer<StationWrites> station, Antenna antenna,
                               std::shared_ptr<StoreLoop> loop)
{
    // Counts the checks that still found a channel. With kChecks = 6 and kRewriteAfterChecks = 3,
    // checks 1 to 3 raise it to 3, check 4 rewrites the list and sets it to 4, and checks 5 and 6
    // raise it to 6, which gives up after about 3 seconds of sleeping plus the time of the
    // requests.
    int attempts = 0;
    bool rewritten = false;
    while (true) {
        co_await loop->sleep(AntennaScan::kCheckIntervalMs);
        // The store can go during any wait, so this test follows every co_await before the pointer
        // is used again.
        if (!station || loop->cancelled())
            co_return;
        co_await station->read().refresh(kScanAntennasPath);
        if (!station || loop->cancelled())
            co_return;
        // The antenna passed in is a snapshot from before the write, so the fresh record is looked
        // up by id.
        const QList<Antenna> antennas = station->read().antennas();
        const auto found = std::find_if(antennas.begin(), antennas.end(),
                                        [&](const Antenna& a) { return a.id == antenna.id; });
        // An antenna missing from the station's list also ends the checks, without an error
        // message.
        if (found == antennas.end() || !servesAChannel(*found))
            break;
        if (!rewritten && attempts == AntennaScan::kRewriteAfterChecks) {
            co_await station->rf().putBindings(antenna, scanBindings());
            if (!station || loop->cancelled())
                co_return;
            rewritten = true;
            // The check that rewrites counts as one of the kChecks, hence the + 1. The continue
            // then gives the station a full interval before it is asked again.
            attempts = AntennaScan::kRewriteAfterChecks + 1;
            continue;
        }
        if (++attempts >= AntennaScan::kChecks) {
            station->path().setLastError(stillBoundText(antenna.id));
            break;
        }
    }
    // Reached on success and on giving up. The early returns skip it because the list of loops is
    // then going away with the store.
    ScanCheckLoops::of(*station)->finish(loop);
}

} // namespace

namespace AntennaScan {

// Builds exactly two bindings. {"RfChannel1", "RfChannel2"} becomes {"RfChannel1", "RfChannel1"},
// {"RfChannel1"} becomes {"RfChannel1", "Off"}, and an empty list becomes {"Off", "Off"}. "Scan"
// is dropped first, since restoring it would keep the antenna scanning.
QStringList restoredBindings(const QStringList& remembered)
{
    QStringList bindings;
    for (const QString& binding : remembered)
        if (binding != kScanBindingName)
            bindings.append(binding);
    const auto channel = std::find_if(bindings.cbegin(), bindings.cend(), [](const QString& b) {
        return b.startsWith(QLatin1String("RfChannel"));
    });
    if (channel != bindings.cend()) {
        // Copied out of the list because the loop below writes to the elements the iterator points
        // into.
        const QString first = *channel;
        for (QString& binding : bindings)
            if (binding.startsWith(QLatin1String("RfChannel")))
                binding = first;
    }
    while (bindings.size() < 2)
        bindings.append(kOffBindingName);
    return bindings.mid(0, 2);
}

QCoro::Task<> setAntennaScan(StationWrites& station, Antenna antenna, bool on)
{
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(station.read())) {
        station.path().setLastError(*reason);
        co_return;
    }
    // The station is a plain reference and can be destroyed during a wait, so it is used after a
    // co_await only once self has been tested.
    const QPointer<StationWrites> self(&station);
    // Built before the first wait, so stopping reads and removes the same entry.
    const QString key = StationPreferences::scanRestoreKey(station.read(), antenna.id);
    if (on) {
        QStringList kept = antenna.bindings();
        kept.removeAll(kScanBindingName);
        // An antenna already scanning serves nothing: what it served before stays remembered.
        if (std::any_of(kept.begin(), kept.end(), [](const QString& b) { return b != kOffBindingName; })) {
            QVariantList list;
            for (const QString& binding : std::as_const(kept))
                list.append(binding);
            // Saved before the write, because afterwards the station reports "Scan" in place of
            // the channels. An antenna with {"Scan", "Off"} leaves kept as {"Off"}, which skips
            // this and preserves the older list.
            UserDefaults::standard().set(key, list);
        }
        // The outcome is not used here: checkScanStarted() judges by what the station reports and
        // writes again if needed.
        co_await station.rf().putBindings(antenna, scanBindings());
        if (!self)
            co_return;
        station.preferences().markScanStart(antenna.id, true);
        // Awaited, so the task returned to the caller ends only when the checks do.
        co_await checkScanStarted(self, antenna, ScanCheckLoops::of(station)->start());
        co_return;
    }
    const StationWrites::Outcome written =
        co_await station.rf().putBindings(antenna, restoredBindings(rememberedBindings(key)));
    if (!self)
        co_return;
    // The remembered channels go only once they are bound again: after a
    // failed write, stopping again can still restore them.
    if (written) {
        UserDefaults::standard().remove(key);
        station.preferences().markScanStart(antenna.id, false);
    }
    // Without live updates the new bindings would not arrive by themselves, so they are fetched,
    // also after a refused write.
    if (!StationNotices::liveUpdates(station.read()))
        co_await station.read().refresh(kScanAntennasPath);
}

QString warning(const StationRead& station, const Antenna& antenna)
{
    const QString id = antenna.id.toUpper();
    const QString first = L(
        "Antenn " + id +
            " ühendatakse RF-kanalitest lahti ja ainult skaneerib. Lõpetamisel seotakse see tagasi samadele "
            "kanalitele.",
        "Antenna " + id +
            " is disconnected from its RF channels and only scans. When you stop, it is bound back to the "
            "same channels.");
    const QList<qint64> lost = StationFacts::channelsLosingAllAntennas(station, antenna);
    // Other antennas still carry each channel, so the second paragraph is left out.
    if (lost.isEmpty())
        return first;
    QStringList names;
    // Names only devices that are on a lost channel and have radio contact, as these are the ones
    // whose audio is at stake now.
    for (const MobileDevice& device : station.devices()) {
        const std::optional<qint64> channel = device.rfChannel();
        if (channel && lost.contains(*channel) && device.hasRadioContact())
            names.append(device.name());
    }
    QStringList numbers;
    // Channels are counted from 0 in the records and shown from 1, so channels 0 and 2 read "1,
    // 3".
    for (const qint64 channel : lost)
        numbers.append(QString::number(channel + 1));
    QString second = QStringLiteral("⚠ RF Channel ") + numbers.join(QStringLiteral(", ")) +
                     L(" jääb ilma antennita – heli katkeb", " will have no antenna – audio will drop");
    // The sentence ends in a full stop directly, or after a colon and the device names.
    second += names.isEmpty() ? QStringLiteral(".")
                              : QStringLiteral(": ") + names.join(QStringLiteral(", ")) + u'.';
    return first + QStringLiteral("\n\n") + second;
}

} // namespace AntennaScan
