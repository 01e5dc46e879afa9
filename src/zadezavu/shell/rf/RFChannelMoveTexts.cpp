#include "zadezavu/shell/rf/RFChannelMoveTexts.h"

#include "foundation/settings/AppLanguage.h"
#include "records/zadezavu/LinkMode.h"
#include "records/zadezavu/RecordFields.h"
#include "zadezavu/rules/RFChannelMove.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationRouting.h"

#include <algorithm>

namespace {

QString channelNumber(qint64 rf)
{
    return QString::number(rf + 1);
}

/// "name", else "type serial", as the shared-link list names a device.
QString sharingName(const MobileDevice& device)
{
    const std::optional<JSONValue> name = device.json["name"];
    if (const std::optional<QString> text = name ? name->stringValue() : std::nullopt;
        text && !text->isEmpty())
        return *text;
    const std::optional<JSONValue> type = device.json["type"];
    const std::optional<JSONValue> serial = device.json["serial"];
    return (type ? type->stringValue() : std::nullopt).value_or(QStringLiteral("?")) + u' ' +
           (serial ? serial->stringValue() : std::nullopt).value_or(QString());
}

/// The device's move plan to one channel, made on first need and kept: a
/// plan reads every device and link of the station.
class PlanOnce
{
public:
    PlanOnce(const StationRead& store, qint64 mtUid, qint64 rf)
        : m_store(store)
        , m_mtUid(mtUid)
        , m_rf(rf)
    {
    }
    const RFChannelMovePlan& operator()()
    {
        if (!m_plan)
            m_plan = StationRouting::rfMovePlan(m_store, m_mtUid, m_rf);
        return *m_plan;
    }

private:
    const StationRead& m_store;
    qint64 m_mtUid;
    qint64 m_rf;
    std::optional<RFChannelMovePlan> m_plan;
};

RFChannelMoveTexts::TargetState stateWith(const StationRead& store, const MobileDevice& device, qint64 rf,
                                          PlanOnce& planOf)
{
    if (device.rfChannel() == rf)
        return {};
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(store))
        return {*reason, false};
    const QString n = channelNumber(rf);
    if (const QList<RFChannel> channels = store.rfChannels(); !channels.isEmpty()) {
        const auto it =
            std::find_if(channels.cbegin(), channels.cend(), [rf](const RFChannel& c) { return c.id == rf; });
        if (it == channels.cend())
            return {L("RF Channel ", "RF Channel ") + n + L(" puudub.", " does not exist."), false};
        if (it->rfState() != QLatin1String("RfActive"))
            return {L("RF Channel ", "RF Channel ") + n + L(" on välja lülitatud (", " is switched off (") +
                        it->rfState() + u')' + u'.',
                    false};
    }
    if (const std::optional<qint64> iem = device.iemLink()) {
        QStringList sharing;
        for (const MobileDevice& other : StationLinks::devicesOnIEMLink(store, *iem))
            if (other.id != device.id)
                sharing.append(sharingName(other));
        if (!sharing.isEmpty())
            return {L("IEM link on jagatud (", "The IEM link is shared (") +
                        sharing.join(QStringLiteral(", ")) +
                        L(") – sisend saab olla ainult ühel RF Channelil. Teisalda need koos või eemalda "
                          "enne IEM.",
                          ") – an input can only be on one RF Channel. Move them together or remove the IEM "
                          "first."),
                    true};
    }
    const RFChannelMovePlan& plan = planOf();
    if (plan.problem)
        return {plan.problem, plan.freeSlots >= plan.neededSlots};
    return {};
}

QString tipWith(const MobileDevice& device, qint64 rf, bool active, bool busy,
                const RFChannelMoveTexts::TargetState& state, PlanOnce& planOf)
{
    const QString n = channelNumber(rf);
    if (active)
        return device.name() + L(" on RF Channel ", " is on RF Channel ") + n + L(" peal.", ".");
    if (busy)
        return L("Teisaldamine käib…", "Moving…");
    if (state.reason)
        return L("Pole saadaval – ", "Unavailable – ") + *state.reason;
    if (RFChannelMoveTexts::movesAlone(planOf()))
        return L("Klõps: teisalda ", "Click: move ") + device.name() +
               L(" kohe RF Channel ", " to RF Channel ") + n +
               L("-le (Audio Linke pole).", " right away (no Audio Links).");
    return L("Klõps: teisalda RF Channel ", "Click: move to RF Channel ") + n +
           L("-le – lingid luuakse seal uuesti (enne näed samas reas, mida liigutatakse).",
             " – the links are recreated there (you first see in this row what is moved).");
}

} // namespace

namespace RFChannelMoveTexts {

TargetState targetState(const StationRead& store, const MobileDevice& device, qint64 rf)
{
    PlanOnce plan(store, device.id, rf);
    return stateWith(store, device, rf, plan);
}

ButtonLook buttonLook(const StationRead& store, const MobileDevice& device, qint64 rf, bool active, bool busy)
{
    PlanOnce plan(store, device.id, rf);
    ButtonLook look;
    look.state = stateWith(store, device, rf, plan);
    look.tip = tipWith(device, rf, active, busy, look.state, plan);
    return look;
}

bool movesAlone(const RFChannelMovePlan& plan)
{
    return !plan.micModeId && !plan.iemModeId;
}

QString moveText(const RFChannelMovePlan& plan, qint64 rf)
{
    QStringList parts;
    if (plan.micModeId) {
        QStringList outputs;
        for (qint64 output : plan.outputIds)
            outputs.append(QString::number(output + 1));
        parts.append(outputs.isEmpty()
                         ? QStringLiteral("MIC")
                         : L("MIC (väljund ", "MIC (output ") + outputs.join(QStringLiteral(", ")) + u')');
    }
    if (plan.iemModeId) {
        const std::optional<LinkMode> mode = LinkMode::byId(plan.iemModeId);
        QList<qint64> inputs = plan.inputIds;
        std::sort(inputs.begin(), inputs.end());
        QString text = QStringLiteral("IEM (");
        if (inputs.size() == 1)
            text += QStringLiteral("IN ") + QString::number(inputs.first() + 1) + QStringLiteral(", ");
        else if (inputs.size() > 1)
            text += QStringLiteral("IN ") + QString::number(inputs.first() + 1) + QStringLiteral("–") +
                    QString::number(inputs.last() + 1) + QStringLiteral(", ");
        text += (mode && mode->channels == 2 ? QStringLiteral("stereo") : QStringLiteral("mono")) + u')';
        parts.append(text);
    }
    return L("Liigutab RF", "Moves to RF") + channelNumber(rf) + L("-le: ", ": ") +
           parts.join(L(" ja ", " and "));
}

QString tipText(const StationRead& store, const MobileDevice& device, qint64 rf, bool active, bool busy,
                const TargetState& state)
{
    PlanOnce plan(store, device.id, rf);
    return tipWith(device, rf, active, busy, state, plan);
}

QString movedAloneToast(const QString& name, qint64 rf)
{
    return name + QStringLiteral(" → RF Channel ") + channelNumber(rf);
}

QString movedToast(const QString& name, qint64 rf)
{
    return name + L(" teisaldatud RF Channel ", " moved to RF Channel ") + channelNumber(rf) + L("-le", "");
}

QString moveTip(qint64 rf)
{
    return L("Vabastab lingid ja loob need RF Channel ",
             "Releases the links and recreates them on RF Channel ") +
           channelNumber(rf) +
           L(" peal uuesti – heli katkeb hetkeks (Enter).", " – audio stops briefly (Return).");
}

QString cancelTip()
{
    return L("Jätab seadme praegusele RF Channelile (Esc).",
             "Keeps the device on its current RF Channel (Esc).");
}

} // namespace RFChannelMoveTexts
