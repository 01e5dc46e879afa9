#pragma once

#include "coordination/scans/SpectrumAnalysis.h"

#include <QList>
#include <QString>
#include <optional>

/// One line of the spectrum page's analysis list.
struct HubAnalysisRow
{
    enum class Kind : quint8 { missing, weak, own, foreignOnOwn, unknown };

    Kind kind = Kind::unknown;
    QString id; ///< the signal's id or the carrier's
    double mhz = 0.0;
    std::optional<double> levelDBm;
    QString description;
    QString tip; ///< empty when the row has none

    /// "%.3f MHz", decimal comma in Estonian.
    [[nodiscard]] QString frequencyText() const;
    /// "%.0f dBm", or "–" without a level.
    [[nodiscard]] QString levelText() const;

    friend bool operator==(const HubAnalysisRow&, const HubAnalysisRow&) = default;
};

/// What the page's analysis bar and list show of a scan analysis: texts,
/// row order and the suggested threshold. Pure; texts in the current language.
namespace HubAnalysisRows {

/// The list shows at most this many unknown signals until all are asked for.
inline constexpr qsizetype kUnknownShown = 10;

/// "Scan analysis: 1 own · 0 weak · …", every count present.
[[nodiscard]] QString label(const ScanAnalysis& analysis);
/// Whether the list is shown at all: a scan, and any signal or own carrier finding.
[[nodiscard]] bool hasList(const ScanAnalysis& analysis, bool hasPoints);
/// Missing carriers, weak ones, own and foreign-on-own signals by peak
/// frequency, then unknown signals strongest first (the first ten unless
/// showAllUnknown).
[[nodiscard]] QList<HubAnalysisRow> rows(const ScanAnalysis& analysis, bool showAllUnknown);
/// The text of the button that shows more or fewer unknown signals;
/// nothing with ten or fewer.
[[nodiscard]] std::optional<QString> moreButton(const ScanAnalysis& analysis, bool showAllUnknown);

/// The threshold 10 dB above the noise, to the nearest whole dB (halves
/// away from zero); nothing without an estimate or when the threshold (cut
/// to whole dB) is already there.
[[nodiscard]] std::optional<qint64> suggestedThreshold(std::optional<double> noiseDBm, double thresholdDBm);
/// A level as a whole number cut towards zero ("-97" for −97.6).
[[nodiscard]] QString wholeDBm(double dBm);

} // namespace HubAnalysisRows
