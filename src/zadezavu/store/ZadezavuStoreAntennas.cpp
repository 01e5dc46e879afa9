// Antenna port and RF channel writes of ZadezavuStore (see ZadezavuStore.h).

#include "platform/UserDefaults.h"
#include "zadezavu/store/AntennaScan.h"
#include "zadezavu/store/ZadezavuStore.h"
#include "zadezavu/store/operations/AntennaBindings.h"
#include "zadezavu/store/operations/RFChannelWrites.h"

#include <QPointer>

QCoro::Task<ZadezavuStore::Outcome> ZadezavuStore::setAntennaChannel(Antenna antenna, QString binding,
                                                                     bool on)
{
    if (const std::optional<QString> reason = readOnlyReason())
        co_return fail(*reason);
    const QPointer<ZadezavuStore> self(this);
    const bool scanning = on && AntennaBindings::padded(antenna).contains(QStringLiteral("Scan"));
    const Outcome written = co_await AntennaBindings::putBindings(
        *this, antenna.id, AntennaBindings::change(antenna, binding, on));
    if (!self)
        co_return written;
    if (written && scanning) {
        UserDefaults::standard().remove(scanRestoreKey(antenna.id));
        markScanStart(antenna.id, false);
    }
    if (!liveUpdates()) {
        co_await refresh(QStringLiteral("/api/rf/antennas"));
        if (!self)
            co_return written;
    }
    co_return written;
}

QCoro::Task<ZadezavuStore::Outcome> ZadezavuStore::putBindings(Antenna antenna, QStringList bindings)
{
    return AntennaBindings::putBindings(*this, antenna.id, std::move(bindings));
}

QList<qint64> ZadezavuStore::channelsLosingAllAntennas(const Antenna& antenna) const
{
    return AntennaBindings::channelsLosingAllAntennas(antenna, antennas());
}

QString ZadezavuStore::scanRestoreKey(const QString& antennaId) const
{
    return QStringLiteral("scanRestore.") + m_host + u'.' + antennaId;
}

QCoro::Task<> ZadezavuStore::setAntennaScan(Antenna antenna, bool on)
{
    return AntennaScan::setAntennaScan(*this, std::move(antenna), on);
}

QString ZadezavuStore::scanWarning(const Antenna& antenna) const
{
    return AntennaScan::warning(*this, antenna);
}

QCoro::Task<ZadezavuStore::Outcome> ZadezavuStore::identifyAntenna(QString antennaId, bool on)
{
    return AntennaBindings::identify(*this, std::move(antennaId), on);
}

QCoro::Task<ZadezavuStore::Outcome> ZadezavuStore::setRFChannel(qint64 channelId, QString key,
                                                                JSONValue value)
{
    return RFChannelWrites::setMember(*this, channelId, std::move(key), std::move(value));
}

QCoro::Task<ZadezavuStore::Outcome> ZadezavuStore::switchRFChannelOn(qint64 channelId)
{
    return RFChannelWrites::switchOn(*this, channelId);
}
