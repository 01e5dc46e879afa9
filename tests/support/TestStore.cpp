#include "support/TestStore.h"

#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QHash>

namespace {

/// The stores the kit made, by their read face: a test reaches the other
/// faces of a store from the store it made, as the composition root does,
/// since no face leads to its store.
QHash<const StationRead*, std::weak_ptr<ZadezavuStore>>& madeStores()
{
    static QHash<const StationRead*, std::weak_ptr<ZadezavuStore>> stores;
    return stores;
}

} // namespace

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
    auto store = std::make_shared<ZadezavuStore>();
    QHash<const StationRead*, std::weak_ptr<ZadezavuStore>>& made = madeStores();
    made.removeIf([](const auto& entry) { return entry.value().expired(); });
    made.insert(&store->read(), store);
    return store;
}

std::shared_ptr<ZadezavuStore> TestStore::borrow(StationRead& store)
{
    return {&whole(store), [](ZadezavuStore*) {}};
}

ZadezavuStore& TestStore::whole(StationRead& store)
{
    const std::shared_ptr<ZadezavuStore> made = madeStores().value(&store).lock();
    if (!made)
        qFatal("TestStore: the read face of a store the kit did not make");
    return *made;
}

StationWrites& TestStore::writes(StationRead& store)
{
    return whole(store).writes();
}

StationWrites& TestStore::writes() const
{
    return m_store->writes();
}

void TestStore::ingest(StationRead& store, const QString& path, const JSONValue& value)
{
    whole(store).writes().path().ingest(path, value);
}

StationUsage& TestStore::usage(StationRead& store)
{
    return whole(store).usage();
}

StationState& TestStore::connection(StationRead& store)
{
    return whole(store).connection();
}

// The parts are the store's own and never const; the kit stands in for the
// units that feed and sample them.
MeterStore& TestStore::meters(const StationRead& store)
{
    return const_cast<MeterStore&>(StationMeters::meters(store));
}

MonitorStore& TestStore::monitor(const StationRead& store)
{
    return const_cast<MonitorStore&>(StationMeters::monitor(store));
}
