#pragma once

#include "links/family/kit/DeviceUnit.h"
#include "links/sennheiser/l6000/ChargerRecords.h"

#include <QDateTime>
#include <QList>
#include <optional>

/// What a charger takes writes of.
enum class ChargerField : quint8 { name };

/// One L 6000 charger as its manager reaches it through one target: the
/// record its views read, the name limit it reported and its rename in
/// flight, a pending name write. The record keeps the name the charger
/// reports until the charger confirmed the newest write (its echo or the
/// read-back), then shows that one. Reads are one-shot, so the unit keeps
/// no link. GUI thread.
class ChargerDevice final : public DeviceUnit<ChargerInfo, NoSteps, ChargerField, QString>
{
public:
    /// A charger first heard of through `target`; its record is `record`.
    ChargerDevice(DeviceTarget target, ChargerInfo record);

    /// A read answered: the record becomes `info`.
    void answered(ChargerInfo info);
    /// A read went unanswered or the target left the browse: the record
    /// stays, marked with the reason.
    void unanswered(const QString& error);

    /// The name limit the charger reported; nothing before it was asked.
    [[nodiscard]] const std::optional<qint64>& nameLimit() const { return m_nameLimit; }
    void setNameLimit(qint64 limit) { m_nameLimit = limit; }

    /// A rename of the charger was asked (the name as typed); its write id.
    quint64 renameAsked(const QString& name);
    /// The name goes out cut to the charger's limit: a newer write of it,
    /// which wins (ids as renameAsked()); the same id when nothing was cut.
    quint64 renameCut(quint64 id, const QString& written);
    /// The rename of write `id` ended: accepted, the charger's name is
    /// `written` now; otherwise every name write of this rename goes.
    void renameEnded(quint64 id, ChargerNameWrite result, const QString& written);
    /// The charger took `name` through another of its targets.
    void nameTaken(const QString& name);
    /// A rename is in flight.
    [[nodiscard]] bool renaming() const { return writes().has(ChargerField::name); }

private:
    std::optional<qint64> m_nameLimit;
};
