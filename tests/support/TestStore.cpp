#include "support/TestStore.h"

#include "zadezavu/store/ZadezavuStore.h"

TestStore::TestStore()
{
    renew();
}

TestStore::TestStore(std::nullptr_t) {}

TestStore::~TestStore() = default;

void TestStore::renew()
{
    reset();
    m_store = shared();
    m_read = m_store.get();
}

void TestStore::reset()
{
    m_read = nullptr;
    m_store.reset();
}

std::shared_ptr<ZadezavuStore> TestStore::shared()
{
    return std::make_shared<ZadezavuStore>();
}

std::shared_ptr<ZadezavuStore> TestStore::borrow(StationRead& store)
{
    return {&whole(store), [](ZadezavuStore*) {}};
}

ZadezavuStore& TestStore::whole(StationRead& store)
{
    // The store is the only kind of StationRead.
    return static_cast<ZadezavuStore&>(store);
}
