#include "links/sennheiser/l6000/ChargerDevice.h"

ChargerDevice::ChargerDevice(DeviceTarget target, ChargerInfo record)
    : DeviceUnit(std::move(target), std::move(record))
{
}

void ChargerDevice::answered(ChargerInfo info)
{
    record() = std::move(info);
}

void ChargerDevice::unanswered(const QString& error)
{
    record().error = error;
}

quint64 ChargerDevice::renameAsked(const QString& name)
{
    return writes().issue(ChargerField::name, name);
}

quint64 ChargerDevice::renameCut(quint64 id, const QString& written)
{
    if (writes().pending(ChargerField::name) == written)
        return id;
    return writes().issue(ChargerField::name, written);
}

void ChargerDevice::renameEnded(quint64 id, ChargerNameWrite result, const QString& written)
{
    if (result == ChargerNameWrite::accepted) {
        writes().confirmed(id);
        record().name = written;
        return;
    }
    // The name as typed and its cut form are one rename: both go.
    QList<quint64> ids;
    for (const auto& write : writes().writes()) {
        if (write.key == ChargerField::name && write.id <= id)
            ids.append(write.id);
    }
    for (const quint64 gone : std::as_const(ids))
        writes().failed(gone);
}

void ChargerDevice::nameTaken(const QString& name)
{
    record().name = name;
}
