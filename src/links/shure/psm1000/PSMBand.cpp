/*
 * Holds the fixed table of bands and answers which frequencies and RF powers a band allows. find()
 * turns a reported or chosen code into a copy of a table row, and the other methods work from that
 * row's ranges alone. The table and its length-sorted copy are built once and then only read. The
 * text methods rely on each row listing its ranges and its powers in ascending order.
 */
#include "links/shure/psm1000/PSMBand.h"

#include "foundation/data/TextBlanks.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMParse.h"
#include "links/shure/psm1000/PSMFormat.h"

#include <algorithm>

// Hashes the same members that operator== compares, so equal ranges get equal hashes; a member
// added to the struct belongs here too if it is to tell hashes apart.
size_t qHash(const PSMBandRange& range, size_t seed) noexcept
{
    return qHashMulti(seed, range.minKHz, range.maxKHz, range.powers);
}

size_t qHash(const PSMBand& band, size_t seed) noexcept
{
    return qHashMulti(seed, band.code, band.ranges);
}

namespace {

// Used only for a band without ranges; each row of the table has at least one.
constexpr int kBandlessMinKHz = 470000;
constexpr int kBandlessMaxKHz = 960000;

QList<int> bandPowerUnion(const QList<PSMBandRange>& ranges)
{
    QList<int> all;
    for (const auto& r : ranges)
        for (int p : r.powers)
            if (!all.contains(p))
                all.append(p);
    // powerText() compares this list with a range's own powers element by element, so both must
    // ascend or equal sets would look different.
    std::sort(all.begin(), all.end());
    return all;
}

QString bandSpan(int minKHz, int maxKHz)
{
    return PSMFormat::mhzFigure(minKHz) + QStringLiteral("–") + PSMFormat::mhzFigure(maxKHz);
}

QString bandPowerList(const QList<int>& powers)
{
    QStringList parts;
    for (int p : powers)
        parts.append(QString::number(p));
    return parts.join(u'/');
}

} // namespace

// Gives a reference to a function-local static, built on the first call, so callers may keep it. A
// new row needs its code in upper case, because find() upper-cases the text before comparing.
const QList<PSMBand>& PSMBand::all()
{
    using R = PSMBandRange;
    const QList<int> full{10, 50, 100};
    const QList<int> eu{10, 50};
    const QList<int> jp{6, 10};
    const QList<int> low{10};
    static const QList<PSMBand> bands{
        {QStringLiteral("G10"), {R{470000, 542000, full}}},
        {QStringLiteral("G10E"), {R{470000, 542000, eu}}},
        {QStringLiteral("G10J"), {R{470000, 542000, jp}}},
        {QStringLiteral("G11"), {R{479000, 542000, low}}},
        {QStringLiteral("G62"), {R{510000, 530000, eu}}},
        {QStringLiteral("H8Z"), {R{518000, 582000, eu}}},
        {QStringLiteral("H22"), {R{518000, 584000, full}}},
        {QStringLiteral("J8"), {R{554000, 626000, full}}},
        {QStringLiteral("J8A"), {R{554000, 608000, full}, R{614000, 616000, low}}},
        {QStringLiteral("J8E"), {R{554000, 626000, eu}}},
        {QStringLiteral("J8J"), {R{554000, 626000, jp}}},
        {QStringLiteral("K10E"), {R{596000, 668000, low}}},
        {QStringLiteral("L8"), {R{626000, 698000, full}}},
        {QStringLiteral("L8A"), {R{653000, 657000, low}, R{657000, 663000, low}}},
        {QStringLiteral("L8E"), {R{626000, 698000, eu}}},
        {QStringLiteral("L8J"), {R{626000, 698000, jp}}},
        {QStringLiteral("L9E"), {R{670000, 742000, eu}}},
        {QStringLiteral("L10"), {R{670000, 742000, full}}},
        {QStringLiteral("L11J"), {R{670000, 714000, jp}}},
        {QStringLiteral("M19"), {R{694000, 703000, eu}}},
        {QStringLiteral("P8"), {R{710000, 790000, full}}},
        {QStringLiteral("Q12"), {R{748000, 758000, eu}}},
        {QStringLiteral("Q21"), {R{710000, 787000, full}}},
        {QStringLiteral("Q22E"), {R{750000, 822000, full}}},
        {QStringLiteral("Q23"), {R{750000, 806000, full}}},
        {QStringLiteral("R27"), {R{794000, 806000, eu}}},
        {QStringLiteral("X1"), {R{944000, 952000, full}}},
        {QStringLiteral("X7"), {R{925000, 937500, low}}},
        {QStringLiteral("X55"), {R{941000, 960000, full}}},
    };
    return bands;
}

std::optional<PSMBand> PSMBand::find(const std::optional<QString>& code)
{
    if (!code)
        return std::nullopt;
    const QString wanted = TextBlanks::blanksTrimmed(*code).toUpper();
    if (wanted.isEmpty())
        return std::nullopt;
    const auto& bands = all();
    for (const auto& band : bands)
        if (band.code == wanted)
            return band;
    // Longest codes first, so "J8A2" finds "J8A" and not "J8".
    static const QList<PSMBand> byLength = [] {
        QList<PSMBand> sorted = all();
        // The stable sort keeps table order among codes of equal length.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const PSMBand& a, const PSMBand& b) { return a.code.size() > b.code.size(); });
        return sorted;
    }();
    // "G10E7" must meet "G10E" before "G10": the first allows 10 and 50 mW, the second 100 mW as
    // well. A text shorter than a code cannot match it, so "G1" finds nothing.
    for (const auto& band : byLength)
        if (wanted.startsWith(band.code))
            return band;
    return std::nullopt;
}

int PSMBand::minKHz() const
{
    if (ranges.isEmpty())
        return kBandlessMinKHz;
    int lowest = ranges.first().minKHz;
    for (const auto& r : ranges)
        lowest = std::min(lowest, r.minKHz);
    return lowest;
}

int PSMBand::maxKHz() const
{
    if (ranges.isEmpty())
        return kBandlessMaxKHz;
    int highest = ranges.first().maxKHz;
    for (const auto& r : ranges)
        highest = std::max(highest, r.maxKHz);
    return highest;
}

QString PSMBand::rangeText() const
{
    // Starts true, so a single range, or none, prints as one span. L8A's ranges meet at 657000 and
    // print as 653–663; J8A has a gap between 608000 and 614000, so both of its ranges are listed.
    bool joined = true;
    for (qsizetype i = 1; i < ranges.size(); ++i)
        joined = joined && ranges[i].minKHz == ranges[i - 1].maxKHz;
    if (joined)
        return bandSpan(minKHz(), maxKHz()) + QStringLiteral(" MHz");
    QStringList parts;
    for (const auto& r : ranges)
        parts.append(bandSpan(r.minKHz, r.maxKHz));
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" MHz");
}

QList<int> PSMBand::powers() const
{
    return bandPowerUnion(ranges);
}

QList<int> PSMBand::powers(std::optional<int> atKHz) const
{
    if (!atKHz)
        return powers();
    // Stays empty until a range holds the frequency, which keeps "no range holds it" apart from
    // "the ranges agree on no power".
    std::optional<QList<int>> common;
    for (const auto& r : ranges) {
        if (*atKHz < r.minKHz || *atKHz > r.maxKHz)
            continue;
        if (!common) {
            // The first matching range sets the list and later ones can only shrink it. J8A at
            // 615000 gives 10; at 610000, in the gap, no range matches and the fallback gives 10,
            // 50 and 100.
            common = bandPowerUnion({r});
            continue;
        }
        common->removeIf([&r](int p) { return !r.powers.contains(p); });
    }
    return common ? *common : powers();
}

QString PSMBand::powerText() const
{
    const QList<int> all = powers();
    QString text = bandPowerList(all) + QStringLiteral(" mW");
    QList<PSMBandRange> restricted;
    // A range counts as restricted when it lacks some power of the union. Both L8A ranges allow
    // just 10, the same as their union, so that band gets no note.
    for (const auto& r : ranges)
        if (r.powers != all)
            restricted.append(r);
    if (restricted.isEmpty())
        return text;
    QStringList spans;
    for (const auto& r : restricted)
        spans.append(bandSpan(r.minKHz, r.maxKHz));
    const QString where = spans.join(QStringLiteral(", "));
    // One list covers all restricted ranges together, so ranges with different limits would share
    // the union of their powers.
    const QString which = bandPowerList(bandPowerUnion(restricted));
    return text +
           L(QStringLiteral(" (") + where + QStringLiteral(" MHz: ainult ") + which + QStringLiteral(" mW)"),
             QStringLiteral(" (") + where + QStringLiteral(" MHz: ") + which + QStringLiteral(" mW only)"));
}
