#pragma once

#include <QString>

/// A balance as it is read out: "C" when it rounds to 0, else "L n" or
/// "R n" with n the magnitude rounded half away from zero; "–" for a value
/// that is not finite. Pure, any thread.
namespace BalanceText {
[[nodiscard]] QString of(double value);
}
