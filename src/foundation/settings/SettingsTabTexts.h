#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

/// The texts and small rules of the Battery, Metering & Monitoring and RF
/// tabs and of the settings transfer sheets, widget-free: views ask again
/// whenever the value they show changes. Current language.
namespace BatteryTabTexts {

inline constexpr int kGreenMin = 20, kGreenMax = 95;
inline constexpr int kRedMin = 5, kRedMax = 50;
inline constexpr int kListMin = 5, kListMax = 80;
inline constexpr int kStep = 5;

[[nodiscard]] QString greenLabel(qint64 green);
[[nodiscard]] QString greenTip(qint64 green);
/// "Yellow: 11–50 %" (red + 1 to green).
[[nodiscard]] QString yellowLabel(qint64 red, qint64 green);
[[nodiscard]] QString yellowTip();
[[nodiscard]] QString redLabel(qint64 red);
[[nodiscard]] QString redTip(qint64 red);
[[nodiscard]] QString listLabel(qint64 list);
[[nodiscard]] QString listTip(qint64 list);
[[nodiscard]] QString previewTip();

/// Green is kept above red: the green limit after red changed to `red`
/// (red + 5, at most 95, when red caught up), and the red limit after green
/// changed to `green` (green − 5, at least 5). Unchanged while red < green.
[[nodiscard]] qint64 greenAfterRedChange(qint64 red, qint64 green);
[[nodiscard]] qint64 redAfterGreenChange(qint64 red, qint64 green);

} // namespace BatteryTabTexts

namespace MeteringTabTexts {

inline const QList<qint64> kRates = {5, 10, 20};
inline const QList<double> kPeakHolds = {0, 0.5, 1.5, 3};
inline const QList<qint64> kKeepMinutes = {5, 10, 20, 30, 60};
inline const QList<qint64> kIntervals = {1, 2, 5, 10};

[[nodiscard]] QString rateChoice(qint64 rate);
[[nodiscard]] QString rateTip(qint64 rate);
/// "Off", "0,5 s", "1,5 s", "3 s": a decimal comma in both languages.
[[nodiscard]] QString peakHoldChoice(double seconds);
/// "Now: off. " or "Now: 1.5 s. " (the number as JSON writes it).
[[nodiscard]] QString peakHoldNow(double seconds);
[[nodiscard]] QString peakHoldTip(double seconds);
[[nodiscard]] QString levelHistoryTip(bool on);
[[nodiscard]] QString monitorTip(bool on);
[[nodiscard]] QString keepTip(qint64 minutes, bool monitoring);
[[nodiscard]] QString intervalTip(qint64 seconds, bool monitoring);
[[nodiscard]] QString notRecorded();

} // namespace MeteringTabTexts

namespace RFTabTexts {

[[nodiscard]] QString allow10Label();
[[nodiscard]] QString allow10Tip(bool on);
[[nodiscard]] QString note();

} // namespace RFTabTexts

namespace SettingsTransferTexts {

/// The file password rule of the export: always met without passwords;
/// otherwise at least 6 user-perceived characters (nothing trimmed) and an
/// identical repetition.
[[nodiscard]] bool passwordOK(bool includePasswords, const QString& password, const QString& repeated);
/// "CorvanethAir_2026-12-19.tellarion-settings" for the given UTC date.
[[nodiscard]] QString proposedFileName(QDate utcDate);
[[nodiscard]] QString exportContents(const QString& user);
[[nodiscard]] QString overwritten(qint64 settings, qint64 files);
/// Whether a preview's files hold an offline base station.
[[nodiscard]] bool holdsOfflineStations(const QStringList& files);

} // namespace SettingsTransferTexts
