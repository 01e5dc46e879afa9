/*
 * Flattens the families' plannable models into plain values and answers channel questions by
 * looking up the family's descriptor again at each call.
 */
#include "session/planning/OfflineModel.h"

#include "links/family/FamilyRegistry.h"

#include <QHashFunctions>

QList<OfflineModel> OfflineModel::catalog(const QList<OtherSystemKind>& kinds)
{
    QList<OfflineModel> out;
    for (const OtherSystemKind kind : kinds) {
        const FamilyDescriptor* descriptor = FamilyRegistry::shared().descriptor(kind);
        // A family without a descriptor adds nothing, and the others still follow in order.
        if (!descriptor)
            continue;
        for (const FamilyPlannableModel& model : descriptor->plannableModels())
            out.append({kind, model.label, model.shortName, model.product, model.channels});
    }
    return out;
}

QString OfflineModel::id() const
{
    return kind.rawValue() + u'|' + product;
}

QString OfflineModel::channelLabel(qint64 index) const
{
    const FamilyDescriptor* descriptor = FamilyRegistry::shared().descriptor(kind);
    // Asks for the planned label, a different descriptor call from the one DeviceBindingModel
    // uses.
    return descriptor ? descriptor->plannedChannelLabel(index)
                      : QStringLiteral("CH ") + QString::number(index);
}

QList<qint64> OfflineModel::channelIndexes() const
{
    const FamilyDescriptor* descriptor = FamilyRegistry::shared().descriptor(kind);
    // With first index 0 and four channels the result is 0, 1, 2, 3; without a descriptor it is 1
    // to 4.
    const qint64 first = descriptor ? descriptor->firstChannelIndex() : 1;
    QList<qint64> out;
    for (int i = 0; i < channels; ++i)
        out.append(first + i);
    return out;
}

size_t qHash(const OfflineModel& model, size_t seed) noexcept
{
    // Covers the same fields as the defaulted operator==, so equal models hash alike.
    return qHashMulti(seed, model.kind.rawValue(), model.label, model.shortName, model.product,
                      model.channels);
}
