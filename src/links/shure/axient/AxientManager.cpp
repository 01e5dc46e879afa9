#include "links/shure/axient/AxientManager.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/axient/AXSimulator.h"
#include "platform/SharedInstance.h"

namespace {

AxientManager::Rules axRules()
{
    return {
        .statsTarget = AxientManager::kStatsTarget,
        .modelPrefix = AxientManager::kModelPrefix,
        .skipOwnAnswers = true,
        .simulatorPrefix = AXSimulator::kPrefix,
        .simulator = []() -> ShureSimulator& { return AXSimulator::shared(); },
        .defaultModel = QStringLiteral("AD4Q"),
        .channelCount = axChannelCount,
        .plannedProduct = QString(),
        .trimmedName = AXRecordTable::trimmed,
        .writeMinKHz = AxientManager::kMinKHz,
        .writeMaxKHz = AxientManager::kMaxKHz,
        // Without a band the whole write range.
        .coordMinKHz = AxientManager::kMinKHz,
        .coordMaxKHz = AxientManager::kMaxKHz,
        .highDensity =
            [](const AXDevice& device) { return device.transmissionMode == QLatin1String("HIGH_DENSITY"); },
        .reading =
            [](const AXChannel& c, LiveChannelReading& reading) {
                reading.transmitter = c.tx.model;
                reading.linkQuality = c.quality;
                for (const std::optional<double>& level : c.rssi) {
                    if (level)
                        reading.rfLevelsDbm.append(*level);
                }
            },
        .nameLimitText =
            [] {
                return L("Axient Digitali nimi: kuni 8 lubatud märki",
                         "Axient Digital name: up to 8 allowed characters");
            },
        .spacingNote =
            [](bool highDensity) {
                return highDensity ? L("Shure Axient Digital High Density: vahe 125 kHz (juhend)",
                                       "Shure Axient Digital High Density: 125 kHz spacing (guide)")
                                   : L("Shure Axient Digital: vahe 350 kHz (juhend)",
                                       "Shure Axient Digital: 350 kHz spacing (guide)");
            },
        .notOnlineText = [] { return L("Axient Digital pole Online", "Axient Digital is not online"); },
        .channelMissingText =
            [] { return L("Axient Digitali kanalit ei leitud", "Axient Digital channel not found"); },
        .diagnosticsName = QStringLiteral("Axient"),
        .diagnosticsShowLog = true,
        .checkSteps = {2500, 4500},
        .checkEndMs = 7000,
    };
}

} // namespace

AxientManager& AxientManager::shared()
{
    return SharedInstance<AxientManager>::get();
}

AxientManager::AxientManager()
    : ShureReceiverManager(axRules())
{
    loadFromDefaults();
}

AxientManager::~AxientManager() = default;
