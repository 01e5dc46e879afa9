#pragma once

#include <QString>

class StationRead;

/// The status dot of one audio interface in the matrix (Dante, MADI 1,
/// MADI 2): a tone, an opacity and the sentence that explains it, read
/// from the store's mirror. A plain value; texts in the current language.
struct InterfaceDot
{
    enum class Tone : quint8 { secondary, green, orange, red };

    Tone tone = Tone::secondary;
    double opacity = 1.0;
    QString text;

    friend bool operator==(const InterfaceDot&, const InterfaceDot&) = default;
};

/// The dot of the interface with source key "AoIp", "Madi1" or "Madi2" and
/// its display label ("Dante", "MADI 1", "MADI 2"): "No <label> card" at half
/// opacity when the card is not fitted, whatever its status says; else the
/// status word of its document (the Dante status, or the MADI card's input
/// status) in this page's own words.
[[nodiscard]] InterfaceDot interfaceDot(const StationRead& store, const QString& source,
                                        const QString& label);

/// The words of a status word alone (none: "status unknown").
[[nodiscard]] InterfaceDot interfaceDotForWord(const std::optional<QString>& word, const QString& label);
