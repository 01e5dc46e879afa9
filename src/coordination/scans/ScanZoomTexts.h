#pragma once

#include <QString>

class SpectrumZoom;

/// The hover help of a zoom bar's buttons, each for the state it is in.
struct SpectrumZoomTips
{
    QString in;
    QString out;
    QString lower;
    QString higher;
    QString back;
    QString whole; ///< "Default"
};

/// The frequency scan page's zoom bar help: what a button does while it
/// can, and why it cannot while disabled. In the interface language.
namespace ScanZoomTexts {

[[nodiscard]] SpectrumZoomTips tips(const SpectrumZoom& zoom);

} // namespace ScanZoomTexts
