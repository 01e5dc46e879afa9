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
