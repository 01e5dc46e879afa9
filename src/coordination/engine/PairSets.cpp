#include "coordination/engine/PairSets.h"

#include <algorithm>
#include <limits>

namespace FrequencyCoordinator::detail {

template<class Set> void PairSets<Set>::setLattice(qint64 r, qint64 step) requires requires(Set& set)
{
    set.setLattice(Lattice{});
}
{
    diff.setLattice({0, step});
    sum.setLattice({2 * r, step});
    diff2.setLattice({-r, step});
    sum2.setLattice({3 * r, step});
    diffTwice.setLattice({0, step});
    twiceKept = false;
    once.setLattice({r, step});
    negated.setLattice({-r, step});
    twice.setLattice({2 * r, step});
    negatedTwice.setLattice({-2 * r, step});
    thrice.setLattice({3 * r, step});
}

template<class Set> void PairSets<Set>::clear()
{
    for (Set* set : {&diff, &sum, &diff2, &sum2, &diffTwice, &once, &negated, &twice, &negatedTwice, &thrice})
        set->clear();
    twiceKept = false;
}

template<class Set> bool PairSets<Set>::fromSets(qint64 carriers, bool imd5, quint64 places)
{
    // Pair by pair a carrier writes three products a pair (nine with fifth
    // order); from the sets it writes two words of every one of the two
    // families' (five) over the range.
    const quint64 pairs = quint64(carriers) * quint64(std::max<qint64>(carriers - 1, 0)) / 2;
    return pairs * (imd5 ? 9 : 3) * quint64(Set::kWordsPerInsert) > 2 * (imd5 ? 5 : 2) * (places / 64 + 1);
}

template<class Set> bool PairSets<Set>::fromCarriers(qint64 carriers, bool imd5, qint64 places)
{
    // One by one a carrier writes four values (thirteen with fifth order)
    // for each earlier carrier, each at the cost of some three words (a
    // word moved a page at a time); from the carriers it writes every word
    // of six of them moved (and of the carriers twice and thrice,
    // twenty-one) over the carriers' span.
    return 3 * Set::kWordsPerInsert * carriers * (imd5 ? 13 : 4) > (imd5 ? 21 : 6) * (places / 64 + 1);
}

template<class Set>
void PairSets<Set>::add(const std::vector<qint64>& before, qint64 x, bool imd5, Set& third, Set& fifth,
                        qint64 low, qint64 high, quint64 places)
{
    // Inlined at every use: a call would cost what writing a product does.
    auto keep = [ low, high ](Set & into, qint64 p) __attribute__((always_inline))
    {
        if (p >= low && p <= high)
            into.insert(p);
    };
    // The products with every two earlier carriers: x + e − g, e + g − x
    // and, with fifth order, 2x + e − 2g, x + 2e − 2g and 2e + g − 2x.
    const qsizetype n = qsizetype(before.size());
    const bool words = low <= high && fromSets(n, imd5, places);
    if (words) {
        if (imd5 && !twiceKept) {
            for (qsizetype j = 0; j < n; ++j) {
                for (qsizetype k = j + 1; k < n; ++k) {
                    diffTwice.insert(2 * (before[std::size_t(j)] - before[std::size_t(k)]));
                    diffTwice.insert(2 * (before[std::size_t(k)] - before[std::size_t(j)]));
                }
            }
            twiceKept = true;
        }
        third.insertShifted(diff, x, low, high);
        third.insertShifted(sum, -x, low, high);
        if (imd5) {
            fifth.insertShifted(diff2, 2 * x, low, high);
            fifth.insertShifted(diffTwice, x, low, high);
            fifth.insertShifted(sum2, -2 * x, low, high);
        }
    }
    // The products with one earlier carrier, and the new pairs.
    if (fromCarriers(n, imd5, once.placeSpan())) {
        // Beyond any carrier's sum or difference, so that no bound overflows.
        constexpr qint64 kAll = std::numeric_limits<qint64>::max() / 8;
        third.insertShifted(negated, 2 * x, low, high);
        third.insertShifted(twice, -x, low, high);
        diff.insertShifted(negated, x, -kAll, kAll);
        diff.insertShifted(once, -x, -kAll, kAll);
        sum.insertShifted(once, x, -kAll, kAll);
        if (imd5) {
            fifth.insertShifted(negatedTwice, 3 * x, low, high);
            fifth.insertShifted(thrice, -2 * x, low, high);
            diff2.insertShifted(negatedTwice, x, -kAll, kAll);
            diff2.insertShifted(once, -2 * x, -kAll, kAll);
            sum2.insertShifted(once, 2 * x, -kAll, kAll);
            sum2.insertShifted(twice, x, -kAll, kAll);
            if (twiceKept) {
                diffTwice.insertShifted(negatedTwice, 2 * x, -kAll, kAll);
                diffTwice.insertShifted(twice, -2 * x, -kAll, kAll);
            }
        }
    } else {
        for (const qint64 e : before) {
            keep(third, 2 * x - e);
            keep(third, 2 * e - x);
            if (imd5) {
                keep(fifth, 3 * x - 2 * e);
                keep(fifth, 3 * e - 2 * x);
            }
            diff.insert(x - e);
            diff.insert(e - x);
            sum.insert(x + e);
            if (imd5) {
                diff2.insert(x - 2 * e);
                diff2.insert(e - 2 * x);
                sum2.insert(2 * x + e);
                sum2.insert(2 * e + x);
                if (twiceKept) {
                    diffTwice.insert(2 * (x - e));
                    diffTwice.insert(2 * (e - x));
                }
            }
        }
    }
    once.insert(x);
    negated.insert(-x);
    twice.insert(2 * x);
    negatedTwice.insert(-2 * x);
    thrice.insert(3 * x);
    if (words)
        return;
    // Every two earlier carriers once, with the products of both orders.
    for (qsizetype j = 0; j < n; ++j) {
        const qint64 e = before[std::size_t(j)];
        for (qsizetype k = j + 1; k < n; ++k) {
            const qint64 g = before[std::size_t(k)];
            keep(third, x + e - g);
            keep(third, x + g - e);
            keep(third, e + g - x);
            if (imd5) {
                keep(fifth, 2 * x + e - 2 * g);
                keep(fifth, 2 * x + g - 2 * e);
                keep(fifth, x + 2 * e - 2 * g);
                keep(fifth, x + 2 * g - 2 * e);
                keep(fifth, g + 2 * e - 2 * x);
                keep(fifth, e + 2 * g - 2 * x);
            }
        }
    }
}

template struct PairSets<KHzSet>;
template struct PairSets<LatticeKHzSet>;
template struct PairSets<DenseKHzSet>;

} // namespace FrequencyCoordinator::detail
