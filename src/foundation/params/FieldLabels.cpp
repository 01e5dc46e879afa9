#include "foundation/params/FieldLabels.h"

#include "foundation/settings/AppLanguage.h"

#include <span>

namespace {

struct Entry
{
    const char* key;
    const char* et;
    const char* en; ///< null when both languages use the Estonian text
};

// clang-format off
constexpr Entry kEntries[] = {
    {"name", "Nimi", "Name"},
    {"identify", "Identifitseeri (LED vilgub)", "Identify (LED flashes)"},
    {"reverseIdentify", "Seadmest identifitseeritud", "Identified from device"},
    {"sleep", "Unerežiim (eelversioon)", "Sleep mode (preview)"},
    {"ledBrightness", "LED heledus", "LED brightness"},
    {"connectedStateColor", "LED värv ühendatuna", "LED color when connected"},
    {"rfChannelId", "RF Channel", nullptr},
    {"micPreampGain", "Mikrofoni eelvõimendus (dB)", "Mic preamp gain (dB)"},
    {"micLowCutHz", "Low-cut (Hz)", nullptr},
    {"micTestToneEnabled", "Testtoon", "Test tone"},
    {"micTestToneLevel", "Testtooni tase (dBFS)", "Test tone level (dBFS)"},
    {"micLineSelection", "Sisend: mic/line", "Input: mic/line"},
    {"micLineSelectionAutoValue", "Automaatselt tuvastatud sisend", "Auto-detected input"},
    {"cableEmulation", "Kaabli emulatsioon", "Cable emulation"},
    {"headphoneVolume", "Kõrvaklappide helitugevus (dB)", "Headphone volume (dB)"},
    {"headphoneVolumeMax", "Volume Max", nullptr},
    {"headphoneVolumeMin", "Volume Min", nullptr},
    {"headphoneVolumeLimit", "Volume Limit", nullptr},
    {"headphoneBalance", "Balance", nullptr},
    {"headphoneMonoBalanced", "Phones Output", nullptr},
    {"headphonePlugState", "Kõrvaklapid ühendatud", "Headphones connected"},
    {"micAudiolinkId", "MIC Audio Link", nullptr},
    {"iemAudiolinkId", "IEM Audio Link", nullptr},
    {"micAudiolinkActive", "MIC link aktiivne", "MIC link active"},
    {"iemAudiolinkActive", "IEM link aktiivne", "IEM link active"},
    {"commandBehavior", "Command-nupu käitumine", "Command button behavior"},
    {"commandState", "Command-nupu olek", "Command button state"},
    {"mtUid", "mtUid", nullptr},
    {"type", "Tüüp", "Type"},
    {"serial", "Seerianumber", "Serial number"},
    {"state", "Olek", "State"},
    {"version", "Püsivara", "Firmware"},
    {"versionMismatch", "Püsivara ei sobi", "Firmware mismatch"},
    {"batteryFillLevel", "Aku (%)", "Battery (%)"},
    {"batteryRuntime", "Aku tööaeg (min)", "Battery runtime (min)"},
    {"batteryLow", "Aku tühjenemas", "Battery low"},
    {"rssi", "RSSI (dBm)", nullptr},
    {"micLqi", "MIC lingi kvaliteet", "MIC link quality"},
    {"iemLqi", "IEM lingi kvaliteet", "IEM link quality"},
    {"dominantAntenna", "Peamine antenn", "Dominant antenna"},
    {"interference", "Häired", "Interference"},
    {"frequencyRange", "Sagedusala", "Frequency range"},
    {"lastConnected", "Viimati ühendatud", "Last connected"},
    {"swUpdatePossible", "Uuendus võimalik", "Update possible"},
    {"swUpdateNotPossibleReason", "Miks uuendus pole võimalik", "Why update is not possible"},
    {"swUpdateProgress", "Uuenduse edenemine", "Update progress"},
    {"fccId", "FCC ID", nullptr},
    {"frequency", "Sagedus (kHz)", "Frequency (kHz)"},
    {"txPower", "RF Power", nullptr},
    {"bandwidthMode", "Bandwidth (kHz)", nullptr},
    {"rfState", "RF olek", "RF state"},
    {"rfStateOnStartup", "RF Startup", nullptr},
    {"rfRestrictionViolation", "Litsentsipiirangu rikkumine", "License restriction violation"},
};
// clang-format on

QString text(const Entry& e)
{
    return e.en ? L(e.et, e.en) : QString::fromUtf8(e.et);
}

/// Key → position in kEntries; the keys never change, so this is built once.
const QHash<QString, qsizetype>& index()
{
    static const QHash<QString, qsizetype> byKey = [] {
        QHash<QString, qsizetype> h;
        const std::span entries(kEntries);
        for (qsizetype i = 0; i < qsizetype(entries.size()); ++i)
            h.insert(QString::fromUtf8(entries[i].key), i);
        return h;
    }();
    return byKey;
}

} // namespace

QHash<QString, QString> FieldLabels::map()
{
    QHash<QString, QString> labels;
    labels.reserve(qsizetype(std::size(kEntries)));
    for (const Entry& e : kEntries)
        labels.insert(QString::fromUtf8(e.key), text(e));
    return labels;
}

QString FieldLabels::label(const QString& key)
{
    const auto it = index().constFind(key);
    return it == index().cend() ? key : text(kEntries[*it]);
}
