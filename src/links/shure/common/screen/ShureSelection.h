#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "foundation/settings/AppLanguage.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

/// The rules the inspectors of the Shure receiver families (Axient Digital,
/// ULX-D) apply to the channels selected on their page, over any channel
/// record with `id`, `gainDb`, `mute`, displayName() and warnings(). Plain
/// values, no widgets; texts in the current language.
///
///     const QList<AXChannel> list = ShureSelection::listed(manager.orderedChannels(), ids);
///     gainLabel->setText(ShureSelection::gainOf(list).label);
namespace ShureSelection {

inline constexpr int kMinGainDb = -18;
inline constexpr int kMaxGainDb = 42;

/// One read-only row of an inspector section: label and value.
struct Info
{
    QString label;
    QString value;

    friend bool operator==(const Info&, const Info&) = default;
};

/// One entry of a picker: what it shows and the value it carries.
struct Choice
{
    QString text;
    QString value;

    friend bool operator==(const Choice&, const Choice&) = default;
};

/// The selected channels in the page's order; ids no channel has drop out.
template<class Channel>
[[nodiscard]] QList<Channel> listed(const QList<Channel>& ordered, const QSet<QString>& ids)
{
    QList<Channel> out;
    for (const Channel& c : ordered)
        if (ids.contains(c.id))
            out.append(c);
    return out;
}

/// The panel's header: one title line, and for several channels their names.
struct Header
{
    QString title;
    /// The display names joined by ", " (two or more channels only).
    std::optional<QString> names;

    friend bool operator==(const Header&, const Header&) = default;
};
/// "Inspector" for none, the display name for one, "Common properties · N
/// channels" and the names for more.
[[nodiscard]] Header header(const QStringList& displayNames);
template<class Channel> [[nodiscard]] Header headerOf(const QList<Channel>& list)
{
    QStringList names;
    for (const Channel& c : list)
        names.append(c.displayName());
    return header(names);
}
/// "Select a channel to see its settings".
[[nodiscard]] QString emptyText();

/// The gain stepper: its label and the value a step starts from.
struct Gain
{
    /// "–" with no gain known, "N dB" for one common gain, "mixed" when they differ.
    QString label;
    /// The common gain, else 0.
    int value = 0;

    friend bool operator==(const Gain&, const Gain&) = default;
};
[[nodiscard]] Gain gain(const QList<std::optional<int>>& gains);
template<class Channel> [[nodiscard]] Gain gainOf(const QList<Channel>& list)
{
    QList<std::optional<int>> gains;
    for (const Channel& c : list)
        gains.append(c.gainDb);
    return gain(gains);
}
/// The value a step of `delta` from `value` sets, within the gain range.
[[nodiscard]] int stepped(int value, int delta);

/// The mute switch is on when every channel that reports mute is muted and
/// at least one reports.
[[nodiscard]] bool muteOn(const QList<std::optional<bool>>& mutes);
template<class Channel> [[nodiscard]] bool muteOnOf(const QList<Channel>& list)
{
    QList<std::optional<bool>> mutes;
    for (const Channel& c : list)
        mutes.append(c.mute);
    return muteOn(mutes);
}

/// Every warning text once, in ascending order.
[[nodiscard]] QStringList warnings(const QList<QStringList>& perChannel);
template<class Channel> [[nodiscard]] QStringList warningsOf(const QList<Channel>& list)
{
    QList<QStringList> all;
    for (const Channel& c : list)
        all.append(c.warnings());
    return warnings(all);
}

/// The family's controls that change a receiver write only while the
/// family is on and online.
[[nodiscard]] bool controlsEnabled(OtherSystemKind kind);

/// "No transmitter received".
[[nodiscard]] QString noTransmitterText();
/// A heard transmitter's first rows: Model, Name ("–" for none), Battery
/// (percent, bars, then the run time and the battery type as the family
/// words them, each when reported, joined by " · "), then Battery health
/// and Temperature when reported. Over a record with `name`,
/// `batteryPercent`, `batteryBars`, `batteryHealth`, `batteryCycles` and
/// `temperatureC`.
template<class Transmitter>
[[nodiscard]] QList<Info> transmitterHead(const Transmitter& tx, const QString& model,
                                          const std::optional<QString>& runTime,
                                          const std::optional<QString>& batteryType);
/// Model, Address ("simulator" for a simulated receiver), then Firmware when known.
[[nodiscard]] QList<Info> receiverHead(const QString& model, const QString& address, bool simulated,
                                       const QString& firmware);

/// The frequency field's text: kHz as MHz with three decimals and a point
/// ("%.3f"); empty without a frequency.
[[nodiscard]] QString frequencyField(std::optional<int> kHz);
/// A typed frequency in MHz (blanks trimmed, a comma read as the point) as
/// whole kHz, halves away from zero; none for no number or one not strictly
/// between 50 and 3000 MHz.
[[nodiscard]] std::optional<qint64> frequencyEntry(const QString& text);

/// A battery's health: "93 %", then " · 120 cycles" when the cycles are known.
[[nodiscard]] QString healthText(int health, std::optional<int> cycles);

/// A transmitter's run time: "h:mm" for 0 and more, "calculating" for −2,
/// the receiver family's own words for the other negative codes.
[[nodiscard]] QString runTime(int minutes, const QString& otherEt, const QString& otherEn);

template<class Transmitter>
QList<Info> transmitterHead(const Transmitter& tx, const QString& model,
                            const std::optional<QString>& runTime, const std::optional<QString>& batteryType)
{
    QList<Info> rows{{L("Mudel", "Model"), model},
                     {L("Nimi", "Name"), tx.name.isEmpty() ? QStringLiteral("–") : tx.name}};
    QStringList battery;
    if (tx.batteryPercent)
        battery.append(QString::number(*tx.batteryPercent) + QStringLiteral(" %"));
    if (tx.batteryBars)
        battery.append(QString::number(*tx.batteryBars) + QStringLiteral("/5"));
    if (runTime)
        battery.append(*runTime);
    if (batteryType)
        battery.append(*batteryType);
    rows.append({L("Aku", "Battery"), battery.join(QStringLiteral(" · "))});
    if (tx.batteryHealth)
        rows.append({L("Aku seisund", "Battery health"), healthText(*tx.batteryHealth, tx.batteryCycles)});
    if (tx.temperatureC)
        rows.append(
            {L("Temperatuur", "Temperature"), QString::number(*tx.temperatureC) + QStringLiteral(" °C")});
    return rows;
}

} // namespace ShureSelection
