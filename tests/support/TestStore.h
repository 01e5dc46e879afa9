#pragma once

#include "foundation/data/JSONValue.h"
#include "zadezavu/store/WriteTab.h"

#include <QString>
#include <cstddef>

class MeterStore;
class MonitorStore;

/// A base-station tab's store for a test that reads and drives it through
/// its faces (StationRead and the faces handed over below), so that the
/// test compiles without the store's own header. The store lives as long as the
/// holder holds it, as one on the stack (or in a unique_ptr) would.
///
///     TestStore storeHolder;
///     StationRead& store = *storeHolder;
class TestStore
{
public:
    /// Holding a new store.
    TestStore();
    /// Holding none until renew().
    explicit TestStore(std::nullptr_t);
    ~TestStore();
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    /// Drops the store held (destroying it) and holds a new one.
    void renew();
    /// Drops the store held, destroying it.
    void reset();
    [[nodiscard]] explicit operator bool() const { return m_read != nullptr; }
    [[nodiscard]] StationRead* get() const { return m_read; }
    [[nodiscard]] StationRead& operator*() const { return *m_read; }
    [[nodiscard]] StationRead* operator->() const { return m_read; }

    /// A new store shared as a tab holds it (the tab's handle); the kit
    /// keeps its faces for the lookups below.
    [[nodiscard]] static std::shared_ptr<ZadezavuStore> shared();
    // The lookups below take the read face of a store the kit made (a holder
    // or shared()) while it lives: a face leads to no store, so the kit
    // answers from the stores it made.
    /// A handle to a store the caller keeps alive, for what takes a tab's
    /// handle; it deletes nothing.
    [[nodiscard]] static std::shared_ptr<ZadezavuStore> borrow(StationRead& store);
    /// The store behind the face, for what takes the store itself.
    [[nodiscard]] static ZadezavuStore& whole(StationRead& store);
    /// The write face of the tab whose read face this is: a test drives the
    /// store it reads, as the composition root that made it would.
    [[nodiscard]] static StationWrites& writes(StationRead& store);
    [[nodiscard]] StationWrites& writes() const;
    /// Takes a value into that tab's mirror as if its station had told it.
    static void ingest(StationRead& store, const QString& path, const JSONValue& value);
    /// The usage and connection faces of that tab, handed over likewise.
    [[nodiscard]] static StationUsage& usage(StationRead& store);
    [[nodiscard]] static StationState& connection(StationRead& store);
    /// The tab's meters and monitoring as the store's own units hold them,
    /// to feed and sample: its read face hands them out to read only.
    [[nodiscard]] static MeterStore& meters(const StationRead& store);
    [[nodiscard]] static MonitorStore& monitor(const StationRead& store);

private:
    std::shared_ptr<ZadezavuStore> m_store;
    StationRead* m_read = nullptr;
};
