#include "zadezavu/shell/window/ConnectFormModel.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/security/Keychain.h"
#include "foundation/security/PasswordVault.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "zadezavu/stations/NewStationTracker.h"
#include "zadezavu/stations/StationDiscovery.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QSet>

namespace {

using State = StationState::ConnectionState;

/// Trimmed of blanks and line breaks.
QString address(const QString& host)
{
    return host.trimmed();
}

/// Trimmed of spaces and tabs only (the Connect button's emptiness test).
bool blankAddress(const QString& host)
{
    for (const QChar c : host) {
        if (c != u' ' && c != u'\t')
            return false;
    }
    return true;
}

QString identitySerial(const StationRead& store)
{
    if (const std::optional<JSONValue> identity = store.resource(QStringLiteral("/api/device/identity"))) {
        if (const std::optional<JSONValue> serial = (*identity)["serial"])
            return serial->stringValue().value_or(QString());
    }
    return {};
}

} // namespace

ConnectFormModel::ConnectFormModel(StationManager* manager, StorePtr store, bool forgetLastHost,
                                   QObject* parent)
    : QObject(parent)
    , m_manager(manager)
    , m_store(std::move(store))
    , m_forgetLastHost(forgetLastHost)
{
    if (m_store) {
        StationChanges::hear(*StationFaces::read(m_store), StationFact::State, this,
                             [this] { Q_EMIT changed(); });
        StationChanges::hear(*StationFaces::read(m_store), StationFact::CertificateMismatch, this,
                             [this] { Q_EMIT changed(); });
    }
}

ConnectFormModel::~ConnectFormModel() = default;

void ConnectFormModel::setHost(const QString& host)
{
    if (host == m_host)
        return;
    m_host = host;
    loadPassword();
    Q_EMIT changed();
}

void ConnectFormModel::setPassword(const QString& password)
{
    if (password == m_password)
        return;
    m_password = password;
    m_passwordFromKeychain = false;
    Q_EMIT changed();
}

bool ConnectFormModel::remember() const
{
    const UserDefaults& d = UserDefaults::standard();
    return !d.contains(StationManager::kRememberPasswordKey) ||
           d.boolValue(StationManager::kRememberPasswordKey);
}

void ConnectFormModel::setRemember(bool on)
{
    if (on == remember() && UserDefaults::standard().contains(StationManager::kRememberPasswordKey))
        return;
    UserDefaults::standard().set(StationManager::kRememberPasswordKey, on);
    Q_EMIT changed();
}

void ConnectFormModel::fillOnShow()
{
    if (m_host.isEmpty() && m_store) {
        QString fill = WriteTab::of(m_store).connection->prefillHost();
        if (fill.isEmpty())
            fill = StationIdentity::host(*StationFaces::read(m_store));
        if (fill.isEmpty() && !m_forgetLastHost)
            fill = UserDefaults::standard().string(StationManager::kLastHostKey).value_or(QString());
        m_host = fill;
    }
    loadPassword();
    Q_EMIT changed();
}

void ConnectFormModel::loadPassword()
{
    const QString a = address(m_host);
    std::optional<QString> stored;
    if (!a.isEmpty())
        stored = PasswordVault::load(a, knownSerial(a));
    if (stored) {
        m_password = *stored;
        m_passwordFromKeychain = true;
    } else if (m_passwordFromKeychain) {
        // Never offer one station's password to another.
        m_password.clear();
        m_passwordFromKeychain = false;
    }
}

bool ConnectFormModel::isConnecting() const
{
    return m_store && WriteTab::of(m_store).connection->state().kind() == State::connecting;
}

bool ConnectFormModel::canConnect() const
{
    return !blankAddress(m_host) && !m_password.isEmpty() && !isConnecting();
}

QString ConnectFormModel::connectTip() const
{
    if (isConnecting())
        return L("Ühendamine käib – oota, kuni baasjaam vastab",
                 "Connecting – wait for the base station to respond");
    if (blankAddress(m_host))
        return L("IP-aadress on tühi – sisesta see või otsi baasjaam võrgust",
                 "The IP address is empty – enter it or search the network");
    if (m_password.isEmpty())
        return L("Parool on tühi – sisesta baasjaama parool",
                 "The password is empty – enter the base station password");
    return L("Ühendab baasjaamaga " + m_host + " (Return)",
             "Connects to the base station at " + m_host + " (Return)");
}

std::optional<QString> ConnectFormModel::failureText() const
{
    if (!m_store || WriteTab::of(m_store).connection->state().kind() != State::failed)
        return std::nullopt;
    return WriteTab::of(m_store).connection->state().message();
}

std::optional<QString> ConnectFormModel::knownSerial(const QString& a)
{
    if (const std::optional<QString> serial = PasswordVault::serial(a))
        return serial;
    const QString normalized = StationDiscovery::normalizeHost(a);
    for (const DiscoveredStation& found : StationDiscovery::shared().results()) {
        if (found.ip != normalized)
            continue;
        if (found.serial.isEmpty())
            return std::nullopt;
        PasswordVault::rememberSerial(found.serial, a);
        return found.serial;
    }
    return std::nullopt;
}

ConnectFormModel::StorePtr ConnectFormModel::alreadyOpenStation(const QString& a) const
{
    if (!m_manager)
        return nullptr;
    if (StorePtr tab = m_manager->existingStation(a, std::nullopt, StationFaces::read(m_store)))
        return tab;
    if (const std::optional<QString> serial = knownSerial(a)) {
        StorePtr tab = m_manager->existingStation(std::nullopt, serial, StationFaces::read(m_store));
        if (tab && WriteTab::of(tab).connection->state().kind() == State::connected)
            return tab;
    }
    return nullptr;
}

std::optional<QString> ConnectFormModel::rememberNote()
{
    switch (Keychain::state()) {
    case Keychain::State::ready: break;
    case Keychain::State::locked:
        return L("Võtmehoidja on lukus – salvestatud paroole ei loeta ja parooli ei salvestata, kuni see on "
                 "avatud",
                 "Keychain locked – saved passwords are not read and the password is not stored until it is "
                 "unlocked");
    case Keychain::State::unavailable:
        return L("Võtmehoidja pole saadaval – parooli ei salvestata",
                 "Keychain unavailable – the password is not stored");
    }
    return std::nullopt;
}

bool ConnectFormModel::keychainLocked()
{
    return Keychain::state() == Keychain::State::locked;
}

QCoro::Task<> ConnectFormModel::unlockKeychain()
{
    QPointer<ConnectFormModel> self(this);
    co_await Keychain::unlockInBackground();
    if (!self)
        co_return;
    self->loadPassword();
    Q_EMIT self->changed();
}

QString ConnectFormModel::notStoredText()
{
    if (Keychain::state() == Keychain::State::locked)
        return L("Ühendatud, kuid parooli ei salvestatud: süsteemi võtmehoidja on lukus",
                 "Connected, but the password was not stored: the system keychain is locked");
    return L("Ühendatud, kuid parooli ei salvestatud: süsteemi võtmehoidja pole saadaval",
             "Connected, but the password was not stored: the system keychain is unavailable");
}

ConnectFormModel::Outcome ConnectFormModel::connectNow()
{
    if (!canConnect() || !m_store)
        return Outcome::refused;
    m_passwordNotStored = false;
    UserDefaults::standard().set(StationManager::kLastHostKey, m_host);

    const QString a = address(m_host);
    const std::optional<QString> serial = knownSerial(a);
    const bool known = NewStationTracker::isKnown(a, serial);
    QStringList earlier;
    for (const QVariant& v : UserDefaults::standard().array(kKnownSerialsKey).value_or(QVariantList()))
        earlier << v.toString();

    if (const StorePtr existing = alreadyOpenStation(a)) {
        if (m_manager)
            m_manager->switchToExisting(existing,
                                        m_manager->contains(StationFaces::read(m_store)) ? m_store : nullptr);
        if (m_onDuplicate)
            m_onDuplicate();
        return Outcome::switched;
    }
    connectFlow(this, m_manager, m_store, a, m_password, remember(), known, earlier, m_presenter);
    return Outcome::started;
}

QCoro::Task<> ConnectFormModel::connectFlow(QPointer<ConnectFormModel> self, QPointer<StationManager> manager,
                                            StorePtr store, QString a, QString password, bool remember,
                                            bool known, QStringList earlierSerials,
                                            NewStationPresenter presenter)
{
    co_await WriteTab::of(store).connection->connect(a, password, remember);
    if (WriteTab::of(store).connection->state().kind() != State::connected ||
        StationIdentity::isOffline(*StationFaces::read(store)))
        co_return;
    // Said only when it is so: the keychain is asked whether it holds it now.
    if (remember && !PasswordVault::hasPassword(a, PasswordVault::serial(a))) {
        if (self) {
            self->m_passwordNotStored = true;
            Q_EMIT self->changed();
        }
        ToastCenter::post(notStoredText());
    }
    const bool merged = manager && manager->resolveDuplicate(store);
    if (self)
        Q_EMIT self->connectFinished();
    if (merged)
        co_return;
    const QString serial = identitySerial(*StationFaces::read(store));
    if (known) {
        NewStationTracker::markKnown(a, serial);
        co_return;
    }
    const bool seenSerial = earlierSerials.contains(serial.trimmed().toUpper());
    NewStationTracker::markKnown(a, serial);
    if (seenSerial)
        co_return;
    co_await Clock::shared().sleep(kNewStationOfferDelayMs);
    if (WriteTab::of(store).connection->state().kind() == State::connected && presenter)
        presenter(store);
}

void ConnectFormModel::trustCertificate()
{
    if (m_store)
        WriteTab::of(m_store).connection->trustNewCertificate(m_host);
}

void ConnectFormModel::openExisting(const StorePtr& existing)
{
    if (m_manager && existing)
        m_manager->switchToExisting(existing,
                                    m_manager->contains(StationFaces::read(m_store)) ? m_store : nullptr);
    if (m_onDuplicate)
        m_onDuplicate();
}

QStringList ConnectFormModel::knownHosts() const
{
    QStringList hosts;
    if (!m_manager)
        return hosts;
    for (const StationManager::StorePtr& tab : m_manager->stations()) {
        if (!StationIdentity::host(*StationFaces::read(tab)).isEmpty())
            hosts << StationIdentity::host(*StationFaces::read(tab));
    }
    return hosts;
}

void ConnectFormModel::finishAddStation(StationManager& manager, const StorePtr& store)
{
    if (!store || manager.contains(StationFaces::read(store)) ||
        WriteTab::of(store).connection->state().kind() != State::connected)
        return; // placed by the duplicate check, or handed over to an open tab
    const QString serial = identitySerial(*StationFaces::read(store)).trimmed();
    const StorePtr existing = manager.existingStation(StationIdentity::host(*StationFaces::read(store)),
                                                      serial.isEmpty() ? std::nullopt : std::optional(serial),
                                                      StationFaces::read(store));
    if (existing) {
        WriteTab::of(store).connection->disconnect();
        manager.switchToExisting(existing, nullptr);
        return;
    }
    manager.add(store, true);
}

// ---- texts ----------------------------------------------------------------------------

ConnectFormModel::Texts ConnectFormModel::texts()
{
    Texts texts;
    texts.mainTitle = QStringLiteral("Zadezavu");
    texts.sheetTitle = L("Lisa baasjaam", "Add base station");
    texts.subtitle =
        L("Ühenda Sennheiser Zadezavu baasjaamaga", "Connect to a Sennheiser Zadezavu base station");
    texts.address = {
        L("IP-aadress", "IP address"),
        L("nt 192.168.0.10", "e.g. 192.168.0.10"),
        L("Baasjaama IP-aadress (näha baasjaama ekraanil või WebUI-s); otsingunupp leiab baasjaamad võrgust",
          "Base station IP address (shown on its display or in the WebUI); the search button finds base "
          "stations "
          "on the network"),
    };
    texts.password = {
        L("Parool", "Password"),
        L("baasjaama parool", "base station password"),
        L("Parool, mille seadsid Zadezavu WebUI-s või LinkDeskis",
          "The password you set in the Zadezavu WebUI or LinkDesk"),
    };
    texts.rememberLabel = L("Jäta parool meelde (võtmehoidjas)", "Remember password (in Keychain)");
    texts.unlock = {
        L("Ava võtmehoidja…", "Unlock Keychain…"),
        L("Süsteem küsib võtmehoidja parooli; seejärel loetakse selle baasjaama salvestatud parool",
          "The system asks for the keychain's password; then this base station's saved password is read"),
    };
    texts.connectLabel = L("Ühenda", "Connect");
    texts.spinnerTip = L("Ühendan baasjaamaga…", "Connecting to the base station…");
    texts.failureTip =
        L("Ühendamine ebaõnnestus – kontrolli IP-aadressi, parooli ja et see arvuti on baasjaamaga samas "
          "võrgus",
          "Connecting failed – check the IP address, the password and that this computer is on the same "
          "network as "
          "the base station");
    texts.certificateTitle = L("Uus sertifikaadi sõrmejälg:", "New certificate fingerprint:");
    texts.certificateExplanation =
        L("Kui vahetasid baasjaama või tegid tehaseseadete taastamise, on see ootuspärane. Muul juhul "
          "võib keegi "
          "võrgus ühendust pealt kuulata.",
          "Expected if you replaced the base station or did a factory reset. Otherwise someone on the "
          "network may be "
          "intercepting the connection.");
    texts.trust = {
        L("Usalda uut sertifikaati", "Trust new certificate"),
        L("Salvestab uue sõrmejälje ja ühendab; tee seda ainult siis, kui tead, miks sertifikaat muutus",
          "Stores the new fingerprint and connects; do this only if you know why the certificate changed"),
    };
    texts.userHint = L("Kasutajanimi on alati " + StationState::kApiUser +
                           ". Parool on see, mille seadsid Zadezavu WebUI-s või LinkDeskis.",
                       "The user name is always " + StationState::kApiUser +
                           ". The password is the one you set in the Zadezavu WebUI or LinkDesk.");
    texts.openFile = {
        L("Ava Zadezavu seadistusfail…", "Open Zadezavu setup file…"),
        L("Avab selles arvutis salvestatud seadistuse (.zadezavu) offline baasjaamana. Päris baasjaam ei "
          "muutu – selle "
          "saad hiljem sünkroniseerimisega üle viia ja seal valida, mida üle kirjutada.",
          "Opens a setup saved on this computer (.zadezavu) as an offline base station. No real base "
          "station is "
          "changed – you can transfer it later with sync and choose there what to overwrite."),
    };
    texts.createOffline = {
        L("Pole võrku? Loo offline baasjaam…", "No network? Create an offline base station…"),
        L("Loob offline baasjaama: valmista etendus ette ilma baasjaamata ja sünkroniseeri hiljem",
          "Creates an offline base station: prepare a show without a base station and sync it later"),
    };
    texts.cancel = FormTexts::cancel(
        L("Sulgeb akna baasjaama lisamata (Esc)", "Closes the window without adding a base station (Esc)"));
    return texts;
}

QString ConnectFormModel::rememberTip(bool on)
{
    return on ? L("Sees: parool salvestatakse süsteemi võtmehoidjasse ja täidetakse järgmisel korral ise",
                  "On: the password is stored in the system keychain and filled in next time")
              : L("Väljas: parooli tuleb iga kord uuesti sisestada",
                  "Off: you enter the password every time");
}
