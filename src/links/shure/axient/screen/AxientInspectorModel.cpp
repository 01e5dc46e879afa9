#include "links/shure/axient/screen/AxientInspectorModel.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/axient/AXBandTable.h"
#include "links/shure/axient/AXSimulator.h"
#include "links/shure/common/ShureFormat.h"
#include "links/shure/common/screen/ShureSelection.h"

#include <algorithm>
#include <functional>

namespace AxientInspectorModel {

bool controlsEnabled()
{
    return ShureSelection::controlsEnabled(OtherSystemKind::axient);
}

QList<Info> channelInfo(const AXChannel& c)
{
    QList<Info> rows;
    if (c.frequency2KHz && c.fdMode == QLatin1String("FD-C"))
        rows.append({L("Sagedus 2", "Frequency 2"),
                     ShureFormat::mhz(*c.frequency2KHz) + QStringLiteral(" MHz (FD-C)")});
    if (c.groupChannel)
        rows.append({L("Grupp, kanal", "Group, channel"), *c.groupChannel});
    if (c.fdMode && *c.fdMode != QLatin1String("OFF"))
        rows.append({QStringLiteral("Frequency diversity"), *c.fdMode});
    return rows;
}

bool heard(const AXTransmitter& tx)
{
    return AXRecordTable::heard(tx);
}

QString noTransmitterText()
{
    return ShureSelection::noTransmitterText();
}

QString runTime(int minutes)
{
    return ShureSelection::runTime(minutes, QStringLiteral("side viga"), QStringLiteral("comm. warning"));
}

QList<Info> transmitterRows(const AXTransmitter& tx)
{
    if (!heard(tx))
        return {};
    QList<Info> rows = ShureSelection::transmitterHead(
        tx, *tx.model, tx.batteryMinutes ? std::optional(runTime(*tx.batteryMinutes)) : std::nullopt,
        tx.batteryType);
    if (tx.powerMW)
        rows.append({L("Võimsus", "Power"), QString::number(*tx.powerMW) + QStringLiteral(" mW")});
    if (tx.offsetDb)
        rows.append({QStringLiteral("Offset"), QString::number(*tx.offsetDb) + QStringLiteral(" dB")});
    if (tx.lock)
        rows.append({L("Lukk", "Lock"), *tx.lock});
    if (tx.muteMode)
        rows.append({L("Lüliti", "Switch"), *tx.muteMode == QLatin1String("MUTE") ? L("vaigistatud", "muted")
                                                                                  : QStringLiteral("ON")});
    if (tx.talk)
        rows.append({QStringLiteral("Talk"), *tx.talk});
    return rows;
}

ShowLink showLink(int slot, const AXSlot& s)
{
    ShowLink out;
    out.title = QStringLiteral("ShowLink · ") + L("pesa ", "slot ") + QString::number(slot);
    if (s.model)
        out.title += QStringLiteral(" · ") + *s.model;
    out.txName = s.name;
    out.offset = s.offset.value_or(0);
    out.offsetLabel = s.offset ? QString::number(*s.offset) + QStringLiteral(" dB") : QStringLiteral("–");
    out.rfMute = s.rfOutput == QLatin1String("RF_MUTE");
    out.power = {{QStringLiteral("Low (2 mW)"), QStringLiteral("LOW")},
                 {QStringLiteral("Normal (10 mW)"), QStringLiteral("NORMAL")},
                 {QStringLiteral("High"), QStringLiteral("HIGH")}};
    if (!s.powerMode)
        out.power.append({QStringLiteral("–"), QString()});
    const QString selected = s.powerMode.value_or(QString());
    for (qsizetype i = 0; i < out.power.size(); ++i)
        if (out.power.at(i).value == selected)
            out.powerIndex = i;
    out.padShown = s.model == QLatin1String("ADX1");
    out.padOn = s.pad == -12;
    out.polarityShown = s.model && s.model->startsWith(QLatin1String("ADX1"));
    out.polarityOn = s.polarity == QLatin1String("NEGATIVE");
    if (s.showLink)
        out.linkStrength = QString::number(*s.showLink) + QStringLiteral("/5");
    return out;
}

QList<Info> receiverRows(const AXDevice& d)
{
    QList<Info> rows = ShureSelection::receiverHead(d.productLabel(), d.id,
                                                    d.id.startsWith(AXSimulator::kPrefix), d.firmware);
    if (d.band) {
        QString band = *d.band;
        if (const std::optional<AXBand> known = AXBandTable::find(d.band))
            band += QStringLiteral(" · ") + known->rangeText();
        rows.append({L("Riba", "Band"), band});
    }
    if (d.transmissionMode)
        rows.append({L("Režiim", "Mode"), *d.transmissionMode == QLatin1String("HIGH_DENSITY")
                                              ? QStringLiteral("High Density")
                                              : QStringLiteral("Standard")});
    if (d.quadversity)
        rows.append({QStringLiteral("Quadversity"), *d.quadversity ? L("sees", "on") : L("väljas", "off")});
    if (d.encryption)
        rows.append({L("Krüpteerimine", "Encryption"),
                     *d.encryption ? QStringLiteral("AES-256") : L("väljas", "off")});
    return rows;
}

QString readOnlyNote()
{
    return L("Riba, režiimi, Quadversity ja krüpteerimist käskudega muuta ei saa (Wireless Workbench / "
             "esipaneel).",
             "Band, mode, Quadversity and encryption cannot be changed by command (Wireless Workbench / "
             "front panel).");
}

} // namespace AxientInspectorModel
