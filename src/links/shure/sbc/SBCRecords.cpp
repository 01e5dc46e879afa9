#include "links/shure/sbc/SBCRecords.h"

#include "foundation/data/TextBlanks.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMParse.h"
#include "links/shure/sbc/SBCProtocol.h"

#include <algorithm>

std::optional<QString> SBCBay::warning() const
{
    if (const std::optional<QString> text = SBCProtocol::errorText(error))
        return text;
    if (state && (*state == QLatin1String("HOT") || *state == QLatin1String("COLD") ||
                  *state == QLatin1String("ERROR")))
        return SBCProtocol::stateText(state);
    return std::nullopt;
}

SBCCharger::SBCCharger(const QString& host, int bayCount)
    : id(host)
{
    // Made in place and numbered there: moving a new bay into the list
    // copies its empty state text, which optimised builds report as unset.
    bays.resize(std::max(bayCount, 1));
    for (qsizetype i = 0; i < bays.size(); ++i)
        bays[i].index = int(i) + 1;
}

QString SBCCharger::productLabel() const
{
    const QString trimmed = TextBlanks::blanksTrimmed(model);
    if (!trimmed.isEmpty())
        return trimmed;
    return bays.size() == 2 ? QStringLiteral("SBC220/240") : QStringLiteral("SBRC / SBC840");
}

QString SBCCharger::displayName() const
{
    const QString trimmed = TextBlanks::blanksTrimmed(name);
    return trimmed.isEmpty() ? productLabel() + u' ' + id : trimmed;
}

QStringList SBCCharger::warnings() const
{
    QStringList out;
    for (const SBCBay& b : bays) {
        if (const std::optional<QString> text = b.warning())
            out.append(L("Pesa ", "Bay ") + QString::number(b.index) + QStringLiteral(": ") + *text);
    }
    return out;
}

SBCBay* SBCCharger::bay(int index)
{
    const auto it = std::ranges::find(bays, index, &SBCBay::index);
    return it == bays.end() ? nullptr : &*it;
}

const SBCBay* SBCCharger::bay(int index) const
{
    const auto it = std::ranges::find(bays, index, &SBCBay::index);
    return it == bays.cend() ? nullptr : &*it;
}
