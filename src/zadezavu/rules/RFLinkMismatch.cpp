/*
 * Compares the RF channel of a device with the channels its MIC and IEM links lie on, and words
 * the result for the user. detect() looks each link up in the records and returns a value only
 * when a known link channel differs from the device's; text() then builds its sentence from that
 * value alone, without the records.
 */
#include "zadezavu/rules/RFLinkMismatch.h"

#include "foundation/settings/AppLanguage.h"

#include <QSet>
#include <QStringList>

namespace {

/// The RF channel of a link the device names, when the link and its channel are known.
std::optional<qint64> linkChannel(const RoutingRecords& records, std::optional<qint64> linkId)
{
    if (!linkId)
        return std::nullopt;
    const std::optional<AudioLink> link = records.link(*linkId);
    if (!link)
        return std::nullopt;
    const std::optional<JSONValue> rf = link->json["rfChannelId"];
    return rf ? rf->intValue() : std::nullopt;
}

} // namespace

QString RFLinkMismatch::text() const
{
    QStringList et;
    QStringList en;
    if (mic) {
        et.append(QStringLiteral("MIC-link RF %1 peal").arg(mic->rf + 1));
        en.append(QStringLiteral("MIC link on RF %1").arg(mic->rf + 1));
    }
    if (iem) {
        et.append(QStringLiteral("IEM-link RF %1 peal").arg(iem->rf + 1));
        en.append(QStringLiteral("IEM link on RF %1").arg(iem->rf + 1));
    }
    const QString rf = QString::number(deviceRF + 1);
    // Channels are stored from 0 and shown from 1. With deviceRF 0 and a MIC link on channel 2,
    // the English text reads "is on RF 1, but has a MIC link on RF 3".
    return L(
        deviceName + QStringLiteral(" on RF ") + rf + QStringLiteral(" peal, aga tal on ") +
            et.join(QStringLiteral(" ja ")) +
            QStringLiteral(". Päris baasjaam seda ei luba – seade ei saa neid linke kasutada."),
        deviceName + QStringLiteral(" is on RF ") + rf + QStringLiteral(", but has a ") +
            en.join(QStringLiteral(" and ")) +
            QStringLiteral(". A real base station does not allow this – the device cannot use these links."));
}

std::optional<RFLinkMismatch> RFLinkMismatch::detect(const RoutingRecords& records,
                                                     const MobileDevice& device)
{
    const std::optional<qint64> deviceRF = device.rfChannel();
    if (!deviceRF)
        return std::nullopt;
    const std::optional<qint64> micLink = device.micLink();
    const std::optional<qint64> iemLink = device.iemLink();
    const std::optional<qint64> micRF = linkChannel(records, micLink);
    const std::optional<qint64> iemRF = linkChannel(records, iemLink);
    // An unknown link channel is no mismatch, so a dangling link reference is not reported here.
    const bool micOff = micRF && *micRF != *deviceRF;
    const bool iemOff = iemRF && *iemRF != *deviceRF;
    if (!micOff && !iemOff)
        return std::nullopt;

    RFLinkMismatch found;
    found.deviceName = device.name();
    found.deviceRF = *deviceRF;
    if (micOff)
        found.mic = Side{*micLink, *micRF};
    if (iemOff)
        found.iem = Side{*iemLink, *iemRF};
    // Both known channels count, also one that matches the device. Device on 0 with links on 0 and
    // 2 gives no common channel; links on 2 and 2, or 2 and unknown, give 2.
    QSet<qint64> channels;
    for (const std::optional<qint64>& rf : {micRF, iemRF}) {
        if (rf)
            channels.insert(*rf);
    }
    if (channels.size() == 1)
        found.commonLinkRF = *channels.cbegin();
    return found;
}
