/*
 * Turns a finished scan analysis into display rows, a summary line, a button text and a suggested
 * threshold. Rows carry raw numbers and ready-made descriptions; the numbers become text only when
 * frequencyText() or levelText() is called, whereas descriptions are fixed in the language current
 * when rows() ran. rows() and moreButton() must be given the same analysis and the same
 * showAllUnknown, because the button describes what the list leaves out. No state is kept between
 * calls.
 */
#include "coordination/hub/HubAnalysisRows.h"

#include "foundation/settings/AppLanguage.h"

#include <algorithm>
#include <cmath>

namespace {

QString analysisCarrierName(const ForeignCarrier& c)
{
    return c.name + QStringLiteral(" (") + c.system.title() + QLatin1Char(')');
}

QString analysisCarrierList(const QList<ForeignCarrier>& carriers)
{
    QStringList parts;
    for (const ForeignCarrier& c : carriers)
        parts.append(analysisCarrierName(c));
    return parts.join(QStringLiteral(", "));
}

// The kind is translated case by case, not cast, because the two enums are separate types and the
// row's has extra values for missing and weak carriers. Those rows are built in rows(), since they
// come from a carrier and not from a signal.
HubAnalysisRow analysisSignalRow(const ScanSignal& s)
{
    HubAnalysisRow row;
    row.id = s.id();
    row.mhz = s.peakMHz;
    row.levelDBm = s.peakDBm;
    switch (s.kind) {
    case ScanSignal::Kind::own:
        row.kind = HubAnalysisRow::Kind::own;
        row.description = L("oma seade: ", "own device: ") + analysisCarrierList(s.carriers);
        break;
    case ScanSignal::Kind::foreignOnOwn:
        row.kind = HubAnalysisRow::Kind::foreignOnOwn;
        row.description =
            L(QStringLiteral("võõras signaal – sellel sagedusel on ") + analysisCarrierList(s.carriers) +
                  QStringLiteral(", aga see on vaigistatud / saatjat pole → välistatakse"),
              QStringLiteral("foreign signal – ") + analysisCarrierList(s.carriers) +
                  QStringLiteral(" is on this frequency but muted / no transmitter → excluded"));
        break;
    case ScanSignal::Kind::unknown:
        row.kind = HubAnalysisRow::Kind::unknown;
        row.description = L("tundmatu signaal → välistatakse", "unknown signal → excluded");
        break;
    }
    return row;
}

// Works on a copy and leaves the analysis untouched. The stable sort keeps equally strong signals
// in their analysis order, so the cut after the first ten does not vary between calls.
QList<ScanSignal> analysisUnknownByLevel(const ScanAnalysis& analysis)
{
    QList<ScanSignal> unknown = analysis.unknown();
    std::stable_sort(unknown.begin(), unknown.end(),
                     [](const ScanSignal& a, const ScanSignal& b) { return a.peakDBm > b.peakDBm; });
    return unknown;
}

} // namespace

QString HubAnalysisRow::frequencyText() const
{
    // asprintf writes a decimal point whatever the system locale, so replacing that one character
    // is enough: 606.5 becomes "606.500", then "606,500" in Estonian.
    QString text = QString::asprintf("%.3f", mhz);
    if (AppLanguage::current() == AppLanguage::et)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text + QStringLiteral(" MHz");
}

QString HubAnalysisRow::levelText() const
{
    // This rounds, unlike wholeDBm(), which cuts: −97.6 reads "-98 dBm" here and "-97" there.
    return levelDBm ? QString::asprintf("%.0f dBm", *levelDBm) : QStringLiteral("–");
}

namespace HubAnalysisRows {

QString label(const ScanAnalysis& a)
{
    const QString own = QString::number(a.own().size());
    const QString weak = QString::number(a.weak.size());
    const QString unknown = QString::number(a.unknown().size());
    const QString foreign = QString::number(a.foreignOnOwn().size());
    const QString missing = QString::number(a.missing.size());
    return L(QStringLiteral("Skaneeringu analüüs: ") + own + QStringLiteral(" oma · ") + weak +
                 QStringLiteral(" nõrka · ") + unknown + QStringLiteral(" tundmatut · ") + foreign +
                 QStringLiteral(" võõras oma sagedusel · ") + missing + QStringLiteral(" puudu"),
             QStringLiteral("Scan analysis: ") + own + QStringLiteral(" own · ") + weak +
                 QStringLiteral(" weak · ") + unknown + QStringLiteral(" unknown · ") + foreign +
                 QStringLiteral(" foreign on own frequency · ") + missing + QStringLiteral(" missing"));
}

bool hasList(const ScanAnalysis& analysis, bool hasPoints)
{
    return hasPoints &&
           (!analysis.signalList.isEmpty() || !analysis.missing.isEmpty() || !analysis.weak.isEmpty());
}

QList<HubAnalysisRow> rows(const ScanAnalysis& analysis, bool showAllUnknown)
{
    QList<HubAnalysisRow> out;
    // Carrier findings come first, in the order the analysis lists them. The row is filled by
    // position, so reordering the fields of HubAnalysisRow would break these initialisers.
    // Dividing by 1000.0 keeps the fraction: 606500 kHz gives 606.5 MHz.
    for (const MissingCarrier& m : analysis.missing) {
        const QString name = analysisCarrierName(m.carrier);
        out.append(HubAnalysisRow{
            HubAnalysisRow::Kind::missing, m.carrier.id, double(m.carrier.kHz) / 1000.0, m.levelDBm,
            L(name +
                  QStringLiteral(" on eetris, aga skaneeringus signaali pole – antenn, kaugus või lävend?"),
              name + QStringLiteral(
                         " is on air but the scan shows no signal – antenna, distance or threshold?")),
            QString()});
    }
    for (const MissingCarrier& m : analysis.weak) {
        out.append(HubAnalysisRow{
            HubAnalysisRow::Kind::weak, m.carrier.id, double(m.carrier.kHz) / 1000.0, m.levelDBm,
            L("oma seade, nõrk signaal (alla lävendi): ", "own device, weak signal (below the threshold): ") +
                analysisCarrierName(m.carrier),
            L("Signaal on mürast selgelt kõrgem, aga lävendist madalam – tavaliselt on skaneerija antenn "
              "saatjast "
              "kaugel. Koordineerimisele see ei mõju.",
              "The signal is clearly above the noise but below the threshold – usually the scanner antenna "
              "is far "
              "from the transmitter. It does not affect coordination.")});
    }
    // Sorted as a copy because the analysis is const. Unknown signals are skipped in the loop
    // below, as they follow in their own order, by level; without the test they would appear
    // twice.
    QList<ScanSignal> byPeak = analysis.signalList;
    std::stable_sort(byPeak.begin(), byPeak.end(),
                     [](const ScanSignal& a, const ScanSignal& b) { return a.peakMHz < b.peakMHz; });
    for (const ScanSignal& s : std::as_const(byPeak)) {
        if (s.kind != ScanSignal::Kind::unknown)
            out.append(analysisSignalRow(s));
    }
    const QList<ScanSignal> unknown = analysisUnknownByLevel(analysis);
    // With 14 unknown signals, 10 rows are added here and moreButton() offers "+4 more unknown";
    // with showAllUnknown all 14 are added.
    const qsizetype shown = showAllUnknown ? unknown.size() : std::min(unknown.size(), kUnknownShown);
    for (qsizetype i = 0; i < shown; ++i)
        out.append(analysisSignalRow(unknown[i]));
    return out;
}

std::optional<QString> moreButton(const ScanAnalysis& analysis, bool showAllUnknown)
{
    const qsizetype n = analysis.unknown().size();
    if (n <= kUnknownShown)
        return std::nullopt;
    // Reached only with more than ten unknown signals, so "Show less" is never offered when there
    // is nothing to fold away.
    if (showAllUnknown)
        return L("Näita vähem", "Show less");
    const QString more = QLatin1Char('+') + QString::number(n - kUnknownShown);
    return L(more + QStringLiteral(" tundmatut veel"), more + QStringLiteral(" more unknown"));
}

std::optional<qint64> suggestedThreshold(std::optional<double> noiseDBm, double thresholdDBm)
{
    // Tested before any arithmetic: a NaN would pass both comparisons further down and reach the
    // integer cast, whose result would then be undefined.
    if (!noiseDBm || !std::isfinite(*noiseDBm) || !std::isfinite(thresholdDBm))
        return std::nullopt;
    // A noise level of −97.6 gives −87.6, rounded to −88. With a threshold of −90.0 the suggestion
    // is −88; with −88.4, cut to −88, there is none.
    const double m = std::round(*noiseDBm + 10.0);
    const double current = std::trunc(thresholdDBm);
    if (std::abs(m) > 1e9 || std::abs(current) > 1e9 || m == current)
        return std::nullopt;
    return static_cast<qint64>(m);
}

QString wholeDBm(double dBm)
{
    // The limit keeps the value inside the range of qint64 before the cast. Going through an
    // integer also drops the sign of a small negative: −0.4 gives "0", not "-0".
    if (!std::isfinite(dBm) || std::abs(dBm) > 1e15)
        return QStringLiteral("–");
    return QString::number(static_cast<qint64>(std::trunc(dBm)));
}

} // namespace HubAnalysisRows
