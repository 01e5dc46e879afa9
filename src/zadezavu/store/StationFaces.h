#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class StationRead;
class ZadezavuStore;

/// A tab's store (or its handle) seen as its read face, nullptr for none,
/// so that code holding a tab needs nothing of the store's own header nor
/// of the face's.
namespace StationFaces {

[[nodiscard]] StationRead& read(ZadezavuStore& store);
[[nodiscard]] const StationRead& read(const ZadezavuStore& store);
[[nodiscard]] StationRead* read(const std::shared_ptr<ZadezavuStore>& store);
[[nodiscard]] StationRead* read(ZadezavuStore* store);
[[nodiscard]] const StationRead* read(const ZadezavuStore* store);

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
