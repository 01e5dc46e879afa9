#include "links/shure/ulxd/ULXDManager.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/ulxd/ULXSimulator.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

namespace {

ULXDManager::Rules ulxRules()
{
    return {
        .statsTarget = ULXDManager::kStatsTarget,
        .modelPrefix = ULXDManager::kModelPrefix,
        // No answer is set aside as the computer's own: a ULX-D receiver is never this machine.
        .skipOwnAnswers = false,
        .simulatorPrefix = ULXSimulator::kPrefix,
        .simulator = []() -> ShureSimulator& { return ULXSimulator::shared(); },
        .defaultModel = QStringLiteral("ULXD4Q"),
        .channelCount = ULXProtocol::channelCount,
        .plannedProduct = QStringLiteral("ULXD4Q"),
        .trimmedName = ULXRecordTable::trimmed,
        .writeMinKHz = ULXDManager::kWriteMinKHz,
        .writeMaxKHz = ULXDManager::kWriteMaxKHz,
        .coordMinKHz = ULXDManager::kCoordMinKHz,
        .coordMaxKHz = ULXDManager::kCoordMaxKHz,
        .highDensity = [](const ULXDevice& device) { return device.highDensity == true; },
        .reading =
            [](const ULXChannel& c, LiveChannelReading& reading) {
                reading.transmitter = c.tx.type;
                if (c.rfDbm)
                    reading.rfLevelsDbm.append(*c.rfDbm);
            },
        .nameLimitText =
            [] { return L("ULX-D nimi: kuni 8 lubatud märki", "ULX-D name: up to 8 allowed characters"); },
        .spacingNote =
            [](bool highDensity) {
                return highDensity
                           ? L("Shure ULX-D High Density: vahe 125 kHz (juhend)",
                               "Shure ULX-D High Density: 125 kHz spacing (guide)")
                           : L("Shure ULX-D: vahe 350 kHz (juhend)", "Shure ULX-D: 350 kHz spacing (guide)");
            },
        // A write block always tells why a family that is not online refuses.
        .notOnlineText = [] { return QString(); },
        .channelMissingText = [] { return L("ULX-D kanalit ei leitud", "ULX-D channel not found"); },
        // The command log stays on the family's page.
        .diagnosticsName = QStringLiteral("ULX-D"),
        .checkSteps = {2500, 3500, 5500},
        .checkEndMs = 7500,
    };
}

} // namespace

ULXDManager& ULXDManager::shared()
{
    return SharedInstance<ULXDManager>::get();
}

const QStringList& ULXDManager::deviceKeys()
{
    static const QStringList keys{
        QStringLiteral("MODEL"),
        QStringLiteral("DEVICE_ID"),
        QStringLiteral("FW_VER"),
        QStringLiteral("HIGH_DENSITY"),
        QStringLiteral("ENCRYPTION"),
        QStringLiteral("FREQUENCY_DIVERSITY_MODE"),
        QStringLiteral("AUDIO_SUMMING_MODE"),
        QStringLiteral("SCAN_LOCK"),
        QStringLiteral("SYNC_LOCK"),
        QStringLiteral("NA_DEVICE_NAME"),
    };
    return keys;
}

const QStringList& ULXDManager::txKeys()
{
    static const QStringList keys{
        QStringLiteral("TX_TYPE"),     QStringLiteral("TX_DEVICE_ID"),   QStringLiteral("BATT_BARS"),
        QStringLiteral("BATT_CHARGE"), QStringLiteral("BATT_RUN_TIME"),  QStringLiteral("BATT_TYPE"),
        QStringLiteral("BATT_HEALTH"), QStringLiteral("BATT_CYCLE"),     QStringLiteral("BATT_TEMP_C"),
        QStringLiteral("TX_OFFSET"),   QStringLiteral("TX_RF_PWR"),      QStringLiteral("TX_MENU_LOCK"),
        QStringLiteral("TX_PWR_LOCK"), QStringLiteral("TX_MUTE_STATUS"), QStringLiteral("TX_POWER_SOURCE"),
        QStringLiteral("TX_FW_VER"),   QStringLiteral("NA_CHAN_NAME"),
    };
    return keys;
}

ULXDManager::ULXDManager()
    : ShureReceiverManager(ulxRules())
{
    loadFromDefaults();
}

ULXDManager::~ULXDManager() = default;

void ULXDManager::readFamilyDefaults()
{
    ShureReceiverManager::readFamilyDefaults();
    m_manualBands = UserDefaults::standard().textMap(kBandsKey);
}
