#include "ui/metering/MeterGroup.h"

#include "devices/MeterStore.h"

const QList<MeterGroup>& MeterGroup::all()
{
    static const QList<MeterGroup> kAll{
        {QStringLiteral("AoIp"),
         QStringLiteral("Dante"),
         {QStringLiteral("aoIpIn"), QStringLiteral("aoIpOut")}},
        {QStringLiteral("Madi1"),
         QStringLiteral("MADI 1"),
         {QStringLiteral("madi1In"), QStringLiteral("madi1Out")}},
        {QStringLiteral("Madi2"),
         QStringLiteral("MADI 2"),
         {QStringLiteral("madi2In"), QStringLiteral("madi2Out")}},
    };
    return kAll;
}

QString MeterGroup::title(const QString& key)
{
    for (const MeterStore::Interface& interface : MeterStore::interfaces()) {
        if (interface.key == key)
            return interface.title;
    }
    return key;
}
