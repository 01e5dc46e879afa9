/*
 * Supplies the fixed values and display texts for PSM 1000 transmitters. The functions depend only
 * on their arguments, and the two lists are built on first use and returned by reference, so
 * callers may hold on to them while the program runs.
 */
#include "links/shure/psm1000/PSMProtocol.h"

namespace PSMProtocol {

const QList<int>& channelNumbers()
{
    static const QList<int> numbers{1, 2};
    return numbers;
}

const QStringList& channelKeys()
{
    static const QStringList keys{
        QStringLiteral("CHAN_NAME"),         QStringLiteral("FREQUENCY"),    QStringLiteral("GROUP_CHAN"),
        QStringLiteral("RF_TX_LVL"),         QStringLiteral("RF_MUTE"),      QStringLiteral("AUDIO_TX_MODE"),
        QStringLiteral("AUDIO_IN_LINE_LVL"), QStringLiteral("AUDIO_IN_LVL"), QStringLiteral("METER_RATE")};
    return keys;
}

// A case-sensitive prefix test: "P10T" with any ending passes, while "p10t" and an empty model do
// not.
bool isTransmitterModel(const QString& model)
{
    return model.startsWith(QLatin1String("P10T"));
}

QString rfPowerLabel(int mW)
{
    switch (mW) {
    case 10: return QStringLiteral("10 mW (Low)");
    case 50: return QStringLiteral("50 mW (Normal)");
    case 100: return QStringLiteral("100 mW (High)");
    // Any other power is shown as its number, so 25 reads "25 mW".
    default: return QString::number(mW) + QStringLiteral(" mW");
    }
}

QString rfPowerShort(int mW)
{
    switch (mW) {
    case 10: return QStringLiteral("Low");
    case 50: return QStringLiteral("Normal");
    case 100: return QStringLiteral("High");
    default: return QString::number(mW) + QStringLiteral(" mW");
    }
}

QString txModeLabel(int mode)
{
    switch (mode) {
    case 1: return QStringLiteral("Mono");
    case 2: return QStringLiteral("Point to point");
    case 3: return QStringLiteral("Stereo");
    // An unlisted mode stays visible by number: 0 reads "Mode 0".
    default: return QStringLiteral("Mode ") + QString::number(mode);
    }
}

} // namespace PSMProtocol
