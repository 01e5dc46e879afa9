#include "zadezavu/shell/audioio/rows/IEMRouting.h"

#include "foundation/settings/AppLanguage.h"
#include "records/zadezavu/RecordFields.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/rules/StereoPairs.h"
#include "zadezavu/store/NetworkPorts.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationPreferences.h"

#include <QKeySequence>
#include <algorithm>
#include <limits>

namespace {

QString iemInputNumber(qint64 id)
{
    return QString::number(id + 1);
}

QString iemNumbersJoined(const QList<qint64>& ids)
{
    QStringList numbers;
    for (const qint64 id : ids)
        numbers << iemInputNumber(id);
    return numbers.join(u'+');
}

bool samePairBlock(qint64 a, qint64 b)
{
    return a - (a % 2) == b - (b % 2);
}

} // namespace

IEMRoutingState IEMRoutingState::make(RoutingRecords records, std::optional<QString> readOnly,
                                      qint64 defaultMode, qint64 stereoMode, std::array<bool, 3> present)
{
    IEMRoutingState state;
    state.maps = RoutingMaps::build(records);
    state.records = std::move(records);
    state.readOnly = std::move(readOnly);
    state.defaultMode = defaultMode;
    state.stereoMode = stereoMode;
    state.present = present;
    return state;
}

IEMRoutingState IEMRoutingState::of(const StationRead& store, qint64 defaultMode, qint64 stereoMode)
{
    std::array<bool, 3> present{};
    for (int i = 0; i < 3; ++i)
        present[size_t(i)] = NetworkPorts::interfacePresent(store, IEMRouting::sources()[size_t(i)].value);
    return make(StationLookups::routingRecords(store), StationNotices::readOnlyReason(store), defaultMode,
                stereoMode, present);
}

std::optional<qint64> IEMRoutingState::inputLink(qint64 inputId) const
{
    const auto it = maps.inputLink.constFind(inputId);
    return it == maps.inputLink.cend() ? std::nullopt : std::optional<qint64>(*it);
}

std::optional<qint64> IEMRoutingState::linkMode(qint64 linkId) const
{
    const std::optional<AudioLink> record = records.link(linkId);
    if (!record)
        return std::nullopt;
    const std::optional<JSONValue> mode = record->json[QStringLiteral("modeId")];
    return mode ? mode->intValue() : std::nullopt;
}

namespace IEMRouting {

const std::array<SourceChoice, 3>& sources()
{
    static const std::array<SourceChoice, 3> list{
        SourceChoice{QStringLiteral("Dante"), QStringLiteral("AoIp")},
        SourceChoice{QStringLiteral("MADI 1"), QStringLiteral("Madi1")},
        SourceChoice{QStringLiteral("MADI 2"), QStringLiteral("Madi2")}};
    return list;
}

QList<MobileDevice> seks(const QList<MobileDevice>& devices)
{
    QList<MobileDevice> list;
    for (const MobileDevice& device : devices) {
        const std::optional<JSONValue> type = device.json[QStringLiteral("type")];
        if (type && type->stringValue() == QLatin1String("SEK"))
            list << device;
    }
    return list;
}

QList<qint64> linkedInputIds(const MobileDevice& device, const QList<AudioPort>& inputs)
{
    QList<qint64> ids;
    const std::optional<qint64> link = device.iemLink();
    if (!link)
        return ids;
    const QString key = QStringLiteral("iemAudiolinkId");
    for (const AudioPort& input : inputs)
        if (RoutingRecords::linkRef(input.json, key) == link)
            ids << input.id;
    std::sort(ids.begin(), ids.end());
    return ids;
}

QString listenerName(const MobileDevice& device)
{
    const QString name = RecordFields::text(device.json, "name");
    if (!name.isEmpty())
        return name;
    return RecordFields::text(device.json, "type", QStringLiteral("?")) + u' ' +
           RecordFields::text(device.json, "serial");
}

QString sourceHelp(const IEMRoutingState& state, const AudioPort& input, int index, bool selected)
{
    const QString label = sources()[size_t(index)].label;
    const QString n = iemInputNumber(input.id);
    if (selected) {
        if (!state.inputLink(input.id))
            return L("IN " + n + " allikas on " + label +
                         ", kuid ükski SEK seda ei kuula – klõpsa allpool SEK-i real sisendil " + n + ".",
                     "IN " + n + " source is " + label + ", but no SEK listens to it – click input " + n +
                         " in an SEK row below.");
        return L("IN " + n + " allikas on " + label + ".", "IN " + n + " source is " + label + ".");
    }
    const QList<qint64> partners = StereoPairs::partnerInputs(state.records, input.id);
    if (partners.size() < 2)
        return L("Klõps: IN " + n + " võtab heli " + label + " liidesest.",
                 "Click: IN " + n + " takes its audio from " + label + ".");
    const QString pair = iemNumbersJoined(partners);
    return L("Klõps: stereo IN " + pair + " võtab heli " + label + " liidesest (mõlemad kanalid).",
             "Click: stereo IN " + pair + " takes its audio from " + label + " (both channels).");
}

SourceCell sourceCell(const IEMRoutingState& state, const AudioPort& input, int index)
{
    const SourceChoice& choice = sources()[size_t(index)];
    SourceCell cell;
    const std::optional<JSONValue> source = input.json[QStringLiteral("inputSource")];
    cell.selected = source && *source == JSONValue(choice.value);
    if (cell.selected)
        cell.style = state.inputLink(input.id) ? MatrixCell::Style::dot : MatrixCell::Style::faintDot;
    else if (state.readOnly)
        cell.blocked = state.readOnly;
    else if (!state.present[size_t(index)])
        cell.blocked = L(choice.label + " kaarti pole", "No " + choice.label + " card");
    cell.help = sourceHelp(state, input, index, cell.selected);
    return cell;
}

std::optional<LinkMode> plannedMode(const MobileDevice& device)
{
    const std::optional<LinkMode> mode = LinkMode::byId(StationPreferences::plannedIEMMode(device.serial()));
    if (mode && mode->iem && mode->slots > 0)
        return mode;
    return std::nullopt;
}

qint64 monoModeFor(const IEMRoutingState& state, const MobileDevice& device)
{
    const std::optional<LinkMode> planned = plannedMode(device);
    if (!planned)
        return state.defaultMode;
    if (planned->isStereo())
        return StereoPairs::iemMonoCounterpart(planned->id, state.defaultMode);
    return planned->id;
}

std::optional<qint64> releasableIEMLink(const IEMRoutingState& state, const MobileDevice& device)
{
    const std::optional<qint64> link = device.iemLink();
    if (!link)
        return std::nullopt;
    for (const qint64 id : state.maps.iemDevices.value(*link))
        if (id != device.id)
            return std::nullopt;
    return link;
}

std::optional<QString> createProblem(const IEMRoutingState& state, const MobileDevice& device, qint64 modeId,
                                     std::optional<qint64> releasing)
{
    const std::optional<qint64> rf = device.rfChannel();
    if (!rf)
        return device.name() + L(": RF Channel puudub", ": no RF Channel");
    const std::optional<LinkMode> mode = LinkMode::byId(modeId);
    if (!mode)
        return std::nullopt;
    const qint64 free = state.maps.freeSlots(*rf, releasing);
    if (free < mode->slots)
        return StationLinks::capacityText(*rf, mode->slots, free);
    return std::nullopt;
}

std::optional<QString> moveProblem(const IEMRoutingState& state, const MobileDevice& device, qint64 rf)
{
    const std::optional<qint64> mic = device.micLink();
    if (!mic)
        return std::nullopt;
    const std::optional<LinkMode> mode = LinkMode::byId(state.linkMode(*mic));
    if (!mode)
        return std::nullopt;
    const qint64 free = state.maps.freeSlots(rf);
    if (free >= mode->slots)
        return std::nullopt;
    const QString name = device.name();
    const QString r = QString::number(rf + 1);
    const QString need = QString::number(mode->slots);
    const QString left = QString::number(free);
    return L(
        "RF " + r + " peal pole " + name + " MIC-lingi jaoks ruumi (vaja " + need + ", vaba " + left + ").",
        "RF " + r + " has no room for the MIC link of " + name + " (needs " + need + ", " + left + " free).");
}

QString modeName(qint64 modeId)
{
    const std::optional<LinkMode> mode = LinkMode::byId(modeId);
    if (!mode)
        return QStringLiteral("?");
    return mode->name + (mode->isStereo() ? QStringLiteral(" (stereo)") : QStringLiteral(" (mono)"));
}

QString noteSuffix(const std::optional<QString>& note)
{
    if (!note)
        return {};
    return u'\n' + L("Stereo pole võimalik: ", "Stereo not possible: ") + *note;
}

QString toMonoHelp(const MobileDevice& device, const QList<qint64>& pair, qint64 keep, qint64 mode)
{
    QStringList numbers;
    for (const qint64 n : pair)
        numbers << QString::number(n);
    const QString name = device.name();
    const QString k = QString::number(keep);
    return L("Stereo IN " + numbers.join(u'+') + " → " + name + ".\nKlõps: tee mono – jääb IN " + k + " → " +
                 name + " (" + modeName(mode) + ")",
             "Stereo IN " + numbers.join(u'+') + " → " + name + ".\nClick: make mono – keeps IN " + k +
                 " → " + name + " (" + modeName(mode) + ")");
}

QString makeStereoHelp(const MobileDevice& device, qint64 left, qint64 mode)
{
    const QString pair = QString::number(left) + u'+' + QString::number(left + 1);
    return L("Klõps: stereo IN " + pair + " → " + device.name() + " (" + modeName(mode) + ")",
             "Click: stereo IN " + pair + " → " + device.name() + " (" + modeName(mode) + ")");
}

QString createStereoHelp(const MobileDevice& device, qint64 left, qint64 mode)
{
    const QString pair = QString::number(left) + u'+' + QString::number(left + 1);
    return L("Klõps: stereo IN " + pair + " → " + device.name() + " (" + modeName(mode) + ", plaan)",
             "Click: stereo IN " + pair + " → " + device.name() + " (" + modeName(mode) + ", plan)");
}

QString createMonoHelp(const MobileDevice& device, qint64 input, const QList<qint64>& from, qint64 mode,
                       bool planned, const std::optional<QString>& note)
{
    const QString m = modeName(mode) + (planned ? L(", plaan", ", plan") : QString());
    const QString n = QString::number(input);
    QString text = L("Klõps: IN " + n + " → " + device.name() + " (" + m + ")",
                     "Click: IN " + n + " → " + device.name() + " (" + m + ")");
    if (!from.isEmpty())
        text += u'\n' + L("Tõstab IEM-i IN " + iemNumbersJoined(from) + " pealt ümber.",
                          "Moves the IEM from IN " + iemNumbersJoined(from) + ".");
    return text + noteSuffix(note);
}

QString altKeyName()
{
    QString text = QKeySequence(Qt::AltModifier | Qt::Key_A).toString(QKeySequence::NativeText);
    text.chop(1);
    if (text.endsWith(u'+'))
        text.chop(1);
    return text;
}

CellPlan cellPlan(const IEMRoutingState& state, const MobileDevice& device, const AudioPort& input,
                  const QList<qint64>& mine)
{
    using MatrixCell::BarSide;
    using MatrixCell::Style;
    const qint64 f = input.id;
    const QString n = iemInputNumber(f);
    const QString name = device.name();
    const std::optional<qint64> ownLink = device.iemLink();
    const std::optional<qint64> ownMode = ownLink ? state.linkMode(*ownLink) : std::nullopt;
    CellPlan plan;

    // 1. A channel of the device's stereo link: make it mono on the other one.
    if (mine.size() > 1 && mine.contains(f)) {
        plan.style = Style::dot;
        plan.bar = mine.contains(f + 1)   ? BarSide::right
                   : mine.contains(f - 1) ? BarSide::left
                                          : BarSide::none;
        qint64 keep = f;
        for (const qint64 id : mine) {
            if (id != f) {
                keep = id;
                break;
            }
        }
        const qint64 mode = StereoPairs::iemMonoCounterpart(ownMode, state.defaultMode);
        QList<qint64> pair;
        for (const qint64 id : mine)
            pair << id + 1;
        plan.help = toMonoHelp(device, pair, keep + 1, mode);
        plan.action = CellAction::toMono(keep, mode);
        return plan;
    }
    // 2. The device's only channel: remove its IEM.
    if (mine.size() == 1 && mine.first() == f) {
        plan.style = Style::dot;
        plan.action = CellAction::remove();
        plan.help = L("Klõps: eemalda ühendus IN " + n + " → " + name,
                      "Click: remove the connection IN " + n + " → " + name);
        return plan;
    }

    const std::optional<LinkMode> planned = plannedMode(device);
    std::optional<QString> note;

    // 3. The neighbour of its mono channel in the same pair: offer stereo.
    if (mine.size() == 1 && std::abs(mine.first() - f) == 1 && samePairBlock(mine.first(), f)) {
        const qint64 m0 = mine.first();
        const qint64 left = std::min(m0, f);
        const qint64 fallback = planned && planned->isStereo() ? planned->id : state.stereoMode;
        const qint64 mode = StereoPairs::iemStereoCounterpart(ownMode, fallback);
        const std::optional<QString> problem =
            StereoPairs::problem(state.records, left, ownLink, mode, device.rfChannel());
        if (!problem) {
            plan.previewBar = m0 < f ? BarSide::left : BarSide::right;
            plan.help = makeStereoHelp(device, left + 1, mode) + u'\n' +
                        L(altKeyName() + "-klõps: mono IN " + n + " (stereot ei tehta)",
                          altKeyName() + "-click: mono IN " + n + " (no stereo)");
            plan.action = CellAction::makeStereo(left, mode);
            return plan;
        }
        note = problem;
    }

    // 4. The input carries a link: join it.
    if (const std::optional<qint64> link = state.inputLink(f)) {
        const std::optional<qint64> known = state.linkMode(*link);
        const qint64 mode = known ? *known : state.defaultMode;
        QStringList listeners;
        for (const qint64 id : state.maps.iemDevices.value(*link))
            if (const std::optional<MobileDevice> other = state.records.device(id))
                listeners << listenerName(*other);
        const QString together = listeners.join(QStringLiteral(", "));
        QString join =
            L("Klõps: IN " + n + " → " + name + " (" + modeName(mode) + ", koos: " + together + ")",
              "Click: IN " + n + " → " + name + " (" + modeName(mode) + ", together with: " + together + ")");
        if (!mine.isEmpty())
            join += u'\n' + L("Seadme praegune IEM eemaldatakse.", "The device's current IEM is removed.");
        join += noteSuffix(note);

        const bool hasRecord = state.records.link(*link).has_value();
        const auto lrIt = state.maps.linkRF.constFind(*link);
        const std::optional<qint64> dr = device.rfChannel();
        if (!hasRecord || lrIt == state.maps.linkRF.cend() || !dr || *lrIt == *dr) {
            plan.help = join;
            plan.action = CellAction::route(f, mode);
            return plan;
        }
        const qint64 lr = *lrIt;
        const QString linkRF = QString::number(lr + 1);
        const QString deviceRF = QString::number(*dr + 1);
        const QString rfText = L("IN " + n + " link on RF" + linkRF + ", " + name + " on RF" + deviceRF +
                                     " – sisend saab olla ainult ühel RF Channelil",
                                 "The IN " + n + " link is on RF" + linkRF + ", " + name + " is on RF" +
                                     deviceRF + " – an input can only be on one RF Channel");
        if (const std::optional<QString> problem = moveProblem(state, device, lr)) {
            plan.help = join;
            plan.blocked = rfText + u'\n' + *problem;
            plan.action = CellAction::route(f, mode);
            return plan;
        }
        plan.help =
            rfText + u'\n' +
            L("Klõps: vii " + name + " RF " + linkRF + " peale ja lisa IN " + n + " kuulajaks (küsib enne).",
              "Click: move " + name + " to RF " + linkRF + " and add it as a listener of IN " + n +
                  " (asks first).");
        plan.action = CellAction::moveAndJoin(f, mode, lr);
        plan.dim = true;
        return plan;
    }

    // 5. A device planned as stereo gets its first link as a pair.
    if (mine.isEmpty() && planned && planned->isStereo()) {
        const bool odd = f % 2 != 0;
        const qint64 left = odd ? f - 1 : f;
        plan.previewBar = odd ? BarSide::left : BarSide::right;
        plan.help = createStereoHelp(device, left + 1, planned->id);
        if (const std::optional<QString> problem =
                StereoPairs::problem(state.records, left, std::nullopt, planned->id, device.rfChannel()))
            plan.blocked = L("Planeeritud stereo pole võimalik: " + *problem +
                                 ". Muuda plaan monoks või vali teine sisend.",
                             "The planned stereo is not possible: " + *problem +
                                 ". Change the plan to mono or choose another input.");
        else if (!device.rfChannel())
            plan.blocked = createProblem(state, device, planned->id, std::nullopt);
        plan.action = CellAction::makeStereo(left, planned->id);
        return plan;
    }

    // 6. A mono link on this input, new or moved here.
    const qint64 mode = monoModeFor(state, device);
    plan.help = createMonoHelp(device, f + 1, mine, mode, planned.has_value(), note);
    plan.blocked = createProblem(state, device, mode, releasableIEMLink(state, device));
    plan.action = CellAction::route(f, mode);
    return plan;
}

CellPlan deviceCell(const IEMRoutingState& state, const MobileDevice& device, const AudioPort& input,
                    const QList<qint64>& mine, const std::optional<StereoPairIssue>& issue)
{
    CellPlan plan = cellPlan(state, device, input, mine);
    if (issue && issue->inputs.contains(input.id))
        plan.help += QStringLiteral("\n\u26A0\uFE0E ") + issue->text();
    if (!plan.blocked)
        plan.blocked = state.readOnly;
    return plan;
}

CellAction altClickAction(const IEMRoutingState& state, const MobileDevice& device, const AudioPort& input,
                          const QList<qint64>& mine, const CellAction& planned)
{
    if (planned.kind == CellAction::Kind::makeStereo && !mine.isEmpty())
        return CellAction::route(input.id, monoModeFor(state, device));
    return planned;
}

// ---- the move question ----------------------------------------------------------------

QString moveTitle(const PendingMoveJoin& p)
{
    const QString rf = QString::number(p.rf + 1);
    return L("Viia " + p.name + " RF " + rf + " peale?", "Move " + p.name + " to RF " + rf + "?");
}

QString moveMessage(const PendingMoveJoin& p)
{
    const QString rf = QString::number(p.rf + 1);
    const QString n = iemInputNumber(p.input);
    return L(
        p.name + " viiakse RF " + rf + " peale ja lisatakse IN " + n +
            " kuulajaks. Seadme praegune IEM eemaldatakse; MIC-link (kui on) tõstetakse kaasa. Heli katkeb "
            "hetkeks.",
        p.name + " is moved to RF " + rf + " and added as a listener of IN " + n +
            ". The device's current IEM is removed; its MIC link (if any) moves along. Audio drops out "
            "briefly.");
}

QString moveConfirmText()
{
    return L("Vii ja lisa", "Move and add");
}

QString moveCancelText()
{
    return L("Tühista", "Cancel");
}

QString moveToast(const PendingMoveJoin& p)
{
    return p.name + QStringLiteral(" → RF ") + QString::number(p.rf + 1) + QStringLiteral(", IN ") +
           iemInputNumber(p.input);
}

// ---- groups ---------------------------------------------------------------------------

QHash<qint64, IEMGroup> iemGroups(const IEMRoutingState& state)
{
    QList<qint64> order; // links in the order their first SEK comes
    QHash<qint64, QList<MobileDevice>> listeners;
    for (const MobileDevice& device : seks(state.records.devices)) {
        const std::optional<qint64> link = device.iemLink();
        if (!link)
            continue;
        if (!listeners.contains(*link))
            order << *link;
        listeners[*link] << device;
    }
    struct Found
    {
        qint64 link;
        QList<qint64> inputs;
    };
    QList<Found> found;
    for (const qint64 link : std::as_const(order)) {
        if (listeners.value(link).size() < 2)
            continue;
        QList<qint64> inputs = state.maps.linkInputs.value(link);
        std::sort(inputs.begin(), inputs.end());
        found << Found{link, inputs};
    }
    const auto lowest = [](const Found& f) {
        return f.inputs.isEmpty() ? std::numeric_limits<qint64>::max() : f.inputs.first();
    };
    std::stable_sort(found.begin(), found.end(), [&lowest](const Found& a, const Found& b) {
        const qint64 la = lowest(a);
        const qint64 lb = lowest(b);
        return la != lb ? la < lb : a.link < b.link;
    });

    QHash<qint64, IEMGroup> groups;
    for (qsizetype p = 0; p < found.size(); ++p) {
        const Found& f = found[p];
        IEMGroup group;
        group.link = f.link;
        group.label = f.inputs.isEmpty() ? QStringLiteral("L") + QString::number(f.link)
                                         : QStringLiteral("IN ") + iemNumbersJoined(f.inputs);
        const std::optional<LinkMode> mode = LinkMode::byId(state.linkMode(f.link));
        const QString modeText = mode ? modeName(mode->id) : QStringLiteral("?");
        const bool hasRecord = state.records.link(f.link).has_value();
        const auto rf = state.maps.linkRF.constFind(f.link);
        const QString rfText = hasRecord && rf != state.maps.linkRF.cend()
                                   ? QStringLiteral("RF ") + QString::number(*rf + 1)
                                   : QStringLiteral("RF ?");
        QStringList names;
        for (const MobileDevice& device : listeners.value(f.link)) {
            names << listenerName(device);
            group.devices << device.id;
        }
        const QString head = group.label + QStringLiteral(" · ") + modeText + QStringLiteral(" · ") + rfText;
        const QString count = QString::number(names.size());
        group.tip = head + u'\n' + L("Kuulajad (" + count + "): ", "Listeners (" + count + "): ") +
                    names.join(QStringLiteral(", "));
        group.colorIndex = int(p % kGroupColorCount);
        groups.insert(f.link, group);
    }
    return groups;
}

} // namespace IEMRouting
