#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class StationRead;
class StationState;
class ZadezavuStore;

/// An open tab as a reader is handed it: its read face, keeping the tab as
/// long as its handle would (sharing the handle's count), and its
/// connection's face beside it, const: it reads the connection and asks its
/// client only for a live scan's documents. Neither leads to the writes:
/// what the read face hands out is const (the tab's identity, which shows
/// the offline station without handing it out, its notices, preferences,
/// meters and mirror changes), and the const connection face hands out no
/// client.
struct ReadTab
{
    std::shared_ptr<StationRead> read;
    /// As long as `read` lives.
    const StationState* connection = nullptr;

    [[nodiscard]] explicit operator bool() const { return read != nullptr; }
    /// The same tab.
    friend bool operator==(const ReadTab&, const ReadTab&) = default;
};

/// A tab's store (or its handle, the shared pointer that keeps the tab)
/// seen as its read face, nullptr for none, so that code holding a tab
/// needs nothing of the store's own header nor of the face's; and a handle
/// turned into what its readers are handed.
namespace StationFaces {

[[nodiscard]] StationRead& read(ZadezavuStore& store);
[[nodiscard]] const StationRead& read(const ZadezavuStore& store);
[[nodiscard]] StationRead* read(const std::shared_ptr<ZadezavuStore>& handle);
[[nodiscard]] StationRead* read(ZadezavuStore* store);
[[nodiscard]] const StationRead* read(const ZadezavuStore* store);
/// The read face sharing the handle's count; empty for none.
[[nodiscard]] std::shared_ptr<StationRead> shared(const std::shared_ptr<ZadezavuStore>& handle);
/// The tab as a reader holds it; empty for none.
[[nodiscard]] ReadTab reading(const std::shared_ptr<ZadezavuStore>& handle);
/// A new tab of no base station, never connected, as its readers hold it
/// (the frequency pages' environment); deleted from the event loop, like a
/// station tab, since a view may still be delivering one of its signals.
[[nodiscard]] ReadTab unconnected();

} // namespace StationFaces

/// The read face held by what may outlive its tab (a row, a popover, a
/// run): null once the store is gone. It reads like a QPointer, but what
/// holds one needs no more than this header.
class WeakStationRead
{
public:
    WeakStationRead() = default;
    WeakStationRead(StationRead* read);
    WeakStationRead& operator=(StationRead* read);

    [[nodiscard]] StationRead* data() const { return m_guard.isNull() ? nullptr : m_read; }
    [[nodiscard]] bool isNull() const { return data() == nullptr; }
    void clear() { *this = nullptr; }
    operator StationRead*() const { return data(); }
    StationRead* operator->() const { return data(); }
    StationRead& operator*() const { return *data(); }

private:
    QPointer<QObject> m_guard;
    StationRead* m_read = nullptr;
};
