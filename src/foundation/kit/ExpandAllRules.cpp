#include "foundation/kit/ExpandAllRules.h"

#include "foundation/settings/AppLanguage.h"

ExpandAllRules::Position ExpandAllRules::position(const QSet<qint64>& expanded, const QList<qint64>& all)
{
    qsizetype open = 0;
    for (qint64 id : all)
        if (expanded.contains(id))
            ++open;
    if (open == 0)
        return Position::left;
    return open == all.size() ? Position::right : Position::middle;
}

double ExpandAllRules::knobOffset(Position position)
{
    switch (position) {
    case Position::left: return 2;
    case Position::middle: return 19;
    case Position::right: return 36;
    }
    return 2;
}

std::optional<QSet<qint64>> ExpandAllRules::release(double x, double width, const QList<qint64>& all)
{
    if (all.isEmpty())
        return std::nullopt;
    if (x > width / 2)
        return QSet<qint64>(all.cbegin(), all.cend());
    return QSet<qint64>();
}

QString ExpandAllRules::tip(bool hasDevices)
{
    if (hasDevices)
        return L("Klõps vasakul sulgeb kõik read, paremal avab kõik",
                 "Click the left side to collapse all rows, the right side to expand all");
    return L("Pole saadaval – seotud seadmeid pole", "Unavailable – no paired devices");
}
