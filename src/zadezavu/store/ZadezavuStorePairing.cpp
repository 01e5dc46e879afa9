// Pairing, unpairing and identifying mobile devices, and identifying the
// base station itself (see StationPairing); unpairing first releases the
// device's links.

#include "zadezavu/store/PairingPeriod.h"
#include "zadezavu/store/ZadezavuStore.h"
#include "zadezavu/store/operations/StationPairing.h"

QList<MobileDevice> ZadezavuStore::pairable() const
{
    return StationPairing::pairable(*this);
}

QString ZadezavuStore::pairingKey() const
{
    return StationPairing::pairingKey(*this);
}

bool ZadezavuStore::pairingEnabled() const
{
    return StationPairing::pairingEnabled(*this);
}

QCoro::Task<ZadezavuStore::Outcome> ZadezavuStore::unpair(qint64 mtUid)
{
    QPointer<ZadezavuStore> self(this);
    if (const std::optional<MobileDevice> found = device(mtUid)) {
        co_await releaseDeviceLinks(*found);
        if (!self)
            co_return std::unexpected(RequestFailure{});
    }
    const Outcome removed = co_await StationPairing::removePaired(*this, mtUid);
    co_return removed;
}

QCoro::Task<ZadezavuStore::Outcome> ZadezavuStore::identify(MobileDevice device)
{
    return StationPairing::identify(*this, std::move(device));
}

QCoro::Task<ZadezavuStore::Outcome> ZadezavuStore::identifyBaseStation()
{
    return StationPairing::identifyBaseStation(*this);
}

QCoro::Task<ZadezavuStore::Outcome> ZadezavuStore::setPairing(bool on)
{
    // Pairing mode ends by itself a while after it was switched on, from
    // wherever that was done.
    if (on)
        PairingPeriod::of(this)->renew();
    else
        PairingPeriod::of(this)->end();
    return StationPairing::setPairing(*this, on);
}

QCoro::Task<ZadezavuStore::Outcome> ZadezavuStore::pair(qint64 mtUid)
{
    // Every pairing gives the user a fresh period.
    PairingPeriod::of(this)->renew();
    return StationPairing::pair(*this, mtUid);
}

QCoro::Task<ZadezavuStore::Outcome> ZadezavuStore::removePairable(qint64 mtUid)
{
    return StationPairing::removePairable(*this, mtUid);
}
