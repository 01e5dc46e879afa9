#include "links/shure/ulxd/ULXWriteLines.h"

#include "links/shure/common/PSMCommand.h"

namespace ULXWriteLines {

QString switchLine(Switch which, bool on)
{
    QString key;
    switch (which) {
    case Switch::highDensity: key = QStringLiteral("HIGH_DENSITY"); break;
    case Switch::scanLock: key = QStringLiteral("SCAN_LOCK"); break;
    case Switch::syncLock: key = QStringLiteral("SYNC_LOCK"); break;
    }
    return PSMCommand::set(key, on ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

QString modeLine(Mode which, const QString& mode)
{
    const QString key = which == Mode::frequencyDiversity ? QStringLiteral("FREQUENCY_DIVERSITY_MODE")
                                                          : QStringLiteral("AUDIO_SUMMING_MODE");
    return PSMCommand::set(key, mode);
}

} // namespace ULXWriteLines
