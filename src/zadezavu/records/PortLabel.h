#pragma once

#include <QString>

/// "Output 5" / "Väljund 5" for the output with id 4: ids count from 0,
/// the user counts from 1.
[[nodiscard]] QString outputLabel(qint64 outputId);
