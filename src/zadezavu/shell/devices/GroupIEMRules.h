#pragma once

#include "foundation/params/ParamKind.h"
#include "records/zadezavu/MobileDevice.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

class StationRead;
class StationWrites;

/// What the popover that edits the headphone settings of a group's SEKs
/// shows and writes, without its widgets: the rows and their ranges and
/// presets, the value texts and tips, the members still on the station,
/// and which members the phones output reaches. Texts in the current
/// language. GUI thread for what reads the store.
namespace GroupIEMRules {

/// One of the Balance, Volume Min and Volume Max rows.
struct NumberRow
{
    QString key;
    QString label; ///< the same in both languages
    double lower = 0;
    double upper = 0;
    double step = 1;
    QList<double> presets; ///< in menu order
    bool relative = false; ///< whether a typed value may be a change
};
[[nodiscard]] const QList<NumberRow>& numberRows();

inline constexpr auto kPhonesKey = "headphoneMonoBalanced";
/// "Standard" (false) and "Balanced mono" (true).
[[nodiscard]] QList<Choice> phonesChoices();

/// The devices the store still has, each its live record, in the given order.
[[nodiscard]] QList<MobileDevice> live(const StationRead& store, const QList<MobileDevice>& devices);
/// The shared value as a number: a number or a text that is one; else none.
[[nodiscard]] std::optional<double> currentValue(const std::optional<JSONValue>& common);

/// Balance: "C", "L 30", "R 10"; volumes: "MUTE" at −100 or below, else
/// "+6 dB", "0 dB", "-12 dB".
[[nodiscard]] QString valueText(const QString& key, double value);
/// "Center" for the balance preset 0, else valueText.
[[nodiscard]] QString presetTitle(const QString& key, double preset);
/// The tip over a row's value, arrows and presets, with the read-only reason when locked.
[[nodiscard]] QString rowTip(const QString& label, const QString& valueText,
                             const std::optional<QString>& readOnlyReason);
/// "Balance: one step up on all (Shift = 10)".
[[nodiscard]] QString stepTip(const QString& label, bool up);
/// The change one arrow click makes: one step, ten with Shift held.
[[nodiscard]] double stepChange(double direction, bool shift, double step);

/// "IEM settings – 3 SEK".
[[nodiscard]] QString title(qsizetype members);
/// "Can’t change: " and the reason.
[[nodiscard]] QString lockLine(const QString& reason);
[[nodiscard]] QString helpLine();
/// "Phones Output: Standard – Balanced mono is skipped on SEKs with a stereo link".
[[nodiscard]] QString phonesTip(const QString& current);

/// Whether the member's IEM audio link is known to the store and stereo.
[[nodiscard]] bool hasStereoLink(const StationRead& store, const MobileDevice& device);
/// The members the phones output goes to: all for standard, all but those
/// on a stereo link for balanced mono.
[[nodiscard]] QList<MobileDevice> phonesTargets(const StationRead& store, bool balanced,
                                                const QList<MobileDevice>& members);
/// " · 1 SEKs with a stereo link skipped"; empty when none was.
[[nodiscard]] QString skippedSuffix(qsizetype skipped);

/// Writes a row's number: the same to every member, or as a change of
/// each member's own value held in the row's range; the result text.
QCoro::Task<QString> commit(QPointer<StationWrites> writes, NumberRow row, double number, bool relative,
                            QList<MobileDevice> members);
/// Writes the phones output to its targets; the result text with the skipped count.
QCoro::Task<QString> setPhones(QPointer<StationWrites> writes, bool balanced, QList<MobileDevice> members);

} // namespace GroupIEMRules
