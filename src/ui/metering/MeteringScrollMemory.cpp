#include "ui/metering/MeteringScrollMemory.h"

QHash<QString, QString>& MeteringScrollMemory::positions()
{
    static QHash<QString, QString> kPositions;
    return kPositions;
}
