#include "links/shure/common/ShureReplies.h"

namespace ShureReplies {

bool applyTransmitter(const TransmitterKeys& keys, const QString& key, const QString& v,
                      ShureTransmitterCore& tx)
{
    using namespace ShureValues;
    if (key == QLatin1String("TX_DEVICE_ID")) {
        tx.name = v;
    } else if (key == keys.bars) {
        tx.batteryBars = integer(v, 255);
    } else if (key == keys.percent) {
        tx.batteryPercent = integer(v, 255);
    } else if (key == keys.minutes) {
        const std::optional<int> minutes = integer(v, 65535);
        tx.batteryMinutes = minutes == 65534   ? std::optional(-2)
                            : minutes == 65533 ? std::optional(-1)
                                               : minutes;
    } else if (key == keys.health) {
        tx.batteryHealth = integer(v, 255);
    } else if (key == keys.cycles) {
        tx.batteryCycles = integer(v, 65535);
    } else if (key == keys.type) {
        tx.batteryType = text(v, QLatin1StringView("UNKN"));
    } else if (key == keys.temperature) {
        tx.temperatureC = offsetInteger(v, 40, 255);
    } else if (key == QLatin1String("TX_OFFSET")) {
        tx.offsetDb = offsetInteger(v, 12, 255);
    } else {
        return false;
    }
    return true;
}

} // namespace ShureReplies
