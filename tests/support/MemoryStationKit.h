#pragma once

#include "fakes/FakeStation.h"
#include "foundation/data/JSONValue.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"

#include <QList>
#include <QString>
#include <memory>

class OfflineStation;
class StationRead;

/// A live station for the device memory's tests, in a store test
/// environment of its own (profile, manual clock, keychain): the offline
/// simulator behind a loopback test station (serveOfflineStation), so a
/// store connects to it as to a real, not offline, station with
/// connectedSince set. The shared device memory, groups and pairing watch
/// start fresh with it.
///
///     MemoryStationKit kit;
///     QVERIFY(kit.connect());
///     const qint64 vox = kit.pair("SKM", "Vox", "S1");
///     kit.refuse = [](const FakeStation::Request& r) { ... };   // a scripted refusal
///
/// A test ends by letting the kit go, which disconnects and runs the clock
/// until every wait of the memory and the watch has ended.
class MemoryStationKit
{
public:
    MemoryStationKit();
    ~MemoryStationKit();
    MemoryStationKit(const MemoryStationKit&) = delete;
    MemoryStationKit& operator=(const MemoryStationKit&) = delete;

    StoreTestEnvironment env; ///< first in, last out
    std::shared_ptr<OfflineStation> station;
    FakeStation fake;
    TestStore storeHolder;
    StationRead& store = *storeHolder;
    /// Answers chosen requests before the simulator does.
    FakeStation::Handler refuse;

    /// Connects the store and waits for its live updates; false when that failed.
    bool connect();
    /// Pairs a device and waits until the mirror holds it; its mtUid (-1 when refused).
    [[nodiscard]] qint64 pair(const QString& type, const QString& name, const QString& serial);
    /// Unpairs the device and waits until the mirror lost it; false when it did not.
    [[nodiscard]] bool unpair(qint64 mtUid);
    /// Writes the fields to the device and waits until the mirror holds them;
    /// false when it did not.
    [[nodiscard]] bool setFields(qint64 mtUid, const JSONValue::Object& fields);
    /// The device's mirrored member; null when missing.
    [[nodiscard]] JSONValue member(qint64 mtUid, const QString& key) const;

    /// Starts the record that requests() reads.
    void mark();
    /// "METHOD path" of the requests the station saw since mark(), the
    /// event stream's left out.
    [[nodiscard]] QStringList requests() const;
    [[nodiscard]] QList<JSONValue> bodies(const QString& methodAndPath) const;
    /// Moves the clock on in steps of at most stepMs, each step's loopback
    /// traffic landed before the next (LoopbackQuiet::settle).
    void advance(qint64 ms, qint64 stepMs = 250);

private:
    /// Lets the store tell this turn's changes (once per event-loop turn),
    /// so that what they start is timed from now.
    static void tellChanges();

    qsizetype m_mark = 0;
};
