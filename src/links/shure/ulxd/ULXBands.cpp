#include "links/shure/ulxd/ULXBands.h"

namespace ULXBands {

const QList<AXBand>& all()
{
    static const QList<AXBand> table{
        {QStringLiteral("G50"), {{470000, 534000}}},
        {QStringLiteral("G51"), {{470000, 534000}}},
        {QStringLiteral("G52"), {{479000, 534000}}},
        {QStringLiteral("G53"), {{470000, 510000}}},
        {QStringLiteral("G54"), {{479000, 565000}}},
        {QStringLiteral("G55"), {{470000, 608000}, {614000, 636000}}},
        {QStringLiteral("G56"), {{470000, 636000}}},
        {QStringLiteral("G57"), {{470000, 608000}}},
        {QStringLiteral("G62"), {{510000, 530000}}},
        {QStringLiteral("G65"), {{470000, 606000}}},
        {QStringLiteral("G66"), {{487000, 606000}}},
        {QStringLiteral("H50"), {{534000, 598000}}},
        {QStringLiteral("H51"), {{534000, 598000}}},
        {QStringLiteral("H52"), {{534000, 565000}}},
        {QStringLiteral("H54"), {{520000, 636000}}},
        {QStringLiteral("J50"), {{572000, 636000}}},
        {QStringLiteral("J50A"), {{572000, 608000}}},
        {QStringLiteral("J51"), {{572000, 636000}}},
        {QStringLiteral("K51"), {{606000, 670000}}},
        {QStringLiteral("L50"), {{632000, 696000}}},
        {QStringLiteral("L51"), {{632000, 696000}}},
        {QStringLiteral("L53"), {{632000, 714000}}},
        {QStringLiteral("M19"), {{694000, 703000}}},
        {QStringLiteral("P51"), {{710000, 782000}}},
        {QStringLiteral("R51"), {{800000, 810000}}},
        {QStringLiteral("AB"), {{770000, 810000}}},
        {QStringLiteral("Q12"), {{748000, 758000}}},
        {QStringLiteral("Q51"), {{794000, 806000}}},
        {QStringLiteral("V50"), {{174000, 216000}}},
        {QStringLiteral("V51"), {{174000, 216000}}},
        {QStringLiteral("V52"), {{174000, 210000}}},
        {QStringLiteral("X50"), {{925000, 932000}}},
        {QStringLiteral("X51"), {{925000, 937500}}},
        {QStringLiteral("X52"), {{902000, 928000}}},
        {QStringLiteral("X53"), {{902000, 907500}, {915000, 928000}}},
        {QStringLiteral("X54"), {{915000, 928000}}},
        {QStringLiteral("Z16"), {{1240000, 1260000}}},
        {QStringLiteral("Z17"), {{1492000, 1525000}}},
        {QStringLiteral("Z18"), {{1785000, 1805000}}},
        {QStringLiteral("Z19"), {{1785000, 1800000}}},
        {QStringLiteral("Z20"), {{1790000, 1805000}}},
    };
    return table;
}

std::optional<AXBand> find(const std::optional<QString>& code)
{
    return AXBand::find(code, all());
}

} // namespace ULXBands
