#include "support/TestStore.h"

#include "zadezavu/store/StationRead.h"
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
    m_read = &m_store->read();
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
    // A tab's read face is a child of the store that owns it.
    return *qobject_cast<ZadezavuStore*>(store.parent());
}

StationWrites& TestStore::writes(StationRead& store)
{
    return whole(store).writes();
}

StationWrites& TestStore::writes() const
{
    return m_store->writes();
}

StationUsage& TestStore::usage(StationRead& store)
{
    return whole(store).usage();
}

StationState& TestStore::connection(StationRead& store)
{
    return whole(store).connection();
}
