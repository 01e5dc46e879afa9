#pragma once

#include <QColor>

/// The background of tiles and cards: Theme::card for the current look and
/// the light tone ("set.lightTone", 0.6 while unset), read afresh on every
/// resolve so a moved tone shows at the next paint.
namespace TileBackground {
[[nodiscard]] QColor resolve();
} // namespace TileBackground
