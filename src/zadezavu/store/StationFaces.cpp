
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/ZadezavuStore.h"

StationRead& StationFaces::read(ZadezavuStore& store)
{
    return store.read();
}

const StationRead& StationFaces::read(const ZadezavuStore& store)
{
    return store.read();
}

StationRead* StationFaces::read(const std::shared_ptr<ZadezavuStore>& store)
{
    return store ? &store->read() : nullptr;
}

StationRead* StationFaces::read(ZadezavuStore* store)
{
    return store ? &store->read() : nullptr;
}

const StationRead* StationFaces::read(const ZadezavuStore* store)
{
    return store ? &store->read() : nullptr;
}

std::shared_ptr<StationRead> StationFaces::shared(const std::shared_ptr<ZadezavuStore>& store)
{
    return store ? std::shared_ptr<StationRead>(store, &store->read()) : nullptr;
}

ReadTab StationFaces::reading(const std::shared_ptr<ZadezavuStore>& store)
{
    if (!store)
        return {};
    return {shared(store), &store->connection()};
}

ReadTab StationFaces::unconnected()
{
    return reading(std::shared_ptr<ZadezavuStore>(new ZadezavuStore,
                                                  [](ZadezavuStore* store) { store->deleteLater(); }));
}

WeakStationRead::WeakStationRead(StationRead* read)
    : m_guard(read)
    , m_read(read)
{
}

WeakStationRead& WeakStationRead::operator=(StationRead* read)
{
    m_guard = read;
    m_read = read;
    return *this;
}
