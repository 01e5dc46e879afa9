#pragma once

#include "records/coordination/CoordinatorSettings.h"

#include <QCoroTask>
#include <optional>
#include <random>
#include <vector>

/// One replacement frequency for a channel, with its room (0…1000 kHz).
struct CoordSuggestion
{
    qint64 kHz = 0;
    qint64 roomKHz = 0;

    friend bool operator==(const CoordSuggestion&, const CoordSuggestion&) = default;
};

[[nodiscard]] size_t qHash(const CoordSuggestion& s, size_t seed = 0) noexcept;

/// The frequency coordination engine: a randomised greedy search over the
/// candidates of every channel, and the checks and replacement suggestions
/// of a plan. Pure functions over values; they may run on any thread, and
/// several runs may overlap. A run spreads its attempts over the engine's
/// own worker threads and waits for them. Frequencies are whole kHz.
///
///     CoordOutcome out = FrequencyCoordinator::run(input, {.seed = 42});
///     // or, from the GUI thread: co_await FrequencyCoordinator::runAsync(input);
namespace FrequencyCoordinator {

using Random = std::mt19937_64;

/// The carriers placed so far. `carriers` is ascending with `technologies`
/// and `rules` parallel to it; `analog` holds the analogue carriers in the
/// order placed and `products` every intermodulation product among them,
/// ascending.
struct State
{
    std::vector<qint64> carriers;
    std::vector<CoordTechnology> technologies;
    std::vector<CoordRule> rules;
    std::vector<qint64> analog;
    std::vector<qint64> products;
    /// The largest family spacing among `rules` (0 when none): bounds how far
    /// a spacing conflict can reach.
    qint64 maxFamilySpacingKHz = 0;

    void place(qint64 kHz, CoordTechnology technology, const CoordRule& rule, bool imd5);
};

/// A named analogue carrier for labelledProducts().
struct NamedCarrier
{
    QString name;
    qint64 kHz = 0;
};

/// An extra carrier for state(): a frequency with the channel whose
/// technology and rule it takes.
struct ExtraCarrier
{
    qint64 kHz = 0;
    CoordChannel channel;
};

/// (−unassigned, smallest margin, sum of margins), compared lexicographically.
struct Score
{
    qint64 unassigned = 0;
    qint64 minimum = 1000;
    qint64 sum = 0;
    friend auto operator<=>(const Score&, const Score&) = default;
};

struct Evaluation
{
    QHash<QString, CoordRowCheck> checks;
    /// Written out when first read: the checks do not need the list.
    IMDProductList products;
    /// What a chart draws of the products, made with the checks: each
    /// frequency a product falls on once per order, ascending (third order
    /// first), without formulas.
    QList<IMDProduct> marks;
};

inline constexpr int kMaxAttempts = 400;
/// A hot point closer than this to a carrier is a conflict.
inline constexpr qint64 kHotPointSpacingKHz = 100;

/// The least distance between two carriers (see CoordRule).
[[nodiscard]] qint64 requiredSpacing(CoordTechnology a, const CoordRule& ra, CoordTechnology b,
                                     const CoordRule& rb, const CoordinatorSettings& settings);

/// The tuning raster of the channel (at least 5 kHz) less every frequency
/// outside the allowed ranges, inside an exclusion or in an avoided TV channel.
[[nodiscard]] std::vector<qint64> candidates(const CoordChannel& channel, const CoordInput& input);

/// The third- (and with imd5 fifth-) order products that a new carrier makes
/// with the analogue carriers already there, each once; only those above 0.
[[nodiscard]] std::vector<qint64> productsWith(qint64 kHz, const std::vector<qint64>& analog, bool imd5);
/// Every product among the carriers, unsorted.
[[nodiscard]] std::vector<qint64> allProducts(const std::vector<qint64>& analog, bool imd5);
/// The same into a buffer the caller reuses (cleared first).
void allProducts(const std::vector<qint64>& analog, bool imd5, std::vector<qint64>& out);

/// The index of the value nearest kHz in an ascending list (a tie goes to
/// the lower value); nothing for an empty list.
[[nodiscard]] std::optional<qsizetype> nearestIndex(const std::vector<qint64>& sorted, qint64 kHz);
[[nodiscard]] std::optional<ScanPoint> nearestPoint(const QList<ScanPoint>& sorted, qint64 kHz);
/// The TV channel of the 8 MHz raster from channel 21 at 470 MHz that holds
/// the frequency (470000…861999 kHz); nothing outside that band.
[[nodiscard]] constexpr std::optional<qint64> tvChannel(qint64 kHz)
{
    if (kHz < 470000 || kHz > 861999)
        return std::nullopt;
    return (kHz - 470000) / 8000 + 21;
}

/// The points strictly above the threshold, ascending by kHz (stable).
[[nodiscard]] QList<ScanPoint> hotPoints(const QList<QList<ScanPoint>>& scans, double thresholdDBm);

/// How close the products a new analogue carrier would make come to it and
/// to the placed carriers, less the IMD spacing; stops once below `floor`.
[[nodiscard]] qint64 newProductSlack(qint64 kHz, const State& st, const CoordinatorSettings& settings,
                                     qint64 floor);

/// One assignment pass over `order`; see run(). `cands` holds each channel's
/// candidates by id. rng is drawn from only when jitter is set.
[[nodiscard]] CoordPlan greedy(const QList<CoordChannel>& order, const CoordPlan& fixed,
                               const QHash<QString, std::vector<qint64>>& cands, const CoordInput& input,
                               bool jitter, bool pack, Random& rng);

[[nodiscard]] Score score(const CoordPlan& plan, const CoordInput& input);

/// How a run draws and spreads its attempts.
struct RunOptions
{
    /// Attempt k draws from a generator seeded from (seed, k); the system's
    /// random source gives the seed when there is none.
    std::optional<quint64> seed;
    /// Attempts under way at once on the engine's threads; 0: one per
    /// thread of the machine.
    int threads = 0;
};

/// Repeats assignment passes and keeps the best plan. Attempt 0 runs first
/// on the calling thread; while the settings' time budget (on
/// Clock::shared()) is open after it, attempts 1, 2, … are started in that
/// order on the engine's threads, the last being 399. The run waits for the
/// attempts under way, reports how many were started and keeps the best
/// score, a tie going to the lowest attempt. The same seed, input and
/// number of attempts give the same outcome with any number of threads.
[[nodiscard]] CoordOutcome run(const CoordInput& input, const RunOptions& options = {});
/// run() seeded with the next number of rng.
[[nodiscard]] CoordOutcome run(const CoordInput& input, Random& rng);
/// run() on a copy of the input on the application's thread pool (which
/// waits there for the engine's threads); resumes on the caller's thread.
[[nodiscard]] QCoro::Task<CoordOutcome> runAsync(CoordInput input,
                                                 std::optional<quint64> seed = std::nullopt);

[[nodiscard]] QList<IMDProduct> labeledProducts(const QList<NamedCarrier>& carriers, bool imd5);
/// The checks of every channel of the input and the plan's products.
/// Quick enough for the GUI thread at every edit: where that costs less
/// than enumerating them, the products are written a word at a time on the
/// analogue carriers' raster, once per frequency and order, and counted
/// rather than listed; the list with its formulas is written (on the
/// engine's threads) only once it is read.
[[nodiscard]] Evaluation evaluate(const CoordPlan& plan, const CoordInput& input);

[[nodiscard]] State state(const CoordPlan& plan, const CoordInput& input,
                          const std::optional<QString>& except, const QList<ExtraCarrier>& extra);
/// The margin of a frequency for the channel against the state and the
/// input (uncapped); for an analogue channel also its new products' slack.
[[nodiscard]] qint64 room(qint64 kHz, const CoordChannel& channel, const State& st, const CoordInput& input);
/// Fitting frequencies for the channel with the rest of the plan kept,
/// roomiest first, each more than 999 kHz from the target and from each other.
[[nodiscard]] QList<CoordSuggestion> suggestions(const CoordChannel& channel, const CoordPlan& plan,
                                                 const CoordInput& input, int limit);

} // namespace FrequencyCoordinator
