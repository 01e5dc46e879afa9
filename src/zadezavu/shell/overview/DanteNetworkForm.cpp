/*
 * Turns the typed IPv4 text into one write to the station and decides when that write is allowed.
 * The setters store text and emit changed(); checks, tips and confirmation texts are then worked
 * out anew from the fields and the store, with nothing cached. For a write, ipv4Settings() builds
 * the body, apply() takes a snapshot of it, and the static run() sends it and fills in the result.
 * m_saving is true for the whole write and blocks a second one. Store and writer can be null, so
 * they are tested before use. The size helpers share none of this state and go through
 * UserDefaults.
 */
#include "zadezavu/shell/overview/DanteNetworkForm.h"

#include "foundation/net/IPv4Check.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/NetworkPorts.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWrites.h"

#include <cmath>

namespace {

// The exact spellings matter: they are compared with the reported method and sent in the request
// body, so they must not be translated or reworded for display.
const QString kFixed = QStringLiteral("Fixed");
const QString kAuto = QStringLiteral("Auto");
// Stands for "no gateway" in reports and requests. shownGateway() turns it into an empty field and
// ipv4Settings() turns an empty field back into it. If the two disagreed, an untouched Fixed form
// without a gateway would count as changed.
const QString kNoGateway = QStringLiteral("0.0.0.0");

QString shownGateway(const QString& reported)
{
    return reported == kNoGateway ? QString() : reported;
}

QString orDash(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("\u2013") : text;
}

// The store reports whose arrival makes the form emit changed(). The form caches nothing, so a
// report it reads but does not list here would stay stale on screen until something else emitted
// the signal.
QStringList danteFormKinds()
{
    return {NetworkPorts::kPath, ResourcePaths::kSite};
}

QList<StationFact> danteFormFacts()
{
    // The read-only reason joins the name facts because canApply() and applyTip() both depend on
    // it; without it the Apply state would not follow a lock or unlock.
    QList<StationFact> facts = StationIdentity::nameFacts();
    facts << StationFact::ReadOnlyReason;
    return facts;
}

/// Built outside the coroutine, which must not hold braced initialisers.
StationWrites::Outcome noStoreOutcome()
{
    return std::unexpected(StoreFailure{});
}

} // namespace

DanteNetworkForm::DanteNetworkForm(StationWrites* writes, QObject* parent)
    : QObject(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
{
    // With a null writer there is no store to listen to, and changed() then comes from the form's
    // own edits alone.
    if (m_store)
        StationChanges::hear(*m_store, danteFormKinds(), danteFormFacts(), this,
                             [this] { Q_EMIT changed(); });
}

void DanteNetworkForm::setField(QString& field, const QString& value)
{
    // An equal value emits nothing, so a view that writes the shown text back on changed() does
    // not start an endless round.
    if (field == value)
        return;
    field = value;
    Q_EMIT changed();
}

void DanteNetworkForm::setPortName(const QString& name)
{
    if (name == m_portName)
        return;
    // The name must be set before loadCurrent(), since reported() looks the port up by m_portName.
    // loadCurrent() emits changed() itself when the port is reported, so listeners may hear it
    // twice for one switch.
    m_portName = name;
    loadCurrent();
    Q_EMIT changed();
}

void DanteNetworkForm::setMethod(const QString& method)
{
    setField(m_method, method);
}

void DanteNetworkForm::setAddress(const QString& text)
{
    setField(m_address, text);
}

void DanteNetworkForm::setNetmask(const QString& text)
{
    setField(m_netmask, text);
}

void DanteNetworkForm::setGateway(const QString& text)
{
    setField(m_gateway, text);
}

void DanteNetworkForm::loadCurrent()
{
    const std::optional<NetworkInterfaceInfo> port = reported();
    if (!port)
        return;
    // Any method the form does not know shows as Auto.
    m_method = port->method() == kFixed ? kFixed : kAuto;
    m_address = port->address();
    // An empty reported netmask keeps the mask already in the field, at first 255.255.255.0. The
    // address has no such guard: an empty report clears it.
    if (!port->netmask().isEmpty())
        m_netmask = port->netmask();
    m_gateway = shownGateway(port->gateway());
    // The last result spoke of an earlier write and would mislead next to freshly loaded fields.
    m_resultText.reset();
    Q_EMIT changed();
}

std::optional<NetworkInterfaceInfo> DanteNetworkForm::reported() const
{
    return m_store ? NetworkPorts::port(*m_store, m_portName) : std::nullopt;
}

DanteAddressChecks::Entry DanteNetworkForm::entry() const
{
    // Filled by position: method, address, netmask, gateway. All four are QString, so a swapped
    // pair would compile without a word.
    return {m_method, m_address, m_netmask, m_gateway};
}

DanteAddressChecks::Neighbours DanteNetworkForm::neighbours() const
{
    if (!m_store)
        return {};
    // Also by position: Control first, then the other Dante port. The edited port is left out;
    // while "DantePrimary" is edited, the second entry is "DanteSecondary".
    return {NetworkPorts::port(*m_store, NetworkPorts::kControl),
            NetworkPorts::port(*m_store, DanteAddressChecks::otherPort(m_portName))};
}

QStringList DanteNetworkForm::addressProblems() const
{
    return DanteAddressChecks::addressProblems(entry(), neighbours());
}

QStringList DanteNetworkForm::maskProblems() const
{
    return DanteAddressChecks::maskProblems(entry());
}

QStringList DanteNetworkForm::gatewayProblems() const
{
    return DanteAddressChecks::gatewayProblems(entry());
}

QStringList DanteNetworkForm::warnings() const
{
    return DanteAddressChecks::warnings(entry(), neighbours());
}

bool DanteNetworkForm::hasErrors() const
{
    // With the method "Auto" all three lists are empty, so leftover bad text in the address fields
    // does not block a switch to Auto.
    return !addressProblems().isEmpty() || !maskProblems().isEmpty() || !gatewayProblems().isEmpty();
}

bool DanteNetworkForm::unchanged() const
{
    // The method is compared as reported, not as loadCurrent() shows it. A port with a method the
    // form does not know appears as Auto but is not unchanged, so Auto can still be sent to it. A
    // port without a report is never unchanged either.
    const std::optional<NetworkInterfaceInfo> port = reported();
    if (!port || m_method != port->method())
        return false;
    if (m_method == kAuto)
        return true;
    // As typed: a trailing blank is a change the user may mean to send.
    return m_address == port->address() && m_netmask == port->netmask() &&
           m_gateway == shownGateway(port->gateway());
}

bool DanteNetworkForm::canApply() const
{
    // The store test comes first because readOnlyReason() dereferences the store. A running write
    // also turns this off, which keeps Apply disabled until run() clears m_saving.
    if (!m_store || StationNotices::readOnlyReason(*m_store) || m_saving || !reported() || hasErrors())
        return false;
    return !unchanged();
}

QString DanteNetworkForm::applyTip() const
{
    // The first obstacle that applies gives the text: read-only, then no report, then field
    // errors. Only after these does it matter whether anything was changed.
    if (m_store) {
        if (const std::optional<QString> reason = StationNotices::readOnlyReason(*m_store))
            return L("Muuta ei saa: ", "Cannot edit: ") + *reason;
    }
    if (!reported())
        return L("Baasjaam ei teatanud selle pordi seadeid",
                 "The base station did not report this port's settings");
    if (hasErrors())
        return L("Paranda punased vead enne rakendamist", "Fix the red errors before applying");
    if (!unchanged())
        return L("Saadab uued seaded baasjaamale (enne küsitakse kinnitust)",
                 "Sends the new settings to the base station (asks for confirmation first)");
    return L("Midagi pole muudetud", "Nothing has changed");
}

QString DanteNetworkForm::portLabel(const QString& name)
{
    return name == NetworkPorts::kDantePrimary ? QStringLiteral("Dante Primary")
                                               : QStringLiteral("Dante Secondary");
}

QString DanteNetworkForm::confirmTitle() const
{
    const QString label = portLabel(m_portName);
    return L(QStringLiteral("Muuta ") + label + QStringLiteral(" IP seadeid?"),
             QStringLiteral("Change the ") + label + QStringLiteral(" IP settings?"));
}

QString DanteNetworkForm::confirmText() const
{
    QString mode = QStringLiteral("Auto IP");
    if (m_method != kAuto) {
        mode = QStringLiteral("Fixed IP ") + m_address + QStringLiteral(" / ") + m_netmask;
        if (!m_gateway.isEmpty())
            mode += QStringLiteral(", gateway ") + m_gateway;
    }
    const QString head = portLabel(m_portName) + QStringLiteral(": ") + mode;
    return L(
        head + QStringLiteral(".\n\nDante heli võib muudatuse ajal katkeda. Kui fikseeritud IP on vale ja "
                              "baasjaam pole enam Dante võrgus kättesaadav, saab Auto IP tagasi ainult "
                              "tehaseseadetele lähtestamisega."),
        head + QStringLiteral(".\n\nDante audio may drop out during the change. If the fixed IP is wrong and "
                              "the base station becomes unreachable on the Dante network, Auto IP can only "
                              "be restored with a factory reset."));
}

QString DanteNetworkForm::currentText(const NetworkInterfaceInfo& port)
{
    // A missing MAC, or one that gives no text, ends as an empty string here and is shown as a
    // dash.
    const std::optional<JSONValue> mac = port.json["mac"];
    const QString macText = mac ? mac->stringValue().value_or(QString()) : QString();
    const QString dot = QStringLiteral(" \u00b7 ");
    return L("Praegu: ", "Now: ") + orDash(port.address()) + dot + port.methodLabel() + dot +
           port.linkLabel() + QStringLiteral(" \u00b7 MAC ") + orDash(macText);
}

JSONValue::Object DanteNetworkForm::ipv4Settings() const
{
    JSONValue::Object settings;
    settings.insert(QStringLiteral("method"), JSONValue(m_method));
    // For Auto the object holds the method alone; whatever is still typed in the address fields is
    // not sent.
    if (m_method == kFixed) {
        const QString gateway = IPv4Check::trimmed(m_gateway);
        settings.insert(QStringLiteral("address"), JSONValue(IPv4Check::trimmed(m_address)));
        settings.insert(QStringLiteral("netmask"), JSONValue(IPv4Check::trimmed(m_netmask)));
        settings.insert(QStringLiteral("gateway"), JSONValue(gateway.isEmpty() ? kNoGateway : gateway));
    }
    return settings;
}

QCoro::Task<> DanteNetworkForm::apply()
{
    if (m_saving || !m_store)
        co_return;
    // Settings and port name are copied before the first suspension, so edits or a port switch
    // during the write cannot alter what is sent.
    JSONValue::Object settings = ipv4Settings();
    QString name = m_portName;
    // Set before changed() goes out, so listeners that ask canApply() in response already get
    // false.
    m_saving = true;
    m_resultText.reset();
    Q_EMIT changed();
    co_await run(this, m_writes, std::move(name), std::move(settings));
}

// Static, with a QPointer in place of this, because the form may be destroyed while the write is
// awaited. Name and settings are taken by value so that they live in the coroutine's own frame.
QCoro::Task<> DanteNetworkForm::run(QPointer<DanteNetworkForm> self, QPointer<StationWrites> writes,
                                    QString name, JSONValue::Object ipv4)
{
    // Starts as a failure, so a writer that is already gone ends in the failure branch below
    // instead of passing for a saved change.
    StationWrites::Outcome outcome = noStoreOutcome();
    if (writes)
        outcome = co_await writes->setDanteNetwork(std::move(name), std::move(ipv4));
    // The sheet may have closed meanwhile; the write ran to its end anyway.
    if (!self)
        co_return;
    // Cleared on success and failure alike; leaving it set on either path would keep Apply off for
    // the rest of the form's life.
    self->m_saving = false;
    self->m_resultOK = outcome.has_value();
    // A failure shows the store's own text when there is one, and the general sentence otherwise.
    if (outcome)
        self->m_resultText = L("Salvestatud. Uus aadress võib rakenduda mõne sekundi pärast.",
                               "Saved. The new address may take a few seconds to apply.");
    else if (!outcome.error().text.isEmpty())
        self->m_resultText = outcome.error().text;
    else
        self->m_resultText =
            L("Baasjaam ei võtnud muudatust vastu.", "The base station did not accept the change.");
    Q_EMIT self->changed();
}

QSizeF DanteNetworkForm::startSize()
{
    const UserDefaults& defaults = UserDefaults::standard();
    // A value of zero or less counts as not remembered and gives the default. A width of 0 opens
    // at 560, while a stored 400 is raised to 520.
    const double width = defaults.doubleValue(kWidthKey);
    const double height = defaults.doubleValue(kHeightKey);
    return {std::max(width > 0 ? width : kDefaultWidth, kMinSide),
            std::max(height > 0 ? height : kDefaultHeight, kMinSide)};
}

void DanteNetworkForm::recordSize(const QSizeF& points)
{
    // The limit is tested before rounding and for both sides together: a width of 519.6 drops the
    // whole measurement, height included, though it would round to 520.
    if (points.width() < kMinSide || points.height() < kMinSide)
        return;
    UserDefaults& defaults = UserDefaults::standard();
    for (const auto& [key, side] :
         {std::pair{kWidthKey, points.width()}, std::pair{kHeightKey, points.height()}}) {
        // Comparing the rounded value spares a write for each fraction of a point: 700.2 after a
        // stored 700 changes nothing. contains() comes first so that a key never stored is still
        // written.
        const double rounded = std::round(side);
        if (!defaults.contains(key) || defaults.doubleValue(key) != rounded)
            defaults.set(key, rounded);
    }
}
