#pragma once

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
