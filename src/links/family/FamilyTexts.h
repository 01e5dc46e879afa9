#pragma once

#include <QString>

/// Small texts several families' descriptors word alike.
namespace FamilyTexts {

/// "offline" for a planned device's id, else the id (a removal row's host part).
[[nodiscard]] QString hostPart(const QString& id);
/// "4 channels" / "4 kanalit".
[[nodiscard]] QString channels(int count);

} // namespace FamilyTexts
