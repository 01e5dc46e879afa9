#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

/// The outcome of one TCP 2202 connection test of a transmitter.
struct PSMConnResult
{
    enum class Kind : quint8 { testing, connected, refused, timeout, error };

    Kind kind = Kind::testing;
    std::optional<int> ms; ///< from the start of the test to the outcome
    QString detail;        ///< for Kind::error, else empty
    QDateTime at;

    friend bool operator==(const PSMConnResult&, const PSMConnResult&) = default;

    /// "Testing…", or the outcome's word with " (<ms> ms)" when timed:
    /// "Connected (12 ms)", "Refused (port closed)", "Timed out – no
    /// answer", the error's detail (else "Error"); in the current language.
    [[nodiscard]] QString text() const;
};
