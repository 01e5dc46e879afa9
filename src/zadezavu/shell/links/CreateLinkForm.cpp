/*
 * Holds the choices for a new audio link and turns them into three requests in a row: create the
 * link, write its id to the device, write it to the chosen port. The setters first repair what
 * depends on the changed field (mode, then port, then body text) and then emit changed(), and the
 * derived getters read the store's mirror anew on each call. create() fixes the device and the
 * body, then hands over to the static run(), which works on copies and weak pointers and reports
 * through the step list. The rest builds the sheet's texts from the same getters.
 */
#include "zadezavu/shell/links/CreateLinkForm.h"

#include "foundation/net/APIResponse.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/links/AudioLinksModel.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/StoreResources.h"
#include "zadezavu/store/operations/LinkRouting.h"

namespace {

// The same word serves both languages, so callers can put it inside either sentence.
QString directionWord(CreateLinkForm::Direction direction)
{
    return direction == CreateLinkForm::Direction::iem ? QStringLiteral("IEM") : QStringLiteral("MIC");
}

// One key per direction, used twice: as the device field in the second request and, without an
// override, as the port field in the third.
QString linkKeyOf(CreateLinkForm::Direction direction)
{
    return direction == CreateLinkForm::Direction::iem ? StoreResources::kIem : StoreResources::kMic;
}

/// "output 3" or "input 3" as the routing step names the port, 1-based.
QString createLinkPortText(CreateLinkForm::Direction direction, qint64 port)
{
    // Port ids are 0-based, the text is 1-based: id 2 on the MIC side reads "output 3".
    const QString number = QString::number(port + 1);
    return direction == CreateLinkForm::Direction::iem ? L("sisendile ", "input ") + number
                                                       : L("väljundile ", "output ") + number;
}

} // namespace

QStringList CreateLinkForm::createdIdKeys()
{
    // The order matters: LinkRouting::createdId() gets this list to find the new link's id in the
    // reply to the POST.
    return {QStringLiteral("audioLinkId"), QStringLiteral("audiolinkId"), QStringLiteral("linkId"),
            QStringLiteral("id")};
}

// Both pointers come from the one writes object. A null writes leaves both empty, so device()
// finds nothing and canCreate() stays false.
CreateLinkForm::CreateLinkForm(StationWrites* writes, QObject* parent)
    : QObject(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
{
}

CreateLinkForm::~CreateLinkForm() = default;

// ---- fields ---------------------------------------------------------------------

void CreateLinkForm::setDirection(Direction direction)
{
    // An unchanged value returns without a signal, so a view that writes back what it was just
    // told starts no loop.
    if (m_direction == direction)
        return;
    // Must be set before modes() and ports() are asked, as both choose their list by m_direction.
    m_direction = direction;
    const QList<LinkMode> offered = modes();
    // A mode that both directions offer survives the switch; otherwise the first mode of the new
    // direction is taken.
    const bool modeFits =
        std::any_of(offered.cbegin(), offered.cend(), [this](const LinkMode& m) { return m.id == m_modeId; });
    if (!modeFits)
        m_modeId = offered.isEmpty() ? kInitialMode : offered.first().id;
    // Comes after the mode is settled, because ports() drops odd ids for a stereo mode. The body
    // follows last, since it contains the mode id.
    correctPort();
    refreshBody();
    Q_EMIT changed();
}

void CreateLinkForm::setDeviceId(std::optional<qint64> mtUid)
{
    if (m_deviceId == mtUid)
        return;
    // The device decides the RF channel in the body but not which ports are offered, so only the
    // body is rebuilt.
    m_deviceId = mtUid;
    refreshBody();
    Q_EMIT changed();
}

void CreateLinkForm::setModeId(qint64 modeId)
{
    if (m_modeId == modeId)
        return;
    m_modeId = modeId;
    // Going to a stereo mode can make the port invalid. With the fallback ports, port 5 is not
    // among 0, 2, 4 and so on, so it becomes 0, the first one offered, not its neighbour 4.
    correctPort();
    refreshBody();
    Q_EMIT changed();
}

void CreateLinkForm::setPort(qint64 port)
{
    if (m_port == port)
        return;
    // Taken as given, without a check against ports(). The body does not name the port, so it
    // needs no rebuild.
    m_port = port;
    Q_EMIT changed();
}

void CreateLinkForm::setUseCustomBody(bool on)
{
    if (m_useCustomBody == on)
        return;
    // The text is left alone here, so editing starts from what the field already holds. While the
    // switch is off, create() builds the body itself and ignores this text.
    m_useCustomBody = on;
    Q_EMIT changed();
}

void CreateLinkForm::setCustomBody(const QString& text)
{
    if (m_customBody == text)
        return;
    // Any text is accepted while typing; create() parses it when the run starts.
    m_customBody = text;
    Q_EMIT changed();
}

void CreateLinkForm::setPortKeyOverride(const QString& key)
{
    if (m_portKeyOverride == key)
        return;
    // An empty key brings back the automatic one, see portKey().
    m_portKeyOverride = key;
    Q_EMIT changed();
}

void CreateLinkForm::appear()
{
    // Clears the old choice first, so an empty or missing device list ends with no device chosen.
    m_deviceId.reset();
    if (m_store) {
        const QList<MobileDevice> list = m_store->devices();
        // The first device in radio contact wins over an earlier one without it. With A silent and
        // B in contact, B is chosen; with both silent, A.
        const auto live = std::find_if(list.cbegin(), list.cend(),
                                       [](const MobileDevice& d) { return d.hasRadioContact(); });
        if (live != list.cend())
            m_deviceId = live->id;
        else if (!list.isEmpty())
            m_deviceId = list.first().id;
    }
    // Written directly and not through refreshBody(), so the built body replaces the text even
    // when the custom switch is on.
    m_customBody = defaultBody().encoded(true);
    Q_EMIT changed();
}

// Keeps the shown text in step with the choices, but never overwrites a hand-edited body. It emits
// nothing; the setter that calls it does.
void CreateLinkForm::refreshBody()
{
    if (!m_useCustomBody)
        m_customBody = defaultBody().encoded(true);
}

// Keeps a port that is still offered, else takes the first one, or 0 when the list is empty. The
// caller emits changed().
void CreateLinkForm::correctPort()
{
    const QList<qint64> offered = ports();
    if (!offered.contains(m_port))
        m_port = offered.isEmpty() ? 0 : offered.first();
}

// ---- derived ----------------------------------------------------------------------

QList<LinkMode> CreateLinkForm::modes() const
{
    return m_direction == Direction::iem ? LinkMode::iemModes() : LinkMode::micModes();
}

std::optional<LinkMode> CreateLinkForm::mode() const
{
    // Searches the whole table, not just modes(), so the result does not depend on the direction.
    // An unknown id gives nothing.
    return LinkMode::byId(m_modeId);
}

std::optional<MobileDevice> CreateLinkForm::device() const
{
    if (!m_deviceId || !m_store)
        return std::nullopt;
    // Only the id is kept, and the record is looked up on each call. A device that has left the
    // store therefore counts as not chosen, although m_deviceId still holds its id.
    return StationLookups::device(*m_store, *m_deviceId);
}

std::optional<qint64> CreateLinkForm::deviceRFChannel() const
{
    const std::optional<MobileDevice> chosen = device();
    return chosen ? chosen->rfChannel() : std::nullopt;
}

std::optional<qint64> CreateLinkForm::freeSlots() const
{
    const std::optional<qint64> rf = deviceRFChannel();
    if (!rf || !m_store)
        return std::nullopt;
    // Not clamped: 120 used slots leave 8, and 130 give -2, which freeSlotsShort() relies on to
    // notice an over-booked channel.
    return LinkMode::kSlotsPerRFChannel - StationLookups::usedSlots(*m_store, *rf);
}

bool CreateLinkForm::freeSlotsShort() const
{
    const std::optional<qint64> free = freeSlots();
    if (!free)
        return false;
    const std::optional<LinkMode> chosen = mode();
    // An exact fit is enough: 8 free slots for a mode of 8 are not short, 7 are. Without a known
    // mode the need is 0, so only a negative count is short.
    return *free < (chosen ? chosen->slots : 0);
}

QString CreateLinkForm::automaticPortKey() const
{
    return linkKeyOf(m_direction);
}

QString CreateLinkForm::portKey() const
{
    // Only an empty override means automatic; a key of spaces would be used as typed.
    return m_portKeyOverride.isEmpty() ? automaticPortKey() : m_portKeyOverride;
}

QList<qint64> CreateLinkForm::ports() const
{
    // IEM links are fed from inputs and MIC links end at outputs, so the direction picks the list.
    QList<qint64> ids;
    if (m_store) {
        const QList<AudioPort> listed =
            m_direction == Direction::iem ? m_store->audioInputs() : m_store->audioOutputs();
        for (const AudioPort& p : listed)
            ids << p.id;
    }
    // The fallback is filled in before the stereo filter, so it is thinned out too: 0 to 31
    // becomes the 16 ids 0, 2, up to 30.
    if (ids.isEmpty()) {
        for (qint64 id = 0; id < kFallbackPorts; ++id)
            ids << id;
    }
    // A stereo link takes two neighbouring ports and starts on an even id, which the user sees as
    // an odd channel: id 4 stands for 5–6.
    if (const std::optional<LinkMode> chosen = mode(); chosen && chosen->isStereo())
        ids.removeIf([](qint64 id) { return id % 2 != 0; });
    return ids;
}

JSONValue CreateLinkForm::defaultBody() const
{
    // Without a device, or when it has no RF channel, the channel id sent is 0, which rfText()
    // would show as "RF 1".
    return JSONValue::object({{ResourcePaths::kLinkMode, JSONValue(m_modeId)},
                              {ResourcePaths::kLinkRf, JSONValue(deviceRFChannel().value_or(0))}});
}

std::optional<qint64> CreateLinkForm::existingLink() const
{
    const std::optional<MobileDevice> chosen = device();
    if (!chosen)
        return std::nullopt;
    // Reads the slot of the chosen direction only, so a device with just a MIC link reports
    // nothing for IEM.
    return m_direction == Direction::iem ? chosen->iemLink() : chosen->micLink();
}

// ---- the run ------------------------------------------------------------------------

bool CreateLinkForm::canCreate() const
{
    // create() tests the device itself but not m_running, so callers must ask here first; two runs
    // at once would write into the same step list.
    return !m_running && device().has_value();
}

CreateLinkForm::RunChoice CreateLinkForm::choice() const
{
    // The key is resolved here, so run() gets the override or the automatic key and never an empty
    // override.
    return {m_direction, m_port, portKey()};
}

void CreateLinkForm::setRunning(bool on)
{
    m_running = on;
    Q_EMIT changed();
}

// An empty ok adds a line that is still in progress; finishStep() later replaces it.
void CreateLinkForm::appendStep(std::optional<bool> ok, const QString& text)
{
    m_steps.append(Step{ok, text});
    Q_EMIT changed();
}

void CreateLinkForm::finishStep(bool ok, const QString& text)
{
    // QList::last() needs a non-empty list, so a blank step is added first when there is none.
    if (m_steps.isEmpty())
        m_steps.append(Step{});
    // Replaces the line instead of adding one, so each request shows as a single step that goes
    // from running to its result.
    m_steps.last() = {ok, text};
    Q_EMIT changed();
}

QCoro::Task<> CreateLinkForm::create()
{
    // The record is copied at the start, so choosing another device during the run does not
    // redirect it.
    const std::optional<MobileDevice> chosen = device();
    if (!chosen)
        co_return;
    m_steps.clear();
    setRunning(true);
    std::optional<JSONValue> body;
    if (m_useCustomBody) {
        // Checks only that the text is JSON. Which keys it holds is left to the base station,
        // whose refusal shows up as a failed first step.
        body = JSONValue::parse(m_customBody);
        if (!body) {
            // No request has gone out yet, so the step is added as failed at once, without a
            // running state.
            appendStep(false, L("POST-i sisu pole korrektne JSON.", "POST body is not valid JSON."));
            setRunning(false);
            co_return;
        }
    } else {
        body = defaultBody();
    }
    // The arguments are complete before run() starts, and nothing after the await touches this, so
    // the form may be deleted while the run is suspended.
    co_await run(this, m_store, m_writes, *chosen, std::move(body), choice());
}

// Static, with its parameters by value, so they live in the coroutine frame and not in the form.
// Each lambda tests self on each call, because the form can go at any await.
QCoro::Task<> CreateLinkForm::run(QPointer<CreateLinkForm> self, WeakStationRead store,
                                  QPointer<StationWrites> writes, MobileDevice device,
                                  std::optional<JSONValue> body, RunChoice choice)
{
    // The sheet may close while a request is under way: the run goes on with
    // the choices last seen, and only a live form is told.
    const auto update = [&self, &choice] {
        // Reads direction, port and key anew from a live form; once the form is gone, the last
        // copy stays in use. The device and the body are not part of it.
        if (self)
            choice = self->choice();
    };
    const auto append = [&self](std::optional<bool> ok, const QString& text) {
        if (self)
            self->appendStep(ok, text);
    };
    const auto finish = [&self](bool ok, const QString& text) {
        if (self)
            self->finishStep(ok, text);
    };
    const auto stop = [&self] {
        if (self)
            self->setRunning(false);
    };
    // The same test follows each of the three requests, since the store can also go away while a
    // reply is awaited. The run then ends without finishing the current step.
    if (!store) {
        stop();
        co_return;
    }

    append(std::nullopt, L("Loon Audio Linki…", "Creating audio link…"));
    const std::optional<APIResponse> created =
        co_await writes->path().send(QStringLiteral("POST"), StoreResources::kLinks, body);
    if (!store) {
        stop();
        co_return;
    }
    // An empty optional means there was no reply to judge, and a reply that is not ok counts as
    // the same failure. Nothing has been created that later steps could use.
    if (!created || !created->ok()) {
        finish(false, L("Lingi loomine ebaõnnestus (vaata veateadet all).",
                        "Creating the link failed (see the error below)."));
        stop();
        co_return;
    }
    // Both later requests carry this id, so a successful POST without a readable id still has to
    // end the run.
    const std::optional<qint64> linkId = LinkRouting::createdId(*created, createdIdKeys());
    if (!linkId) {
        finish(false,
               L("Link loodi, aga baasjaam ei tagastanud ID-d. Vaata Audio Linkide nimekirja ja määra see "
                 "seadmele käsitsi. NB: WebUI võib siduma jäänud lingi 5 s pärast kustutada.",
                 "The link was created, but the base station returned no ID. Check the audio links list "
                 "and assign it to the device manually. Note: the WebUI may delete an unassigned link "
                 "after 5 s."));
        // The link exists although its id is unknown; reading the list again lets the user find it
        // there.
        co_await store->refresh(StoreResources::kLinks);
        stop();
        co_return;
    }
    const QString number = QString::number(*linkId);
    finish(true, QStringLiteral("Link #") + number + L(" loodud", " created"));

    // Taken from the copied record, so the text names the device the run started with.
    const QString name = device.name();
    append(std::nullopt, L("Määran lingi seadmele ", "Assigning link to ") + name + u'…');
    // Picks up a direction changed while the POST was under way, as it decides which link field of
    // the device is written.
    update();
    const StationWrites::Outcome assigned = co_await writes->setDevice(
        device, StoreResources::field(linkKeyOf(choice.direction), JSONValue(*linkId)));
    if (!store) {
        stop();
        co_return;
    }
    if (!assigned) {
        finish(false, L("Seadmele määramine ebaõnnestus.", "Assigning to the device failed."));
        stop();
        co_return;
    }
    finish(true, L("Määratud seadmele ", "Assigned to ") + name);

    // Read once more, because port, key and direction may have changed during the device request.
    // The text, the path and the field below all use this one copy and so agree.
    update();
    const QString portText = createLinkPortText(choice.direction, choice.port);
    append(std::nullopt, L("Määran baasjaama ", "Assigning base station ") + portText + u'…');
    // The path takes the 0-based id while the step text counts from 1: IEM with port 4 writes to
    // the inputs path ending in "/4" and reads "input 5".
    const QString portPath =
        (choice.direction == Direction::iem ? StoreResources::kInputs : StoreResources::kOutputs) + u'/' +
        QString::number(choice.port);
    // Sends a single field, the port key with the link id.
    const std::optional<APIResponse> routed =
        co_await writes->path().send(QStringLiteral("PUT"), portPath,
                                     JSONValue(StoreResources::field(choice.portKey, JSONValue(*linkId))));
    if (!store) {
        stop();
        co_return;
    }
    if (!routed || !routed->ok()) {
        // Names the field that was used, since a wrong key is something the user can correct with
        // the override. The two earlier requests stay in effect.
        finish(false, L("Baasjaama ", "Assigning base station ") + portText +
                          L(" määramine ebaõnnestus (väli „", " failed (field “") + choice.portKey +
                          L("“). Link ja seade on alles – proovi „Täpsem“ all teist väljanime või määra API "
                            "konsoolis.",
                            "”). The link and device remain – try another field name under “Advanced” or "
                            "assign it in the API console."));
        stop();
        co_return;
    }
    finish(true, L("Määratud baasjaama ", "Assigned to base station ") + portText);
    // The results of the two re-reads are not examined, so they cannot turn a finished link into a
    // failed run.
    co_await store->refresh(StoreResources::kLinks);
    // The first re-read is an await as well, so the store is tested again before the second.
    if (store)
        co_await store->refresh(AudioLinksModel::kPendingActionsPath);
    if (self) {
        // Set before setRunning() emits changed(), so a listener sees done and not running
        // together and closeLabel() already reads "Done".
        self->m_done = true;
        self->setRunning(false);
    }
}

// ---- texts --------------------------------------------------------------------------

QString CreateLinkForm::title()
{
    return L("Uus Audio Link", "New Audio Link");
}

QString CreateLinkForm::directionLabel()
{
    return L("Suund", "Direction");
}

QString CreateLinkForm::directionOption(Direction direction)
{
    return direction == Direction::iem ? L("IEM – baasjaamast seadmesse", "IEM – from base station to device")
                                       : L("MIC – seadmest baasjaama", "MIC – from device to base station");
}

QString CreateLinkForm::directionTip() const
{
    return L("Suund: ", "Direction: ") + directionWord(m_direction) +
           L(". MIC = heli seadmest baasjaama väljundisse, IEM = baasjaama sisendist seadmesse.",
             ". MIC = audio from the device to a base station output, IEM = from a base station input to "
             "the device.");
}

QString CreateLinkForm::deviceLabel()
{
    return L("Mobiilseade", "Mobile device");
}

QString CreateLinkForm::noDeviceEntry()
{
    return L("Vali…", "Choose…");
}

QString CreateLinkForm::deviceEntry(const MobileDevice& device)
{
    // A missing serial, or one without a string value, becomes empty text, which gives "Vox (SKM
    // )".
    const std::optional<JSONValue> serial = device.json["serial"];
    const QString serialText = serial ? serial->stringValue().value_or(QString()) : QString();
    return device.name() + QStringLiteral(" (") + device.type() + u' ' + serialText + u')';
}

QString CreateLinkForm::deviceTip()
{
    return L("Mobiilseade, millele link luuakse; link kasutab seadme RF Channelit.",
             "Mobile device the link is created for; the link uses the device's RF Channel.");
}

QString CreateLinkForm::existingLinkWarning(qint64 linkId) const
{
    const QString number = QString::number(linkId);
    return L("Seadmel on juba ", "The device already has ") + directionWord(m_direction) +
           L(" link #", " link #") + number +
           L(". Uus link asendab selle seadmel.", ". The new link replaces it on the device.");
}

QString CreateLinkForm::existingLinkTip()
{
    return L("Vana link jääb alles, kuid seadmeta – kustuta see hiljem Audio Linkide nimekirjast.",
             "The old link remains but without a device – delete it later from the Audio Links list.");
}

QString CreateLinkForm::modeLabel()
{
    return L("Režiim", "Mode");
}

QString CreateLinkForm::modeTip() const
{
    const std::optional<LinkMode> chosen = mode();
    // The label is made against the modes of the current direction, while the mode itself comes
    // from the whole table. An unknown mode shows a dash.
    const QString label = chosen ? chosen->label(modes()) : QStringLiteral("–");
    // A latency of 0 counts as unknown and shows a dash. QString::asprintf() ignores the locale,
    // so 4 gives "4.0 ms" with a point in both languages.
    const QString latency = chosen && chosen->latencyMs > 0
                                ? QString::asprintf("%.1f", chosen->latencyMs) + QStringLiteral(" ms")
                                : QStringLiteral("–");
    const QString slots = QString::number(chosen ? chosen->slots : 0);
    return QStringLiteral("Link Mode: ") + label + L(" – määrab latentsuse (", " – sets latency (") +
           latency + L(") ja ajapilude arvu (", ") and the number of time slots (") + slots + u')' + u'.';
}

QString CreateLinkForm::rfLabel()
{
    return L("RF-kanal", "RF Channel");
}

QString CreateLinkForm::rfText() const
{
    const std::optional<qint64> rf = deviceRFChannel();
    if (!rf)
        return L("vali seade", "choose a device");
    // Channel ids are 0-based in the store and shown from 1, so id 0 reads "RF 1".
    return QStringLiteral("RF ") + QString::number(*rf + 1) + L(" (seadme kanal)", " (device channel)");
}

QString CreateLinkForm::freeLabel()
{
    return L("Vaba maht", "Free capacity");
}

QString CreateLinkForm::freeText() const
{
    const std::optional<qint64> free = freeSlots();
    if (!free)
        return {};
    // The 128 is written into the text and has to match LinkMode::kSlotsPerRFChannel. A negative
    // count is shown as it is.
    return QString::number(*free) + L(" / 128 pilu", " / 128 slots");
}

QString CreateLinkForm::freeTip() const
{
    const std::optional<qint64> free = freeSlots();
    if (!free)
        return {};
    const std::optional<LinkMode> chosen = mode();
    const QString slots = QString::number(chosen ? chosen->slots : 0);
    const QString freeCount = QString::number(*free);
    // The shortage comes first because it asks the user to act; the plain count follows only when
    // the mode fits.
    if (freeSlotsShort())
        return L("Valitud Link Mode vajab ", "The selected Link Mode needs ") + slots +
               L(" pilu, vaba on ", " slots, ") + freeCount +
               L(" – vali väiksem režiim või vabasta RF Channelil ruumi.",
                 " are free – pick a smaller mode or free up the RF Channel.");
    // The two sentences place the count differently, English at the start and Estonian in the
    // middle, so each is built whole instead of from L() pieces.
    if (AppLanguage::current() == AppLanguage::en)
        return freeCount +
               QStringLiteral(" time slots are free on the device's RF Channel; this link needs ") + slots +
               u'.';
    return QStringLiteral("Seadme RF Channelil on ") + freeCount +
           QStringLiteral(" ajapilu vaba; see link vajab ") + slots + u'.';
}

QString CreateLinkForm::portLabel() const
{
    return m_direction == Direction::iem ? L("Baasjaama sisend", "Base station input")
                                         : L("Baasjaama väljund", "Base station output");
}

// Port 4 reads "5", or "5–6" with a stereo mode. The second number is simply the next port and is
// not looked up in ports().
QString CreateLinkForm::portEntry(qint64 port) const
{
    const std::optional<LinkMode> chosen = mode();
    if (chosen && chosen->isStereo())
        return QString::asprintf("%lld", qlonglong(port + 1)) + u'–' +
               QString::asprintf("%lld", qlonglong(port + 2));
    return QString::asprintf("%lld", qlonglong(port + 1));
}

QString CreateLinkForm::portTip() const
{
    const std::optional<LinkMode> chosen = mode();
    if (chosen && chosen->isStereo())
        return L("Baasjaama kanalipaar, millega stereolink ühendatakse (algab alati paaritust kanalist).",
                 "Base station channel pair for the stereo link (always starts on an odd channel).");
    return L("Baasjaama kanal, millega link ühendatakse.", "Base station channel the link is connected to.");
}

QString CreateLinkForm::advancedTitle()
{
    return L("Täpsem", "Advanced");
}

QString CreateLinkForm::customBodySwitch()
{
    return L("Muuda POST-i sisu käsitsi", "Edit POST body manually");
}

QString CreateLinkForm::customBodySwitchTip() const
{
    // Each text tells the present state and what a click would change, so it has to follow
    // m_useCustomBody.
    return m_useCustomBody
               ? L("Sees: saadetakse allolev käsitsi muudetud JSON. Klõps lülitab tagasi automaatsele.",
                   "On: the hand-edited JSON below is sent. Click to go back to automatic.")
               : L("Väljas: JSON koostatakse automaatselt. Klõps lubab seda enne saatmist muuta.",
                   "Off: the JSON is built automatically. Click to allow editing it before sending.");
}

QString CreateLinkForm::customBodyTip() const
{
    return m_useCustomBody ? L("Lingi loomisel saadetav JSON.", "JSON sent when creating the link.")
                           : L("Lülita enne sisse „Muuda POST-i sisu käsitsi“.",
                               "Turn on “Edit POST body manually” first.");
}

QString CreateLinkForm::portKeyLabel()
{
    return L("Sisendi/väljundi väli lingi jaoks", "Input/output field for the link");
}

QString CreateLinkForm::portKeyTip()
{
    return L("Välja nimi, millega link sisendile/väljundile määratakse. Tühi = automaatne.",
             "Field name used to assign the link to the input/output. Empty = automatic.");
}

QString CreateLinkForm::advancedNote()
{
    return L(
        "Täpsed väljanimed tuvastatakse olemasolevatest andmetest. Kui baasjaam vastab 400-ga, kontrolli "
        "neid API konsoolis.",
        "Exact field names are detected from existing data. If the base station replies with 400, check "
        "them in the API console.");
}

QString CreateLinkForm::resultTitle()
{
    return L("Tulemus", "Result");
}

QString CreateLinkForm::stepTip(std::optional<bool> ok)
{
    // The empty case must be handled first, as *ok may only be read when a value is there.
    if (!ok)
        return L("Samm käib…", "Step in progress…");
    if (*ok)
        return L("Samm õnnestus.", "Step succeeded.");
    return L("Samm ebaõnnestus – vaata teksti ja akna all olevat veateadet.",
             "Step failed – see the text and the error message below.");
}

QString CreateLinkForm::closeLabel() const
{
    // Follows m_done, not m_running, so the button still reads "Cancel" while the first run is
    // under way.
    return m_done ? L("Valmis", "Done") : L("Loobu", "Cancel");
}

QString CreateLinkForm::closeTip() const
{
    return m_done ? L("Sulgeb akna (Esc).", "Closes the window (Esc).")
                  : L("Sulgeb akna linki loomata (Esc).", "Closes the window without creating a link (Esc).");
}

QString CreateLinkForm::createLabel()
{
    return L("Loo link", "Create link");
}

QString CreateLinkForm::createTip() const
{
    // Mirrors the two conditions of canCreate(), with the device first: if it leaves the store
    // during a run, this text appears instead of the progress one.
    if (!device())
        return L("Mobiilseade on valimata – vali see enne.", "No mobile device selected – choose one first.");
    if (m_running)
        return L("Linki luuakse…", "Creating the link…");
    return L("Loob lingi ja määrab selle seadmele ning baasjaama kanalile (Return).",
             "Creates the link and assigns it to the device and base station channel (Return).");
}
