#include "session/OtherDeviceRemoval.h"

#include "coordination/inputs/CoordInputBuilder.h"
#include "foundation/families/FamilyManagerServices.h"
#include "foundation/settings/AppLanguage.h"
#include "session/SessionManager.h"

#include <algorithm>
#include <functional>

namespace {

const QString kDetailSeparator = QStringLiteral(" · ");

/// The device as the family's manager lists it: its registered manager, else
/// the devices its coordination link holds.
std::optional<FamilyDeviceListing> listed(OtherSystemKind kind, const QString& id)
{
    if (const FamilyManagerService* service = FamilyManagerServices::service(kind))
        return service->listedDevice(id);
    if (const CoordFamilyLink* link = CoordInputBuilder::link(kind)) {
        for (const FamilyDevice& d : link->familyDevices()) {
            if (d.id == id)
                return FamilyDeviceListing{d.id, d.host, d.name, d.model, QString(), int(d.channels.size())};
        }
    }
    return std::nullopt;
}

QString hostPart(const QString& id)
{
    return SessionManager::isOfflineId(id) ? QStringLiteral("offline") : id;
}

QString channelsText(int count)
{
    return QString::number(count) + L(" kanalit", " channels");
}

QString orDefault(const QString& text, const char* fallback)
{
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

/// Builds one item per id not seen before; `item` gives none to leave it out.
std::optional<OtherDeviceRemoval>
buildRequest(OtherSystemKind kind, const QStringList& ids,
             const std::function<std::optional<OtherRemovalItem>(const QString&)>& item)
{
    OtherDeviceRemoval request{QUuid::createUuid(), kind, {}};
    QStringList seen;
    for (const QString& id : ids) {
        if (seen.contains(id))
            continue;
        seen.append(id);
        if (std::optional<OtherRemovalItem> row = item(id)) {
            row->id = id;
            request.items.append(*row);
        }
    }
    if (request.items.isEmpty())
        return std::nullopt;
    return request;
}

/// Axient Digital and ULX-D list their receivers alike.
std::optional<OtherDeviceRemoval> shureReceivers(OtherSystemKind kind, const QStringList& ids,
                                                 const char* defaultModel)
{
    return buildRequest(kind, ids, [kind, defaultModel](const QString& id) {
        const std::optional<FamilyDeviceListing> d = listed(kind, id);
        const int channels = d && d->channels > 0 ? d->channels : 4;
        return OtherRemovalItem{id, d ? d->name : id,
                                QStringList{orDefault(d ? d->model : QString(), defaultModel), hostPart(id),
                                            channelsText(channels)}
                                    .join(kDetailSeparator)};
    });
}

} // namespace

bool OtherDeviceRemoval::hasOffline() const
{
    return std::ranges::any_of(items,
                               [](const OtherRemovalItem& i) { return SessionManager::isOfflineId(i.id); });
}

bool OtherDeviceRemoval::hasReal() const
{
    return std::ranges::any_of(items,
                               [](const OtherRemovalItem& i) { return !SessionManager::isOfflineId(i.id); });
}

QStringList OtherDeviceRemoval::ids() const
{
    QStringList out;
    for (const OtherRemovalItem& i : items)
        out.append(i.id);
    return out;
}

std::optional<OtherDeviceRemoval> OtherDeviceRemoval::axient(const QStringList& ids)
{
    return shureReceivers(OtherSystemKind::axient, ids, "AD4");
}

std::optional<OtherDeviceRemoval> OtherDeviceRemoval::ulxd(const QStringList& ids)
{
    return shureReceivers(OtherSystemKind::ulxd, ids, "ULXD4");
}

std::optional<OtherDeviceRemoval> OtherDeviceRemoval::l6000(const QStringList& ids)
{
    return buildRequest(OtherSystemKind::l6000, ids,
                        [](const QString& id) -> std::optional<OtherRemovalItem> {
                            const std::optional<FamilyDeviceListing> c = listed(OtherSystemKind::l6000, id);
                            if (!c)
                                return std::nullopt;
                            return OtherRemovalItem{id, c->name, QStringLiteral("L 6000 · ") + c->host};
                        });
}

std::optional<OtherDeviceRemoval> OtherDeviceRemoval::d6000(const QStringList& ids)
{
    return buildRequest(OtherSystemKind::d6000, ids, [](const QString& id) {
        const std::optional<FamilyDeviceListing> r = listed(OtherSystemKind::d6000, id);
        QStringList parts{orDefault(r ? r->model : QString(), "EM 6000")};
        if (SessionManager::isOfflineId(id))
            parts.append(hostPart(id));
        if (r && !r->host.isEmpty())
            parts.append(r->host);
        parts.append(L("2 kanalit (RX1, RX2)", "2 channels (RX1, RX2)"));
        // A receiver's name is shown as it is, even when empty.
        return OtherRemovalItem{id, r ? r->name : id, parts.join(kDetailSeparator)};
    });
}

std::optional<OtherDeviceRemoval> OtherDeviceRemoval::ewdx(const QStringList& ids)
{
    return buildRequest(OtherSystemKind::ewdx, ids, [](const QString& id) {
        const std::optional<FamilyDeviceListing> d = listed(OtherSystemKind::ewdx, id);
        const int channels = d && d->product.contains(QLatin1String("4CH")) ? 4 : 2;
        return OtherRemovalItem{
            id, d ? (d->name.isEmpty() ? d->host : d->name) : id,
            QStringList{orDefault(d ? d->model : QString(), "EW-DX"), hostPart(id), channelsText(channels)}
                .join(kDetailSeparator)};
    });
}

std::optional<OtherDeviceRemoval> OtherDeviceRemoval::psm1000(const QStringList& ids)
{
    return buildRequest(OtherSystemKind::psm1000, ids, [](const QString& id) {
        const std::optional<FamilyDeviceListing> d = listed(OtherSystemKind::psm1000, id);
        QString name = id;
        if (d) {
            name = d->name.trimmed();
            if (name.isEmpty())
                name = QStringLiteral("P10T ") + d->id;
        }
        return OtherRemovalItem{id, name,
                                QStringLiteral("P10T · ") + hostPart(id) + kDetailSeparator +
                                    L("2 kanalit (CH1, CH2)", "2 channels (CH1, CH2)")};
    });
}

std::optional<OtherDeviceRemoval> OtherDeviceRemoval::sbc(const QStringList& ids)
{
    return buildRequest(OtherSystemKind::sbc, ids, [](const QString& id) {
        const std::optional<FamilyDeviceListing> c = listed(OtherSystemKind::sbc, id);
        const QString chargerId = c ? c->id : id;
        const QString where =
            chargerId.startsWith(QLatin1String("sim-sbc-")) ? L("simulaator", "simulator") : chargerId;
        return OtherRemovalItem{id, c ? c->name : id,
                                orDefault(c ? c->model : QString(), "Shure") + kDetailSeparator + where};
    });
}

std::optional<OtherDeviceRemoval> OtherDeviceRemoval::build(OtherSystemKind kind, const QStringList& ids)
{
    switch (kind) {
    case OtherSystemKind::d6000: return d6000(ids);
    case OtherSystemKind::psm1000: return psm1000(ids);
    case OtherSystemKind::ewdx: return ewdx(ids);
    case OtherSystemKind::l6000: return l6000(ids);
    case OtherSystemKind::axient: return axient(ids);
    case OtherSystemKind::ulxd: return ulxd(ids);
    case OtherSystemKind::sbc: return sbc(ids);
    case OtherSystemKind::dante: break;
    }
    return std::nullopt;
}

void OtherDeviceRemoval::perform(OtherSystemKind kind, const QStringList& ids)
{
    SessionManager& session = SessionManager::shared();
    QStringList real;
    for (const QString& id : ids) {
        if (SessionManager::isOfflineId(id)) {
            session.removePlanned(kind, id);
            continue;
        }
        if (real.contains(id))
            continue;
        real.append(id);
        // A real device the plan also lists leaves the plan as well.
        if (session.plannedDevice(kind, id))
            session.removePlanned(kind, id);
    }
    if (real.isEmpty() || kind == OtherSystemKind::dante)
        return;
    if (FamilyManagerService* service = FamilyManagerServices::service(kind)) {
        service->removeDevices(real);
    } else if (CoordFamilyLink* link = CoordInputBuilder::link(kind)) {
        for (const QString& id : std::as_const(real))
            link->removeDevice(id);
    }
}

QString OtherDeviceRemoval::title() const
{
    const qsizetype n = items.size();
    if (n == 1)
        return L("Eemalda 1 seade?", "Remove 1 device?");
    return L("Eemalda %1 seadet?", "Remove %1 devices?").arg(n);
}

QString OtherDeviceRemoval::explanation() const
{
    QStringList paragraphs;
    if (hasReal())
        paragraphs.append(familyText(kind));
    const SessionManager& session = SessionManager::shared();
    if (hasOffline()) {
        paragraphs.append(L("Offline seade kustutatakse sessioonist koos planeeritud nimede ja sagedustega.",
                            "An offline device is deleted from the session together with its planned names "
                            "and frequencies."));
    } else if (std::ranges::any_of(items, [&](const OtherRemovalItem& i) {
                   return session.plannedDevice(kind, i.id).has_value();
               })) {
        paragraphs.append(L("Seadme planeeritud väärtused eemaldatakse sessioonist.",
                            "The device’s planned values are removed from the session."));
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

QString OtherDeviceRemoval::doneText() const
{
    if (items.size() == 1)
        return L("Eemaldatud: ", "Removed: ") + items.first().name;
    return L("Eemaldatud %1 seadet", "Removed %1 devices").arg(items.size());
}

QString OtherDeviceRemoval::familyText(OtherSystemKind kind)
{
    switch (kind) {
    case OtherSystemKind::d6000:
        return L(
            "Vastuvõtja eemaldatakse ainult selle programmi nimekirjast koos mõlema kanaliga (RX1 ja RX2). "
            "Seadet ennast ei muudeta – see töötab edasi nagu enne. Automaatne otsing seda tagasi ei lisa; "
            "uuesti kasutamiseks lisa see käsitsi (Vastuvõtjad… → Lisa).",
            "The receiver is removed only from this app’s list, together with both channels (RX1 and RX2). "
            "The device itself is not changed – it keeps working as before. Automatic discovery will not "
            "add it back; to use it again, add it manually (Receivers… → Add).");
    case OtherSystemKind::psm1000:
        return L(
            "Saatja eemaldatakse ainult selle programmi nimekirjast koos mõlema kanaliga (CH1 ja CH2). "
            "Seadet ennast ei muudeta – see töötab edasi nagu enne. Automaatne otsing seda tagasi ei lisa; "
            "uuesti kasutamiseks lisa see käsitsi (Lisa saatjaid…).",
            "The transmitter is removed only from this app’s list, together with both channels (CH1 and "
            "CH2). The device itself is not changed – it keeps working as before. Automatic discovery will "
            "not add it back; to use it again, add it manually (Add transmitters…).");
    case OtherSystemKind::ewdx:
        return L(
            "Vastuvõtja eemaldatakse ainult selle programmi nimekirjast koos kõigi kanalitega; salvestatud "
            "parool kustutatakse. Seadet ennast ei muudeta. Uuesti kasutamiseks lisa see (Lisa "
            "vastuvõtja…).",
            "The receiver is removed only from this app’s list, together with all channels; the saved "
            "password is deleted. The device itself is not changed. To use it again, add it (Add "
            "receiver…).");
    case OtherSystemKind::l6000:
        return L(
            "Laadija peidetakse selle programmi nimekirjast; laadijat ennast ei muudeta. Automaatne otsing "
            "seda tagasi ei too; uuesti näitamiseks: Lisa IP… → Näita eemaldatud laadijaid.",
            "The charger is hidden from this app’s list; the charger itself is not changed. Automatic "
            "discovery will not bring it back; to show it again: Add IP… → Show removed chargers.");
    case OtherSystemKind::axient:
        return L(
            "Vastuvõtja eemaldatakse ainult selle programmi nimekirjast koos kõigi kanalitega. Seadet ennast "
            "ei muudeta. Automaatne otsing seda tagasi ei lisa; uuesti kasutamiseks lisa see (Lisa "
            "vastuvõtjaid…).",
            "The receiver is removed only from this app’s list, together with all channels. The device "
            "itself is not changed. Automatic discovery will not add it back; to use it again, add it (Add "
            "receivers…).");
    case OtherSystemKind::ulxd:
        return L(
            "Vastuvõtja eemaldatakse ainult selle programmi nimekirjast koos kõigi kanalitega. Seadet ennast "
            "ei muudeta. Automaatne otsing seda tagasi ei lisa; uuesti kasutamiseks lisa see "
            "(Vastuvõtjad…).",
            "The receiver is removed only from this app’s list, together with all channels. The device "
            "itself is not changed. Automatic discovery will not add it back; to use it again, add it "
            "(Receivers…).");
    case OtherSystemKind::sbc:
        return L(
            "Laadija eemaldatakse ainult selle programmi nimekirjast; laadijat ennast ei muudeta. Automaatne "
            "otsing seda tagasi ei lisa; uuesti kasutamiseks lisa see (Laadijad…).",
            "The charger is removed only from this app’s list; the charger itself is not changed. Automatic "
            "discovery will not add it back; to use it again, add it (Chargers…).");
    case OtherSystemKind::dante: break;
    }
    return {};
}
