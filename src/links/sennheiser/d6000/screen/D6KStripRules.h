#pragma once

#include "foundation/kit/StripStyle.h"
#include "links/sennheiser/d6000/D6KRecords.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

/// The colour roles of the Digital 6000 views' rules; the widgets map them
/// to the kit's colours.
enum class D6KTone : quint8 { secondary, grey, green, yellow, orange, red, blue };

/// The one online rule of every Digital 6000 strip, chip, header and tile:
/// a receiver answered less than 10 s ago (by the shared Clock).
namespace D6KOnline {
inline constexpr qint64 kWindowMs = 10000;
[[nodiscard]] bool isOnline(const D6KReceiver& receiver, const QDateTime& now);
/// Against the shared Clock now.
[[nodiscard]] bool isOnline(const D6KReceiver& receiver);
[[nodiscard]] int onlineCount(const QList<D6KReceiver>& receivers, const QDateTime& now);
} // namespace D6KOnline

/// The receiver's warning codes: their short labels and hints, badge
/// colours and the strip alert they add up to. Codes compare exactly.
namespace D6KWarningTable {
/// The short label (one text in both languages); an unknown code itself.
[[nodiscard]] QString label(const QString& code);
/// The explanation in the interface language; an unknown code itself.
[[nodiscard]] QString hint(const QString& code);
/// "NoLink", "LowBattery", "Aes256Error" and "AnTxYBNCShorted" are red, every other orange.
[[nodiscard]] bool isRed(const QString& code);
/// Nothing without codes; level 2 with a red code, else 1; one
/// "label – hint" line per code in the reported order.
[[nodiscard]] std::optional<StripAlert> stripAlert(const QStringList& codes);
} // namespace D6KWarningTable

/// The small meters, battery and bars of the cards and tiles. Their
/// thresholds differ from the strip's meters on purpose.
namespace D6KMeterRules {
/// (dBm + 100) / 60 within 0…1; NaN counts as 0.
[[nodiscard]] double rfFraction(double dbm);
/// Peak orange, below −90 red, below −80 yellow, else green; secondary without a level.
[[nodiscard]] D6KTone rfTone(std::optional<double> dbm, bool peak);
/// The raw link quality 0…255 in whole percent, halves away from zero.
[[nodiscard]] std::optional<qint64> lqiPercent(std::optional<qint64> lqi);
/// Below 30 red, above 59 green, else yellow.
[[nodiscard]] D6KTone lqiTone(qint64 percent);
/// (dBFS + 50) / 50 within 0…1.
[[nodiscard]] double levelFraction(double dbfs);
/// Peak or above −3 red, above −12 yellow, else green; secondary without a level.
[[nodiscard]] D6KTone levelTone(std::optional<double> dbfs, bool peak);
/// The battery text's colour by the battery classes.
[[nodiscard]] D6KTone batteryTone(std::optional<qint64> percent);
/// A runtime worth showing: present, not empty and not "-:--".
[[nodiscard]] std::optional<QString> runtimeShown(const std::optional<QString>& runtime);
[[nodiscard]] QString dbmText(std::optional<double> dbm);
[[nodiscard]] QString lqiText(std::optional<qint64> lqi);
[[nodiscard]] QString levelText(std::optional<double> dbfs);
[[nodiscard]] QString antennaTip(const QString& name, bool active, bool peak);
[[nodiscard]] QString lqiTip();
[[nodiscard]] QString levelTip(std::optional<double> dbfs, bool peak);
[[nodiscard]] QString batteryTip();
} // namespace D6KMeterRules

/// What a Digital 6000 channel strip shows and writes, from its item alone.
namespace D6KStripRules {
/// "606.125 MHz", or "– MHz" without a carrier.
[[nodiscard]] QString carrierText(std::optional<qint64> kHz);
/// The number of the TV channel a frequency (MHz) lies in, from frequency
/// coordination's raster, handed in by the caller (links sit below coordination).
using D6KTVNumber = std::function<int(double mhz)>;
/// "TV 38 · U1.05" of what is known; one space when nothing is.
[[nodiscard]] QString tvBankLine(const D6KChannel& channel, const D6KTVNumber& tvNumber);
[[nodiscard]] QString frequencyTip();
/// Grey when not online, orange online with slow levels, else green.
[[nodiscard]] D6KTone statusTone(bool online, bool slowLevels);
/// "Stage · RX2 · 10.0.0.5 – online" and the like.
[[nodiscard]] QString statusTip(const D6KReceiver& receiver, const D6KChannel& channel, bool online,
                                bool slowLevels);
/// "Stage RX2" while the receiver names are shown, else nothing.
[[nodiscard]] std::optional<QString> subtitle(const D6KReceiver& receiver, const D6KChannel& channel,
                                              bool showReceiverName);
enum class TxGlyph : quint8 { handheld, bodypack, radio };
[[nodiscard]] TxGlyph txGlyph(const QString& txType);
/// The transmitter carries a name (blanks trimmed) other than the channel's.
[[nodiscard]] bool txNameDiffers(const D6KChannel& channel);
[[nodiscard]] QString txTip(const D6KChannel& channel);
[[nodiscard]] QString rfTip(const QString& label, std::optional<double> dbm, bool peak, bool active);
[[nodiscard]] QString lqiTip(std::optional<qint64> lqi);
[[nodiscard]] QString afTip(std::optional<double> dbfs, bool peak);
/// A reported test tone other than 1 while the feature is on.
[[nodiscard]] bool showsTestTone(const D6KChannel& channel, bool featureOn);
[[nodiscard]] QString testToneTip(qint64 value);
[[nodiscard]] QString encryptionTip(bool on);
/// "+6 dB", "0 dB", "-10 dB"; "–" when not reported.
[[nodiscard]] QString afValueText(std::optional<qint64> dB);
/// The AF output's whole-dB limits: the path's min (−10 without) and max
/// (18 without), cut towards zero, the smaller first.
[[nodiscard]] std::pair<qint64, qint64> afRange(const std::optional<D6KLimit>& limit);
/// The value one step writes; nothing unreported or at the end of the range.
[[nodiscard]] std::optional<qint64> afStep(std::optional<qint64> current, int step,
                                           std::pair<qint64, qint64> range);
/// The whole dB an entered number writes (halves away from zero); nothing
/// when it equals the current value.
[[nodiscard]] std::optional<qint64> afEntry(double entered, std::optional<qint64> current);
[[nodiscard]] QString afRowTip(int index, const std::optional<QString>& blockReason);
/// What a MUTE click writes: on, unless the channel is known to be muted.
[[nodiscard]] bool muteClickWrites(std::optional<bool> mute);
[[nodiscard]] QString muteTip(std::optional<bool> mute, const std::optional<QString>& blockReason);
[[nodiscard]] QString identifyTip();
[[nodiscard]] QString stripTip();
/// The name an inline rename commits (blanks trimmed), nothing when it is the stored one.
[[nodiscard]] std::optional<QString> renameWrite(const QString& typed, const QString& stored);
/// "d6000/<receiver>/rx<n>", the channel's level-history track.
[[nodiscard]] QString historyTrack(const D6KChannel& channel);
/// "Vocal – Stage RX1".
[[nodiscard]] QString historyTitle(const D6KReceiver& receiver, const D6KChannel& channel);
} // namespace D6KStripRules
