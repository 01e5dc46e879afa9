#include "zadezavu/records/DeviceKeys.h"

const QSet<QString>& DeviceKeys::readOnly()
{
    static const QSet<QString> keys = [] {
        QSet<QString> s;
        for (const char* key : {"mtUid",
                                "type",
                                "frequencyRange",
                                "serial",
                                "state",
                                "lastConnected",
                                "version",
                                "versionMismatch",
                                "fccId",
                                "batteryFillLevel",
                                "batteryRuntime",
                                "batteryLow",
                                "swUpdatePossible",
                                "swUpdateNotPossibleReason",
                                "swUpdateProgress",
                                "micAudiolinkActive",
                                "iemAudiolinkActive",
                                "headphonePlugState",
                                "micLineSelectionAutoValue",
                                "commandState",
                                "iemLqi",
                                "micLqi",
                                "interference",
                                "dominantAntenna",
                                "rssi",
                                "reverseIdentify",
                                "PairingPinCode",
                                "pairingPinCode"})
            s.insert(QString::fromLatin1(key));
        return s;
    }();
    return keys;
}

const QStringList& DeviceKeys::general()
{
    static const QStringList keys{QStringLiteral("name"), QStringLiteral("identify"),
                                  QStringLiteral("connectedStateColor"), QStringLiteral("rfChannelId"),
                                  QStringLiteral("sleep")};
    return keys;
}

const QStringList& DeviceKeys::mic()
{
    static const QStringList keys{
        QStringLiteral("micPreampGain"),    QStringLiteral("micLowCutHz"),
        QStringLiteral("micLineSelection"), QStringLiteral("micLineSelectionAutoValue"),
        QStringLiteral("cableEmulation"),   QStringLiteral("micTestToneEnabled"),
        QStringLiteral("micTestToneLevel"), QStringLiteral("commandBehavior"),
        QStringLiteral("commandState")};
    return keys;
}

const QStringList& DeviceKeys::iem()
{
    static const QStringList keys{
        QStringLiteral("headphoneVolumeMin"), QStringLiteral("headphoneVolumeMax"),
        QStringLiteral("headphoneVolume"),    QStringLiteral("headphoneVolumeLimit"),
        QStringLiteral("headphoneBalance"),   QStringLiteral("headphoneMonoBalanced"),
        QStringLiteral("headphonePlugState")};
    return keys;
}

const QStringList& DeviceKeys::bulk()
{
    static const QStringList keys{
        QStringLiteral("micPreampGain"),         QStringLiteral("micLowCutHz"),
        QStringLiteral("micLineSelection"),      QStringLiteral("cableEmulation"),
        QStringLiteral("micTestToneEnabled"),    QStringLiteral("micTestToneLevel"),
        QStringLiteral("commandBehavior"),       QStringLiteral("headphoneVolumeMin"),
        QStringLiteral("headphoneVolumeMax"),    QStringLiteral("headphoneVolume"),
        QStringLiteral("headphoneVolumeLimit"),  QStringLiteral("headphoneBalance"),
        QStringLiteral("headphoneMonoBalanced"), QStringLiteral("connectedStateColor"),
        QStringLiteral("rfChannelId"),           QStringLiteral("sleep")};
    return keys;
}
