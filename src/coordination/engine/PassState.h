#pragma once

// What an assignment pass keeps while it places carriers, and how it asks
// about one candidate: the placed carriers in order with their spacing
// classes, the products of the analogue ones and the sums and differences
// of every two of them in bucketed sets (KHzSet, on the carriers' raster
// where they share one), so that placing a carrier costs what its products
// with one other cost and at most what the band's width costs for those
// with two, and a candidate's margin and new-product slack look only at
// what lies within their reach. Internal to the engine.

#include "coordination/engine/EngineContext.h"
#include "coordination/engine/KHzSet.h"
#include "coordination/engine/PairSets.h"

#include <array>
#include <vector>

namespace FrequencyCoordinator::detail {

/// The distinct spacing rules of an input as small numbers, with the
/// required spacing between every two of them worked out once: comparing
/// family names per carrier pair is what a pass would otherwise spend its
/// time on.
class SpacingClasses
{
public:
    explicit SpacingClasses(const Context& ctx);

    /// The class of a carrier of that technology and rule (added if new).
    [[nodiscard]] int classOf(CoordTechnology technology, const CoordRule& rule);
    [[nodiscard]] qint64 required(int a, int b) const { return m_table[std::size_t(a * m_count + b)]; }
    /// The largest spacing class a needs from any class.
    [[nodiscard]] qint64 reach(int a) const { return m_reach[std::size_t(a)]; }

private:
    struct Rule
    {
        CoordTechnology technology;
        CoordRule rule;
    };
    const Context& m_ctx;
    std::vector<Rule> m_rules;
    int m_count = 0;
    std::vector<qint64> m_table;
    std::vector<qint64> m_reach;
};

/// The candidates of one tuning raster with the part of each one's margin
/// that no placed carrier changes: exclusions and hot points, capped at
/// 1000 like every margin the search compares.
struct Raster
{
    std::vector<qint64> candidates;
    std::vector<qint64> fixedMargins;
    int id = 0; ///< its number among the rasters of a search

    Raster(std::vector<qint64> cands, const Context& ctx);
};

/// The channel a carrier is placed for, as the pass needs it.
struct Placing
{
    int spacingClass = 0;
    bool analog = false;
    qint64 imd = 0; ///< the IMD spacing of its technology
};

/// The carriers placed so far. One per worker, reused from pass to pass.
class PassState
{
public:
    /// Products below `lowKHz` or above `highKHz` are not kept: the caller
    /// asks about frequencies inside that range, less the reach of a capped
    /// margin (see productReach()). Every analogue carrier placed lies on
    /// `analog`, and so then does every product.
    PassState(const Context& ctx, const SpacingClasses& classes, qint64 lowKHz, qint64 highKHz,
              Lattice analog = {});

    /// How far beyond the frequencies asked about a product can still lower
    /// a margin capped at 1000.
    [[nodiscard]] static qint64 productReach(const Context& ctx);
    /// Whether the products of a new analogue carrier with every two of the
    /// `carriers` before it are written sooner a word at a time from the
    /// pair sets, over `places` places of the range kept, than pair by pair.
    [[nodiscard]] static bool fromPairSets(qint64 carriers, bool imd5, quint64 places)
    {
        return PairSets<LatticeKHzSet>::fromSets(carriers, imd5, places);
    }

    void clear();
    void place(qint64 kHz, const Placing& what);
    /// Readies margin() for the candidates of a channel of that spacing
    /// class until the next place(): how near each side's carriers reach is
    /// worked out once, so a candidate's spacing term costs two reads
    /// instead of a walk over the carriers around it.
    void prepareSpacing(int spacingClass);

    /// The candidate margin of f for a channel as `what`, starting from its
    /// fixed part `start` (at most 1000): exact when it is `need` or more,
    /// else some value below `need`. `hint` (any index, 0 to start with) is
    /// where the previous call found its place among the carriers: a pass
    /// asks about candidates mostly in ascending order.
    [[nodiscard]] qint64 margin(qint64 f, const Placing& what, qint64 start, qint64 need,
                                qsizetype& hint) const;
    [[nodiscard]] qint64 margin(qint64 f, const Placing& what, qint64 start, qint64 need) const
    {
        qsizetype hint = lowerBound(f);
        return margin(f, what, start, need, hint);
    }
    /// min(new-product slack of an analogue f, ceiling) when that is
    /// `floor` or more, else some value below `floor`. The ceiling is at
    /// most 1000.
    [[nodiscard]] qint64 slackUpTo(qint64 f, qint64 floor, qint64 ceiling) const;
    /// The distance from f to the nearest kept product when it is `reach`
    /// or less, else reach + 1.
    [[nodiscard]] qint64 productDistance(qint64 f, qint64 reach) const
    {
        return m_lattice ? m_onLattice.products.distanceWithin(f, reach)
                         : m_plain.products.distanceWithin(f, reach);
    }

    [[nodiscard]] const std::vector<qint64>& carriers() const { return m_kHz; }
    /// The analogue carriers' products kept, each frequency once.
    struct Products
    {
        const KHzSet* plain = nullptr;
        const LatticeKHzSet* onLattice = nullptr;
        /// How many lie in [lo, hi].
        [[nodiscard]] qint64 count(qint64 lo, qint64 hi) const
        {
            return onLattice ? onLattice->count(lo, hi) : plain->count(lo, hi);
        }
    };
    [[nodiscard]] Products products() const
    {
        return m_lattice ? Products{nullptr, &m_onLattice.products} : Products{&m_plain.products, nullptr};
    }

private:
    /// The index of the first carrier not below kHz.
    [[nodiscard]] qsizetype lowerBound(qint64 kHz) const;
    /// The bucket kHz falls in: −1 below the first, kBuckets above the last.
    [[nodiscard]] qint64 bucketOf(qint64 kHz) const;
    /// productDistance() on the lattice, out of line: a margin's code stays
    /// as small as it is on every kHz.
    [[gnu::noinline]] qint64 latticeProductDistance(qint64 f, qint64 reach) const;
    template<class Sets>
    [[nodiscard]] qint64 slackFrom(const Sets& sets, qint64 f, qint64 floor, qint64 ceiling) const;

    const Context& m_ctx;
    const SpacingClasses& m_classes;
    qint64 m_keepLow;
    qint64 m_keepHigh;

    // The carriers, ascending (a new one goes before equal ones).
    std::vector<qint64> m_kHz;
    // How many carriers lie below the start of each of kBuckets buckets of
    // the range asked about (by bucket + 1; the first and last entries
    // catch what lies outside): a carrier is looked up for every product a
    // candidate's slack weighs, and from its bucket the next carrier is a
    // step or two away.
    static constexpr qint64 kBuckets = 1024;
    std::array<qint32, kBuckets + 2> m_below{};
    qint64 m_bucketBase = 0;
    int m_bucketShift = 0;
    std::vector<int> m_class;
    std::vector<qint64> m_imd;
    // For the prepared class (−1: none), by index j of the carriers: the
    // largest carrier plus its required spacing below j, and the smallest
    // carrier less it from j on; margins of all candidates share them.
    int m_preparedClass = -1;
    std::vector<qint64> m_reachBelow;
    std::vector<qint64> m_reachAbove;
    qint64 m_maxIMD = 0;

    std::vector<qint64> m_analog; ///< in the order placed
    quint64 m_places = 0;         ///< of the products' lattice in the range kept
    // The products kept, each frequency once, and the pairs they are
    // written from (PairSets).
    template<bool kOnLattice> struct KeptSets : PairSets<BasicKHzSet<kOnLattice>>
    {
        BasicKHzSet<kOnLattice> products;
        void clear()
        {
            products.clear();
            PairSets<BasicKHzSet<kOnLattice>>::clear();
        }
    };
    // One of the two is in use: the sets on the carriers' lattice when
    // there is one, else those on every kHz, which ask nothing of places.
    bool m_lattice = false;
    KeptSets<false> m_plain;
    KeptSets<true> m_onLattice;
};

} // namespace FrequencyCoordinator::detail
