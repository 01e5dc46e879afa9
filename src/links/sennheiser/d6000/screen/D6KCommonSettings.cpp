/*
 * Reads one setting across several channels and writes a choice or a typed level back through the
 * manager. d6cRead() and d6cWrite() map each setting to its channel field and its write call, with
 * every value carried as a whole number. applyLevel() passes absolute levels to choose() and works
 * out relative ones channel by channel, limiting each to its range.
 */
#include "links/sennheiser/d6000/screen/D6KCommonSettings.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/screen/D6KInspectorDraft.h"

#include <cmath>

namespace {

std::optional<qint64> d6cRead(D6KCommonSettings::Setting setting, const D6KChannel& c)
{
    using S = D6KCommonSettings::Setting;
    switch (setting) {
    // Mute travels as 1 or 0 so that it shares one type with the levels. An unreported mute stays
    // empty and does not become "off".
    case S::mute: return c.mute ? std::optional<qint64>(*c.mute ? 1 : 0) : std::nullopt;
    case S::afOut: return c.afOutDb;
    case S::syncGain: return c.syncGain;
    case S::syncLowCut: break;
    }
    // The low cut case breaks to here, so the function returns a value on every path.
    return c.syncLowCut;
}

// Counterpart of d6cRead(): a new setting needs a case in both, with the same number coding.
void d6cWrite(D6000Manager& manager, D6KCommonSettings::Setting setting, const D6KChannel& c, qint64 value)
{
    using S = D6KCommonSettings::Setting;
    switch (setting) {
    case S::mute: manager.writes().setMute(c, value != 0); return;
    case S::afOut: manager.writes().setAFOut(c, value); return;
    case S::syncGain: manager.writes().setSyncGain(c, value); return;
    case S::syncLowCut: manager.writes().setSyncLowCut(c, value); return;
    }
}

/// A limit's bound as a whole number; the fallback without one.
qint64 d6cBound(const std::optional<double>& bound, qint64 fallback)
{
    return bound && std::isfinite(*bound) && std::abs(*bound) < 1e15 ? qint64(std::trunc(*bound)) : fallback;
}

} // namespace

QString D6KCommonSettings::title(qsizetype channels)
{
    return L("Ühised seaded – ", "Common settings – ") + QString::number(channels) +
           L(" kanalit", " channels");
}

QString D6KCommonSettings::channelList(const D6000Manager& manager, const QList<D6KChannel>& channels)
{
    QStringList entries;
    for (const D6KChannel& c : channels) {
        const std::optional<D6KReceiver> receiver = manager.receiver(c.receiverId);
        // A receiver the manager does not know gives an empty name, and the entry then starts with
        // " RX".
        entries.append((receiver ? receiver->name : QString()) + QStringLiteral(" RX") +
                       QString::number(c.index) + u' ' + c.displayName());
    }
    return entries.join(QStringLiteral(", "));
}

QString D6KCommonSettings::afText(qint64 dB)
{
    return D6KInspectorRules::dbText(dB);
}

QString D6KCommonSettings::gainText(qint64 dB)
{
    return QString::number(dB) + QStringLiteral(" dB");
}

const QStringList& D6KCommonSettings::lowCuts()
{
    // Built once on first use. The labels follow the order of syncLowCutHz, so a position in this
    // list is the index that gets stored.
    static const QStringList labels = [] {
        QStringList list;
        for (const qint64 hz : D6KChannel::syncLowCutHz)
            list.append(QString::number(hz) + QStringLiteral(" Hz"));
        return list;
    }();
    return labels;
}

std::optional<qint64> D6KCommonSettings::common(Setting setting, const QList<D6KChannel>& channels)
{
    return D6KInspectorRules::common<qint64>(channels,
                                             [setting](const D6KChannel& c) { return d6cRead(setting, c); });
}

std::pair<qint64, qint64> D6KCommonSettings::afBounds(const D6000Manager& manager, const D6KChannel& channel)
{
    const std::optional<D6KLimit> limit = manager.writes().limit(
        channel.receiverId,
        QStringLiteral("audio/out") + QString::number(channel.index) + QStringLiteral("/level_db"));
    // The bounds are returned as reported, without putting them in order as
    // D6KChannelSettings::afLimits() does.
    return {d6cBound(limit ? limit->min : std::nullopt, -10),
            d6cBound(limit ? limit->max : std::nullopt, 18)};
}

void D6KCommonSettings::choose(D6000Manager& manager, const QSet<QString>& ids, Setting setting, qint64 value)
{
    for (const D6KChannel& c : manager.channels(ids))
        if (d6cRead(setting, c) != value)
            d6cWrite(manager, setting, c, value);
}

void D6KCommonSettings::applyLevel(D6000Manager& manager, const QSet<QString>& ids, Setting setting,
                                   double value, bool relative, const QList<D6KChannel>& shown)
{
    // Keeps NaN, infinity and huge input away from the integer cast below. Such a value is dropped
    // without a message.
    if (!std::isfinite(value) || std::abs(value) > 1e6)
        return;
    const auto n = qint64(std::round(value));
    if (!relative) {
        choose(manager, ids, setting, n);
        return;
    }
    bool limited = false;
    for (const D6KChannel& c : shown) {
        const std::optional<qint64> current = d6cRead(setting, c);
        // A relative change needs a starting value, so a channel that reports none is left alone.
        if (!current)
            continue;
        const auto [low, high] =
            setting == Setting::afOut ? afBounds(manager, c) : std::pair<qint64, qint64>{-6, 60};
        const qint64 target = *current + n;
        // With 15 dB now, a change of +6 and a high bound of 18, the target is 21 and 18 is
        // written. Nested min and max also stay defined if low exceeds high, where the high bound
        // wins.
        const qint64 written = std::min(std::max(target, low), high);
        if (written != target) {
            limited = true;
            // A channel already at its limit gets no write, yet still counts as limited for the
            // message.
            if (written != *current)
                d6cWrite(manager, setting, c, written);
        } else if (n != 0) {
            d6cWrite(manager, setting, c, written);
        }
    }
    // Shown after the loop, so several limited channels give a single toast.
    if (limited)
        ToastCenter::shared().show(
            L("Mõni väärtus piirati lubatud vahemikku", "Some values were limited to the allowed range"));
}
