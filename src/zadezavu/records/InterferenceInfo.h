#pragma once

#include <QString>

/// How disturbed a connected device's radio link is: `level` 0 (none) to 3
/// (high), and the summary shown as its tip (a header line, then one line
/// per interferer). Made by StationRead::interferenceInfo() in the current
/// language.
struct InterferenceInfo
{
    int level = 0;
    QString text;

    friend bool operator==(const InterferenceInfo&, const InterferenceInfo&) = default;
};
