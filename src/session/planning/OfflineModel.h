#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QList>
#include <QString>

/// A device model that can be planned in the work session without
/// hardware: it fixes the family, the product code stored with the device,
/// the default base of its name and its channel count. The models come
/// from the families' descriptors; the catalogue is fixed and never stored.
///
///     for (const OfflineModel& model : OfflineModel::catalog(kinds))
///         list->addItem(model.label);
struct OfflineModel
{
    OtherSystemKind kind;
    QString label;     ///< the full model name
    QString shortName; ///< the default base of new device names
    QString product;   ///< stored as the planned device's product
    int channels = 0;

    /// The models of the families, concatenated in the order given (a
    /// family named twice gives its models twice).
    [[nodiscard]] static QList<OfflineModel> catalog(const QList<OtherSystemKind>& kinds);

    /// "<family raw value>|<product>", unique within the catalogue.
    [[nodiscard]] QString id() const;
    /// The name of a planned channel of this model (language-independent).
    [[nodiscard]] QString channelLabel(qint64 index) const;
    /// The channel indexes of a new device, in order: from 0 or 1 as the
    /// family counts them.
    [[nodiscard]] QList<qint64> channelIndexes() const;

    friend bool operator==(const OfflineModel&, const OfflineModel&) = default;
};

[[nodiscard]] size_t qHash(const OfflineModel& model, size_t seed = 0) noexcept;
