#include "links/shure/ulxd/screen/ULXDInspectorModel.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/ulxd/ULXBands.h"
#include "links/shure/ulxd/ULXSimulator.h"

#include <QRegularExpression>
#include <algorithm>

namespace ULXDInspectorModel {

bool controlsEnabled()
{
    return ShureSelection::controlsEnabled(OtherSystemKind::ulxd);
}

std::optional<int> wholeNumber(const QString& text)
{
    static const QRegularExpression kWhole(QStringLiteral("^[+-]?[0-9]+$"));
    if (!kWhole.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    // Beyond 1…99 only being out of range matters.
    return int(std::clamp<qint64>(value, 0, 100));
}

QString groupChannelText(const ULXChannel& channel)
{
    return channel.groupChanText().value_or(QStringLiteral("–"));
}

bool heard(const ULXTransmitter& tx)
{
    return ULXRecordTable::heard(tx);
}

QString noTransmitterText()
{
    return ShureSelection::noTransmitterText();
}

QList<Info> transmitterRows(const ULXTransmitter& tx)
{
    if (!heard(tx))
        return {};
    std::optional<QString> runTime;
    if (tx.batteryMinutes)
        runTime = ShureSelection::runTime(*tx.batteryMinutes, QStringLiteral("side viga"),
                                          QStringLiteral("comm. error"));
    std::optional<QString> batteryType = tx.batteryType;
    if (batteryType == QLatin1String("WARN"))
        batteryType = L("laeb", "charging");
    QList<Info> rows = ShureSelection::transmitterHead(tx, *tx.type, runTime, batteryType);
    if (tx.rfPower)
        rows.append({L("Võimsus", "Power"), *tx.rfPower});
    if (tx.offsetDb)
        rows.append({QStringLiteral("Offset"), QString::number(*tx.offsetDb) + QStringLiteral(" dB")});
    QStringList locks;
    if (tx.menuLock)
        locks.append(L("menüü ", "menu ") + *tx.menuLock);
    if (tx.powerLock)
        locks.append(L("toide ", "power ") + *tx.powerLock);
    rows.append({L("Lukud", "Locks"), locks.join(QStringLiteral(" · "))});
    if (tx.muted) {
        QString mute = *tx.muted;
        if (tx.muteButton)
            mute += QStringLiteral(" (") + *tx.muteButton + u')';
        rows.append({QStringLiteral("Mute"), mute});
    }
    if (tx.powerSource)
        rows.append({L("Toide", "Power source"), *tx.powerSource});
    if (!tx.firmware.isEmpty())
        rows.append({L("Püsivara", "Firmware"), tx.firmware});
    return rows;
}

QString transmitterNote()
{
    return L("Saatja seaded muudetakse saatjas või IR sünkiga – ULX-D käsud neid ei muuda.",
             "Transmitter settings are changed on the transmitter or by IR sync – ULX-D commands don’t "
             "change them.");
}

QList<Info> receiverRows(const ULXDevice& d)
{
    QList<Info> rows = ShureSelection::receiverHead(d.productLabel(), d.id,
                                                    d.id.startsWith(ULXSimulator::kPrefix), d.firmware);
    if (!d.danteName.isEmpty())
        rows.append({QStringLiteral("Dante"), d.danteName});
    return rows;
}

QList<Choice> bandChoices()
{
    QList<Choice> out{{L("(vali)", "(choose)"), QString()}};
    for (const AXBand& band : ULXBands::all())
        out.append({band.code + QStringLiteral(" · ") + band.rangeText(), band.code});
    return out;
}

QList<Choice> modeChoices(const QStringList& options, const std::optional<QString>& current)
{
    QList<Choice> out;
    for (const QString& option : options)
        out.append({option, option});
    if (!current)
        out.append({QStringLiteral("–"), QString()});
    return out;
}

QStringList encryptionOptions()
{
    return {QStringLiteral("OFF"), QStringLiteral("AUTO"), QStringLiteral("MANUAL")};
}

QStringList diversityOptions(qsizetype channels)
{
    if (channels == 4)
        return {QStringLiteral("OFF"), QStringLiteral("1+2"), QStringLiteral("3+4"),
                QStringLiteral("1+2/3+4")};
    return {QStringLiteral("OFF"), QStringLiteral("1+2")};
}

QStringList summingOptions(qsizetype channels)
{
    QStringList out = diversityOptions(channels);
    if (channels == 4)
        out.append(QStringLiteral("1+2+3+4"));
    return out;
}

bool newKeyEnabled(const ULXDevice& device)
{
    return controlsEnabled() &&
           device.regenerate.value_or(QStringLiteral("INACTIVE")) == QLatin1String("INACTIVE");
}

QString receiverNote()
{
    return L("High Density ja krüpteerimise muutmise järel sünkroniseeri saatjad IR-ga.",
             "After changing High Density or encryption, IR sync the transmitters.");
}

} // namespace ULXDInspectorModel
