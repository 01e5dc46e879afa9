#include "zadezavu/shell/setup/LoadSetupModel.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"

#include <QDateTime>
#include <QLocale>
#include <QTimer>
#include <algorithm>

namespace {

using Saved = LoadSetupModel::SavedDevice;

QString text(const JSONValue& record, const char* key, const QString& missing)
{
    const std::optional<JSONValue> value = record[key];
    return value ? value->stringValue().value_or(missing) : missing;
}

std::optional<qint64> integer(const JSONValue& record, const QString& key)
{
    const std::optional<JSONValue> value = record[key];
    return value ? value->intValue() : std::nullopt;
}

std::optional<qint64> link(const JSONValue& record, const QString& key)
{
    const std::optional<qint64> id = integer(record, key);
    return id && *id >= 0 ? id : std::nullopt;
}

QString number(qint64 n)
{
    return QString::number(n);
}

bool usableSerial(const MobileDevice& device)
{
    const QString serial = device.serial();
    return !serial.isEmpty() && serial != QLatin1String("0000000000");
}

} // namespace

// ---- the extra actions -------------------------------------------------------------

QString LoadSetupModel::label(ExtraAction action)
{
    switch (action) {
    case ExtraAction::removeLinks: return L("eemalda lingid", "remove links");
    case ExtraAction::unpair: return L("eemalda sidumine", "unpair");
    case ExtraAction::keep: break;
    }
    return L("jäta lingid alles", "keep links");
}

const QList<LoadSetupModel::ExtraAction>& LoadSetupModel::extraActions()
{
    static const QList<ExtraAction> all{ExtraAction::keep, ExtraAction::removeLinks, ExtraAction::unpair};
    return all;
}

// ---- life ----------------------------------------------------------------------------

LoadSetupModel::LoadSetupModel(SetupFile file, std::optional<QString> title, StationWrites* writes,
                               StationState* connection, QObject* parent)
    : QObject(parent)
    , m_file(std::move(file))
    , m_title(std::move(title))
    , m_writes(writes)
    , m_store(writes ? &writes->read() : nullptr)
    , m_connection(connection)
{
    for (auto signal : {&SetupApplier::progressChanged, &SetupApplier::runningChanged,
                        &SetupApplier::finishedChanged, &SetupApplier::logChanged})
        connect(&m_applier, signal, this, &LoadSetupModel::tell);
    watchStore();
}

LoadSetupModel::~LoadSetupModel() = default;

void LoadSetupModel::watchStore()
{
    if (!m_store)
        return;
    QList<StationFact> facts = StationIdentity::nameFacts();
    facts << StationFact::State << StationFact::ReadOnlyReason;
    StationChanges::hear(*m_store,
                         {ResourcePaths::kPaired, ResourcePaths::kOutputs, ResourcePaths::kInputs,
                          ResourcePaths::kLinks, ResourcePaths::kSite,
                          QStringLiteral("/api/audio/interface/madi1/status"),
                          QStringLiteral("/api/audio/interface/madi2/status")},
                         facts, this, [this] { tell(); });
    connect(m_store, &QObject::destroyed, this, &LoadSetupModel::tell);
}

void LoadSetupModel::tell()
{
    // Many sources move in one turn (the applier's four signals, a burst of
    // store kinds); the view rebuilds once.
    if (std::exchange(m_telling, true))
        return;
    QTimer::singleShot(0, this, [this] {
        m_telling = false;
        Q_EMIT changed();
    });
}

// ---- header -------------------------------------------------------------------------

QString LoadSetupModel::title() const
{
    return m_title.value_or(L("Laadi seadistus", "Load setup"));
}

QString LoadSetupModel::formattedDate() const
{
    const QString raw = m_file.savedAt();
    const QDateTime date = QDateTime::fromString(raw, Qt::ISODate);
    if (!date.isValid() || !raw.contains(u'T'))
        return raw;
    return QLocale().toString(date.toLocalTime(), QLocale::ShortFormat);
}

QString LoadSetupModel::savedLine() const
{
    return L("Salvestatud: ", "Saved: ") + formattedDate() + L(" · allikas: ", " · source: ") +
           m_file.sourceStation();
}

QString LoadSetupModel::offlineFileNote()
{
    return L("Offline baasjaama fail – teisendatud seadistuseks",
             "Offline base station file – converted to a setup");
}

QString LoadSetupModel::offlineFileTip()
{
    return L(
        "Fail on offline baasjaama seanss; sellest koostati tavaline seadistus (seadmed, audio, RF). "
        "Seadmegruppe see ei sisalda.",
        "The file is an offline base station session; a regular setup (devices, audio, RF) was built from "
        "it. It contains no device groups.");
}

// ---- parts ----------------------------------------------------------------------------

void LoadSetupModel::setDoDevices(bool on)
{
    if (std::exchange(m_doDevices, on) != on)
        tell();
}

void LoadSetupModel::setDoAudio(bool on)
{
    if (std::exchange(m_doAudio, on) != on)
        tell();
}

void LoadSetupModel::setDoRF(bool on)
{
    if (std::exchange(m_doRF, on) != on)
        tell();
}

QString LoadSetupModel::devicesLabel() const
{
    const QString n = number(saved().size());
    return L("Seadmete seaded (nimi, LED, gain, low-cut, kõrvaklapid …) – ",
             "Device settings (name, LED, gain, "
             "low-cut, headphones …) – ") +
           n + L(" seadet", " devices");
}

QString LoadSetupModel::devicesTip() const
{
    if (!m_doDevices)
        return L("Väljas: seadmete seadeid ei muudeta.", "Off: device settings are not changed.");
    const QString counts = number(mappedCount()) + QStringLiteral(" / ") + number(saved().size());
    return L("Sees: failis olevad seaded kirjutatakse vastavusse seatud seadmetele (",
             "On: the saved settings are written to the matched devices (") +
           counts + QStringLiteral(").");
}

QString LoadSetupModel::audioLabel() const
{
    const QString n = number(m_file.links().size());
    return L("Audio marsruutimine (lingid, väljundid, sisendid, kellad) – ",
             "Audio routing (links, outputs, inputs, clocks) – ") +
           n + L(" linki", " links");
}

QString LoadSetupModel::audioTip() const
{
    return m_doAudio
               ? L("Sees: praegune audio marsruutimine eemaldatakse ja luuakse failist uuesti – heli katkeb "
                   "hetkeks.",
                   "On: the current audio routing is removed and recreated from the file – audio drops out "
                   "briefly.")
               : L("Väljas: audio marsruutimist ei muudeta.", "Off: audio routing is not changed.");
}

QString LoadSetupModel::rfLabel()
{
    return L("RF seaded (sagedused, ribalaius, võimsus, antennid)",
             "RF settings (frequencies, bandwidth, power, antennas)");
}

QString LoadSetupModel::rfTip() const
{
    return m_doRF ? L("Sees: RF Channelite sagedused, Bandwidth, RF Power ja antennid võetakse failist. "
                      "Kontrolli, et "
                      "sagedused sobivad asukohaga.",
                      "On: RF Channel frequencies, Bandwidth, RF Power and antennas are taken from the file. "
                      "Check "
                      "the frequencies suit this location.")
                  : L("Väljas: RF seadeid ei muudeta (soovitatav, kui asukoht on teine).",
                      "Off: RF settings are not changed (recommended at a different location).");
}

QString LoadSetupModel::rfWarning()
{
    return L(
        "RF-sagedused peavad sobima selle asukoha litsentsi ja sagedusplaaniga. Kontrolli enne "
        "skaneerimisega.",
        "RF frequencies must match this location's license and frequency plan. Check with a scan first.");
}

QString LoadSetupModel::rfWarningTip()
{
    return L(
        "Vale sagedus võib segada teisi süsteeme või rikkuda litsentsi – vaata enne Frequency Scan vaadet.",
        "A wrong frequency may disturb other systems or violate the license – check the Frequency Scan view "
        "first.");
}

std::optional<std::pair<QString, QString>> LoadSetupModel::madiNote() const
{
    if (!m_doAudio || !m_file.usesMadi())
        return std::nullopt;
    QStringList missing;
    for (int card : {1, 2}) {
        const std::optional<JSONValue> status =
            m_store ? m_store->resource(QStringLiteral("/api/audio/interface/madi%1/status").arg(card))
                    : std::nullopt;
        const QString module = status ? text(*status, "moduleType", QString()) : QString();
        if (module.isEmpty() || module == QLatin1String("None"))
            missing << number(card);
    }
    if (missing.isEmpty())
        return std::nullopt;
    const QString j = missing.join(u'/');
    return std::pair{L("Seadistus kasutab MADI-t, kuid sellel baasjaamal puudub MADI ",
                       "The setup uses MADI, but this base station has no MADI ") +
                         j + L(". Need osad jäetakse vahele.", ". Those parts will be skipped."),
                     L("MADI ", "No MADI ") + j +
                         L(" kaart puudub – sellele suunatud väljundid ja sisendid jäetakse vahele.",
                           " card – outputs and inputs routed to it are skipped.")};
}

// ---- matching -------------------------------------------------------------------------

QList<LoadSetupModel::SavedDevice> LoadSetupModel::saved() const
{
    QList<SavedDevice> out;
    for (const JSONValue& record : m_file.devices()) {
        if (!record.isObject())
            continue;
        const std::optional<qint64> id = integer(record, QStringLiteral("mtUid"));
        if (!id)
            continue;
        out.append({*id, text(record, "name", QStringLiteral("?")), text(record, "type", QStringLiteral("?")),
                    text(record, "serial", QString())});
    }
    return out;
}

QList<MobileDevice> LoadSetupModel::targets() const
{
    QList<MobileDevice> out;
    if (m_store)
        for (const MobileDevice& device : m_store->devices())
            if (usableSerial(device))
                out.append(device);
    return out;
}

qint64 LoadSetupModel::mappedValue(qint64 savedId) const
{
    return m_mapping.value(savedId, -1);
}

std::optional<MobileDevice> LoadSetupModel::matchOf(qint64 savedId) const
{
    const qint64 target = mappedValue(savedId);
    if (target < 0 || !m_store)
        return std::nullopt;
    // A device that left the station is no match: nothing of the file may go to it.
    return StationLookups::device(*m_store, target);
}

qsizetype LoadSetupModel::mappedCount() const
{
    const QList<SavedDevice> devices = saved();
    return std::ranges::count_if(devices, [this](const SavedDevice& d) { return matchOf(d.id).has_value(); });
}

QList<MobileDevice> LoadSetupModel::freeTargets() const
{
    QSet<qint64> taken;
    for (auto it = m_mapping.cbegin(); it != m_mapping.cend(); ++it)
        if (*it >= 0)
            taken.insert(*it);
    QList<MobileDevice> out;
    for (const MobileDevice& device : targets())
        if (!taken.contains(device.id))
            out.append(device);
    return out;
}

QList<LoadSetupModel::SavedDevice> LoadSetupModel::missingSaved() const
{
    QList<SavedDevice> out;
    for (const SavedDevice& device : saved())
        if (!matchOf(device.id))
            out.append(device);
    return out;
}

QList<std::pair<qint64, qint64>> LoadSetupModel::fillPlan() const
{
    QList<MobileDevice> pool = freeTargets();
    QList<std::pair<qint64, qint64>> plan;
    for (const SavedDevice& device : saved()) {
        if (mappedValue(device.id) >= 0)
            continue;
        const auto it =
            std::ranges::find_if(pool, [&](const MobileDevice& t) { return t.type() == device.type; });
        if (it == pool.end())
            continue;
        plan.append({device.id, it->id});
        pool.erase(it);
    }
    return plan;
}

void LoadSetupModel::takeChoices(const LoadSetupModel& other)
{
    m_doDevices = other.m_doDevices;
    m_doAudio = other.m_doAudio;
    m_doRF = other.m_doRF;
    m_mapping = other.m_mapping;
    m_extraAction = other.m_extraAction;
    tell();
}

void LoadSetupModel::autoMap()
{
    const QList<SavedDevice> devices = saved();
    const QList<MobileDevice> pool = targets();
    QHash<qint64, qint64> result;
    QSet<qint64> used;
    const auto take = [&](const SavedDevice& device, const auto& fits) {
        for (const MobileDevice& target : pool) {
            if (!used.contains(target.id) && fits(target)) {
                result.insert(device.id, target.id);
                used.insert(target.id);
                return;
            }
        }
    };
    for (const SavedDevice& device : devices) {
        if (device.serial.isEmpty())
            continue;
        // Of one serial's free candidates, the one of the same type is preferred.
        QList<MobileDevice> candidates;
        for (const MobileDevice& target : pool)
            if (!used.contains(target.id) && target.serial() == device.serial)
                candidates.append(target);
        if (candidates.isEmpty())
            continue;
        const auto sameType =
            std::ranges::find_if(candidates, [&](const MobileDevice& t) { return t.type() == device.type; });
        const MobileDevice& chosen = sameType != candidates.end() ? *sameType : candidates.first();
        result.insert(device.id, chosen.id);
        used.insert(chosen.id);
    }
    for (const SavedDevice& device : devices)
        if (!result.contains(device.id))
            take(device,
                 [&](const MobileDevice& t) { return t.name() == device.name && t.type() == device.type; });
    for (const SavedDevice& device : devices)
        if (!result.contains(device.id))
            take(device, [&](const MobileDevice& t) { return t.name() == device.name; });
    m_mapping = result;
    tell();
}

void LoadSetupModel::fillInOrder()
{
    const QList<std::pair<qint64, qint64>> plan = fillPlan();
    if (plan.isEmpty())
        return;
    for (const auto& [savedId, target] : plan)
        m_mapping.insert(savedId, target);
    tell();
}

void LoadSetupModel::moveTarget(qint64 target, qint64 savedId)
{
    QHash<qint64, qint64> next = m_mapping;
    for (auto it = next.begin(); it != next.end(); ++it)
        if (it.key() != savedId && *it == target)
            *it = -1;
    next.insert(savedId, target);
    m_mapping = next;
    tell();
}

void LoadSetupModel::choose(qint64 savedId, qint64 target)
{
    if (target >= 0) {
        // Only "Move here" takes a device from another row.
        for (auto it = m_mapping.cbegin(); it != m_mapping.cend(); ++it)
            if (it.key() != savedId && *it == target)
                return;
    }
    m_mapping.insert(savedId, target < 0 ? -1 : target);
    tell();
}

QString LoadSetupModel::savedName(qint64 savedId) const
{
    for (const SavedDevice& device : saved())
        if (device.id == savedId)
            return device.name;
    return QStringLiteral("?");
}

QString LoadSetupModel::targetLabel(const MobileDevice& device)
{
    return device.name() + QStringLiteral(" (SN ") + device.serial() + u')';
}

QString LoadSetupModel::menuTitle(const SavedDevice& device) const
{
    const std::optional<MobileDevice> match = matchOf(device.id);
    if (!match)
        return L("— jäta vahele —", "— skip —");
    QString title = targetLabel(*match);
    if (match->type() != device.type)
        title += QStringLiteral(" · ") + match->type();
    return title;
}

QString LoadSetupModel::menuTip(const SavedDevice& device) const
{
    return L("„", "The settings of “") + device.name +
           L("“ seaded lähevad valitud seadmele. Hallid seadmed on juba seotud (→ juba: …) – „Tõsta siia“ "
             "viib vaste "
             "üle. Muu tüüpi seadmele IEM seadeid ei rakendata; „jäta vahele“ ei muuda midagi.",
             "” go to the chosen device. Greyed devices are already matched (→ already: …) – “Move here” "
             "moves "
             "the match. IEM settings are not applied to a device of another type; “skip” changes nothing.");
}

QList<LoadSetupModel::MenuEntry> LoadSetupModel::menu(const SavedDevice& device) const
{
    const qint64 current = mappedValue(device.id);
    QHash<qint64, qint64> owners;
    for (auto it = m_mapping.cbegin(); it != m_mapping.cend(); ++it)
        if (*it >= 0)
            owners.insert(*it, it.key());
    QList<MobileDevice> same;
    QList<MobileDevice> other;
    for (const MobileDevice& target : targets())
        (target.type() == device.type ? same : other).append(target);

    QList<MenuEntry> entries;
    entries.append({MenuEntry::Kind::skip, L("— jäta vahele —", "— skip —"), true, current < 0, -1});
    const auto item = [&](const MobileDevice& target) {
        const auto owner = owners.constFind(target.id);
        if (owner != owners.cend() && *owner != device.id)
            return MenuEntry{MenuEntry::Kind::choose,
                             targetLabel(target) + L("  → juba: ", "  → already: ") + savedName(*owner),
                             false, false, target.id};
        return MenuEntry{MenuEntry::Kind::choose, targetLabel(target), true, target.id == current, target.id};
    };
    entries.append({MenuEntry::Kind::section, L("Sama tüüp (", "Same type (") + device.type + u')', false});
    QList<MobileDevice> taken;
    for (const MobileDevice& target : std::as_const(same)) {
        entries.append(item(target));
        const auto owner = owners.constFind(target.id);
        if (owner != owners.cend() && *owner != device.id)
            taken.append(target);
    }
    if (!taken.isEmpty()) {
        entries.append({MenuEntry::Kind::section, L("Tõsta siia", "Move here"), false});
        for (const MobileDevice& target : std::as_const(taken))
            entries.append({MenuEntry::Kind::move,
                            L("Tõsta siia: ", "Move here: ") + target.name() +
                                L(" (eemaldab ", " (removes the match of ") +
                                savedName(owners.value(target.id)) + L(" vaste)", ")"),
                            true, false, target.id});
    }
    if (!other.isEmpty()) {
        entries.append({MenuEntry::Kind::section,
                        L("Muu tüüp – IEM seadeid ei rakendata", "Other type – IEM settings are not applied"),
                        false});
        for (const MobileDevice& target : std::as_const(other))
            entries.append(item(target));
    }
    return entries;
}

LoadSetupModel::BadgeText LoadSetupModel::matchBadge(const SavedDevice& device) const
{
    const std::optional<MobileDevice> match = matchOf(device.id);
    if (!match)
        return {Badge::skipped, L("vahele", "skipped"),
                L("Vastet pole valitud – selle seadme seadeid ega linke ei rakendata.",
                  "No match selected – this device's settings and links are not applied.")};
    if (match->type() != device.type)
        return {Badge::type, L("tüüp", "type"),
                L("Erinev tüüp (", "Different type (") + device.type + QStringLiteral(" → ") + match->type() +
                    L(") – IEM seadeid ega IEM linki ei rakendata.",
                      ") – IEM settings and the IEM link are not applied.")};
    if (match->serial() == device.serial)
        return {Badge::serial, QStringLiteral("SN"),
                L("Seotud seerianumbri järgi – sama füüsiline seade.",
                  "Matched by serial number – the same physical device.")};
    if (match->name() == device.name)
        return {Badge::name, L("nimi", "name"),
                L("Seotud nime järgi – seerianumber erineb, kontrolli, et see on õige seade.",
                  "Matched by name – the serial number differs, check it is the right device.")};
    return {Badge::manual, L("käsitsi", "manual"),
            L("Valitud käsitsi või järjekorras – nimi ja seerianumber erinevad.",
              "Chosen manually or in order – name and serial number differ.")};
}

QString LoadSetupModel::matchingSummary() const
{
    const qsizetype n = saved().size();
    const qsizetype m = mappedCount();
    return L("Seotud ", "Matched ") + number(m) + QStringLiteral(" / ") + number(n) +
           L(" · vastet pole ", " · no match ") + number(n - m) +
           L(" · vabu baasjaama seadmeid ", " · free base station devices ") + number(freeTargets().size());
}

bool LoadSetupModel::matchingIncomplete() const
{
    return saved().size() > mappedCount();
}

QString LoadSetupModel::matchingSummaryTip()
{
    return L(
        "Seotud: failis olevad seadmed, millel on vaste; vastet pole: need jäetakse vahele; vabad: baasjaama "
        "seadmed, mis pole kellegagi seotud.",
        "Matched: file devices with a match; no match: these are skipped; free: base station devices not "
        "matched to anything.");
}

QString LoadSetupModel::fillTip() const
{
    const qsizetype pairs = fillPlan().size();
    if (pairs == 0)
        return L(
            "Pole saadaval – vasteta seadmeid või vabu sama tüüpi baasjaama seadmeid pole.",
            "Unavailable – there are no unmatched devices or no free base station devices of the same type.");
    return L("Seob vasteta seadmed vabade sama tüüpi baasjaama seadmetega nende järjekorras (",
             "Matches the unmatched devices to free base station devices of the same type, in order (") +
           number(pairs) + L(" paari).", " pairs).");
}

// ---- station devices not in the file ---------------------------------------------------

LoadSetupModel::ExtraAction LoadSetupModel::action(qint64 targetId) const
{
    return m_extraAction.value(targetId, ExtraAction::keep);
}

void LoadSetupModel::setAction(qint64 targetId, ExtraAction action)
{
    if (this->action(targetId) == action && m_extraAction.contains(targetId))
        return;
    m_extraAction.insert(targetId, action);
    tell();
}

QString LoadSetupModel::linkText(const MobileDevice& device) const
{
    QStringList parts;
    const QList<AudioPort> outputs = m_store ? StationLookups::outputs(*m_store, device) : QList<AudioPort>{};
    if (!outputs.isEmpty()) {
        QStringList numbers;
        for (const AudioPort& port : outputs)
            numbers << number(port.id + 1);
        parts << L("väljund ", "output ") + numbers.join(QStringLiteral(", "));
    } else if (device.micLink()) {
        parts << QStringLiteral("MIC link");
    }
    if (const std::optional<AudioPort> input =
            m_store ? StationLookups::input(*m_store, device) : std::nullopt)
        parts << QStringLiteral("IEM ← ") + number(input->id + 1);
    else if (device.iemLink())
        parts << QStringLiteral("IEM link");
    return parts.isEmpty() ? L("ühendusi pole", "no connections") : parts.join(QStringLiteral(", "));
}

QSet<qint64> LoadSetupModel::keptLinkIds() const
{
    QSet<qint64> kept;
    for (const MobileDevice& device : freeTargets()) {
        if (action(device.id) != ExtraAction::keep || !device.json.isObject())
            continue;
        for (const QString& key : {ResourcePaths::kMic, ResourcePaths::kIem})
            if (const std::optional<qint64> id = link(device.json, key))
                kept.insert(*id);
    }
    return kept;
}

QSet<qint64> LoadSetupModel::usableFileLinks() const
{
    const JSONValue::Array devices = m_file.devices();
    QSet<qint64> usable;
    for (const JSONValue& fileLink : m_file.links()) {
        const std::optional<qint64> id = integer(fileLink, QStringLiteral("audiolinkId"));
        if (!id)
            continue;
        for (const JSONValue& device : devices) {
            if (integer(device, ResourcePaths::kMic) != id && integer(device, ResourcePaths::kIem) != id)
                continue;
            const std::optional<qint64> owner = integer(device, QStringLiteral("mtUid"));
            if (owner && matchOf(*owner)) {
                usable.insert(*id);
                break;
            }
        }
    }
    return usable;
}

qsizetype LoadSetupModel::usableLinkCount() const
{
    const QSet<qint64> usable = usableFileLinks();
    return std::ranges::count_if(m_file.links(), [&](const JSONValue& fileLink) {
        const std::optional<qint64> id = integer(fileLink, QStringLiteral("audiolinkId"));
        return id && usable.contains(*id);
    });
}

QString LoadSetupModel::deviceLabel(const JSONValue& record) const
{
    if (!record.isObject())
        return QStringLiteral("? ");
    const QString name = text(record, "name", QString());
    if (!name.isEmpty())
        return name;
    return text(record, "type", QStringLiteral("?")) + u' ' + text(record, "serial", QString());
}

QStringList LoadSetupModel::conflicts() const
{
    const QSet<qint64> kept = keptLinkIds();
    if (!m_doAudio || kept.isEmpty() || !m_store)
        return {};
    const QSet<qint64> usable = usableFileLinks();
    QStringList lines;
    const auto walk = [&](const JSONValue::Array& ports, const QString& portKey, const QString& linkKey,
                          bool outputs) {
        for (const JSONValue& port : ports) {
            const std::optional<qint64> id = integer(port, portKey);
            const std::optional<qint64> wanted = link(port, linkKey);
            if (!id || !wanted || !usable.contains(*wanted))
                continue;
            const std::optional<AudioPort> now = outputs ? StationLookups::audioOutput(*m_store, *id)
                                                         : StationLookups::audioInput(*m_store, *id);
            if (!now || !now->json.isObject())
                continue;
            const std::optional<qint64> holder = link(now->json, linkKey);
            if (!holder || !kept.contains(*holder))
                continue;
            QStringList names;
            for (const MobileDevice& device : outputs ? StationLinks::devicesOnOutput(*m_store, *now)
                                                      : StationLinks::devicesOnInput(*m_store, *now))
                names << deviceLabel(device.json);
            const QString fileName =
                outputs ? fileDeviceName(*wanted, std::nullopt) : fileDeviceName(std::nullopt, *wanted);
            lines << (outputs ? L("Väljund ", "Output ") : L("Sisend ", "Input ")) + number(*id + 1) +
                         L(": failis ", ": file has ") + fileName + L(", praegu ", ", now ") +
                         names.join(QStringLiteral(", "));
        }
    };
    walk(m_file.outputs(), QStringLiteral("outputId"), ResourcePaths::kMic, true);
    walk(m_file.inputs(), QStringLiteral("inputId"), ResourcePaths::kIem, false);
    return lines;
}

QString LoadSetupModel::fileDeviceName(std::optional<qint64> micLink, std::optional<qint64> iemLink) const
{
    QStringList names;
    for (const JSONValue& device : m_file.devices()) {
        const bool kept = micLink ? integer(device, ResourcePaths::kMic) == micLink
                                  : iemLink && integer(device, ResourcePaths::kIem) == iemLink;
        if (!kept)
            continue;
        if (const std::optional<JSONValue> name = device["name"])
            if (const std::optional<QString> value = name->stringValue())
                names << *value;
    }
    return names.isEmpty() ? QStringLiteral("?") : names.join(QStringLiteral(", "));
}

QString LoadSetupModel::extraTitle() const
{
    return L("Baasjaama seadmed, mida failis pole (", "Base station devices not in the file (") +
           number(freeTargets().size()) + u')';
}

QString LoadSetupModel::extraCaption()
{
    return L(
        "Vali iga seadme jaoks, mis temaga tehakse. Vaikimisi jäävad lingid alles ja failist ei kirjutata "
        "üle "
        "nende kasutatud väljundeid ega sisendeid.",
        "Choose what happens to each device. By default its links stay and the file does not overwrite the "
        "outputs or inputs it uses.");
}

QString LoadSetupModel::extraLine(const MobileDevice& device) const
{
    const QString serial = device.json.isObject() ? text(device.json, "serial", QString()) : QString();
    return device.type() + QStringLiteral(" · SN ") + serial + QStringLiteral(" · ") + linkText(device);
}

QString LoadSetupModel::extraTip(const MobileDevice& device)
{
    return L("„", "“") + device.name() +
           L("“: jäta lingid alles (vaikimisi), eemalda lingid või eemalda sidumine baasjaamast",
             "”: keep links (default), remove links or unpair it from the base station");
}

// ---- summary, confirmation, applying -----------------------------------------------------

QList<LoadSetupModel::SummaryRow> LoadSetupModel::summary() const
{
    using Style = SummaryRow::Style;
    QList<SummaryRow> rows;
    const qsizetype fileLinks = m_file.links().size();
    if (m_doAudio) {
        const qsizetype stationLinks = m_store ? m_store->audioLinks().size() : 0;
        const qsizetype n = std::max<qsizetype>(0, stationLinks - keptLinkIds().size());
        rows.append({L("1. Eemaldatakse praegused ", "1. The current ") + number(n) +
                     L(" audio linki", " audio links are removed")});
    }
    if (m_doRF) {
        const QString k = number(m_doAudio ? 2 : 1);
        rows.append({k + QStringLiteral(". RF: ") + number(m_file.rfChannels().size()) +
                     L(" kanalit, ", " channels, ") + number(m_file.antennas().size()) +
                     L(" antenni", " antennas")});
    }
    if (m_doDevices) {
        rows.append({L("• Seadmete seaded: ", "• Device settings: ") + number(mappedCount()) +
                     QStringLiteral(" / ") + number(saved().size()) + L(" seadet", " devices")});
        const std::optional<JSONValue> groups = m_file.root()["groups"];
        const qsizetype g = groups ? groups->arrayValue().value_or(JSONValue::Array{}).size() : 0;
        if (g > 0)
            rows.append({L("• Seadmegrupid: ", "• Device groups: ") + number(g) +
                         L(" (liikmed seotakse vastavuse järgi)", " (members follow the device matching)")});
    }
    if (m_doAudio) {
        const qsizetype l = usableLinkCount();
        const QString o = number(m_file.outputs().size());
        const QString i = number(m_file.inputs().size());
        const QString c = number(m_file.clocks().size());
        rows.append({L("• Luuakse ", "• ") + number(l) +
                     L(" linki, seejärel väljundid (", " links are created, then outputs (") + o +
                     L("), sisendid (", "), inputs (") + i + L(") ja kellad (", ") and clocks (") + c +
                     u')'});
        if (l < fileLinks)
            rows.append(
                {QStringLiteral("  ") + number(fileLinks - l) +
                     L(" linki jäetakse vahele (seadet pole valitud)",
                       " links will be skipped (no device selected)"),
                 Style::orange,
                 L("Nende linkide seadmel pole vastet – vali see ülal „Seadmete vastavus“ tabelis.",
                   "These links' devices have no match – choose one in the “Device matching” table above.")});
    }
    rows.append(extraSummary());
    if (!m_doDevices && !m_doAudio && !m_doRF)
        rows.append({L("Midagi pole valitud.", "Nothing selected."), Style::secondary});
    return rows;
}

QList<LoadSetupModel::SummaryRow> LoadSetupModel::extraSummary() const
{
    using Style = SummaryRow::Style;
    QStringList kept;
    QStringList removed;
    QStringList unpaired;
    for (const MobileDevice& device : freeTargets()) {
        const bool linked = device.json.isObject() && (link(device.json, ResourcePaths::kMic) ||
                                                       link(device.json, ResourcePaths::kIem));
        switch (action(device.id)) {
        case ExtraAction::keep:
            if (linked)
                kept << deviceLabel(device.json);
            break;
        case ExtraAction::removeLinks:
            if (linked)
                removed << deviceLabel(device.json);
            break;
        case ExtraAction::unpair: unpaired << deviceLabel(device.json); break;
        }
    }
    const QString comma = QStringLiteral(", ");
    QList<SummaryRow> rows;
    if (!kept.isEmpty())
        rows.append({L("• Lingid jäävad alles: ", "• Links kept: ") + kept.join(comma)});
    if (!removed.isEmpty())
        rows.append({L("• Lingid eemaldatakse: ", "• Links removed: ") + removed.join(comma)});
    if (!unpaired.isEmpty())
        rows.append({L("• Sidumine eemaldatakse: ", "• Unpaired: ") + unpaired.join(comma), Style::red,
                     L("Need seadmed tuleb hiljem uuesti siduda",
                       "These devices will have to be paired again later")});
    if (const QList<SavedDevice> missing = missingSaved(); !missing.isEmpty()) {
        QStringList names;
        for (const SavedDevice& device : missing)
            names << device.name;
        rows.append({L("• Failis, kuid mitte baasjaamas: ", "• In the file but not on the base station: ") +
                         names.join(comma),
                     Style::secondary,
                     L("Neil seadmetel pole selles baasjaamas vastet – nende seadeid ja linke ei rakendata",
                       "These devices have no match on this base station – their settings and links are not "
                       "applied")});
    }
    if (const QStringList lines = conflicts(); !lines.isEmpty()) {
        QStringList indented;
        for (const QString& line : lines)
            indented << QStringLiteral("  ") + line;
        rows.append(
            {L("Konfliktid (", "Conflicts (") + number(lines.size()) +
                 L(") – jäetakse vahele:", ") – skipped:"),
             Style::orange,
             L("Fail määrab väljundi/sisendi, mida kasutab alles jäetav seade. Vali selle seadme jaoks "
               "„eemalda lingid“, kui fail peab võitma.",
               "The file assigns an output/input used by a kept device. Choose “remove links” for that "
               "device if the file should win."),
             indented});
    }
    return rows;
}

bool LoadSetupModel::hasExtraWork() const
{
    const QList<MobileDevice> free = freeTargets();
    return std::ranges::any_of(free,
                               [this](const MobileDevice& d) { return action(d.id) != ExtraAction::keep; });
}

QString LoadSetupModel::confirmTitle() const
{
    const QString name = m_store ? StationIdentity::displayName(*m_store) : QString();
    return L("Rakendada seadistus baasjaamale ", "Apply the setup to base station ") + name + u'?';
}

QString LoadSetupModel::confirmMessage() const
{
    QStringList lines;
    const qsizetype kept = keptLinkIds().size();
    if (m_doAudio && kept > 0)
        lines << L("Audio marsruutimine luuakse failist uuesti – heli katkeb hetkeks. ",
                   "Audio routing is recreated from the file – audio drops out briefly. ") +
                     number(kept) + L(" linki jääb alles.", " links are kept.");
    else if (m_doAudio)
        lines << L(
            "Olemasolev audio marsruutimine eemaldatakse ja luuakse failist uuesti – heli katkeb hetkeks.",
            "Existing audio routing is removed and recreated from the file – audio drops out briefly.");
    else
        lines << L("Seadete muutmine rakendub kohe.", "Settings changes apply immediately.");
    const QList<MobileDevice> free = freeTargets();
    const qsizetype unpair = std::ranges::count_if(
        free, [this](const MobileDevice& d) { return action(d.id) == ExtraAction::unpair; });
    if (unpair > 0)
        lines << number(unpair) + L(" seadme sidumine eemaldatakse.", " devices are unpaired.");
    if (const qsizetype count = conflicts().size(); count > 0)
        lines << number(count) +
                     L(" konflikti – need pordid jäetakse vahele.", " conflicts – those ports are skipped.");
    return lines.join(u'\n');
}

bool LoadSetupModel::connected() const
{
    return m_store && m_connection->state().kind() == StationState::ConnectionState::connected;
}

std::optional<LoadSetupModel::StatusNote> LoadSetupModel::statusNote() const
{
    if (!connected())
        return StatusNote{
            L("Baasjaam pole ühendatud", "Base station not connected"),
            L("Baasjaamaga pole ühendust – kontrolli võrku; seadistust saab rakendada alles ühenduse "
              "taastudes.",
              "No connection to the base station – check the network; the setup can be applied once "
              "it reconnects."),
            false};
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(*m_store))
        return StatusNote{*reason,
                          L("Muutmine on lukus (", "Editing is locked (") + *reason +
                              L(") – seadistust ei saa rakendada.", ") – the setup cannot be applied."),
                          true};
    return std::nullopt;
}

bool LoadSetupModel::canApply() const
{
    if (m_applier.running() || !connected() || StationNotices::readOnlyReason(*m_store))
        return false;
    return m_doDevices || m_doAudio || m_doRF || hasExtraWork();
}

QString LoadSetupModel::applyTip() const
{
    if (m_applier.running())
        return L("Rakendamine käib…", "Applying…");
    if (!connected())
        return L("Baasjaam pole ühendatud – rakendada ei saa.",
                 "The base station is not connected – cannot apply.");
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(*m_store))
        return L("Muutmine on lukus: ", "Editing is locked: ") + *reason;
    if (!m_doDevices && !m_doAudio && !m_doRF && !hasExtraWork())
        return L("Midagi pole valitud – märgi ülal vähemalt üks osa.",
                 "Nothing selected – tick at least one part above.");
    return L("Rakendab valitud osad baasjaamale ", "Applies the selected parts to base station ") +
           StationIdentity::displayName(*m_store) +
           L(" (enne küsitakse kinnitust).", " (asks for confirmation first).");
}

QString LoadSetupModel::cancelTip(bool running)
{
    return running ? L("Rakendamine käib – katkestada ei saa, oota lõpuni.",
                       "Applying is in progress – it cannot be cancelled, wait until it finishes.")
                   : L("Sulgeb akna midagi laadimata (Esc).",
                       "Closes the window without loading anything (Esc).");
}

SetupApplier::Options LoadSetupModel::options() const
{
    SetupApplier::Options options;
    for (const SavedDevice& device : saved())
        if (const std::optional<MobileDevice> match = matchOf(device.id))
            options.mapping.insert(device.id, match->id);
    options.devices = m_doDevices;
    options.audio = m_doAudio;
    options.rf = m_doRF;
    for (const MobileDevice& device : freeTargets()) {
        switch (action(device.id)) {
        case ExtraAction::keep: options.keepLinksOf.insert(device.id); break;
        case ExtraAction::removeLinks: options.removeLinksOf.insert(device.id); break;
        case ExtraAction::unpair: options.unpair.insert(device.id); break;
        }
    }
    return options;
}

void LoadSetupModel::start()
{
    if (!canApply())
        return;
    // The run holds the store and the applier weakly and outlives this call.
    [](QPointer<LoadSetupModel> self, SetupFile file, QPointer<StationWrites> writes,
       StationState* connection, SetupApplier::Options options) -> QCoro::Task<> {
        if (self && writes)
            co_await self->m_applier.apply(std::move(file), *writes, *connection, std::move(options));
    }(this, m_file, m_writes, m_connection, options());
}

QString LoadSetupModel::progressLabel() const
{
    return m_applier.finished() ? L("Valmis", "Done") : L("Rakendan…", "Applying…");
}

QString LoadSetupModel::progressTip() const
{
    if (m_applier.finished())
        return L("Seadistus on rakendatud – oranžid read logis vajavad tähelepanu.",
                 "The setup has been applied – orange lines in the log need attention.");
    const int percent = int(m_applier.progress() * 100);
    return L("Rakendan seadistust: ", "Applying the setup: ") + number(percent) +
           L(" % – ära sulge akent.", " % – do not close the window.");
}

QString LoadSetupModel::logTip(bool ok)
{
    return ok ? L("Samm õnnestus.", "Step succeeded.")
              : L("Samm ebaõnnestus või jäeti vahele – kontrolli see osa hiljem käsitsi.",
                  "Step failed or was skipped – check this part manually later.");
}
