#pragma once

#include "foundation/families/ForeignCarrier.h"
#include "records/coordination/CoordChannel.h"
#include "selfcheck/SelfCheckFamilies.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class SelfCheckTable;

/// The unattended check of the way from a spectrum scan to frequency advice
/// ("SPECTRUM_ANALYSIS_TEST" names the report file): a synthetic scan of
/// 550–570 MHz with three peaks against three own transmitter carriers (one
/// off air, one without a signal), the hot points left to coordination,
/// the exclusions, four replacements and two backups per family, one
/// country's rules and TV raster, and the analyser's command, configuration
/// reply and three sweep frames. No device, no network; runs in one go and
/// quits. GUI thread.
namespace SpectrumAnalysisCheck {

inline const QString kSwitch = QStringLiteral("SPECTRUM_ANALYSIS_TEST");

/// Every 25 kHz from 550000 to 570000 kHz: −100 dBm with peaks of −40,
/// −50 and −60 dBm at 560875, 557200 and 563100 kHz falling 1 dB per 10 kHz
/// for 100 kHz.
[[nodiscard]] QList<ScanPoint> scan();
/// A (560875, on air), B (557200, off air) and C (562450, on air) of the
/// transmitter family.
[[nodiscard]] QList<ForeignCarrier> carriers(const SelfCheckFamilies& families);

/// The report's lines, in order.
[[nodiscard]] QStringList lines(const SelfCheckFamilies& families);
/// A sweep's bytes fed to the frame reader until it gives a frame: "<count>
/// pts first <dBm> last <dBm> used <bytes>", or "nil" when more bytes are
/// needed (also once everything was skipped).
[[nodiscard]] QString sweepText(QByteArray bytes);

/// Writes the report (with a final line feed) and calls `quit` (the
/// application's end when empty).
void run(const QString& reportPath, const SelfCheckFamilies& families,
         const std::function<void()>& quit = {});

/// Registers the check under kSwitch.
void registerIn(SelfCheckTable& table, const SelfCheckFamilies& families);

} // namespace SpectrumAnalysisCheck
