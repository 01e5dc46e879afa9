/*
 * Checks that a stereo in-ear link sits on two neighbouring inputs with one source, and finds a
 * pair to move it to when it does not. issue() gathers the findings and asks targetPair() for a
 * destination, which tries the order given by candidateLefts(); the issue's text functions then
 * word the findings and the remedy. problem() tests a chosen pair before use, including the room
 * on the RF channel. Input ids start at 0 and are shown from 1, so a valid pair starts on an even
 * id.
 */
#include "zadezavu/rules/StereoPairs.h"
#include "zadezavu/records/ResourcePaths.h"

#include "foundation/settings/AppLanguage.h"
#include "records/zadezavu/LinkMode.h"

#include <algorithm>

using namespace ResourcePaths;

namespace {

// Stands in for an input without a source. Such an input therefore matches one that names "AoIp"
// and causes no mismatch.
const QString kDefaultSource = QStringLiteral("AoIp");

QString number(qint64 n)
{
    return QString::number(n);
}

QString pairNumbers(qint64 left)
{
    // Left id 2 is shown as "3–4".
    return number(left + 1) + u'–' + number(left + 2);
}

std::optional<LinkMode> modeOf(const AudioLink& link)
{
    const std::optional<JSONValue> mode = link.json["modeId"];
    return LinkMode::byId(mode ? mode->intValue() : std::nullopt);
}

bool isStereo(const std::optional<LinkMode>& mode)
{
    return mode && mode->channels == 2;
}

/// Free for a link, or already carrying it.
bool usableFor(const AudioPort& input, qint64 linkId)
{
    // The link's own inputs count as usable because a moved pair may overlap the old one: a link
    // on ids 3 and 4 can move to 2 and 3 when 2 is free.
    const std::optional<qint64> carried = RoutingRecords::linkRef(input.json, kIem);
    return !carried || *carried == linkId;
}

qint64 counterpart(std::optional<qint64> modeId, qint64 fallback, bool wantStereo, qint64 standard)
{
    QList<LinkMode> wanted;
    for (const LinkMode& mode : LinkMode::iemModes()) {
        // Every channel count other than 2 falls on the mono side.
        if ((mode.channels == 2) == wantStereo)
            wanted.append(mode);
    }
    // A shared name links the two variants, so the user's kind of mode survives the switch. An
    // unknown mode id skips this step and goes to the fallback.
    if (const std::optional<LinkMode> given = LinkMode::byId(modeId)) {
        for (const LinkMode& mode : wanted) {
            if (mode.name == given->name)
                return mode.id;
        }
    }
    const auto has = [&](qint64 id) {
        return std::any_of(wanted.cbegin(), wanted.cend(), [&](const LinkMode& m) { return m.id == id; });
    };
    if (has(fallback))
        return fallback;
    // The empty check must come before first(), which needs an element. With no mode of the wanted
    // kind, the standard id is returned unchecked.
    if (has(standard) || wanted.isEmpty())
        return standard;
    return wanted.first().id;
}

} // namespace

QString StereoPairIssue::pairText() const
{
    QStringList numbers;
    // Lists every carrying input, since a misplaced link may sit on one or more than two: ids 3,
    // 4, 5 give "4–5–6".
    for (qint64 id : inputs)
        numbers.append(number(id + 1));
    return numbers.join(u'–');
}

QString StereoPairIssue::text() const
{
    QStringList lines;
    if (badPlacement) {
        lines.append(L("Stereo IN ", "Stereo IN ") + pairText() +
                     L(" ei ole lubatud paar (paarid on 1–2, 3–4 … 31–32).",
                       " is not a valid pair (pairs are 1–2, 3–4 … 31–32)."));
    }
    if (mismatchedSource) {
        lines.append(L("Stereopaari kanalitel on erinev allikas.",
                       "The channels of the stereo pair have different sources."));
    }
    return lines.join(u'\n');
}

std::optional<QString> StereoPairIssue::fixText() const
{
    const QString label = RoutingRecords::sourceLabel(JSONValue(source));
    // Placement comes first because the move also sets both sources, which covers a mismatch.
    // Without a target pair nothing is offered, even if the sources differ too.
    if (badPlacement) {
        if (!targetLeft)
            return std::nullopt;
        return L("Tõsta stereo IN ", "Move stereo IN ") + pairText() + QStringLiteral(" → IN ") +
               pairNumbers(*targetLeft) + L(" ja sea mõlema kanali allikaks ", " and set both channels to ") +
               label +
               L(" (vasaku kanali allikas). Audio katkeb hetkeks.",
                 " (the left channel's source). Audio is briefly interrupted.");
    }
    if (mismatchedSource) {
        return L("Sea stereo IN ", "Set both channels of stereo IN ") + pairText() +
               L(" mõlema kanali allikaks ", " to ") + label +
               L(" (vasaku kanali allikas).", " (the left channel's source).");
    }
    return std::nullopt;
}

namespace StereoPairs {

std::optional<StereoPairIssue> issue(const RoutingRecords& records, const MobileDevice& device)
{
    if (!device.json.isObject())
        return std::nullopt;
    const std::optional<qint64> linkId = RoutingRecords::linkRef(device.json, kIem);
    if (!linkId)
        return std::nullopt;
    const std::optional<AudioLink> link = records.link(*linkId);
    if (!link || !isStereo(modeOf(*link)))
        return std::nullopt;
    const QList<AudioPort> carrying = records.iemInputs(device);
    if (carrying.isEmpty())
        return std::nullopt;

    StereoPairIssue found;
    found.linkId = *linkId;
    for (const AudioPort& input : carrying)
        found.inputs.append(input.id);
    const qint64 first = found.inputs.first();
    // The size is tested first, so at(1) is not reached with a single input. Ids 2 and 3 pass; 3
    // and 4 fail on the odd start, 2 and 4 on the gap.
    const bool validPlacement = found.inputs.size() == 2 && first % 2 == 0 && found.inputs.at(1) == first + 1;
    // The inputs come ascending, so the first is the left channel, and its source is the one the
    // others are measured against.
    found.source = RoutingRecords::inputSource(carrying.first().json).value_or(kDefaultSource);
    for (const AudioPort& input : carrying) {
        if (RoutingRecords::inputSource(input.json).value_or(kDefaultSource) != found.source) {
            found.mismatchedSource = true;
            break;
        }
    }
    if (validPlacement) {
        // A well-placed pair is an issue only through its sources; it needs no target, so
        // targetLeft stays empty.
        if (!found.mismatchedSource)
            return std::nullopt;
        return found;
    }
    found.badPlacement = true;
    found.targetLeft = targetPair(records, *linkId, first);
    return found;
}

// For first 5 and inputs 0 to 11 the order is 4, 6, 2, 8, 0, 10: own pair, neighbour, then by
// distance, where 2 and 8 tie at 3 and the lower goes first.
QList<qint64> candidateLefts(const RoutingRecords& records, qint64 first)
{
    // Adding 2 before the second remainder keeps it at 0 or 1 for negative ids as well.
    const qint64 own = first - (first % 2 + 2) % 2;
    // The neighbour lies on the side first is nearer to: above an odd id, below an even one. For
    // first 0 this gives -2, which targetPair() skips.
    const qint64 next = first % 2 != 0 ? first + 1 : first - 2;
    QList<qint64> rest;
    for (const AudioPort& input : records.inputs) {
        if (input.id % 2 == 0 && input.id != own && input.id != next && !rest.contains(input.id))
            rest.append(input.id);
    }
    // The ascending sort settles the ties; the stable sort by distance then leaves them in that
    // order.
    std::sort(rest.begin(), rest.end());
    std::stable_sort(rest.begin(), rest.end(),
                     [&](qint64 a, qint64 b) { return std::abs(a - first) < std::abs(b - first); });
    return QList<qint64>{own, next} + rest;
}

std::optional<qint64> targetPair(const RoutingRecords& records, qint64 linkId, qint64 first)
{
    for (qint64 left : candidateLefts(records, first)) {
        if (left < 0)
            continue;
        const std::optional<AudioPort> a = records.input(left);
        const std::optional<AudioPort> b = records.input(left + 1);
        if (a && b && usableFor(*a, linkId) && usableFor(*b, linkId))
            return left;
    }
    return std::nullopt;
}

std::optional<QString> problem(const RoutingRecords& records, qint64 left, std::optional<qint64> ownLink,
                               qint64 modeId, std::optional<qint64> rfChannelId)
{
    // The checks run in order and the first failure is reported. This one must stay ahead of the
    // loop below, which dereferences both inputs without testing them.
    if (left < 0 || !records.input(left) || !records.input(left + 1)) {
        return L("Sisendipaari IN ", "Input pair IN ") + pairNumbers(left) + L(" pole", " does not exist");
    }
    if (left % 2 != 0) {
        return L("Paar peab algama paaritu numbriga (IN ", "A pair must start on an odd number (IN ") +
               pairNumbers(left) + L(" ei sobi)", " is not allowed)");
    }
    for (qint64 id : {left, left + 1}) {
        const std::optional<qint64> carried = RoutingRecords::linkRef(records.input(id)->json, kIem);
        // Without an own link, every carried link blocks the pair.
        if (carried && carried != ownLink)
            return inputBusyText(records, id, *carried);
    }
    const std::optional<LinkMode> mode = LinkMode::byId(modeId);
    if (rfChannelId && mode) {
        // The own link's slots are left out because the new mode replaces them. If it takes 16 of
        // 120 used slots, 128 - 104 = 24 are free to it.
        const qint64 free = records.freeSlots(*rfChannelId, ownLink);
        if (free < mode->slots)
            return capacityText(*rfChannelId, mode->slots, free);
    }
    return std::nullopt;
}

QString inputBusyText(const RoutingRecords& records, qint64 input, qint64 link)
{
    // No device is excluded, so everyone listening to the link is named.
    const QStringList names = records.otherDevicesOn(link, kIem, std::nullopt);
    const QString n = number(input + 1);
    if (!names.isEmpty()) {
        return L("IN ", "IN ") + n + L(" on juba ", " is already used by ") +
               names.join(QStringLiteral(", ")) + L(" käes", "");
    }
    return L("IN ", "IN ") + n + L(" on juba lingil #", " is already used by link #") + number(link);
}

QString capacityText(qint64 rf, qint64 need, qint64 free)
{
    return L("RF%1 mahtu pole: vaja %2, vaba %3", "No room on RF%1: needs %2, %3 free")
        .arg(number(rf + 1), number(need), number(free));
}

QList<qint64> partnerInputs(const RoutingRecords& records, qint64 input)
{
    const QList<qint64> alone{input};
    const std::optional<AudioPort> port = records.input(input);
    if (!port)
        return alone;
    const std::optional<qint64> linkId = RoutingRecords::linkRef(port->json, kIem);
    const std::optional<AudioLink> link = linkId ? records.link(*linkId) : std::nullopt;
    if (!link || !isStereo(modeOf(*link)))
        return alone;
    QList<qint64> ids;
    for (const AudioPort& other : records.inputs) {
        // A link was found, so linkId holds a value and inputs without a reference do not match.
        if (RoutingRecords::linkRef(other.json, kIem) == linkId)
            ids.append(other.id);
    }
    std::sort(ids.begin(), ids.end());
    return ids.contains(input) ? ids : alone;
}

qint64 iemStereoCounterpart(std::optional<qint64> monoModeId, qint64 fallback)
{
    return counterpart(monoModeId, fallback, true, 7);
}

qint64 iemMonoCounterpart(std::optional<qint64> stereoModeId, qint64 fallback)
{
    return counterpart(stereoModeId, fallback, false, 4);
}

} // namespace StereoPairs
