
/*
 * Hands out the faces of a ZadezavuStore so that callers need not reach into the store themselves.
 * The plain pointers and references only borrow, while shared() and reading() keep the whole store
 * alive; a null handle or pointer gives a null face or an empty tab.
 */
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

StationRead* StationFaces::read(const std::shared_ptr<ZadezavuStore>& handle)
{
    return handle ? &handle->read() : nullptr;
}

StationRead* StationFaces::read(ZadezavuStore* store)
{
    return store ? &store->read() : nullptr;
}

const StationRead* StationFaces::read(const ZadezavuStore* store)
{
    return store ? &store->read() : nullptr;
}

std::shared_ptr<StationRead> StationFaces::shared(const std::shared_ptr<ZadezavuStore>& handle)
{
    // The aliasing constructor points at the read face but shares the handle's count, so holding
    // the face holds the store.
    return handle ? std::shared_ptr<StationRead>(handle, &handle->read()) : nullptr;
}

ReadTab StationFaces::reading(const std::shared_ptr<ZadezavuStore>& handle)
{
    if (!handle)
        return {};
    // The connection is a plain pointer, valid only while something holds the store, as the shared
    // face beside it does.
    return {shared(handle), &handle->connection()};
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
    // Both members must change together, so that the guard speaks of the object m_read points to.
    m_guard = read;
    m_read = read;
    return *this;
}
