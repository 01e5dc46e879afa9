#include "links/shure/psm1000/screen/PSMCommonSettings.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/psm1000/PSMProtocol.h"
#include "links/shure/psm1000/screen/PSMScreenRules.h"

#include <QUuid>
#include <algorithm>
#include <climits>
#include <cmath>

namespace PSMCommonSettings {

namespace {

/// Sets `field` to `value` through `set` on every channel that reports another value or none.
template<typename T, typename Set>
void commonApply(PSM1000Manager& manager, const QSet<QString>& ids, std::optional<T> PSMChannel::*field,
                 T value, Set set)
{
    for (const PSMChannel& channel : manager.channels(ids))
        if (channel.*field != value)
            set(channel, value);
}

} // namespace

QString title(const QList<PSMChannel>& channels)
{
    if (channels.size() == 1)
        return L("Seaded – ", "Settings – ") + channels.first().displayName();
    return L("Ühised seaded – ", "Common settings – ") + QString::number(channels.size()) +
           L(" kanalit", " channels");
}

QString names(const PSM1000Manager& manager, const QList<PSMChannel>& channels)
{
    QStringList parts;
    for (const PSMChannel& channel : channels)
        parts << PSMScreenRules::transmitterName(manager.device(channel.deviceId), channel.deviceId) +
                     QStringLiteral(" CH") + QString::number(channel.index) + u' ' + channel.displayName();
    return parts.join(QStringLiteral(", "));
}

QList<int> powerEntries(std::optional<int> common, const QList<int>& allowed)
{
    QList<int> out = allowed;
    if (common)
        out.append(*common);
    std::ranges::sort(out);
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

QString lineLevelLabel(int level)
{
    if (level == 0)
        return QStringLiteral("Aux −10 dBV");
    if (level == 1)
        return QStringLiteral("Line +4 dBu");
    return QString::number(level);
}

PSMConfirm powerConfirm(const QSet<QString>& ids, int mW)
{
    const QString n = QString::number(PSM1000Manager::shared().channels(ids).size());
    PSMConfirm confirm;
    confirm.id = QUuid::createUuid();
    confirm.reword = [n, mW](PSMConfirm& c) {
        const QString label = PSMProtocol::rfPowerLabel(mW);
        c.title = L("Muuta RF võimsust (", "Change RF power (") + n + L(" kanalit)?", " channels)?");
        c.message = L("Uus võimsus: ", "New power: ") + label + u'.';
        c.button = L("Sea ", "Set ") + label;
    };
    confirm.reword(confirm);
    confirm.action = [ids, mW] {
        PSM1000Manager& manager = PSM1000Manager::shared();
        commonApply(manager, ids, &PSMChannel::rfPowerMW, mW,
                    [&manager](const PSMChannel& c, int v) { manager.channelWrites().setRFPower(c, v); });
    };
    return confirm;
}

PSMConfirm muteConfirm(const QSet<QString>& ids, bool mute)
{
    const QString n = QString::number(PSM1000Manager::shared().channels(ids).size());
    PSMConfirm confirm;
    confirm.id = QUuid::createUuid();
    confirm.reword = [n, mute](PSMConfirm& c) {
        if (mute) {
            c.title = L("Vaigistada RF (", "Mute RF (") + n + L(" kanalit)?", " channels)?");
            c.message = L("Saatjad lõpetavad kiirgamise – kõrvamonitorides kaob heli.",
                          "The transmitters stop transmitting – the in-ear monitors lose audio.");
            c.button = QStringLiteral("RF Mute");
        } else {
            c.title = L("Lülitada RF sisse (", "Unmute RF (") + n + L(" kanalit)?", " channels)?");
            c.message = L("Saatjad hakkavad kiirgama.", "The transmitters start transmitting.");
            c.button = QStringLiteral("RF Unmute");
        }
    };
    confirm.reword(confirm);
    confirm.action = [ids, mute] {
        PSM1000Manager& manager = PSM1000Manager::shared();
        for (const PSMChannel& channel : manager.channels(ids)) {
            if (channel.rfMute == mute)
                continue;
            const QString index = QString::number(channel.index);
            // The read-back only follows a write that went out.
            if (manager.engine().send(PSMCommandKind::write, channel.deviceId,
                                      QStringLiteral("SET ") + index + QStringLiteral(" RF_MUTE ") +
                                          (mute ? u'1' : u'0')))
                manager.engine().send(PSMCommandKind::read, channel.deviceId,
                                      QStringLiteral("GET ") + index + QStringLiteral(" RF_MUTE"));
        }
    };
    return confirm;
}

void applyTxMode(PSM1000Manager& manager, const QSet<QString>& ids, int mode)
{
    commonApply(manager, ids, &PSMChannel::txMode, mode,
                [&manager](const PSMChannel& c, int v) { manager.channelWrites().setTxMode(c, v); });
}

void applyLineLevel(PSM1000Manager& manager, const QSet<QString>& ids, int level)
{
    commonApply(manager, ids, &PSMChannel::lineLevel, level,
                [&manager](const PSMChannel& c, int v) { manager.channelWrites().setLineLevel(c, v); });
}

void applyInputLevel(PSM1000Manager& manager, const QSet<QString>& ids, int dB)
{
    commonApply(manager, ids, &PSMChannel::inputLevelDb, dB,
                [&manager](const PSMChannel& c, int v) { manager.channelWrites().setInputLevel(c, v); });
}

bool applyLevel(PSM1000Manager& manager, const QSet<QString>& ids, double value, bool relative)
{
    // "inf", "nan" or a number past an int names no level: nothing is sent.
    if (!std::isfinite(value) || std::abs(value) > double(INT_MAX))
        return false;
    const int d = int(std::lround(value));
    if (!relative) {
        applyInputLevel(manager, ids, d);
        return false;
    }
    bool limited = false;
    for (const PSMChannel& channel : manager.channels(ids)) {
        if (!channel.inputLevelDb)
            continue;
        const qint64 wanted = qint64(*channel.inputLevelDb) + d;
        const int target = int(std::clamp<qint64>(wanted, kMinLevel, kMaxLevel));
        limited = limited || target != wanted;
        if (target != *channel.inputLevelDb)
            manager.channelWrites().setInputLevel(channel, target);
    }
    return limited;
}

QString limitedToast()
{
    return L("Mõni väärtus piirati lubatud vahemikku", "Some values were limited to the allowed range");
}

} // namespace PSMCommonSettings
