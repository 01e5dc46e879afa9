#pragma once

#include "zadezavu/store/StationFaces.h"

#include <memory>

class StationRead;
class StationState;
class StationUsage;
class StationWrites;
class ZadezavuStore;

/// An open tab as what writes to it is handed it where it is made (its
/// pages, bars, sheets and rows): its read face, keeping the tab as long as
/// its handle would (sharing the handle's count), and beside it its write
/// face, its connection and its usage. A reader is handed a ReadTab instead
/// (StationFaces.h), and only the folders that write reach this header.
/// of() is the one way from a tab's handle to its faces, taken where a tab
/// is made and wired.
struct WriteTab
{
    std::shared_ptr<StationRead> read;
    // As long as `read` lives.
    StationWrites* writes = nullptr;
    StationState* connection = nullptr;
    StationUsage* usage = nullptr;

    [[nodiscard]] explicit operator bool() const { return read != nullptr; }
    /// The same tab as its readers are handed it.
    [[nodiscard]] ReadTab reading() const { return {read, connection}; }

    /// The faces of a tab's handle; empty for none.
    [[nodiscard]] static WriteTab of(const std::shared_ptr<ZadezavuStore>& handle);
};
