/*
 * Turns a channel's reported values and the user's typed text into what the sheet shows and
 * permits. The functions keep no state: each works from the channel, manager or text passed in.
 * Typed text goes through readKHz() and then entry(), which asks the manager's write rules whether
 * the carrier is allowed. Limits a receiver leaves out are replaced by fixed defaults.
 */
#include "links/sennheiser/d6000/screen/D6KChannelSettings.h"

#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/screen/D6KStripRules.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// The finite and size checks come before the cast, because converting NaN or an out-of-range
// double to an integer is undefined. The fraction is cut toward zero, so -10.7 gives -10.
qint64 d6sWhole(const std::optional<double>& value, qint64 fallback)
{
    return value && std::isfinite(*value) && std::abs(*value) < 1e15 ? qint64(std::trunc(*value)) : fallback;
}

QString d6sOrDash(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("–") : text;
}

} // namespace

std::optional<qint64> D6KChannelSettings::readKHz(const QString& text)
{
    QString t = text;
    // Every comma becomes a point, so "1,234.5" turns into "1.234.5" and fails the pattern below
    // instead of being read as a thousands separator.
    t.replace(u',', u'.');
    while (!t.isEmpty() && (t.front() == u' ' || t.front() == u'\t'))
        t.remove(0, 1);
    while (!t.isEmpty() && (t.back() == u' ' || t.back() == u'\t'))
        t.chop(1);
    // A plain decimal number only: no exponent, sign of its own or second point.
    static const QRegularExpression number(QStringLiteral(R"(^(\d+(\.\d*)?|\.\d+)$)"));
    // Digits may be missing on one side of the point: "540." and ".5" pass, a lone "." does not.
    if (!number.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double mhz = t.toDouble(&ok);
    // The upper bound keeps the product with 1000 far inside qint64, so the cast below is defined.
    if (!ok || !std::isfinite(mhz) || mhz > 1e9)
        return std::nullopt;
    // Rounding, not truncating, absorbs the binary error of decimals: a product that lands just
    // below 540200 still gives 540200.
    return qint64(std::round(mhz * 1000));
}

D6KChannelSettings::Entry D6KChannelSettings::entry(const D6000Manager& manager, const D6KChannel& channel,
                                                    const QString& text)
{
    Entry e;
    e.kHz = readKHz(text);
    // The test of e.kHz must come first, since it guards the dereference in the same expression.
    e.valid = e.kHz && manager.writes().validCarrier(channel, *e.kHz);
    // A channel that reports no carrier compares as different, so any valid entry can then be
    // sent.
    e.canChange = e.valid && channel.carrierKHz != e.kHz;
    // An empty field is neither valid nor marked as not allowed. Text of blanks only is marked,
    // because the check looks at the untrimmed text.
    e.notAllowed = !text.isEmpty() && !e.valid;
    return e;
}

D6KChannelSettings::Levels D6KChannelSettings::afLimits(const D6000Manager& manager,
                                                        const D6KChannel& channel)
{
    // The limit is looked up per output, so for channel index 2 the path is audio/out2/level_db.
    const std::optional<D6KLimit> limit = manager.writes().limit(
        channel.receiverId,
        QStringLiteral("audio/out") + QString::number(channel.index) + QStringLiteral("/level_db"));
    Levels levels;
    const qint64 low = d6sWhole(limit ? limit->min : std::nullopt, -10);
    const qint64 high = d6sWhole(limit ? limit->max : std::nullopt, 18);
    // Swapped bounds are put in order, so low never exceeds high for the caller.
    levels.low = std::min(low, high);
    levels.high = std::max(low, high);
    // An increment of 0.5 is truncated to 0 and then raised to 1, so the step is always positive.
    levels.step = std::max<qint64>(1, d6sWhole(limit ? limit->inc : std::nullopt, 1));
    return levels;
}

D6KChannelSettings::Fields D6KChannelSettings::load(const D6KChannel& channel)
{
    Fields f;
    f.name = channel.name;
    if (channel.carrierKHz)
        f.freqText = QString::asprintf("%.3f", double(*channel.carrierKHz) / 1000.0);
    // Without a bank, or with the "--" marker, the default from Fields stays. Lower case here is
    // turned back to upper case for display in bankChoice().
    if (channel.bank && *channel.bank != u"--")
        f.bank = channel.bank->toLower();
    f.bankChannel = channel.bankChannel.value_or(0);
    return f;
}

QString D6KChannelSettings::title(const QString& receiverName, int index)
{
    return receiverName + QStringLiteral(" · RX") + QString::number(index);
}

QString D6KChannelSettings::frequencyTip(qint64 lowKHz, qint64 highKHz, qint64 stepKHz)
{
    const QString range = QString::asprintf("%.3f", double(lowKHz) / 1000.0) + u'–' +
                          QString::asprintf("%.3f", double(highKHz) / 1000.0);
    return L("Sagedus MHz-des, vahemik ", "Frequency in MHz, range ") + range + L(", samm ", ", step ") +
           QString::number(stepKHz) + QStringLiteral(" kHz");
}

QString D6KChannelSettings::nameTip(int index, std::optional<qint64> maxLength)
{
    const QString rx = QString::number(index);
    QString tip = L("Vastuvõtukanali nimi (rx", "Receiver channel name (rx") + rx +
                  L("/name); Enter salvestab, Esc tühistab", "/name); Return saves, Esc cancels");
    if (maxLength)
        tip += L(" · seade lubab max ", " · the device allows max ") + QString::number(*maxLength) +
               L(" märki", " characters");
    return tip;
}

QString D6KChannelSettings::bankChoice(const QString& bank, qint64 bankChannel)
{
    return L("Vali ", "Select ") + bank.toUpper() + u'.' +
           QString::asprintf("%02lld", static_cast<long long>(bankChannel));
}

QString D6KChannelSettings::batteryText(const D6KChannel& channel)
{
    QString text = channel.batteryText();
    // The run time is added only when present and not empty, which avoids a dangling separator.
    if (channel.txRuntime && !channel.txRuntime->isEmpty())
        text += QStringLiteral(" · ") + *channel.txRuntime;
    return text;
}

QString D6KChannelSettings::warningsText(const QStringList& codes)
{
    QStringList labels;
    for (const QString& code : codes)
        labels.append(D6KWarningTable::label(code));
    return labels.join(QStringLiteral(", "));
}

QString D6KChannelSettings::syncNote(const D6KChannel& channel)
{
    return L("Need jõuavad saatjasse järgmisel Sync-il (IR-liides). Saatja praegu: Gain ",
             "These reach the transmitter on the next sync (IR). Transmitter now: gain ") +
           d6sOrDash(channel.txGain) + L(", Low Cut ", ", low cut ") + d6sOrDash(channel.txLowcut) + u'.';
}
