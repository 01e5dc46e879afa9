#include "session/planning/PlannedChannelOrder.h"

#include <QStringView>
#include <algorithm>

namespace PlannedChannelOrder {

bool nameBefore(const QString& a, const QString& b)
{
    // UTF-16 units alone would put characters past U+FFFF (surrogates,
    // D800–DFFF) before those of E000–FFFF.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QChar x = a.at(i);
        const QChar y = b.at(i);
        if (x == y)
            continue;
        // Any character written as a pair lies above every single unit.
        if (x.isSurrogate() != y.isSurrogate())
            return !x.isSurrogate();
        return x.unicode() < y.unicode();
    }
    return a.size() < b.size();
}

bool before(const PlannedChannelRow& a, const PlannedChannelRow& b)
{
    if (a.device.name != b.device.name)
        return nameBefore(a.device.name, b.device.name);
    return a.channel.index < b.channel.index;
}

void sort(QList<PlannedChannelRow>& rows)
{
    std::ranges::stable_sort(rows, before);
}

} // namespace PlannedChannelOrder
