#include "links/shure/common/ShureChannelOrder.h"

namespace ShureChannelOrder {

std::optional<QStringList> moved(QStringList ids, const QString& id, const QString& onto)
{
    const qsizetype from = ids.indexOf(id);
    const qsizetype to = ids.indexOf(onto);
    if (id == onto || from < 0 || to < 0)
        return std::nullopt;
    ids.removeAt(from);
    const qsizetype target = ids.indexOf(onto);
    ids.insert(to > from ? target + 1 : target, id);
    return ids;
}

QStringList withFirst(const QStringList& ids, const QStringList& first)
{
    QStringList out = first;
    for (const QString& id : ids) {
        if (!first.contains(id))
            out.append(id);
    }
    return out;
}

} // namespace ShureChannelOrder
