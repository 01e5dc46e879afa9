#include "links/shure/axient/AXBandTable.h"

namespace AXBandTable {

const QList<AXBand>& all()
{
    // G55, G57, G57+, K53 and K54 leave out 608–614 MHz; L60 lies off whole MHz.
    static const QList<AXBand> table{
        {QStringLiteral("G53"), {{470000, 510000}}},
        {QStringLiteral("G54"), {{479000, 565000}}},
        {QStringLiteral("G55"), {{470000, 608000}, {614000, 636000}}},
        {QStringLiteral("G56"), {{470000, 636000}}},
        {QStringLiteral("G57"), {{470000, 608000}, {614000, 616000}}},
        {QStringLiteral("G57+"), {{470000, 608000}, {614000, 616000}}},
        {QStringLiteral("G62"), {{510000, 530000}}},
        {QStringLiteral("H54"), {{520000, 636000}}},
        {QStringLiteral("K53"), {{606000, 608000}, {614000, 698000}}},
        {QStringLiteral("K54"), {{606000, 608000}, {614000, 616000}, {653000, 663000}}},
        {QStringLiteral("K55"), {{606000, 694000}}},
        {QStringLiteral("K56"), {{606000, 714000}}},
        {QStringLiteral("K57"), {{606000, 790000}}},
        {QStringLiteral("K58"), {{622000, 698000}}},
        {QStringLiteral("L54"), {{630000, 787000}}},
        {QStringLiteral("L60"), {{630125, 697875}}},
        {QStringLiteral("P55"), {{694000, 703000}, {748000, 758000}, {803000, 806000}}},
        {QStringLiteral("R52"), {{794000, 806000}}},
        {QStringLiteral("JB"), {{806000, 810000}}},
        {QStringLiteral("X51"), {{925000, 937500}}},
        {QStringLiteral("X55"), {{941000, 960000}}},
        {QStringLiteral("Z16"), {{1240000, 1260000}}},
    };
    return table;
}

std::optional<AXBand> find(const std::optional<QString>& code)
{
    return AXBand::find(code, all());
}

} // namespace AXBandTable
