/*
 * Turns a run of device rows into a chain of MIC connections and writes it to the station.
 * update() gives consecutive devices consecutive outputs, working on a snapshot of the records,
 * and leaves the result in a Step. replacements() and moves() compare that chain with the current
 * records; their lists feed the caption, needsConfirmation() and confirmText(). apply() takes the
 * chain later, takes its own snapshot, writes one connection at a time and counts the result from
 * the store. Nothing is kept here between calls: the chain map is what links the steps.
 */
#include "zadezavu/shell/audioio/rows/MICChain.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

// Ids count from 0 and shown numbers from 1, so id 4 reads "5".
QString chainOutputNumber(qint64 outputId)
{
    return QString::number(outputId + 1);
}

/// The outputs playing a link, ascending.
QList<qint64> chainLinkOutputs(const RoutingRecords& records, qint64 link)
{
    QList<qint64> ids;
    for (const AudioPort& output : records.outputs)
        if (RoutingRecords::linkRef(output.json, QStringLiteral("micAudiolinkId")) == link)
            ids.append(output.id);
    // The records' own order is not relied on; the texts list outputs from low to high.
    std::sort(ids.begin(), ids.end());
    return ids;
}

/// The fields that take an output's MIC link off (made outside the
/// coroutine: GCC 12 cannot keep an initializer list in a coroutine frame).
JSONValue::Object chainClearedOutput()
{
    return JSONValue::Object{{QStringLiteral("micAudiolinkId"), JSONValue(-1)}};
}

} // namespace

namespace MICChain {

// Rounds to the nearest row, so the next row joins at half its height: with a pitch of 20, a
// distance of 9 gives 0, 10 gives 1 and 30 gives 2. Negative distances give 0, so a chain never
// grows upwards.
qint64 rowsFor(double distancePt, double rowPitchPt)
{
    // Written as a negation so that a NaN pitch is refused along with zero and negative ones.
    if (!(rowPitchPt > 0) || !std::isfinite(distancePt))
        return 0;
    const double rows = std::round(distancePt / rowPitchPt);
    // The cap comes before the cast because converting a double beyond the range of qint64 is
    // undefined.
    return rows < 1 ? 0 : qint64(std::min(rows, 1e6));
}

// Builds the whole step anew for the given number of rows below the start, with nothing carried
// over from an earlier call. A skipped device uses up no output: from output 4 over A, B and C
// with no room for B, A gets 4 and C gets 5. Nothing is returned when the start device is not in
// the list.
std::optional<Step> update(const MICRoutingState& state, qint64 startId, qint64 startOutput, qint64 rows)
{
    const QList<MobileDevice>& devices = state.records.devices;
    qsizetype start = -1;
    for (qsizetype i = 0; i < devices.size(); ++i) {
        if (devices[i].id == startId) {
            start = i;
            break;
        }
    }
    if (start < 0)
        return std::nullopt;
    QSet<qint64> outputIds;
    outputIds.reserve(state.records.outputs.size());
    for (const AudioPort& output : state.records.outputs)
        outputIds.insert(output.id);

    Step step;
    // Slots this chain has already promised on each RF channel, which the maps do not know of yet.
    // With 3 free slots and two unlinked devices needing 2 each, the first passes and claims 2,
    // the second sees 1 left and is skipped.
    QHash<qint64, qint64> claimed;
    qint64 next = startOutput;
    for (qint64 n = 0; n <= rows; ++n) {
        const qsizetype index = start + qsizetype(n);
        if (index >= devices.size())
            break; // the rows past the list's end add nothing
        const MobileDevice& d = devices[index];
        const std::optional<qint64> rf = d.rfChannel();
        // The start device is not skipped for a missing or full RF channel; its need is only
        // counted against the devices after it. A device that already has a MIC link claims
        // nothing, as it needs no new slots.
        if (n == 0) {
            if (!d.micLink() && rf)
                claimed[*rf] += MICRouting::slotsFor(state, d);
        } else if (!d.micLink()) {
            if (!rf) {
                step.skipped << d.name() + L(" (RF Channel puudub)", " (no RF Channel)");
                continue;
            }
            const qint64 slots = MICRouting::slotsFor(state, d);
            const qint64 free = state.maps.freeSlots(*rf) - claimed.value(*rf);
            if (free < slots) {
                step.skipped << d.name() + L(" (RF " + QString::number(*rf + 1) + " täis)",
                                             " (RF " + QString::number(*rf + 1) + " full)");
                continue;
            }
            claimed[*rf] += slots;
        }
        // Ends the chain at the first id without an output, so a gap in the ids ends it too. Only
        // the device that met the gap is named as skipped, not those after it.
        if (!outputIds.contains(next)) {
            step.skipped << d.name() + L(" (väljundeid rohkem pole)", " (no more outputs)");
            break;
        }
        step.chain.insert(d.id, next);
        ++next;
    }

    // Both lists depend on who else is in the chain, so they can only be made once it is complete.
    step.replacements = replacements(state.records, step.chain);
    step.moves = moves(state.records, step.chain);
    QString caption = QString::number(step.chain.size()) + L(" ühendust – lase lahti, et teha (Esc tühistab)",
                                                             " connections – release to apply (Esc cancels)");
    if (!step.replacements.isEmpty() || !step.moves.isEmpty()) {
        caption += u'\n' + L("Küsitakse kinnitust.", "Asks to confirm.");
        if (!step.moves.isEmpty())
            caption += u'\n' + L("Kolib: ", "Moves: ") + step.moves.join(QStringLiteral(", "));
        if (!step.replacements.isEmpty())
            caption += u'\n' + L("Asendab: ", "Replaces: ") + step.replacements.join(QStringLiteral(", "));
    }
    if (!step.skipped.isEmpty())
        caption += u'\n' + L("Vahele: ", "Skipped: ") + step.skipped.join(QStringLiteral(", "));
    step.caption = caption;
    // On the start row alone the caption appears only if the connection would displace something;
    // a skipped device by itself does not bring it up there.
    step.showCaption = rows != 0 || !step.moves.isEmpty() || !step.replacements.isEmpty();
    return step;
}

// Names the devices outside the chain that lose a target output to a member. Owners inside the
// chain are left out because they get an output of their own, and a link no outside device owns
// gives no entry.
QStringList replacements(const RoutingRecords& records, const MICChainMap& chain)
{
    QList<std::pair<qint64, QString>> entries;
    for (const MobileDevice& d : records.devices) {
        const auto target = chain.constFind(d.id);
        if (target == chain.cend())
            continue;
        const std::optional<AudioPort> output = records.output(*target);
        const std::optional<qint64> link =
            output ? RoutingRecords::linkRef(output->json, QStringLiteral("micAudiolinkId")) : std::nullopt;
        if (!link || link == d.micLink())
            continue;
        QStringList owners;
        for (const MobileDevice& owner : records.devices)
            if (owner.micLink() == link && !chain.contains(owner.id))
                owners << owner.name();
        if (owners.isEmpty())
            continue;
        entries.append({*target, L("väljund ", "output ") + chainOutputNumber(*target) +
                                     QStringLiteral(": ") + owners.join(QStringLiteral(", ")) +
                                     QStringLiteral(" → ") + d.name()});
    }
    // Sorting by id instead of text keeps output 10 behind output 9.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList texts;
    for (const auto& entry : entries)
        texts << entry.second;
    return texts;
}

// Names the members whose present link also plays on outputs other than their target. A device on
// outputs 2 and 5 with target 5 gives "output 2 → 5"; one with a link but no other output gives
// nothing.
QStringList moves(const RoutingRecords& records, const MICChainMap& chain)
{
    QStringList texts;
    for (const MobileDevice& d : records.devices) {
        const auto target = chain.constFind(d.id);
        if (target == chain.cend())
            continue;
        const std::optional<qint64> link = d.micLink();
        if (!link)
            continue;
        QStringList others;
        for (const qint64 id : chainLinkOutputs(records, *link))
            if (id != *target)
                others << chainOutputNumber(id);
        if (others.isEmpty())
            continue;
        texts << d.name() + L(": väljund ", ": output ") + others.join(QStringLiteral(", ")) +
                     QStringLiteral(" → ") + chainOutputNumber(*target);
    }
    return texts;
}

bool needsConfirmation(const RoutingRecords& records, const MICChainMap& chain)
{
    return !replacements(records, chain).isEmpty() || !moves(records, chain).isEmpty();
}

QString confirmTitle()
{
    return L("Muuta väljundeid?", "Change the outputs?");
}

QString confirmText(const RoutingRecords& records, const MICChainMap& chain)
{
    const QStringList mv = moves(records, chain);
    const QStringList repl = replacements(records, chain);
    QStringList added;
    for (const MobileDevice& d : records.devices) {
        const auto target = chain.constFind(d.id);
        if (target == chain.cend())
            continue;
        const std::optional<AudioPort> output = records.output(*target);
        // Only targets without a link count as new; one that already plays a link is left to the
        // two lists above.
        if (!output || !RoutingRecords::linkRef(output->json, QStringLiteral("micAudiolinkId")))
            added << d.name() + QStringLiteral(" → ") + chainOutputNumber(*target);
    }
    QString text;
    if (!mv.isEmpty())
        text += L("Kolib:", "Moves:") + u'\n' + mv.join(u'\n');
    if (!repl.isEmpty()) {
        if (!text.isEmpty())
            text += QStringLiteral("\n\n");
        text += L("Asendatakse:", "Replaced:") + u'\n' + repl.join(u'\n');
    }
    // The blank line needs no check for empty text: when needsConfirmation() holds, one of the
    // lists above has already filled it.
    if (!added.isEmpty())
        text += QStringLiteral("\n\n") + L("Uued:", "New:") + u'\n' + added.join(QStringLiteral(", "));
    text += QStringLiteral("\n\n") +
            L("Kui seadmelt võetakse ära tema ainus väljund, eemaldatakse ka tema MIC-link.",
              "If a device loses its only output, its MIC link is removed too.");
    return text;
}

QString changeText()
{
    return L("Muuda", "Change");
}

QString cancelText()
{
    return L("Tühista", "Cancel");
}

// Expects names and numbers in the same order, since only their ends are shown: 3 with A, B, C and
// 5, 6, 7 gives "3 connections: A–C → output 5–7".
QString reportText(qint64 inPlace, const QStringList& names, const QList<qint64>& numbers)
{
    const QString dash = QStringLiteral("–");
    const QString first = names.isEmpty() ? QString() : names.first();
    const QString last = names.isEmpty() ? QString() : names.last();
    const QString low = numbers.isEmpty() ? QString() : QString::number(numbers.first());
    const QString high = numbers.isEmpty() ? QString() : QString::number(numbers.last());
    return QString::number(inPlace) + L(" ühendust: ", " connections: ") + first + dash + last +
           L(" → väljund ", " → output ") + low + dash + high;
}

// Routes the members first, then clears their other outputs, then counts and shows the result. The
// arguments are taken by value because the coroutine can outlive the caller's copies. An empty
// text means the store was gone at the start or went away during a write.
QCoro::Task<QString> apply(QPointer<StationWrites> writes, MICChainMap chain, qint64 defaultMode)
{
    const WeakStationRead store = writes ? &writes->read() : nullptr;
    if (!store)
        co_return QString();
    // Devices and modes as they are now: a mode does not follow the routing
    // of the devices written before it.
    const MICRoutingState state = MICRoutingState::of(*store, defaultMode);
    QList<MobileDevice> members;
    QList<qint64> modes;
    QStringList names;
    QList<qint64> numbers;
    // Walking the records gives the members in device order and drops those that have left the
    // station since the chain was made.
    for (const MobileDevice& d : state.records.devices) {
        if (!chain.contains(d.id))
            continue;
        members << d;
        modes << MICRouting::modeFor(state, d);
        names << d.name();
        numbers << chain.value(d.id) + 1;
    }

    for (qsizetype i = 0; i < members.size(); ++i) {
        co_await writes->links().routeDeviceToOutput(members[i].id, chain.value(members[i].id), modes[i]);
        // The store can disappear while the coroutine is suspended, so it is tested after each
        // wait before being used again.
        if (!store)
            co_return QString();
    }
    // Clearing waits until the routing is done and looks devices up afresh, because one member's
    // old output can be another's target: with B on 2 and the chain A → 2, B → 3, output 2 must
    // not be cleared for B once A plays there.
    for (const MobileDevice& member : members) {
        const std::optional<MobileDevice> now = StationLookups::device(*store, member.id);
        if (!now)
            continue;
        const qint64 target = chain.value(member.id);
        for (const AudioPort& fed : StationLookups::outputs(*store, *now)) {
            if (fed.id == target)
                continue;
            // The list being walked predates the writes in this loop, so the output is read again.
            // Its link has to be noted before clearing, which removes the reference that the
            // release below needs.
            const std::optional<AudioPort> current = StationLookups::audioOutput(*store, fed.id);
            const std::optional<qint64> link = current ? StationLinks::outputLink(*current) : std::nullopt;
            if (!link)
                continue;
            const StationWrites::Outcome cleared = co_await writes->setOutput(fed.id, chainClearedOutput());
            if (!store)
                co_return QString();
            // If clearing failed, the output may still play the link, so the link is not released.
            if (!cleared)
                continue;
            co_await writes->links().releaseMicLink(*link);
            if (!store)
                co_return QString();
            co_await writes->links().resync();
            if (!store)
                co_return QString();
        }
    }

    // Counts what the store now holds, not which writes were attempted, so a chain of three with
    // one failed route reports 2.
    qint64 inPlace = 0;
    for (const MobileDevice& member : members) {
        const std::optional<MobileDevice> now = StationLookups::device(*store, member.id);
        const std::optional<qint64> link = now ? now->micLink() : std::nullopt;
        const std::optional<AudioPort> output = StationLookups::audioOutput(*store, chain.value(member.id));
        // Without the test for a link, a device and an output that both have none would compare
        // equal and count as connected.
        if (link && output && StationLinks::outputLink(*output) == link)
            ++inPlace;
    }
    const QString text = reportText(inPlace, names, numbers);
    ToastCenter::shared().show(text);
    co_return text;
}

} // namespace MICChain
