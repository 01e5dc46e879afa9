/*
 * Runs the firmware updates of a base station and its mobile devices, and turns the reported
 * update state into texts, tones and percentages for display. Both kinds of update take the same
 * route: discovered() supplies the API paths, a static filter picks the fitting ones, a POST goes
 * out, and the matching store document is refreshed. Where no usable path turns up, the user gets
 * a message and the WebUI is opened. The actions are coroutines, so the page, the store or the
 * write path may be gone after a co_await and are tested again before use. Busy flags and the
 * outcome message go through setters that emit changed().
 */
#include "zadezavu/store/FirmwarePage.h"
#include "zadezavu/store/StationFacts.h"

#include "foundation/net/APIResponse.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WebUIDiscovery.h"
#include "zadezavu/transport/ZadezavuClient.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

// Refreshed once the station has answered an upload, whether it accepted or refused the file.
const QString kStatePath = QStringLiteral("/api/firmware/update/state");
// Refreshed after a device update was accepted, before the device stops being busy.
const QString kPairedPath = QStringLiteral("/api/mts/paired/all");

// Shows a dash both when the whole state is missing and when just this key is, so a row keeps its
// place in the list.
QString memberText(const std::optional<JSONValue>& state, const char* key)
{
    if (!state)
        return QStringLiteral("–");
    const JSONValue* value = state->member(QString::fromLatin1(key));
    return value ? value->displayString() : QStringLiteral("–");
}

// Accepts numbers and numeric text, since a percentage may arrive as either. Other kinds, such as
// a boolean or an object, give nullopt instead of being converted.
std::optional<double> numberOf(const JSONValue* value)
{
    if (!value || !(value->isNumber() || value->isString()))
        return std::nullopt;
    return value->doubleValue();
}

JSONValue deviceUpdateBody(qint64 id)
{
    return JSONValue::object({{"mtUid", id}});
}

} // namespace

FirmwarePage::FirmwarePage(StationRead& store, StationWrites& writes, StationState& connection,
                           QObject* parent)
    : QObject(parent)
    , m_store(&store)
    , m_writes(&writes)
    , m_connection(connection)
{
}

// ---- the update state -----------------------------------------------------------------

QString FirmwarePage::stateName(const std::optional<JSONValue>& state)
{
    // A missing state, a missing member and a member that is not text all end as "?". stateBadge()
    // then takes its last branch and shows "?" in the secondary tone.
    const JSONValue* name = state ? state->member(QStringLiteral("state")) : nullptr;
    const std::optional<QString> text = name ? name->stringValue() : std::nullopt;
    return text.value_or(QStringLiteral("?"));
}

// Several station words share one badge: "Uploading" and "Transferring" read the same to the user.
// The match is exact, so "idle" in lower case is not "Idle" and is shown as received.
FirmwarePage::Badge FirmwarePage::stateBadge(const QString& name)
{
    if (name == u"Idle")
        return {L("Valmis", "Idle"), Tone::green,
                L("Püsivara uuendust ei käi – baasjaam on töövalmis",
                  "No firmware update running – the base station is ready")};
    if (name == u"Uploading" || name == u"Transferring")
        return {L("Laadib üles", "Uploading"), Tone::blue,
                L("Püsivarafail laaditakse baasjaama – ära lülita välja",
                  "The firmware file is being uploaded – do not power off")};
    if (name == u"Installing" || name == u"Updating" || name == u"Flashing")
        return {L("Paigaldab", "Installing"), Tone::orange,
                L("Baasjaam paigaldab püsivara – heli on katkenud; ära lülita välja",
                  "The base station is installing firmware – audio is down; do not power off")};
    if (name == u"Rebooting" || name == u"Restarting")
        return {L("Taaskäivitub", "Restarting"), Tone::orange,
                L("Baasjaam taaskäivitub – programm ühendub ise uuesti",
                  "The base station is restarting – the app reconnects automatically")};
    if (name == u"Error" || name == u"Failed")
        return {
            L("Viga", "Error"), Tone::red,
            L("Püsivara uuendus ebaõnnestus (põhjust baasjaam ei teatanud).\nProovi uuesti või uuenda WebUI "
              "kaudu.",
              "The firmware update failed (the base station did not report why).\nTry again or update via "
              "the WebUI.")};
    // An unknown word is passed through as both label and tip, so a state name this list lacks
    // stays visible without being given a meaning or a warning tone.
    return {name, Tone::secondary, L("Püsivara uuenduse olek: ", "Firmware update state: ") + name};
}

std::optional<double> FirmwarePage::progress(const std::optional<JSONValue>& state)
{
    const JSONValue* name = state ? state->member(QStringLiteral("state")) : nullptr;
    // No percentage without a readable state name. Any text other than "Idle" counts as a running
    // state here, so "Error" yields a number too.
    if (!name || !name->isString() || name->stringValue() == u"Idle")
        return std::nullopt;
    // "progress" wins over "percent", and a value that is no number falls through. With progress
    // "abc" and percent 40 the result is 40; with neither readable it is 0, which a caller can
    // tell apart from nullopt.
    if (const std::optional<double> p = numberOf(state->member(QStringLiteral("progress"))))
        return p;
    return numberOf(state->member(QStringLiteral("percent"))).value_or(0.0);
}

QString FirmwarePage::progressTip(double percent)
{
    // A station's "inf" or "nan" text reads as a number; it has no whole part to show.
    const QString whole =
        std::isfinite(percent) ? QString::number(qint64(std::trunc(percent))) : QStringLiteral("?");
    return L("Püsivara uuendus: ", "Firmware update: ") + whole +
           L(" % – ära lülita baasjaama välja enne lõppu",
             " % – do not power off the base station until it finishes");
}

FirmwarePage::Badge FirmwarePage::badge() const
{
    return stateBadge(stateName(m_store ? StationFacts::firmwareState(*m_store) : std::nullopt));
}

std::optional<double> FirmwarePage::progress() const
{
    return progress(m_store ? StationFacts::firmwareState(*m_store) : std::nullopt);
}

QList<FirmwarePage::InfoRow> FirmwarePage::infoRows() const
{
    const std::optional<JSONValue> state = m_store ? StationFacts::firmwareState(*m_store) : std::nullopt;
    QList<InfoRow> rows;
    // memberText() takes the optional state as it is, so the fixed rows exist even before the
    // station has reported anything.
    rows.append({L("Püsivara", "Firmware"), memberText(state, "deviceVersion")});
    // The AoIP version is preferred and the Dante version is the fallback. Presence of the key
    // decides, not its content: an "aoIpVersion" that is there is shown even if "danteVersion"
    // holds another value.
    const bool hasAoIp = state && state->member(QStringLiteral("aoIpVersion"));
    rows.append(
        {QStringLiteral("Dante / AoIP"), memberText(state, hasAoIp ? "aoIpVersion" : "danteVersion")});
    rows.append(
        {QStringLiteral("API"), m_store ? StationIdentity::apiSchema(*m_store) : QStringLiteral("?")});
    if (state && state->isObject()) {
        // Keys already covered elsewhere: the versions by the rows above, "state" by the badge.
        // Both version keys are listed, so the one that lost the choice above does not reappear as
        // an extra row.
        static const QStringList shown{QStringLiteral("deviceVersion"), QStringLiteral("aoIpVersion"),
                                       QStringLiteral("danteVersion"), QStringLiteral("state")};
        for (const auto& member : state->members())
            if (!shown.contains(member.first))
                rows.append({member.first, member.second.displayString()});
    }
    return rows;
}

// ---- the base-station upload ----------------------------------------------------------

std::optional<QString> FirmwarePage::uploadPath(const QStringList& paths)
{
    for (const QString& path : paths) {
        // Only the comparison ignores case; the path returned keeps its spelling because it is
        // used as the request address. "/api/firmware/update/state" does not match, since "update"
        // is none of the four accepted words, and a path with "{" is skipped because nothing here
        // could fill it in.
        const QString lower = path.toLower();
        if (lower.contains(u"firmware") && !lower.contains(u'{') &&
            (lower.contains(u"upload") || lower.contains(u"file") || lower.contains(u"image") ||
             lower.contains(u"package")))
            return path;
    }
    return std::nullopt;
}

QCoro::Task<QStringList> FirmwarePage::discovered()
{
    // A stored result is returned without asking again, and an empty list counts as a result
    // because the optional, not the list, is tested. Without a store m_connection must not be
    // touched, as it lives only as long as the store does.
    if (m_paths || !m_store)
        co_return m_paths.value_or(QStringList());
    QPointer<FirmwarePage> self(this);
    const DiscoveryResult result = co_await m_connection.discoverWebUIApi();
    // The page may have been destroyed while discovery ran. The result is a local of the coroutine
    // and can still be returned, but m_paths is gone with the page.
    if (!self)
        co_return result.apiPaths;
    m_paths = result.apiPaths;
    co_return result.apiPaths;
}

void FirmwarePage::setPickedFile(const QString& path)
{
    m_pickedFile = path;
    Q_EMIT changed();
}

// Must stay in step with pickTip(), which tests the same two conditions in the same order and
// names the one that blocks.
bool FirmwarePage::canPick() const
{
    return !m_uploading && !(m_store && StationNotices::readOnlyReason(*m_store));
}

QString FirmwarePage::pickTip() const
{
    if (m_uploading)
        return L("Üleslaadimine käib – oota, kuni see lõpeb", "Upload in progress – wait until it finishes");
    if (const std::optional<QString> reason =
            m_store ? StationNotices::readOnlyReason(*m_store) : std::nullopt)
        return L("Praegu ei saa uuendada: ", "Cannot update now: ") + *reason;
    return L(
        "Vali Sennheiseri lehelt alla laaditud baasjaama püsivara fail; enne üleslaadimist küsitakse "
        "kinnitust",
        "Pick the base station firmware file downloaded from Sennheiser; you are asked to confirm before "
        "upload");
}

QString FirmwarePage::confirmationTitle() const
{
    return L("Uuendada baasjaama püsivara?", "Update the base station firmware?");
}

QString FirmwarePage::confirmationText() const
{
    // Only the file name is shown, without its folder. With no file picked it is an empty text, so
    // this can be called at any time.
    const QString file = m_pickedFile ? QFileInfo(*m_pickedFile).fileName() : QString();
    return L("Fail: ", "File: ") + file +
           L("\n\nBaasjaam taaskäivitub ja kõigi seadmete heli katkeb uuenduse ajaks. Ära lülita baasjaama "
             "välja "
             "enne, kui uuendus on lõppenud.",
             "\n\nThe base station restarts and audio on all devices stops during the update. Do not power "
             "off "
             "the base station until the update has finished.");
}

// Runs in a fixed order: discover the address, read the file, check again that the station may be
// written, send, refresh the state. Each ending that leaves page and store alive sets a message
// first and then clears the uploading flag.
QCoro::Task<> FirmwarePage::upload()
{
    if (!m_pickedFile || !m_store || !m_connection.client())
        co_return;
    QPointer<FirmwarePage> self(this);
    // Set before the first suspension, so canPick() already refuses a second file while discovery
    // is still running.
    setUploading(true);
    const QStringList found = co_await discovered();
    // Both are tested after the wait: the page because its members are used next, the store
    // because m_connection is valid only while it lives.
    if (!self || !m_store)
        co_return;
    const std::optional<QString> path = uploadPath(found);
    // No address means nothing was sent. The file has not been opened yet at this point, and the
    // user is led to the WebUI for the same job.
    if (!path) {
        setMessage(L("Üleslaadimise aadressi ei leitud. Avan WebUI – uuenda püsivara seal.",
                     "The upload address was not found. Opening the WebUI – update the firmware there."));
        m_connection.openWebUI();
        setUploading(false);
        co_return;
    }
    const QString failed = L("Üleslaadimine ebaõnnestus: ", "Upload failed: ");
    QFile file(*m_pickedFile);
    if (!file.open(QIODevice::ReadOnly)) {
        setMessage(failed + file.errorString());
        setUploading(false);
        co_return;
    }
    // The whole image is held in memory and the file closed before sending, so the file on disk is
    // not needed during the transfer.
    const QByteArray bytes = file.readAll();
    file.close();
    // The discovery took its time: the station may have become read-only
    // (another user took control, an update began) since the user confirmed.
    const std::shared_ptr<ZadezavuClient> client = m_connection.client();
    // Either condition stops the upload. If only the client is missing, reason is empty and
    // value_or() supplies "not connected"; the shared_ptr taken above keeps the client alive
    // through the co_await below.
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(*m_store); reason || !client) {
        setMessage(L("Praegu ei saa uuendada: ", "Cannot update now: ") +
                   reason.value_or(L("ühendus puudub", "not connected")));
        setUploading(false);
        co_return;
    }
    const HttpsResult<APIResponse> answer = co_await client->upload(
        QStringLiteral("POST"), *path, bytes, QStringLiteral("application/octet-stream"));
    if (!self || !m_store)
        co_return;
    // No answer at all, for instance a broken connection, is reported with the transport's own
    // description. An HTTP refusal is an answer and is handled below with its status code.
    if (!answer) {
        setMessage(failed + answer.error().description());
        setUploading(false);
        co_return;
    }
    if (answer->ok())
        setMessage(
            L("Fail laaditi üles (", "File uploaded (") + *path +
            L("). Baasjaam paigaldab uuenduse ja taaskäivitub – programm ühendub ise uuesti.",
              "). The base station installs the update and restarts – the app reconnects automatically."));
    else
        setMessage(L("Üleslaadimine ebaõnnestus: HTTP ", "Upload failed: HTTP ") +
                   QString::number(answer->status) + QStringLiteral(" (") + *path + QStringLiteral(")."));
    co_await m_store->refresh(kStatePath);
    // Cleared after the refresh, so the page counts as uploading until the new state has been
    // asked for. The refresh is another suspension, hence one more test of self.
    if (self)
        setUploading(false);
}

// ---- the mobile devices -----------------------------------------------------------------

QStringList FirmwarePage::deviceUpdateAddresses(const QStringList& paths, qint64 mtUid)
{
    const QString id = QString::number(mtUid);
    QStringList addresses;
    for (const QString& path : paths) {
        const QString lower = path.toLower();
        if (!(lower.contains(u"mts") || lower.contains(u"mobile")) || !lower.contains(u"update"))
            continue;
        QString address = path;
        // The "${mtUid}" form must be replaced first. For id 7, "/api/mts/${mtUid}/update" becomes
        // "/api/mts/7/update"; replacing "{mtUid}" first would leave "/api/mts/$7/update".
        address.replace(QStringLiteral("${mtUid}"), id).replace(QStringLiteral("{mtUid}"), id);
        if (!address.contains(u'{'))
            addresses.append(address);
    }
    return addresses;
}

std::optional<qint64> FirmwarePage::updateProgress(const MobileDevice& device)
{
    const JSONValue* value = device.json.member(QStringLiteral("swUpdateProgress"));
    const std::optional<qint64> p = value ? value->intValue() : std::nullopt;
    // Only 1 to 99 means an update in progress. 0 and 100 are treated like a missing value, so a
    // device that has not begun or has finished is judged by its version instead.
    if (p && *p >= 1 && *p <= 99)
        return p;
    return std::nullopt;
}

bool FirmwarePage::updatePossible(const MobileDevice& device)
{
    const JSONValue* value = device.json.member(QStringLiteral("swUpdatePossible"));
    // Only an explicit false forbids the update. A missing member or one that is not a boolean
    // compares unequal to false and leaves the update allowed.
    return !(value && value->boolValue() == false);
}

QString FirmwarePage::versionText(const MobileDevice& device)
{
    const JSONValue* value = device.json.member(QStringLiteral("version"));
    const std::optional<QString> text = value ? value->stringValue() : std::nullopt;
    return text && !text->isEmpty() ? *text : QStringLiteral("–");
}

FirmwarePage::DeviceStatus FirmwarePage::status(const MobileDevice& device) const
{
    // A running update outranks the version check, because the version warning may still stand
    // until the device has finished.
    if (updateProgress(device))
        return DeviceStatus::updating;
    // Without a store there is nothing to compare with and the device counts as up to date. The
    // two remaining results therefore imply a live store, which statusTip() relies on.
    if (!m_store || !StationFacts::firmwareWarning(*m_store, device))
        return DeviceStatus::upToDate;
    return updatePossible(device) ? DeviceStatus::needsUpdate : DeviceStatus::cannotUpdate;
}

QString FirmwarePage::statusTip(const MobileDevice& device) const
{
    const QString name = device.name();
    switch (status(device)) {
    case DeviceStatus::updating: {
        // The value can be dereferenced because status() returns updating only when
        // updateProgress() has one.
        const QString p = QString::number(*updateProgress(device));
        return name + L(" püsivara uuendus: ", " firmware update: ") + p +
               L(" % – ära lülita seadet välja", " % – do not switch off the device");
    }
    case DeviceStatus::upToDate:
        return name + L(" püsivara (", " firmware (") + versionText(device) +
               L(") sobib baasjaamaga", ") matches the base station");
    case DeviceStatus::cannotUpdate:
    case DeviceStatus::needsUpdate: break;
    }
    return StationFacts::firmwareWarning(*m_store, device).value_or(QString());
}

bool FirmwarePage::canUpdate(const MobileDevice& device) const
{
    return !m_busy.contains(device.id) && updatePossible(device);
}

QString FirmwarePage::updateTip(const MobileDevice& device) const
{
    const QString name = device.name();
    // Tested before the busy flag, so a device that reports it cannot update shows that reason
    // even while its request is under way.
    if (!updatePossible(device))
        return name + L(" ei saa praegu uuendada – kontrolli, et seade on ühendatud ja aku piisavalt täis",
                        " cannot be updated now – check that the device is connected and the battery is "
                        "charged enough");
    if (m_busy.contains(device.id))
        return L("", "Starting the update of ") + name + L(" uuendus käivitub…", "…");
    return L("Alustab ", "Starts the firmware update of ") + name +
           L(" püsivara uuendust; uuendamise ajal on seadme heli katkenud",
             "; its audio stops while updating");
}

// Takes the device by value: the coroutine suspends several times, and a reference could outlive
// the caller's object.
QCoro::Task<> FirmwarePage::updateDevice(MobileDevice device)
{
    if (!m_store)
        co_return;
    QPointer<FirmwarePage> self(this);
    setBusy(device.id, true);
    const QStringList found = co_await discovered();
    if (!self || !m_store || !m_writes)
        co_return;
    // Tries the addresses in discovery order and stops at the first one that accepts. A refused or
    // unanswered address simply leads to the next, and an empty list goes straight to the WebUI
    // fallback below.
    for (const QString& address : deviceUpdateAddresses(found, device.id)) {
        const std::optional<APIResponse> answer =
            co_await m_writes->path().send(QStringLiteral("POST"), address, deviceUpdateBody(device.id));
        // The write path is tested as well, since both the next round and the code after the loop
        // call it.
        if (!self || !m_store || !m_writes)
            co_return;
        if (answer && answer->ok()) {
            setMessage(device.name() + L(": uuendus alustatud.", ": update started."));
            co_await m_store->refresh(kPairedPath);
            if (self)
                setBusy(device.id, false);
            co_return;
        }
    }
    setMessage(L("Seadme uuendamise aadressi ei leitud. Avan WebUI – uuenda seadet seal.",
                 "The device update address was not found. Opening the WebUI – update the device there."));
    // Resets the error on the write path, where the attempts above were sent; the outcome is told
    // by the message instead.
    m_writes->path().setLastError(std::nullopt);
    m_connection.openWebUI();
    setBusy(device.id, false);
}

// Owns its list for the same reason updateDevice() owns its device. Each update request is awaited
// before the next begins, and the loop ends if the page is destroyed in between.
QCoro::Task<> FirmwarePage::updateAll(QList<MobileDevice> devices)
{
    QPointer<FirmwarePage> self(this);
    for (const MobileDevice& device : devices) {
        co_await updateDevice(device);
        if (!self)
            co_return;
    }
}

void FirmwarePage::setMessage(const QString& text)
{
    // The finished text is stored, not its parts, so it keeps the language that was active when
    // the action ended.
    m_message = text;
    Q_EMIT changed();
}

void FirmwarePage::setUploading(bool on)
{
    m_uploading = on;
    Q_EMIT changed();
}

void FirmwarePage::setBusy(qint64 id, bool on)
{
    if (on)
        m_busy.insert(id);
    else
        m_busy.remove(id);
    Q_EMIT changed();
}
