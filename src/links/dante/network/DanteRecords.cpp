#include "links/dante/network/DanteRecords.h"

#include "foundation/settings/AppLanguage.h"

namespace {

const QString kNoValue = QStringLiteral("–");

bool isQuoteOrSpace(QChar c)
{
    return c == u'"' || c == u' ';
}

template<class T> size_t hashOptional(const std::optional<T>& value, size_t seed)
{
    return value ? qHashMulti(seed, true, *value) : qHash(false, seed);
}

} // namespace

QString DanteDevice::modelText() const
{
    qsizetype begin = 0;
    qsizetype end = routerInfo.size();
    while (begin < end && isQuoteOrSpace(routerInfo.at(begin)))
        ++begin;
    while (end > begin && isQuoteOrSpace(routerInfo.at(end - 1)))
        --end;
    const QString info = routerInfo.mid(begin, end - begin);
    if (info.isEmpty())
        return model;
    if (model.isEmpty() || model == info)
        return info;
    return info + QStringLiteral(" (") + model + u')';
}

QString DanteDevice::sampleRateText() const
{
    return rateText(sampleRate);
}

QString DanteDevice::rateText(std::optional<qint64> rate)
{
    if (!rate || *rate < 1)
        return kNoValue;
    if (*rate % 1000 == 0)
        return QString::number(*rate / 1000) + QStringLiteral(" kHz");
    return QString::asprintf("%.1f kHz", double(*rate) / 1000.0);
}

QString DanteDevice::latencyText() const
{
    if (!latencyNs || *latencyNs <= 0)
        return kNoValue;
    const double ms = double(*latencyNs) / 1'000'000.0;
    return QString::asprintf(ms >= 1.0 ? "%.1f ms" : "%.2f ms", ms);
}

DanteRxChannel::State DanteRxChannel::state() const
{
    if (!txChannel || txChannel->isEmpty())
        return State::none;
    switch (subscriptionStatus) {
    case 0: return State::none;
    case 1: return rxStatus == 0x0101 ? State::ok : State::error;
    case 2:
    case 7:
    case 8:
    case 35:
    case 36: return State::progress;
    case 4:
    case 9:
    case 10:
    case 14: return State::ok;
    default: return State::error;
    }
}

QString DanteRxChannel::statusText() const
{
    switch (subscriptionStatus) {
    case 0: return L("Tellimust pole", "Not subscribed");
    case 1:
        return rxStatus == 0x0101
                   ? L("Tellitud (unicast)", "Subscribed (unicast)")
                   : L("Lahendamata – saatjat pole võrgus", "Unresolved – transmitter not on the network");
    case 2: return L("Leitud, seadistamisel", "Resolved, being set up");
    case 3: return L("Lahendamine ebaõnnestus", "Resolve failed");
    case 4: return L("Tellitud (sama seade)", "Subscribed (self)");
    case 5: return L("Allikat pole võrgus", "Source not present");
    case 7: return QStringLiteral("Idle");
    case 8: return L("Voogu luuakse", "Establishing flow");
    case 9: return L("Tellitud (unicast)", "Subscribed (unicast)");
    case 10: return L("Tellitud (multicast)", "Subscribed (multicast)");
    case 14: return L("Käsitsi seadistatud", "Manually configured");
    case 15: return L("Ühendus puudub", "No connection");
    case 16: return L("Kanali vorming ei klapi", "Channel format mismatch");
    case 17: return L("Voo vorming ei klapi", "Flow format mismatch");
    case 18: return L("Vastuvõtjal pole vabu vooge", "No more flows (Rx)");
    case 20: return L("Saatjal pole vabu vooge", "No more flows (Tx)");
    case 22:
    case 23: return L("Ribalaius ületatud", "Bandwidth exceeded");
    case 26: return L("Latentsus ei klapi", "Incorrect channel latencies");
    case 27: return L("Erinev kella domeen", "Clock domain mismatch");
    case 29: return L("Vastuvõtja link maas", "Receiver link down");
    case 30: return L("Saatja link maas", "Transmitter link down");
    default: return L("Olek", "Status") + QString::asprintf(" 0x%04X", unsigned(subscriptionStatus));
    }
}

size_t qHash(const DanteDevice& d, size_t seed) noexcept
{
    seed = qHashMulti(seed, d.id, d.manufacturer, d.model, d.routerInfo, d.ips);
    seed = hashOptional(d.arcPort, seed);
    seed = hashOptional(d.sampleRate, seed);
    seed = hashOptional(d.latencyNs, seed);
    seed = qHashMulti(seed, d.arcVersion, d.routerVersion, d.serverVersion, d.deviceId);
    seed = qHashRangeCommutative(d.services.cbegin(), d.services.cend(), seed);
    for (auto it = d.txChannels.cbegin(); it != d.txChannels.cend(); ++it)
        seed = qHashMulti(seed, it.key(), it.value());
    return qHash(d.lastSeen, seed);
}

size_t qHash(const DanteTxChannel& c, size_t seed) noexcept
{
    return hashOptional(c.label, qHashMulti(seed, c.number, c.name));
}

size_t qHash(const DanteRxChannel& c, size_t seed) noexcept
{
    seed = qHashMulti(seed, c.number, c.name, c.rxStatus, c.subscriptionStatus);
    return hashOptional(c.txDevice, hashOptional(c.txChannel, seed));
}

size_t qHash(const DanteRouting& r, size_t seed) noexcept
{
    seed = qHashRange(r.tx.cbegin(), r.tx.cend(), seed);
    seed = qHashRange(r.rx.cbegin(), r.rx.cend(), seed);
    seed = qHashMulti(seed, r.txCount, r.rxCount, r.date);
    return hashOptional(r.error, hashOptional(r.sampleRate, seed));
}
