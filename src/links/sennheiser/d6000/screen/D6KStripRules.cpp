/*
 * Holds the display rules of a channel strip: online state, warning texts, meter fractions and
 * tones, tooltips, and the checks that turn an entry into a value to write. The functions keep no
 * state; apart from the isOnline() overload that reads the shared clock, they work from their
 * arguments and the chosen language. Missing readings arrive as empty optionals and get their own
 * text or tone, not a zero. Functions that return an optional value to write use an empty one for
 * "nothing to do".
 */
#include "links/sennheiser/d6000/screen/D6KStripRules.h"

#include "foundation/data/TextBlanks.h"
#include "foundation/kit/BatteryLevel.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"

#include <QHash>
#include <cmath>

namespace {

// Plain pointers to string literals, which live as long as the program. The label is the same in
// both languages; the hint has one text for each.
struct D6KWarningText
{
    const char* label;
    const char* hintEt;
    const char* hintEn;
};

// Built once, on first use, and handed out by reference: label() and hint() compare an iterator
// from one call with cend() from another, which is valid only on the same object. BadClock and
// NoClock share their texts.
const QHash<QString, D6KWarningText>& d6kWarningTexts()
{
    static const QHash<QString, D6KWarningText> texts{
        {QStringLiteral("RFPeak"),
         {"RF Peak", "RF signaal on liiga tugev – saatja on antennile liiga lähedal",
          "RF signal too strong – transmitter too close to the antenna"}},
        {QStringLiteral("AFPeak"),
         {"AF Peak", "Heli üleajamine – vähenda saatja Gain-i",
          "Audio overload – lower the transmitter gain"}},
        {QStringLiteral("LowSignal"),
         {"Low Signal", "Nõrk RF signaal – kontrolli antenne ja kaugust",
          "Weak RF signal – check antennas and distance"}},
        {QStringLiteral("NoLink"), {"No Link", "Saatjaga ühendus puudub", "No link to the transmitter"}},
        {QStringLiteral("LowBattery"),
         {"Low Battery", "Saatja aku on tühjenemas", "Transmitter battery is low"}},
        {QStringLiteral("BadClock"),
         {"Clock Error", "Wordclock viga – kontrolli välist taktsignaali",
          "Word clock error – check the external clock"}},
        {QStringLiteral("NoClock"),
         {"Clock Error", "Wordclock viga – kontrolli välist taktsignaali",
          "Word clock error – check the external clock"}},
        {QStringLiteral("Aes256Error"),
         {"AES 256 Error", "Krüpteeringu viga – saatja ja vastuvõtja AES seaded erinevad (tee Sync)",
          "Encryption error – transmitter and receiver AES settings differ (do a sync)"}},
        {QStringLiteral("AnTxYBNCShorted"),
         {"Antenna BNC shorted", "Antenni BNC lühis", "Antenna BNC short circuit"}},
    };
    return texts;
}

/// Halves away from zero, as every rounding of these views.
qint64 d6kRound(double value)
{
    // The cast is defined only for finite values within qint64, so callers check free input first,
    // as afEntry() does.
    return qint64(std::round(value));
}

} // namespace

// ---- online ---------------------------------------------------------------------------------------

bool D6KOnline::isOnline(const D6KReceiver& receiver, const QDateTime& now)
{
    // A receiver never heard is offline. An age of exactly kWindowMs is offline too, while a
    // lastSeen later than now gives a negative age and counts as online.
    return receiver.lastSeen && receiver.lastSeen->msecsTo(now) < kWindowMs;
}

bool D6KOnline::isOnline(const D6KReceiver& receiver)
{
    return isOnline(receiver, Clock::shared().now());
}

// Taking now once judges the whole list against the same moment.
int D6KOnline::onlineCount(const QList<D6KReceiver>& receivers, const QDateTime& now)
{
    int count = 0;
    for (const D6KReceiver& r : receivers)
        count += isOnline(r, now) ? 1 : 0;
    return count;
}

// ---- warnings -------------------------------------------------------------------------------------

QString D6KWarningTable::label(const QString& code)
{
    const auto it = d6kWarningTexts().constFind(code);
    // A code missing from the table is shown as it came, so a new warning still reaches the user.
    return it == d6kWarningTexts().cend() ? code : QString::fromUtf8(it->label);
}

QString D6KWarningTable::hint(const QString& code)
{
    const auto it = d6kWarningTexts().constFind(code);
    return it == d6kWarningTexts().cend() ? code : L(it->hintEt, it->hintEn);
}

bool D6KWarningTable::isRed(const QString& code)
{
    // These codes raise a strip alert to level 2; others, unknown ones included, stay at level 1.
    return code == u"NoLink" || code == u"LowBattery" || code == u"Aes256Error" || code == u"AnTxYBNCShorted";
}

std::optional<StripAlert> D6KWarningTable::stripAlert(const QStringList& codes)
{
    if (codes.isEmpty())
        return std::nullopt;
    // Starts at level 1 and can only rise: "RFPeak" with "NoLink" gives level 2 and two lines, in
    // the order of the codes. Repeated codes repeat their line, and an unknown one reads "code –
    // code".
    StripAlert alert{1, {}};
    QStringList lines;
    for (const QString& code : codes) {
        if (isRed(code))
            alert.level = 2;
        lines.append(label(code) + QStringLiteral(" – ") + hint(code));
    }
    alert.text = lines.join(u'\n');
    return alert;
}

// ---- small meters ---------------------------------------------------------------------------------

double D6KMeterRules::rfFraction(double dbm)
{
    // Maps -100…-40 dBm to 0…1, so -70 gives 0.5. NaN is caught separately because clamp would
    // hand it through.
    const double x = (dbm + 100) / 60;
    return std::isnan(x) ? 0 : std::clamp(x, 0.0, 1.0);
}

D6KTone D6KMeterRules::rfTone(std::optional<double> dbm, bool peak)
{
    // A missing level is decided before the peak, and the peak before the thresholds, so a peak
    // shows orange at any level. The limits belong to the better tone: -90 is yellow, -80 is
    // green.
    if (!dbm)
        return D6KTone::secondary;
    if (peak)
        return D6KTone::orange;
    if (*dbm < -90)
        return D6KTone::red;
    return *dbm < -80 ? D6KTone::yellow : D6KTone::green;
}

std::optional<qint64> D6KMeterRules::lqiPercent(std::optional<qint64> lqi)
{
    if (!lqi)
        return std::nullopt;
    // Scales 0…255 to percent: 128 gives 50.2, rounded to 50. Values outside that range are not
    // limited here.
    return d6kRound(double(*lqi) / 255.0 * 100.0);
}

D6KTone D6KMeterRules::lqiTone(qint64 percent)
{
    // Works on the rounded percent, so a raw 76 (29.8, rounded to 30) is already yellow. Yellow
    // covers 30 to 59, green starts at 60.
    if (percent < 30)
        return D6KTone::red;
    return percent > 59 ? D6KTone::green : D6KTone::yellow;
}

double D6KMeterRules::levelFraction(double dbfs)
{
    // Maps -50…0 dBFS to 0…1, so -20 gives 0.6; NaN becomes 0 as in rfFraction().
    const double x = (dbfs + 50) / 50;
    return std::isnan(x) ? 0 : std::clamp(x, 0.0, 1.0);
}

D6KTone D6KMeterRules::levelTone(std::optional<double> dbfs, bool peak)
{
    if (!dbfs)
        return D6KTone::secondary;
    // A peak is red however low the level is. Exactly -3 is still yellow and exactly -12 still
    // green.
    if (peak || *dbfs > -3)
        return D6KTone::red;
    return *dbfs > -12 ? D6KTone::yellow : D6KTone::green;
}

D6KTone D6KMeterRules::batteryTone(std::optional<qint64> percent)
{
    // Without a default label a compiler can point out a level that has no case; unknown leaves
    // the switch for the neutral tone.
    switch (BatteryLevel::of(percent)) {
    case BatteryLevel::good: return D6KTone::green;
    case BatteryLevel::mid: return D6KTone::yellow;
    case BatteryLevel::low: return D6KTone::red;
    case BatteryLevel::unknown: break;
    }
    return D6KTone::secondary;
}

std::optional<QString> D6KMeterRules::runtimeShown(const std::optional<QString>& runtime)
{
    // The placeholder "-:--" is treated like an empty text, so callers have a single "no runtime"
    // case.
    if (!runtime || runtime->isEmpty() || *runtime == u"-:--")
        return std::nullopt;
    return runtime;
}

QString D6KMeterRules::dbmText(std::optional<double> dbm)
{
    return dbm ? QString::asprintf("%.0f dBm", *dbm) : QStringLiteral("–");
}

QString D6KMeterRules::lqiText(std::optional<qint64> lqi)
{
    // Goes through lqiPercent(), so the text and a tone chosen from the same percent agree.
    const std::optional<qint64> p = lqiPercent(lqi);
    return p ? QString::number(*p) + QStringLiteral(" %") : QStringLiteral("–");
}

QString D6KMeterRules::levelText(std::optional<double> dbfs)
{
    return dbfs ? QString::asprintf("%.0f", *dbfs) : QStringLiteral("–");
}

QString D6KMeterRules::antennaTip(const QString& name, bool active, bool peak)
{
    QString tip = L("Antenn ", "Antenna ") + name + L(" RF tase", " RF level");
    if (active)
        tip += L(" · kasutusel (diversity)", " · in use (diversity)");
    if (peak)
        tip += QStringLiteral(" · RF Peak");
    return tip;
}

QString D6KMeterRules::lqiTip()
{
    return L("Lingi kvaliteet (Link Quality Indicator); madal väärtus = katkestuste oht",
             "Link Quality Indicator; a low value means a risk of dropouts");
}

QString D6KMeterRules::levelTip(std::optional<double> dbfs, bool peak)
{
    // Without a level the peak flag is not mentioned.
    if (!dbfs)
        return L("Taset pole", "No level");
    QString tip =
        L("Audiotase ", "Audio level ") + QString::asprintf("%.1f", *dbfs) + QStringLiteral(" dBFS");
    if (peak)
        tip += QStringLiteral(" · AF Peak");
    return tip;
}

QString D6KMeterRules::batteryTip()
{
    return L("Saatja aku (EM 6000 annab 100 % / 70 % / 30 % / Low) ja allesjäänud aeg",
             "Transmitter battery (EM 6000 reports 100 % / 70 % / 30 % / Low) and remaining time");
}

// ---- strip ----------------------------------------------------------------------------------------

QString D6KStripRules::carrierText(std::optional<qint64> kHz)
{
    return kHz ? QString::asprintf("%.3f MHz", double(*kHz) / 1000.0) : QStringLiteral("– MHz");
}

QString D6KStripRules::tvBankLine(const D6KChannel& channel, const D6KTVNumber& tvNumber)
{
    QStringList parts;
    // The carrier is passed to tvNumber in MHz (470100 kHz as 470.1), and tvNumber is called only
    // when there is one.
    if (channel.carrierKHz)
        parts.append(QStringLiteral("TV ") + QString::number(tvNumber(double(*channel.carrierKHz) / 1000.0)));
    const QString bank = channel.bankText();
    if (!bank.isEmpty())
        parts.append(bank);
    // With neither part the line is a single space, so the result is never empty.
    return parts.isEmpty() ? QStringLiteral(" ") : parts.join(QStringLiteral(" · "));
}

QString D6KStripRules::frequencyTip()
{
    return L("Sagedus, TV-kanal ja Bank.Channel (käsitsi = vabalt valitud sagedus)",
             "Frequency, TV channel and Bank.Channel (manual = freely set frequency)");
}

D6KTone D6KStripRules::statusTone(bool online, bool slowLevels)
{
    // Offline outranks slow levels, and statusTip() decides in the same order so that dot and
    // tooltip agree.
    if (!online)
        return D6KTone::grey;
    return slowLevels ? D6KTone::orange : D6KTone::green;
}

QString D6KStripRules::statusTip(const D6KReceiver& receiver, const D6KChannel& channel, bool online,
                                 bool slowLevels)
{
    QString tip = receiver.name + QStringLiteral(" · RX") + QString::number(channel.index);
    if (!receiver.host.isEmpty())
        tip += QStringLiteral(" · ") + receiver.host;
    if (!online)
        return tip + L(" – ei vasta", " – not responding");
    if (slowLevels)
        return tip + L(" – online, tasemed aeglaselt (kliendikohad täis?)",
                       " – online, levels slow (client slots full?)");
    return tip + QStringLiteral(" – online");
}

std::optional<QString> D6KStripRules::subtitle(const D6KReceiver& receiver, const D6KChannel& channel,
                                               bool showReceiverName)
{
    if (!showReceiverName)
        return std::nullopt;
    return receiver.name + QStringLiteral(" RX") + QString::number(channel.index);
}

D6KStripRules::TxGlyph D6KStripRules::txGlyph(const QString& txType)
{
    // Upper case and removed spaces make "sk 6212" and "SK6212" alike.
    const QString type = txType.toUpper().remove(u' ');
    // "SKM" contains "SK", so the wider test sorts out the rest first and the narrower one then
    // splits handheld from bodypack. An empty type ends as radio.
    if (!type.contains(QStringLiteral("SK")))
        return TxGlyph::radio;
    return type.contains(QStringLiteral("SKM")) ? TxGlyph::handheld : TxGlyph::bodypack;
}

bool D6KStripRules::txNameDiffers(const D6KChannel& channel)
{
    // Blanks around the transmitter's name do not count as a difference, and an empty name means
    // there is nothing to compare.
    const QString name = TextBlanks::spacesAndTabsTrimmed(channel.txName);
    return !name.isEmpty() && name != channel.displayName();
}

QString D6KStripRules::txTip(const D6KChannel& channel)
{
    QString tip = channel.txType.isEmpty() ? L("Saatja", "Transmitter") : channel.txType;
    // The second line appears only when the names differ, and it shows the trimmed name that was
    // compared.
    if (txNameDiffers(channel)) {
        const QString name = TextBlanks::spacesAndTabsTrimmed(channel.txName);
        tip += u'\n' + L("Saatja nimi: ", "Transmitter name: ") + name +
               L(" – sünkroniseeri (IR), et see klapiks kanaliga", " – sync (IR) so it matches the channel");
    }
    return tip;
}

QString D6KStripRules::rfTip(const QString& label, std::optional<double> dbm, bool peak, bool active)
{
    QString tip = L("Antenn ", "Antenna ") + label + L(" RF tase: ", " RF level: ") +
                  (dbm ? QString::asprintf("%.0f dBm", *dbm) : QStringLiteral("–"));
    if (active)
        tip += L(" · kasutusel (diversity, roheline täpp)", " · in use (diversity, green dot)");
    if (peak)
        tip += QStringLiteral(" · RF Peak");
    return tip;
}

QString D6KStripRules::lqiTip(std::optional<qint64> lqi)
{
    // Uses the same rounding as lqiText(), so strip and tooltip give the same number.
    const std::optional<qint64> p = D6KMeterRules::lqiPercent(lqi);
    return L("Lingi kvaliteet (LQI) ", "Link quality (LQI) ") +
           (p ? QString::number(*p) + QStringLiteral(" %") : QStringLiteral("–")) +
           L(" – alla 20 % katkestuste oht", " – below 20 % risk of dropouts");
}

QString D6KStripRules::afTip(std::optional<double> dbfs, bool peak)
{
    QString tip = L("Audiotase: ", "Audio level: ") +
                  (dbfs ? QString::asprintf("%.1f dBFS", *dbfs) : QStringLiteral("–"));
    if (peak)
        tip += QStringLiteral(" · AF Peak");
    return tip + L(" — klõps avab taseme ajaloo", " — click to open the level history");
}

bool D6KStripRules::showsTestTone(const D6KChannel& channel, bool featureOn)
{
    // The value is compared only once it is known to be present. An absent value and 1 both hide
    // the mark; 0 shows it.
    return featureOn && channel.testtone && *channel.testtone != 1;
}

QString D6KStripRules::testToneTip(qint64 value)
{
    const QString v = QString::number(value);
    return L("Testtoon ", "Test tone ") + v +
           L(" dB on sees – saatja heli on vaigistatud (muuta saab ainult esipaneelilt)",
             " dB is on – the transmitter audio is muted (can only be changed on the front panel)");
}

QString D6KStripRules::encryptionTip(bool on)
{
    return on ? L("Krüpteering (AES 256) on sees", "Encryption (AES 256) is on")
              : L("Krüpteering (AES 256) on väljas", "Encryption (AES 256) is off");
}

QString D6KStripRules::afValueText(std::optional<qint64> dB)
{
    if (!dB)
        return QStringLiteral("–");
    // QString::number() writes the minus itself, so only positive values need a sign: 3 gives "+3
    // dB", 0 gives "0 dB".
    return (*dB > 0 ? QStringLiteral("+") : QString()) + QString::number(*dB) + QStringLiteral(" dB");
}

std::pair<qint64, qint64> D6KStripRules::afRange(const std::optional<D6KLimit>& limit)
{
    // Falls back when the limit is missing, not finite or too large to convert. Fractions are cut
    // toward zero: -10.5 becomes -10, 18.9 becomes 18.
    const auto whole = [](std::optional<double> v, qint64 fallback) {
        return v && std::isfinite(*v) && std::abs(*v) < 1e15 ? qint64(std::trunc(*v)) : fallback;
    };
    const qint64 low = whole(limit ? limit->min : std::nullopt, -10);
    const qint64 high = whole(limit ? limit->max : std::nullopt, 18);
    // Ordering the ends matters when one of them is a fallback: a reported minimum of 20 without a
    // maximum gives 20 and 18, returned as {18, 20}. afStep() relies on first being the lower.
    return {std::min(low, high), std::max(low, high)};
}

std::optional<qint64> D6KStripRules::afStep(std::optional<qint64> current, int step,
                                            std::pair<qint64, qint64> range)
{
    // A step needs a known starting point, so nothing is written while the level is unreported.
    if (!current)
        return std::nullopt;
    // At 18 in the range -10…18, a step of +1 stays at 18 and gives nothing to write. From 25
    // either direction lands on 18.
    const qint64 next = std::min(std::max(*current + step, range.first), range.second);
    return next == *current ? std::nullopt : std::optional(next);
}

std::optional<qint64> D6KStripRules::afEntry(double entered, std::optional<qint64> current)
{
    // Refuses what cannot be rounded into a qint64. The device's range is not applied here, unlike
    // in afStep().
    if (!std::isfinite(entered) || std::abs(entered) > 1e15)
        return std::nullopt;
    const qint64 dB = d6kRound(entered);
    // 2.5 rounds to 3 and gives nothing if the level is already 3; with no known level the entry
    // is always returned.
    return current && *current == dB ? std::nullopt : std::optional(dB);
}

QString D6KStripRules::afRowTip(int index, const std::optional<QString>& blockReason)
{
    // A block reason replaces the usual help, as in muteTip().
    if (blockReason)
        return *blockReason;
    const QString n = QString::number(index);
    return L("AF Out väljundtase (audio/out", "AF Out level (audio/out") + n +
           L("/level_db); ▲▼ muudavad 1 dB kaupa, topeltklõps numbril = sisesta väärtus",
             "/level_db); ▲▼ change it in 1 dB steps, double-click the number to enter a value");
}

bool D6KStripRules::muteClickWrites(std::optional<bool> mute)
{
    // An unreported state counts as unmuted and gives true; only a reported true gives false.
    // muteTip() splits the cases the same way.
    return !(mute && *mute);
}

QString D6KStripRules::muteTip(std::optional<bool> mute, const std::optional<QString>& blockReason)
{
    if (blockReason)
        return *blockReason;
    if (mute && *mute)
        return L("Heli on vaigistatud – klõps avab", "Audio is muted – click to unmute");
    return L("Vaigista selle kanali väljund", "Mute this channel’s output");
}

QString D6KStripRules::identifyTip()
{
    return L("Identify: vastuvõtja ekraanile ilmub „Identified“ ja LED vilgub",
             "Identify: the receiver shows “Identified” and its LED blinks");
}

QString D6KStripRules::stripTip()
{
    return L("Klõps: vali · topeltklõps: seaded · Ctrl/Shift-klõps: vali mitu · paremklõps: menüü · lohista: "
             "järjekord",
             "Click: select · double-click: settings · Ctrl/Shift-click: select several · right-click: menu "
             "· drag: "
             "reorder");
}

std::optional<QString> D6KStripRules::renameWrite(const QString& typed, const QString& stored)
{
    const QString name = TextBlanks::spacesAndTabsTrimmed(typed);
    // Only the typed side is trimmed. Clearing the field over a stored name returns an empty name,
    // which is a value to write, not "no change".
    return name == stored ? std::nullopt : std::optional(name);
}

QString D6KStripRules::historyTrack(const D6KChannel& channel)
{
    // Built from receiver id and index, not from names, so renaming a channel keeps its track:
    // "d6000/<receiverId>/rx2".
    return QStringLiteral("d6000/") + channel.receiverId + QStringLiteral("/rx") +
           QString::number(channel.index);
}

QString D6KStripRules::historyTitle(const D6KReceiver& receiver, const D6KChannel& channel)
{
    // Names are used here because this text is for reading; historyTrack() gives the stable key.
    return channel.displayName() + QStringLiteral(" – ") + receiver.name + QStringLiteral(" RX") +
           QString::number(channel.index);
}
