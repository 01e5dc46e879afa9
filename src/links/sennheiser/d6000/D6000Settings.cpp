// Receiver-wide settings of the Digital 6000 manager, each sent through the
// write gate: device name, clock, control and Dante network, booster and
// display brightness.

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/D6KInternal.h"

#include <algorithm>

namespace {

JSONValue d6kSettingTree(const QStringList& path, const JSONValue& value)
{
    JSONValue::Object tree;
    SSC::insert(path, value, tree);
    return JSONValue(tree);
}

/// The usual labels of the clock values the receivers number 1 to 4.
std::optional<QString> d6kFixedClockLabel(qint64 value)
{
    switch (value) {
    case 1: return QStringLiteral("Internal 48 kHz");
    case 2: return QStringLiteral("Internal 96 kHz");
    case 3: return QStringLiteral("External");
    case 4: return QStringLiteral("Internal MAN");
    default: return std::nullopt;
    }
}

} // namespace

void D6000Manager::setDeviceName(const QString& receiverId, const QString& name)
{
    const QString text = D6KInternal::trimmedHorizontal(name);
    if (text.isEmpty())
        return;
    write(receiverId, d6kSettingTree({QStringLiteral("device"), QStringLiteral("name")}, JSONValue(text)));
}

void D6000Manager::setClock(const QStringList& receiverIds, qint64 value)
{
    const OtherSystems& systems = OtherSystems::shared();
    if (!systems.isEnabled(OtherSystemKind::d6000) ||
        systems.access(OtherSystemKind::d6000) != SystemAccess::online) {
        setLastMessage(L("Kella muutmiseks vali Digital 6000 jaoks Online",
                         "Choose Online for Digital 6000 to change the clock"));
        ToastCenter::shared().show(*m_lastMessage);
        return;
    }
    for (const QString& id : receiverIds)
        write(id, d6kSettingTree({QStringLiteral("sys"), QStringLiteral("clock")}, JSONValue(value)));
}

void D6000Manager::setNetwork(const QString& receiverId, int mode, const QString& ip, const QString& mask,
                              const QString& gateway)
{
    JSONValue::Object ipv4{{QStringLiteral("auto"), JSONValue(mode == 0)},
                           {QStringLiteral("mdns"), JSONValue(mode == 1)}};
    if (mode != 0) {
        ipv4.insert(QStringLiteral("static_ipaddr"), JSONValue(ip));
        ipv4.insert(QStringLiteral("static_netmask"), JSONValue(mask));
        ipv4.insert(QStringLiteral("static_gateway"), JSONValue(gateway));
    }
    // A refused write keeps its refusal: the confirmation only follows a sent datagram.
    if (!write(receiverId,
               d6kSettingTree({QStringLiteral("device"), QStringLiteral("network"), QStringLiteral("ipv4")},
                              JSONValue(ipv4))))
        return;
    const QString text =
        mode == 0
            ? L("Võrguseaded saadetud (Auto). Kui vastuvõtja kaob, leiab programm selle uuelt aadressilt "
                "võrgust.",
                "Network settings sent (Auto). If the receiver disappears, the app finds it at its new "
                "address.")
            : L(QStringLiteral("Võrguseaded saadetud (") + ip +
                    QStringLiteral("). Kui vastuvõtja ei ilmu uue aadressiga, lisa see Vastuvõtjad… → IP "
                                   "või taasta esipaneelilt."),
                QStringLiteral("Network settings sent (") + ip +
                    QStringLiteral("). If the receiver does not reappear, add it via Receivers… → IP or "
                                   "restore it on the front panel."));
    setLastMessage(text);
    ToastCenter::shared().show(text);
}

void D6000Manager::setDanteNetwork(const QString& receiverId, bool automatic, const QString& ip,
                                   const QString& mask, const QString& gateway)
{
    const QStringList node{QStringLiteral("device"), QStringLiteral("network"), QStringLiteral("ipv4_dante")};
    if (automatic) {
        write(receiverId, d6kSettingTree(node + QStringList{QStringLiteral("auto")}, JSONValue(true)));
        return;
    }
    write(receiverId, d6kSettingTree(node + QStringList{QStringLiteral("settings")},
                                     JSONValue::array({JSONValue(QStringLiteral("manual")), JSONValue(ip),
                                                       JSONValue(mask), JSONValue(gateway)})));
}

void D6000Manager::setBooster(const QStringList& receiverIds, bool on)
{
    for (const QString& id : receiverIds)
        write(id, d6kSettingTree({QStringLiteral("sys"), QStringLiteral("booster")}, JSONValue(on)));
}

void D6000Manager::setBrightness(const QStringList& receiverIds, qint64 percent)
{
    const qint64 clamped = std::clamp<qint64>(percent, 0, 100);
    for (const QString& id : receiverIds)
        write(id, d6kSettingTree({QStringLiteral("sys"), QStringLiteral("brightness")}, JSONValue(clamped)));
}

QList<D6000Manager::ClockOption> D6000Manager::clockOptions(const QString& receiverId) const
{
    const std::optional<D6KLimit> described = [&]() -> std::optional<D6KLimit> {
        const auto table = m_limits.constFind(receiverId);
        if (table == m_limits.cend())
            return std::nullopt;
        const auto it = table->constFind(QStringLiteral("sys/clock"));
        return it == table->cend() ? std::nullopt : std::optional(it.value());
    }();
    QList<qint64> values;
    if (described && described->options) {
        for (const JSONValue& option : *described->options) {
            if (!option.isNumber() && !option.isString())
                continue;
            if (const std::optional<qint64> value = option.intValue())
                values.append(*value);
        }
    }
    QList<ClockOption> out;
    if (values.isEmpty()) {
        for (qint64 value = 1; value <= 4; ++value)
            out.append({value, *d6kFixedClockLabel(value)});
        return out;
    }
    const QStringList descriptions = described->optionDesc.value_or(QStringList{});
    for (qsizetype i = 0; i < values.size(); ++i) {
        const qint64 value = values.at(i);
        out.append({value, i < descriptions.size()
                               ? descriptions.at(i)
                               : d6kFixedClockLabel(value).value_or(QString::number(value))});
    }
    return out;
}
