/*
 * Turns channel records and pending changes into the geometry, choices, tips and confirmation
 * texts of the RF configuration page, without keeping state of its own. A picked value becomes a
 * change record through request(), or through fixSettingChange() for a licence fix; the title,
 * message and restore texts are then built from that record. Facts that can move, such as
 * connected devices and overlaps, are read from the store on each call, so a text is only as
 * current as its last call. Frequencies arrive in kHz and are divided by 1000 before they reach
 * the planning functions, which work in MHz.
 */
#include "coordination/rfconfig/RFConfigModel.h"

#include "foundation/params/Params.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/operations/AntennaBindings.h"

#include <QKeySequence>
#include <algorithm>
#include <cmath>

namespace {

// Channel ids count from 0 while the texts count from 1, so id 0 reads "1". Use this for display
// only; lookups and writes take the raw id.
QString rfNumber(qint64 channelId)
{
    return QString::number(channelId + 1);
}

/// A text's first choice label of the value, else its display text.
QString choiceText(const QList<Choice>& choices, const JSONValue& value)
{
    // A value outside the choices still shows its own text here, so a confirmation can name an
    // unusual previous value, where matchingLabel() would give only a dash.
    for (const Choice& choice : choices) {
        if (choice.value == value)
            return choice.label;
    }
    return value.displayString();
}

/// The first choice label of the value; "–" when none matches.
QString matchingLabel(const QList<Choice>& choices, const JSONValue& value)
{
    for (const Choice& choice : choices) {
        if (choice.value == value)
            return choice.label;
    }
    return QStringLiteral("–");
}

// Holds nothing when the store has no restrictions resource. The optional is handed on as it is,
// so the planning functions decide what an unknown licence means.
std::optional<JSONValue> rfRestrictions(const StationRead& store)
{
    return store.resource(ResourcePaths::kRestrictions);
}

} // namespace

namespace RFConfigModel {

// ---- geometry and expansion --------------------------------------------------------------------

double availableWidth(double visibleWidth)
{
    // Takes 40 off the visible width but never goes below 760: 1000 gives 960, while 780 would
    // give 740 and is raised to 760.
    return std::max(760.0, visibleWidth - 40.0);
}

double channelColumn(double availableWidth)
{
    // The share is rounded to a whole number before clamping. A width of 1000 gives 380; 760 gives
    // 288.8, rounded to 289 and raised to 300; from about 1632 the result stays at 620.
    return std::clamp(double(std::llround(0.38 * availableWidth)), 300.0, 620.0);
}

double antennaColumn(double availableWidth)
{
    // One antenna column is a quarter of what the channel column leaves, rounded down. At a width
    // of 1000 that is (1000 - 380) / 4 = 155; at 760 it is 115, raised to 118.
    return std::clamp(std::floor((availableWidth - channelColumn(availableWidth)) * 0.25), 118.0, 240.0);
}

double detailIndent(double availableWidth)
{
    // The choice depends on the clamped channel column, not on the page width: 1000 gives a column
    // of 380 and the small indent, 1200 gives 456 and the indent past the header.
    return channelColumn(availableWidth) < 420 ? 24.0 : kChannelHeaderWidth + 8;
}

// Maps a horizontal position back to a column by the same two width functions that define the
// layout, so a layout change made anywhere else would make this pick the wrong antenna.
std::optional<QString> antennaColumnId(double x, double availableWidth)
{
    const double channel = channelColumn(availableWidth);
    // Tested before the division because the cast truncates toward zero: a position slightly left
    // of the first antenna column would otherwise become index 0.
    if (x < channel)
        return std::nullopt;
    // At a width of 1000, x = 700 gives (700 - 380) / 155 = 2.06, so index 2, the third antenna.
    const auto index = qint64((x - channel) / antennaColumn(availableWidth));
    if (index < 0 || index >= kAntennaIds.size())
        return std::nullopt;
    return kAntennaIds.at(index);
}

// Reads back what formatExpanded() writes and tolerates damaged text: empty and non-numeric pieces
// are skipped and duplicates merge, so "3,x,,1,3" yields the set of 1 and 3. Ids are not checked
// against existing channels.
QSet<qint64> parseExpanded(const QString& raw)
{
    QSet<qint64> out;
    for (const QString& piece : raw.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = piece.toLongLong(&ok);
        if (ok)
            out.insert(id);
    }
    return out;
}

QString formatExpanded(const QSet<qint64>& ids)
{
    // A QSet has no fixed iteration order, so the ids are sorted to give equal sets equal text: 3
    // and 1 always become "1,3". An empty set becomes an empty string.
    QList<qint64> sorted(ids.begin(), ids.end());
    std::sort(sorted.begin(), sorted.end());
    QStringList texts;
    for (qint64 id : sorted)
        texts << QString::number(id);
    return texts.join(u',');
}

QString lockedTip(const std::optional<QString>& reason)
{
    // Without a reason only the prefix remains, so callers test the lock before asking for this
    // tip.
    return L("Muutmine on lukus: ", "Editing is locked: ") + reason.value_or(QString());
}

// ---- devices and the setting change ------------------------------------------------------------

qint64 connectedCount(const StationRead& store, qint64 channelId)
{
    // A device counts only when it is assigned to the channel and has radio contact now; one that
    // is assigned but out of contact is left out. The drop watch compares two results of this
    // function, so its meaning must be the same before and after a write.
    const QList<MobileDevice> devices = store.devices();
    return std::count_if(devices.begin(), devices.end(), [channelId](const MobileDevice& device) {
        return device.rfChannel() == channelId && device.hasRadioContact();
    });
}

QString rfChangeTitle(const RFSettingChange& c)
{
    // Shared by both languages, as the label and value texts were already resolved when the change
    // was created. For channel id 1 it reads like "2 Bandwidth: 8 MHz → 10 MHz?".
    const QString rest = rfNumber(c.channelId) + u' ' + c.label + QStringLiteral(": ") + c.previousText +
                         QStringLiteral(" → ") + c.valueText + u'?';
    return L("Muuta RF ", "Change RF ") + rest;
}

// Bandwidth and power texts run on to the closing promise of a 10 s watch; any other key returns
// early. This must stay in step with RFChangeFlow::applyRFChange(), which watches only those two
// keys, for ten checks of one second.
QString rfChangeMessage(const RFSettingChange& c, qint64 connected)
{
    const QString n = rfNumber(c.channelId);
    const QString count = QString::number(connected);
    QString text;
    if (c.key == u"bandwidthMode") {
        text =
            L("Bandwidth muutmine käivitab RF Channel " + n + " raadio uuesti – kõik selle kanali seadmed (" +
                  count +
                  " ühendatud) kaotavad hetkeks ühenduse. Kui uus Bandwidth pole litsentsiga lubatud või "
                  "seadmed seda ei toeta, ei ühendu need enam tagasi.",
              "Changing Bandwidth restarts the RF Channel " + n + " radio – all devices on this channel (" +
                  count +
                  " connected) briefly lose their link. If the new Bandwidth is not allowed by the licence "
                  "or not supported by the devices, they will not reconnect.");
        // The values are in kHz, so 10000 is the 10 MHz choice. The licence warning depends on the
        // new value alone, whatever the known restrictions say.
        if (c.value.intValue() == 10000) {
            text += QStringLiteral("\n\n⚠ ") +
                    L("10 MHz vajab litsentsi! Ilma selleta kaotavad kõik bodypack'id ühenduse.",
                      "10 MHz requires a licence! Without it all bodypacks lose their link.");
        }
    } else if (c.key == u"txPower") {
        text = L("RF Power muutmine muudab leviala – kaugemal olevad seadmed (" + count + " ühendatud RF " +
                     n + " peal) võivad ühenduse kaotada.",
                 "Changing RF Power changes the range – devices further away (" + count +
                     " connected on RF " + n + ") may lose their link.");
    } else {
        return L("RF Startup määrab, kas RF Channel " + n +
                     " on pärast baasjaama käivitust Active. Kui see on Muted, ei saa seadmed pärast "
                     "taaskäivitust ühendust enne, kui kanal käsitsi Active lülitada.",
                 "RF Startup sets whether RF Channel " + n +
                     " is Active after the base station starts. If it is Muted, devices cannot connect after "
                     "a restart until the channel is switched Active by hand.");
    }
    return text + QStringLiteral("\n\n") +
           L("Programm jälgib 10 s seadmete arvu ja pakub vajadusel eelmise väärtuse taastamist.",
             "The app watches the device count for 10 s and offers to restore the previous value if needed.");
}

QString dropHeadline()
{
    return L("Seadmed kadusid pärast muudatust – Taasta eelmine",
             "Devices dropped after the change – Restore previous");
}

QString dropDetail(const RFDropBanner& b)
{
    // Uses the texts stored in the change, not the channel's present values, so the banner keeps
    // describing the change that was sent even if the channel is altered again meanwhile.
    const RFSettingChange& c = b.change;
    const QString head = QStringLiteral("RF ") + rfNumber(c.channelId) + u' ' + c.label +
                         QStringLiteral(": ") + c.previousText + QStringLiteral(" → ") + c.valueText;
    return head +
           L(". Ühendatud seadmeid " + QString::number(b.before) + " → " + QString::number(b.after) + ".",
             ". Connected devices " + QString::number(b.before) + " → " + QString::number(b.after) + ".");
}

QString restoreTitle(const RFSettingChange& c)
{
    return L("Taasta eelmine (", "Restore previous (") + c.previousText + u')';
}

// The tip says that no confirmation follows because restorePrevious() writes the old value
// directly.
QString restoreTip(const RFSettingChange& c)
{
    const QString n = rfNumber(c.channelId);
    return L("Seab RF " + n + " " + c.label + " tagasi väärtusele " + c.previousText + " (ilma kinnituseta)",
             "Sets RF " + n + " " + c.label + " back to " + c.previousText + " (no confirmation)");
}

QString hideNoticeTip()
{
    return L("Peida teade – muudatus jääb kehtima", "Hide the notice – the change stays in effect");
}

// ---- frequency confirmation --------------------------------------------------------------------

QString mhzPoint(double kHz)
{
    // QString::number ignores the locale, so 610000 kHz always reads "610.000" with a decimal
    // point. The confirmation title uses this form, while buttons and toasts go through
    // mhzLocal().
    return QString::number(kHz / 1000.0, 'f', 3);
}

QString mhzLocal(double kHz)
{
    return RFPlanning::decimalText(kHz / 1000.0, 3);
}

QString frequencyTitle(const PendingRFFrequency& p)
{
    const QString n = rfNumber(p.channel.id);
    const QString f = mhzPoint(p.kHz);
    return L("Muuta RF " + n + " sagedus " + f + " MHz peale?",
             "Change RF " + n + " frequency to " + f + " MHz?");
}

QString frequencyChangeButton(const PendingRFFrequency& p)
{
    return L("Muuda → ", "Change → ") + mhzLocal(p.kHz) + QStringLiteral(" MHz");
}

QString frequencyUseButton(double suggestionMHz)
{
    // Takes MHz, as pendingSuggestionMHz() returns it, unlike the change button, whose pending
    // value is in kHz.
    return L("Kasuta ", "Use ") + RFPlanning::decimalText(suggestionMHz, 3) + QStringLiteral(" MHz");
}

QList<RFOverlap> pendingOverlaps(const StationRead& store, const PendingRFFrequency& p)
{
    // Computed afresh from the store's channels on each call, so a confirmation left open can gain
    // or lose overlaps when another channel changes.
    return RFPlanning::overlapIfSet(p.channel.id, p.kHz / 1000.0, std::nullopt, store.rfChannels());
}

std::optional<double> pendingSuggestionMHz(const StationRead& store, const PendingRFFrequency& p)
{
    // A suggestion is made only when the pending frequency overlaps. An empty result therefore has
    // two meanings, no need or no free centre, and the caller must check the overlaps to tell them
    // apart.
    if (pendingOverlaps(store, p).isEmpty())
        return std::nullopt;
    return RFPlanning::nearestFreeTVCenter(p.channel.id, p.kHz / 1000.0, std::nullopt, store.rfChannels(),
                                           RFPlanning::licenseRanges(rfRestrictions(store)));
}

QList<RFBandConflict> stationConflicts(double centerMHz, std::optional<double> bandwidthMHz,
                                       const QList<RFStationBand>& others)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    // This also covers the 0 that frequencyKHz() returns for an unreadable frequency.
    if (!(centerMHz > 0))
        return {};
    // A channel with no known bandwidth is checked as 8 MHz wide.
    return RFPlanning::conflicts(centerMHz, bandwidthMHz.value_or(8.0), others, 0.5);
}

QString frequencyMessage(const StationRead& store, const PendingRFFrequency& p,
                         const QList<RFBandConflict>& conflicts)
{
    // The message grows by paragraphs: the fixed warning, then the offset from the TV channel
    // centre, overlaps with own channels and conflicts with other stations, each added only when
    // it applies. Own overlaps are worked out here, but station conflicts come from the caller.
    QString text =
        L("Kõik selle kanali seadmed kaotavad hetkeks ühenduse ja peavad uuele sagedusele üle minema.",
          "All devices on this channel briefly lose their link and must move to the new frequency.");
    const double mhz = p.kHz / 1000.0;
    if (const std::optional<QString> off = RFPlanning::offCenterText(mhz))
        text += QStringLiteral("\n\n") + L("Uus sagedus on ", "The new frequency is ") + *off + u'.';
    const QList<RFOverlap> overlaps = pendingOverlaps(store, p);
    if (!overlaps.isEmpty()) {
        QStringList lines;
        for (const RFOverlap& overlap : overlaps)
            lines << RFPlanning::overlapText(overlap);
        text += QStringLiteral("\n\n⚠ ") +
                L("KATTUMINE: uus sagedus kattub teise RF-kanaliga!",
                  "OVERLAP: the new frequency overlaps another RF channel!") +
                u'\n' + lines.join(u'\n') + QStringLiteral("\n\n");
        // Overlaps are known to exist here, so an empty suggestion can only mean that no free
        // centre was found, which the else branch reports.
        if (const std::optional<double> s = pendingSuggestionMHz(store, p)) {
            const QString st = RFPlanning::decimalText(*s, 3);
            // The channel number is derived from the suggested centre, not from the pending
            // frequency, so the number and the MHz value in the sentence belong together.
            const QString k = QString::number(RFPlanning::tvChannel(*s).number);
            text += L("Lähim vaba TV-kanali keskpunkt: " + st + " MHz (TV-kanal " + k + ").",
                      "Nearest free TV channel centre: " + st + " MHz (TV channel " + k + ").");
        } else {
            text += L("Vaba TV-kanali keskpunkti ei leitud.", "No free TV channel centre found.");
        }
    }
    if (!conflicts.isEmpty()) {
        QStringList lines;
        for (const RFBandConflict& conflict : conflicts)
            lines << RFPlanning::conflictText(conflict);
        text += QStringLiteral("\n\n⚠ ") +
                L("TEISED BAASJAAMAD: uus sagedus kattub või on liiga lähedal:",
                  "OTHER BASE STATIONS: the new frequency overlaps or is too close:") +
                u'\n' + lines.join(u'\n');
    }
    return text;
}

QString frequencyToast(qint64 channelId, double kHz)
{
    return QStringLiteral("RF ") + rfNumber(channelId) + L(": sagedus ", ": frequency ") + mhzLocal(kHz) +
           QStringLiteral(" MHz");
}

// ---- channel row ----------------------------------------------------------------------------------

double frequencyKHz(const RFChannel& channel)
{
    // A missing, non-numeric or infinite frequency all end as 0.0. Callers must treat 0 as unknown
    // and not as a real frequency.
    const std::optional<JSONValue> f = channel.json["frequency"];
    const std::optional<double> kHz = f ? f->doubleValue() : std::nullopt;
    return kHz && std::isfinite(*kHz) ? *kHz : 0.0;
}

// Being on air takes both an active radio state and at least one connected antenna bound to the
// channel. A binding on a disconnected antenna does not count, so an active channel can still be
// off air.
bool onAir(const StationRead& store, const RFChannel& channel)
{
    if (channel.rfState() != u"RfActive")
        return false;
    const QString binding = AntennaBindings::channelBinding(channel.id);
    const QList<Antenna> antennas = store.antennas();
    return std::any_of(antennas.begin(), antennas.end(), [&](const Antenna& antenna) {
        return AntennaBindings::connected(antenna) && antenna.bindings().contains(binding);
    });
}

QString bandwidthLabel(const RFChannel& channel)
{
    return Params::choiceLabel(Params::bandwidth(), channel.json["bandwidthMode"]);
}

QString powerLabel(const RFChannel& channel)
{
    return Params::choiceLabel(Params::txPower(), channel.json["txPower"]);
}

// The caller passes in the result of onAir(), which is why an active channel that reaches the
// second test lacks an antenna. Any state other than "RfActive" is shown as Muted.
QString stateText(const RFChannel& channel, bool isOnAir)
{
    if (isOnAir)
        return L("Eetris", "On air");
    if (channel.rfState() == u"RfActive")
        return L("Antennita", "No antenna");
    return QStringLiteral("Muted");
}

QString onAirTip(const RFChannel& channel, bool isOnAir)
{
    // Follows the same three cases as stateText(), in the same order, so the tip explains the
    // state shown; change the two together.
    const QString n = rfNumber(channel.id);
    if (isOnAir) {
        return L("RF " + n + " on eetris – Bandwidth " + bandwidthLabel(channel) + ", RF Power " +
                     powerLabel(channel),
                 "RF " + n + " is on air – Bandwidth " + bandwidthLabel(channel) + ", RF Power " +
                     powerLabel(channel));
    }
    if (channel.rfState() == u"RfActive") {
        return L(
            "RF " + n +
                " ei ole eetris – ükski ühendatud antenn ei teeninda seda; lülita mõni antenn (A–D) kanalile",
            "RF " + n +
                " is not on air – no connected antenna serves it; switch an antenna (A–D) on for this "
                "channel");
    }
    return L("RF " + n + " ei ole eetris, sest kanal on Muted – lülita see Active",
             "RF " + n + " is not on air because it is Muted – switch it to Active");
}

QString channelHeaderTip(qint64 channelId, bool expanded)
{
    const QString n = rfNumber(channelId);
    const QString first = expanded ? L("Peida RF " + n + " Bandwidth, RF Power ja RF Startup seaded",
                                       "Hide the Bandwidth, RF Power and RF Startup settings of RF " + n)
                                   : L("Näita RF " + n + " Bandwidth, RF Power ja RF Startup seadeid",
                                       "Show the Bandwidth, RF Power and RF Startup settings of RF " + n);
    // The modifier key is named as this desktop shows it.
    QString alt = QKeySequence(Qt::AltModifier).toString(QKeySequence::NativeText);
    // The native text of a bare modifier can end in the joining plus. Left in, "Alt+" would read
    // "Alt+-click".
    if (alt.endsWith(u'+'))
        alt.chop(1);
    return first + u'\n' +
           L(alt + "-klõps avab/sulgeb kõik read; fookuses rida: → avab, ← sulgeb",
             alt + "-click expands/collapses all rows; focused row: → expands, ← collapses");
}

QString switchTip(const RFChannel& channel)
{
    const QString n = rfNumber(channel.id);
    if (channel.rfState() == u"RfActive") {
        return L("RF Channel " + n + " on Active – klõps lülitab Muted; kanali seadmete heli katkeb",
                 "RF Channel " + n + " is Active – click to switch to Muted; audio of its devices stops");
    }
    return L("RF Channel " + n + " on Muted, raadio ei saada – klõps lülitab Active",
             "RF Channel " + n + " is Muted, the radio is off – click to switch to Active");
}

QString usageTip(qint64 used, qint64 devicesOn)
{
    // Converted to double before dividing, as integer division would give 0 for anything below
    // 128. For 64 slots the result is 50%.
    const qint64 p = std::llround(double(used) / 128.0 * 100.0);
    const QString u = QString::number(used);
    const QString d = QString::number(devicesOn);
    QString text = L(
        "Kanali täituvus " + QString::number(p) + "%: " + u + " / 128 ajapilu, " + d + " seadet ühendatud",
        "Channel load " + QString::number(p) + "%: " + u + " / 128 time slots, " + d + " devices connected");
    // The warning goes by slots, not by the rounded percentage: 115 slots show 90% without it, 116
    // show 91% with it.
    if (used >= 116) {
        text += u'\n' + L("Kanal on peaaegu täis – uued seadmed või Link Mode'id ei pruugi mahtuda",
                          "The channel is almost full – new devices or Link Modes may not fit");
    }
    return text;
}

// The 10 s here, as in rfChangeMessage(), equals kChecks times kCheckIntervalMs in RFChangeFlow;
// the texts do not follow if those constants change.
QString watchTip(qint64 channelId)
{
    const QString n = rfNumber(channelId);
    return L("Jälgin 10 s, kas RF " + n + " seadmed jäävad ühendatuks",
             "Watching for 10 s whether the RF " + n + " devices stay connected");
}

QString frequencyBaseTip()
{
    return L(
        "Kanali sagedus MHz. Sisesta uus väärtus ja vajuta Enter (küsitakse kinnitust). Oranž = pole "
        "TV-kanali keskel.",
        "Channel frequency in MHz. Enter a new value and press Return (asks for confirmation). Orange = not "
        "at a TV channel centre.");
}

QString overlapTip(const QList<RFOverlap>& overlaps)
{
    // The heading is added even for an empty list, so ask for this tip only when there are
    // overlaps. stationConflictTip() works the same way.
    QStringList lines{L("Sagedusala kattub teise RF Channeliga – vali teine sagedus:",
                        "Frequency range overlaps another RF Channel – pick another frequency:")};
    for (const RFOverlap& overlap : overlaps)
        lines << RFPlanning::overlapText(overlap);
    return lines.join(u'\n');
}

QString stationConflictTip(const QList<RFBandConflict>& conflicts)
{
    QStringList lines{
        L("Teine baasjaam on samal või liiga lähedasel sagedusel – vaata Frequency Scan vaadet:",
          "Another base station is on the same or a too close frequency – see the Frequency Scan view:")};
    for (const RFBandConflict& conflict : conflicts)
        lines << RFPlanning::conflictText(conflict);
    return lines.join(u'\n');
}

// Yields a centre only when there is somewhere to move to: an unknown or non-positive frequency,
// and one already on its centre, both give nothing.
std::optional<double> tvCentreMHz(const RFChannel& channel)
{
    const std::optional<double> mhz = channel.frequencyMHz();
    if (!mhz || !(*mhz > 0))
        return std::nullopt;
    const double centre = RFPlanning::tvChannel(*mhz).centerMHz;
    // One kHz off still counts as centred, and the tiny excess over 0.001 absorbs binary rounding
    // in the subtraction. For a centre of 610, 610.001 is accepted and 610.002 is not.
    if (std::abs(*mhz - centre) <= 0.001000001)
        return std::nullopt;
    return centre;
}

QString moveToCenterTip(double mhz, double centerMHz)
{
    const QString c = RFPlanning::decimalText(centerMHz, 3);
    // The second line tells how far off the frequency is now; it stays empty when offCenterText()
    // has nothing to say.
    return L("Klõps nihutab sageduse TV-kanali keskele: " + c + " MHz (küsitakse kinnitust)",
             "Click to move the frequency to the TV channel centre: " + c + " MHz (asks for confirmation)") +
           u'\n' + RFPlanning::offCenterText(mhz).value_or(QString());
}

QString compliantTip()
{
    return L("Sagedus, Bandwidth ja RF Power vastavad litsentsi piirangutele",
             "Frequency, Bandwidth and RF Power comply with the license restrictions");
}

QList<RFViolation> violationReasons(const StationRead& store, const RFChannel& channel)
{
    // The other channels are passed along with this channel's id, so the outcome can depend on
    // them as well as on the record being checked.
    return RFPlanning::violationReasons(channel.json, rfRestrictions(store), channel.id, store.rfChannels());
}

// ---- channel details ------------------------------------------------------------------------------

QList<Choice> bandwidthChoices(const RFChannel& channel, const QList<qint64>& bandwidths)
{
    // The offered widths come first, in the order given. The channel's own width is appended with
    // a warning sign when it is not among them, so the picker can still show what is set: with
    // 6000 and 8000 offered, a channel at 10000 adds "10 MHz ⚠".
    QList<Choice> out;
    for (qint64 kHz : bandwidths)
        out.append({QString::number(kHz / 1000) + QStringLiteral(" MHz"), JSONValue(kHz)});
    const std::optional<JSONValue> mode = channel.json["bandwidthMode"];
    // Only numbers and strings are read as a width, so a boolean or null adds no extra choice.
    const std::optional<double> value =
        mode && (mode->isNumber() || mode->isString()) ? mode->doubleValue() : std::nullopt;
    // The bound keeps the value well inside the qint64 range, where llround is defined, and below
    // 2^53, where doubles still hold whole numbers exactly.
    if (value && std::isfinite(*value) && std::abs(*value) < 9e15) {
        const qint64 kHz = std::llround(*value);
        if (!bandwidths.contains(kHz))
            out.append({QString::number(kHz / 1000) + QStringLiteral(" MHz ⚠"), JSONValue(kHz)});
    }
    return out;
}

QList<Choice> powerChoices()
{
    // A copy, so the ERP suffix stays out of the shared list. Only the labels change; the values
    // must remain those the station expects.
    QList<Choice> out = Params::txPower();
    for (Choice& choice : out)
        choice.label += QStringLiteral(" ERP");
    return out;
}

QList<Choice> startupChoices()
{
    return {{QStringLiteral("Active"), JSONValue("RfActive")},
            {QStringLiteral("Muted"), JSONValue("RfMuted")},
            {QStringLiteral("Last state"), JSONValue("RfLastState")}};
}

JSONValue currentValue(const RFChannel& channel, const QString& key)
{
    // A missing member becomes a default JSONValue, so comparisons and label lookups need no
    // separate case for it.
    return channel.json[key].value_or(JSONValue());
}

// Builds the record that the confirmation shows and applyRFChange() sends. The previous value and
// both display texts are captured now, because after the write the channel no longer holds the
// value that a restore needs.
std::optional<RFSettingChange> request(const RFChannel& channel, const QString& label,
                                       const QList<Choice>& choices, const QString& key,
                                       const JSONValue& value, const std::optional<QString>& locked)
{
    const JSONValue previous = currentValue(channel, key);
    // Picking the present value again, or picking while editing is locked, asks nothing and sends
    // nothing.
    if (value == previous || locked)
        return std::nullopt;
    return RFSettingChange{
        channel.id, key, value, previous, label, choiceText(choices, value), choiceText(choices, previous)};
}

QString pickerTip(const RFChannel& channel, const QString& label, const QList<Choice>& choices,
                  const QString& key, const QList<qint64>& bandwidths, bool licenceKnown,
                  const std::optional<QString>& locked)
{
    // The lock reason replaces the whole tip, as the explanation of a change is of no use while
    // none can be made.
    if (locked)
        return lockedTip(locked);
    QString text = label + QStringLiteral(": ") + matchingLabel(choices, currentValue(channel, key)) +
                   QStringLiteral(" – ");
    if (key == u"bandwidthMode") {
        QStringList widths;
        // Widths are listed in MHz, so 6000 and 8000 become "6/8 MHz". This is the offered list
        // only; a current width outside it is not mentioned.
        for (qint64 kHz : bandwidths)
            widths << QString::number(kHz / 1000);
        const QString list = widths.join(u'/') + QStringLiteral(" MHz");
        text +=
            L("RF Channeli raadioriba laius; muutmine küsib kinnitust ja kanali seadmed võivad ühenduse "
              "kaotada. ",
              "radio bandwidth of the RF Channel; changing asks for confirmation and devices on the channel "
              "may lose their link. ");
        text +=
            licenceKnown
                ? L("valikus on ainult baasjaama litsentsiga lubatud laiused (" + list + ")",
                    "only widths allowed by the base station licence are offered (" + list + ")")
                : L("litsentsi piir pole teada, pakutakse " + list + "; 10 MHz saab lubada Settings → RF",
                    "licence limit unknown, offering " + list + "; 10 MHz can be enabled in Settings → RF");
    } else if (key == u"txPower") {
        text +=
            L("saatevõimsus; suurem annab laiema leviala, väiksem vähendab häireid teistele süsteemidele. "
              "Muutmine küsib kinnitust",
              "transmit power; higher gives more range, lower reduces interference with other systems. "
              "Changing asks for confirmation");
    } else {
        text += L(
            "kas RF Channel on pärast baasjaama käivitust Active, Muted või nagu enne väljalülitamist (Last "
            "state). Muutmine küsib kinnitust",
            "whether the RF Channel is Active, Muted or as before shutdown (Last state) after the base "
            "station starts. Changing asks for confirmation");
    }
    return text;
}

// ---- licence fixes ----------------------------------------------------------------------------------

QList<RFViolationFix> fixes(const StationRead& store, const RFChannel& channel)
{
    QList<RFViolationFix> out;
    // Violations that have no automatic remedy are skipped, so this list can be shorter than
    // violationReasons(), or empty while violations exist. The order is kept.
    for (const RFViolation& violation : violationReasons(store, channel)) {
        if (violation.fix)
            out.append(*violation.fix);
    }
    return out;
}

QString fixButtonTip(const RFViolationFix& fix, const std::optional<QString>& locked)
{
    if (locked)
        return lockedTip(locked);
    return fix.actionText() + u' ' + L("(küsitakse kinnitust)", "(asks for confirmation)");
}

QString fixMenuTip(const std::optional<QString>& locked)
{
    if (locked)
        return lockedTip(locked);
    return L("Vali parandus – iga muudatus küsib kinnitust",
             "Pick a fix – every change asks for confirmation");
}

QString fixPreviousText(const RFChannel& channel, const RFViolationFix& fix)
{
    // Power and bandwidth have choice labels; frequency leaves the switch to be formatted from its
    // number. There is no default case, so a compiler can warn when a new kind is added.
    switch (fix.kind()) {
    case RFViolationFix::Kind::power: return Params::choiceLabel(Params::txPower(), channel.json["txPower"]);
    case RFViolationFix::Kind::bandwidth:
        return Params::choiceLabel(Params::bandwidth(), channel.json["bandwidthMode"]);
    case RFViolationFix::Kind::frequency: break;
    }
    const std::optional<JSONValue> f = channel.json["frequency"];
    const std::optional<double> kHz = f ? f->doubleValue() : std::nullopt;
    // An unreadable frequency shows as a dash rather than "0", which is why frequencyKHz() is not
    // used here.
    if (!kHz || !std::isfinite(*kHz))
        return QStringLiteral("–");
    return mhzLocal(*kHz) + QStringLiteral(" MHz");
}

RFSettingChange fixSettingChange(const RFChannel& channel, const RFViolationFix& fix)
{
    // Fills the same fields in the same order as request(): new value, previous value, label, new
    // text, previous text. The initialisation is positional, so reordering the struct's fields
    // could silently swap neighbours of the same type.
    return RFSettingChange{
        channel.id,  fix.memberKey(), JSONValue(fix.value()),       currentValue(channel, fix.memberKey()),
        fix.label(), fix.valueText(), fixPreviousText(channel, fix)};
}

QString fixTitle(const RFChannel& channel, const RFViolationFix& fix)
{
    // Worded like rfChangeTitle(), so a fix and a manual change ask the same kind of question.
    return L("Muuta RF ", "Change RF ") + rfNumber(channel.id) + u' ' + fix.label() + QStringLiteral(": ") +
           fixPreviousText(channel, fix) + QStringLiteral(" → ") + fix.valueText() + u'?';
}

QString fixMessage(const StationRead& store, const RFChannel& channel, const RFViolationFix& fix)
{
    const QString n = rfNumber(channel.id);
    // Counted when the message is built, so the number reflects the devices in contact at that
    // moment.
    const QString c = QString::number(connectedCount(store, channel.id));
    switch (fix.kind()) {
    case RFViolationFix::Kind::power:
        return L("RF Power vähendamine vähendab leviala – kaugemal olevad seadmed (" + c + " ühendatud RF " +
                     n + " peal) võivad ühenduse kaotada.",
                 "Lowering RF Power reduces the range – devices further away (" + c + " connected on RF " +
                     n + ") may lose their link.");
    case RFViolationFix::Kind::bandwidth:
        return L("Bandwidth muutmine käivitab RF " + n + " raadio uuesti – kõik selle kanali seadmed (" + c +
                     " ühendatud) kaotavad hetkeks ühenduse.",
                 "Changing Bandwidth restarts the RF " + n + " radio – all devices on this channel (" + c +
                     " connected) briefly lose their link.");
    // Frequency shares the return after the switch, which also ensures that each path returns a
    // text.
    case RFViolationFix::Kind::frequency: break;
    }
    return L("Sageduse muutmine katkestab RF " + n + " kõigi seadmete (" + c +
                 " ühendatud) ühenduse hetkeks; need peavad uuele sagedusele üle minema.",
             "Changing the frequency briefly interrupts all devices on RF " + n + " (" + c +
                 " connected); they must move to the new frequency.");
}

} // namespace RFConfigModel
