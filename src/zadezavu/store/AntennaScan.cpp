// Taking an antenna out of scanning: it is bound again to the RF channels
// remembered when its scan started.

#include "zadezavu/store/AntennaScan.h"

#include "platform/UserDefaults.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QPointer>
#include <algorithm>

namespace {

/// The bindings to restore: the remembered names without "Scan", every RF
/// channel entry made the first one's, exactly two entries.
QStringList restoredBindings(const QStringList& remembered)
{
    QStringList bindings;
    for (const QString& binding : remembered)
        if (binding != QLatin1String("Scan"))
            bindings.append(binding);
    const auto channel = std::find_if(bindings.cbegin(), bindings.cend(), [](const QString& b) {
        return b.startsWith(QLatin1String("RfChannel"));
    });
    if (channel != bindings.cend()) {
        const QString first = *channel;
        for (QString& binding : bindings)
            if (binding.startsWith(QLatin1String("RfChannel")))
                binding = first;
    }
    while (bindings.size() < 2)
        bindings.append(QStringLiteral("Off"));
    return bindings.mid(0, 2);
}

} // namespace

namespace AntennaScan {

QCoro::Task<> setAntennaScan(ZadezavuStore& station, Antenna antenna, bool on)
{
    if (const std::optional<QString> reason = station.readOnlyReason()) {
        station.setLastError(*reason);
        co_return;
    }
    if (on)
        co_return; // starting a scan belongs to the RF Configuration page
    const QPointer<ZadezavuStore> self(&station);
    const QString key = station.scanRestoreKey(antenna.id);
    QStringList remembered;
    for (const QVariant& item : UserDefaults::standard().array(key).value_or(QVariantList()))
        if (item.typeId() == QMetaType::QString)
            remembered.append(item.toString());
    const ZadezavuStore::Outcome written =
        co_await station.putBindings(antenna, restoredBindings(remembered));
    if (!self)
        co_return;
    // The remembered channels go only once they are bound again: after a
    // failed write, stopping again can still restore them.
    if (written) {
        UserDefaults::standard().remove(key);
        station.markScanStart(antenna.id, false);
    }
    if (!station.liveUpdates())
        co_await station.refresh(QStringLiteral("/api/rf/antennas"));
}

} // namespace AntennaScan
