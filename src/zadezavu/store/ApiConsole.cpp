/*
 * Holds the editable request of an API console, guards requests that change the station, and turns
 * the answer into display text. A GET goes from trySend() straight to send(); other methods first
 * raise the confirmation flag, and confirm() asks for the read-only reason again before it calls
 * send(). send() works on copies of the method and path, passes them to the store's write path and
 * puts the result into the members the view reads. Views follow one signal, changed(), so each
 * state change has to end in it. The store is held weakly and may go while a request is under way.
 */
#include "zadezavu/store/ApiConsole.h"

#include "foundation/data/JSONValue.h"
#include "foundation/data/PeerText.h"
#include "foundation/net/APIResponse.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"

#include <QKeySequence>

namespace {

const QString kConsoleGet = QStringLiteral("GET");

/// The send shortcut as the desktop writes it.
QString consoleSendKeys()
{
    return QKeySequence(Qt::CTRL | Qt::Key_Return).toString(QKeySequence::NativeText);
}

QString consoleDisabledText(const QString& reason)
{
    return L("Muutvad päringud on keelatud: ", "Changing requests are disabled: ") + reason;
}

// Only 200 to 299 count as success: 204 does, while a redirect such as 301 does not.
bool consoleSuccess(int status)
{
    return status >= 200 && status <= 299;
}

} // namespace

ApiConsole::ApiConsole(StationWrites& store, QObject* parent)
    : QObject(parent)
    , m_store(&store)
{
}

const QStringList& ApiConsole::methods()
{
    static const QStringList list{QStringLiteral("GET"), QStringLiteral("PUT"), QStringLiteral("POST"),
                                  QStringLiteral("DELETE")};
    return list;
}

const QStringList& ApiConsole::quickPaths()
{
    static const QStringList list{
        QStringLiteral("/api/ssc/version"),
        QStringLiteral("/api/device/identity"),
        QStringLiteral("/api/device/site"),
        QStringLiteral("/api/device/time"),
        QStringLiteral("/api/firmware/update/state"),
        QStringLiteral("/api/ssc/usagemark"),
        QStringLiteral("/api/mts/paired/all"),
        QStringLiteral("/api/mts/pairable"),
        QStringLiteral("/api/mts/pairing"),
        QStringLiteral("/api/rf/channels"),
        QStringLiteral("/api/rf/antennas"),
        QStringLiteral("/api/rf/restrictions"),
        QStringLiteral("/api/audio/links"),
        QStringLiteral("/api/audio/inputs"),
        QStringLiteral("/api/audio/outputs"),
        QStringLiteral("/api/audio/pendingactions"),
        QStringLiteral("/api/audio/metering"),
        QStringLiteral("/api/audio/levels"),
        QStringLiteral("/api/audio/interface/aoip/status"),
    };
    return list;
}

// The setters return early on an equal value, so a field that writes its text back in answer to
// changed() does not start an endless loop.
void ApiConsole::setMethod(const QString& method)
{
    if (method == m_method)
        return;
    m_method = method;
    Q_EMIT changed();
}

void ApiConsole::setPath(const QString& path)
{
    if (path == m_path)
        return;
    m_path = path;
    Q_EMIT changed();
}

void ApiConsole::setBodyText(const QString& text)
{
    if (text == m_bodyText)
        return;
    m_bodyText = text;
    Q_EMIT changed();
}

// Sets both members directly instead of through the setters, so views get one changed() and never
// see the new path with the old method.
void ApiConsole::pickQuickPath(const QString& path)
{
    m_path = path;
    m_method = kConsoleGet;
    Q_EMIT changed();
}

// The comparison is exact and setMethod() does not check its input, so anything other than "GET"
// in capitals is treated as changing.
bool ApiConsole::changing() const
{
    return m_method != kConsoleGet;
}

// Without a store there is no read-only reason to give, so this is true; send() then ends without
// a request.
bool ApiConsole::canSend() const
{
    return !changing() || !m_store || !StationNotices::readOnlyReason(m_store->read());
}

bool ApiConsole::canCopyToPut() const
{
    return !changing() && !m_responseText.isEmpty();
}

// Does not ask canCopyToPut() itself, so callers should do so first. Afterwards the method is PUT,
// which makes canCopyToPut() false until a GET is chosen again.
void ApiConsole::copyToPut()
{
    m_bodyText = m_responseText;
    m_method = QStringLiteral("PUT");
    Q_EMIT changed();
}

// ---- sending ----------------------------------------------------------------------------

void ApiConsole::trySend()
{
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    if (!changing()) {
        (void)send();
        return;
    }
    if (const std::optional<QString> reason =
            m_store ? StationNotices::readOnlyReason(m_store->read()) : std::nullopt) {
        refuse(*reason);
        return;
    }
    // Nothing is sent yet. The view shows the confirmation while this flag is set and answers with
    // confirm() or cancelConfirmation().
    m_confirmWrite = true;
    Q_EMIT changed();
}

void ApiConsole::confirm()
{
    // Cleared before the read-only check, so the confirmation closes on both ways out; refuse()
    // emits the changed() that publishes it.
    m_confirmWrite = false;
    if (const std::optional<QString> reason =
            m_store ? StationNotices::readOnlyReason(m_store->read()) : std::nullopt) {
        refuse(*reason);
        return;
    }
    Q_EMIT changed();
    (void)send();
}

void ApiConsole::cancelConfirmation()
{
    m_confirmWrite = false;
    Q_EMIT changed();
}

void ApiConsole::refuse(const QString& reason)
{
    // The last answer's status and Location line stay.
    m_responseText = consoleDisabledText(reason);
    Q_EMIT changed();
}

// Emits even when the value is the same. send() relies on the call with false to publish the
// status, answer and Location line it has just stored, so they must be set before it.
void ApiConsole::setRunning(bool on)
{
    m_running = on;
    Q_EMIT changed();
}

// The read-only check and the confirmation belong to trySend() and confirm(); this part only
// builds, sends and shows.
QCoro::Task<> ApiConsole::send()
{
    // The page can close while the request is under way, which destroys the console. Members are
    // touched after the wait only once self has been tested.
    const QPointer<ApiConsole> self(this);
    setRunning(true);
    // Copied because the fields stay editable during the wait: a path typed meanwhile must not
    // become the one the answer is stored under.
    const QString method = m_method;
    const QString path = m_path;
    const QString trimmed = m_bodyText.trimmed();
    std::optional<JSONValue> body;
    // A body of nothing but white space counts as no body, and a GET leaves the text unread, so
    // invalid JSON there does not stop it.
    if (method != kConsoleGet && !trimmed.isEmpty()) {
        body = JSONValue::parse(trimmed);
        if (!body) {
            // Nothing was sent, so the status of the previous request must not stand beside this
            // message.
            m_status.reset();
            m_responseText = L("Päringu sisu pole korrektne JSON.", "The request body is not valid JSON.");
            setRunning(false);
            co_return;
        }
    }
    // A local weak pointer, so the store can be tested after the wait without going through the
    // console's members.
    const QPointer<StationWrites> store = m_store;
    if (!store) {
        setRunning(false);
        co_return;
    }
    const std::optional<APIResponse> answer = co_await store->path().send(method, path, body);
    if (!self)
        co_return;
    // An HTTP error such as 404 is still an answer and is shown with its status and body; the else
    // branch is for a request that brought none.
    if (answer) {
        m_status = answer->status;
        const std::optional<JSONValue> value = PeerText::parseJSON(answer->data);
        // JSON is encoded again for display; an answer that does not parse is shown as text.
        m_responseText = value ? value->encoded(true) : answer->text();
        const std::optional<QString> location = answer->location();
        // Emptied when the answer has no Location, so an earlier one does not linger.
        m_headersText = location ? QStringLiteral("Location: ") + *location : QString();
        // As if the station had reported it, under the path that was asked.
        if (method == kConsoleGet && answer->ok() && value && store)
            store->path().ingest(path, *value);
    } else {
        m_status.reset();
        // The store's last error explains the failure better than the general text, which serves
        // when there is none or the store has gone.
        const std::optional<QString> error = store ? StationNotices::lastError(store->read()) : std::nullopt;
        m_responseText = error.value_or(L("Päring ebaõnnestus.", "Request failed."));
    }
    // Tested again because ingest() hands control to the store, outside the console.
    if (self)
        setRunning(false);
}

// ---- texts ------------------------------------------------------------------------------

QString ApiConsole::effectText() const
{
    return effectText(m_method, m_path);
}

// The first match wins, so the order carries meaning: the two DELETE cases come before the general
// ones. DELETE on "/api/audio/links/3" says the device's audio stops, while PUT on the same path
// falls through to the audio routing text. The path is put in lower case for matching only; the
// request keeps it as typed.
QString ApiConsole::effectText(const QString& method, const QString& path)
{
    const QString lower = path.toLower();
    const bool remove = method == QLatin1String("DELETE");
    if (remove && lower.contains(QLatin1String("/audio/links")))
        return L("Kustutab audiolingi – selle seadme heli katkeb.",
                 "Deletes an audio link – that device's audio stops.");
    if (remove && lower.contains(QLatin1String("/mts/paired")))
        return L("Eemaldab seadme sidumise – seade ühendub lahti.",
                 "Removes the device pairing – the device disconnects.");
    if (lower.contains(QLatin1String("/rf/channels")))
        return L("Muudab RF-kanalit – kõik selle kanali seadmed võivad hetkeks ühenduse kaotada.",
                 "Changes an RF channel – all devices on it may briefly lose connection.");
    if (lower.contains(QLatin1String("/rf/antennas")))
        return L("Muudab antenni sidumist – kanal võib jääda ilma antennita.",
                 "Changes antenna bindings – a channel may be left without an antenna.");
    if (lower.contains(QLatin1String("/audio/")))
        return L("Muudab audio marsruutimist – heli võib katkeda.",
                 "Changes audio routing – audio may stop.");
    if (lower.contains(QLatin1String("/firmware")))
        return L("Puudutab püsivara – baasjaam võib taaskäivituda.",
                 "Affects firmware – the base station may restart.");
    // Every other path ends here, so the confirmation always carries a hint.
    return L("Muudatus rakendub baasjaamas kohe.", "The change applies on the base station immediately.");
}

QString ApiConsole::confirmationTitle()
{
    return L("Saata muutev päring?", "Send a changing request?");
}

QString ApiConsole::confirmationMessage() const
{
    return m_method + u' ' + m_path + QStringLiteral("\n\n") + effectText();
}

QString ApiConsole::methodTip() const
{
    return L("Meetod: ", "Method: ") + m_method +
           L(". GET loeb, PUT muudab, POST loob, DELETE kustutab; muutvad küsivad enne kinnitust.",
             ". GET reads, PUT changes, POST creates, DELETE removes; changing ones ask for confirmation.");
}

QString ApiConsole::pathTip()
{
    return L("API tee, nt /api/ssc/version. Enter saadab päringu.",
             "API path, e.g. /api/ssc/version. Return sends the request.");
}

QString ApiConsole::quickPickTip()
{
    return L("Valib levinud API tee ja paneb meetodiks GET (ainult lugemine).",
             "Picks a common API path and sets the method to GET (read only).");
}

QString ApiConsole::sendTip() const
{
    // Only a changing method is explained as disabled, since a GET can be sent while the station
    // is read-only.
    if (changing()) {
        if (const std::optional<QString> reason =
                m_store ? StationNotices::readOnlyReason(m_store->read()) : std::nullopt)
            return consoleDisabledText(*reason);
    }
    // Holds the closing full stop, so the texts placed before it end without one.
    const QString keys = QStringLiteral(" (") + consoleSendKeys() + QStringLiteral(").");
    if (!changing())
        return L("Loeb andmed baasjaamast", "Reads the data from the base station") + keys;
    return L("Saadab ", "Sends the ") + m_method +
           L(" päringu baasjaamale – enne küsitakse kinnitust",
             " request to the base station – asks for confirmation first") +
           keys;
}

QString ApiConsole::bodyTip()
{
    return L("Päringu sisu JSON-ina (PUT/POST/DELETE).", "Request body as JSON (PUT/POST/DELETE).");
}

// The failure text lists the common codes whatever the status is, so 500 shows the same
// explanations after its own number.
QString ApiConsole::statusTip(int status)
{
    const QString head = QStringLiteral("HTTP ") + QString::number(status);
    if (consoleSuccess(status))
        return head + L(" – päring õnnestus.", " – the request succeeded.");
    return head + L(" – päring ebaõnnestus; 400 = vale sisu või väljanimi, 403 = muutmine keelatud, 404 = "
                    "tee puudub.",
                    " – the request failed; 400 = wrong body or field name, 403 = changes denied, 404 = path "
                    "not found.");
}

QString ApiConsole::copyToPutTip()
{
    return L("Kopeerib vastuse päringu sisuks ja paneb meetodiks PUT – muuda väärtusi ja saada.",
             "Copies the response into the request body and sets the method to PUT – edit the values and "
             "send.");
}

QString ApiConsole::logRowTip(const QString& path)
{
    return L("Klõps kopeerib tee ", "Click to copy the path ") + path +
           L(" üles päringu väljale.", " into the request field above.");
}

QString ApiConsole::logStatusTip(int status)
{
    const QString head = QStringLiteral("HTTP ") + QString::number(status);
    return head +
           (consoleSuccess(status) ? L(" – õnnestus.", " – succeeded.") : L(" – ebaõnnestus.", " – failed."));
}
