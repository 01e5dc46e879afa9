/*
 * Builds the strip's items from an InterfaceStatus. Each builder collects the states of one
 * interface, lets combine reduce them to a single health and tip, and adds the title, channel
 * count and clock texts that apply. The status is only read, and a missing MADI card leaves its
 * builder early. items fixes the display order.
 */
#include "zadezavu/shell/audioio/InterfaceStripRules.h"

#include "foundation/settings/AppLanguage.h"

#include <QStringList>
#include <cmath>

namespace InterfaceStrip {

namespace {

bool troubled(IfaceHealth health)
{
    return health == IfaceHealth::warn || health == IfaceHealth::error;
}

// Joins the tips of the states that pick accepts, in list order. The otherwise text is used only
// when none is accepted, and equal tips are not merged.
QString tipsOf(const QList<IfaceState>& states, bool (*pick)(IfaceHealth), const QString& otherwise)
{
    QStringList tips;
    for (const IfaceState& state : states) {
        if (pick(state.health))
            tips << state.tip;
    }
    return tips.isEmpty() ? otherwise : tips.join(u'\n');
}

// An unknown source stays an empty label and is not passed to clockShort; the strip reads empty as
// no clock label.
QString clockLabel(const InterfaceStatus& status, const QString& key)
{
    const QString source = status.clockSource(key);
    return source.isEmpty() ? QString() : InterfaceStatus::clockShort(source);
}

} // namespace

IfaceState combine(const IfaceState& primary, const QList<IfaceState>& others)
{
    // The primary goes first, so its tip leads whenever several are joined.
    QList<IfaceState> all{primary};
    all += others;
    // Collected before the severity is known, so an error and a warn together return error with
    // both tips.
    const QString problems = tipsOf(all, troubled, primary.tip);
    // The whole list is searched for an error before any warn counts: a warn primary with an error
    // part gives error.
    for (const IfaceHealth worst : {IfaceHealth::error, IfaceHealth::warn}) {
        for (const IfaceState& state : all) {
            if (state.health == worst)
                return {worst, problems};
        }
    }
    // Reached only when no state is warn or error. A gray primary "A" with a gray part "B" reads
    // "A" and "B" on two lines, while an ok part adds nothing.
    if (primary.health != IfaceHealth::ok)
        return {IfaceHealth::gray,
                tipsOf(
                    all, [](IfaceHealth h) { return h == IfaceHealth::gray; }, primary.tip)};
    return {IfaceHealth::ok, primary.tip};
}

QString openHint(const IfaceState& state, bool clickable)
{
    if (!clickable)
        return state.tip;
    return state.tip +
           L("\nKlõps avab Audio Interfaces kaardi.", "\nClick to open the Audio Interfaces card.");
}

QString clockTip(const InterfaceStatus& status, const QString& key)
{
    const QString source = status.clockSource(key);
    // A key without a case below is shown as it is.
    QString name = key;
    if (key == QLatin1String("madi1"))
        name = QStringLiteral("MADI 1");
    else if (key == QLatin1String("madi2"))
        name = QStringLiteral("MADI 2");
    else if (key == QLatin1String("wordclock"))
        name = QStringLiteral("Word Clock");
    if (const std::optional<IfaceWords> from = InterfaceStatus::clockFrom(source))
        return L(name + QStringLiteral(" väljundi kell tuleb ") + from->et +
                     QStringLiteral(" (Output Clock)"),
                 name + QStringLiteral(" output clock comes from ") + from->en +
                     QStringLiteral(" (Output Clock)"));
    return name + L(" Output Clock allikas pole teada", " Output Clock source unknown");
}

QString sampleRateText(const std::optional<JSONValue>& hertz)
{
    // The kind is checked before the conversion, so a boolean or an object is not taken for a
    // rate.
    if (!hertz || !(hertz->isNumber() || hertz->isString()))
        return {};
    const std::optional<double> value = hertz->doubleValue();
    // Text that does not convert, and infinite or NaN values, give no label.
    if (!value || !std::isfinite(*value))
        return {};
    return JSONValue::format(*value / 1000) + QStringLiteral(" kHz");
}

QString channelTip(const QString& title, qint64 channels)
{
    const QString n = QString::number(channels);
    return title + QStringLiteral(": ") + n + u' ' +
           (channels == 1 ? L("kanal", "channel") : L("kanalit", "channels"));
}

Item dante(const InterfaceStatus& status)
{
    Item item;
    // danteIO is the primary and the two ports are parts: a gray port leaves an ok item ok, but a
    // port at warn or error takes over its health.
    item.state = combine(status.danteIO(), {status.dantePort(true), status.dantePort(false)});
    const std::optional<JSONValue> aoip = status.aoip();
    const std::optional<JSONValue> type = aoip ? (*aoip)["aoIpType"] : std::nullopt;
    const std::optional<QString> typeText = type ? type->stringValue() : std::nullopt;
    // A missing type and the text "None" both fall back to "Dante".
    item.title = typeText && *typeText != QLatin1String("None") ? *typeText : QStringLiteral("Dante");
    // The card's count: both read the same record with the same keys.
    item.channels = status.danteChannels();
    item.clock = sampleRateText(aoip ? (*aoip)["sampleRateHz"] : std::nullopt);
    item.clockTip = QStringLiteral("Dante sample rate");
    return item;
}

Item madi(const InterfaceStatus& status, int card)
{
    Item item;
    item.title = QStringLiteral("MADI ") + QString::number(card);
    // Returns here so that combine below cannot replace the missing state; the channel count stays
    // unset and both clock texts empty.
    if (const std::optional<IfaceState> missing = status.madiMissing(card)) {
        item.state = *missing;
        item.dimmed = true;
        return item;
    }
    // Gives "madi1" or "madi2", the spellings that clockTip compares against.
    const QString key = QStringLiteral("madi") + QString::number(card);
    item.state = combine(status.madiIn(card), {status.madiOut(card)});
    item.channels = status.madiInChannels(card);
    item.clock = clockLabel(status, key);
    item.clockTip = clockTip(status, key);
    return item;
}

Item wordclock(const InterfaceStatus& status)
{
    Item item;
    item.title = QStringLiteral("Word Clock");
    // The output is the primary, so a gray input alone does not grey the item. The channel count
    // stays unset for a clock.
    item.state = combine(status.wordclockOut(), {status.wordclockIn()});
    item.clock = clockLabel(status, QStringLiteral("wordclock"));
    item.clockTip = clockTip(status, QStringLiteral("wordclock"));
    return item;
}

QList<Item> items(const InterfaceStatus& status)
{
    return {dante(status), madi(status, 1), madi(status, 2), wordclock(status)};
}

} // namespace InterfaceStrip
