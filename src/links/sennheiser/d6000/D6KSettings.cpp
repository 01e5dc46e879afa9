// Receiver-wide settings of the Digital 6000 family, each sent through the
// write gate: device name, clock, control and Dante network, booster and
// display brightness.

#include "links/sennheiser/d6000/D6KWrites.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/D6KInternal.h"

#include <algorithm>

namespace {

// Nests the value under the path, so {"sys", "clock"} with 5 becomes {"sys": {"clock": 5}}. Every
// setter below builds its message this way, which keeps a write down to the one leaf or node it
// means to change.
JSONValue d6kSettingTree(const QStringList& path, const JSONValue& value)
{
    JSONValue::Object tree;
    SSC::insert(path, value, tree);
    return JSONValue(tree);
}

} // namespace

void D6KWrites::setDeviceName(const QString& receiverId, const QString& name)
{
    // Trimmed before the test for empty, so a name made only of blanks sends nothing instead of
    // wiping the receiver's name.
    const QString text = D6KInternal::trimmedHorizontal(name);
    if (text.isEmpty())
        return;
    write(receiverId, d6kSettingTree({QStringLiteral("device"), QStringLiteral("name")}, JSONValue(text)));
}

void D6KWrites::setClock(const QStringList& receiverIds, qint64 value)
{
    const OtherSystems& systems = OtherSystems::shared();
    // Tested once ahead of the loop, so a list of ten receivers gives one message and no writes.
    // The other setters here have no such test and leave the decision to write().
    if (!systems.isEnabled(OtherSystemKind::d6000) ||
        systems.access(OtherSystemKind::d6000) != SystemAccess::online) {
        const QString text = L("Kella muutmiseks vali Digital 6000 jaoks Online",
                               "Choose Online for Digital 6000 to change the clock");
        m_manager.setLastMessage(text);
        ToastCenter::shared().show(text);
        return;
    }
    // Each receiver gets its own write and the result is not looked at, so a refusal for one id
    // does not keep the rest from being tried.
    for (const QString& id : receiverIds)
        write(id, d6kSettingTree({QStringLiteral("sys"), QStringLiteral("clock")}, JSONValue(value)));
}

void D6KWrites::setNetwork(const QString& receiverId, int mode, const QString& ip, const QString& mask,
                           const QString& gateway)
{
    // The two flags exclude each other: mode 0 gives auto true and mdns false, mode 1 the reverse,
    // and any other mode sets both to false, leaving only the static address.
    JSONValue::Object ipv4{{QStringLiteral("auto"), JSONValue(mode == 0)},
                           {QStringLiteral("mdns"), JSONValue(mode == 1)}};
    // The static fields go along with mode 1 as well as with the fully static modes. With mode 0
    // they are left out, so ip, mask and gateway are ignored there.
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
    // The text depends on the mode because the user's next step does: with Auto the new address is
    // not known here, otherwise the address just sent is quoted so that it can be looked up or
    // added by hand.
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
    m_manager.setLastMessage(text);
    ToastCenter::shared().show(text);
}

void D6KWrites::setDanteNetwork(const QString& receiverId, bool automatic, const QString& ip,
                                const QString& mask, const QString& gateway)
{
    // Dante addressing uses one of two leaves below this node: "auto" with true, or "settings"
    // with an array.
    const QStringList node{QStringLiteral("device"), QStringLiteral("network"), QStringLiteral("ipv4_dante")};
    if (automatic) {
        write(receiverId, d6kSettingTree(node + QStringList{QStringLiteral("auto")}, JSONValue(true)));
        return;
    }
    // The array is positional: the word "manual", then address, mask and gateway. Changing the
    // order would change which value is taken for which.
    write(receiverId, d6kSettingTree(node + QStringList{QStringLiteral("settings")},
                                     JSONValue::array({JSONValue(QStringLiteral("manual")), JSONValue(ip),
                                                       JSONValue(mask), JSONValue(gateway)})));
}

void D6KWrites::setBooster(const QStringList& receiverIds, bool on)
{
    for (const QString& id : receiverIds)
        write(id, d6kSettingTree({QStringLiteral("sys"), QStringLiteral("booster")}, JSONValue(on)));
}

void D6KWrites::setBrightness(const QStringList& receiverIds, qint64 percent)
{
    // Limited once for all receivers: 130 is sent as 100 and -5 as 0.
    const qint64 clamped = std::clamp<qint64>(percent, 0, 100);
    for (const QString& id : receiverIds)
        write(id, d6kSettingTree({QStringLiteral("sys"), QStringLiteral("brightness")}, JSONValue(clamped)));
}
