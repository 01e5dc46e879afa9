/*
 * Turns the raw results of a station search into what the list on screen shows and does. Splitting
 * the results and handling a click both ask the StationManager whether a station already has a
 * tab, so the list and the click follow the same matching by address or serial. The text functions
 * keep no state: they build each string on request in Estonian and English, from their arguments
 * and, for the empty list, from the chosen network adapter. Nothing here starts or stops a search.
 */
#include "zadezavu/stations/StationDiscoveryListModel.h"

#include "foundation/net/NetworkAdapter.h"
#include "foundation/security/PasswordVault.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/stations/StationDiscovery.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationState.h"

#include <QSet>

namespace {
// A station may be found without a serial. It then becomes nullopt, and the manager's lookup goes
// by address alone.
std::optional<QString> serialOf(const DiscoveredStation& station)
{
    return station.serial.isEmpty() ? std::nullopt : std::optional(station.serial);
}
} // namespace

namespace StationDiscoveryListModel {

// Each result lands in exactly one of the two lists, and both keep the order of the results. The
// tab lookup runs once per station, so the groups are a snapshot that has to be built again when
// tabs open, close or connect.
Groups group(const QList<DiscoveredStation>& results, const QStringList& known, const StationManager* manager,
             const StationRead* excluding)
{
    QSet<QString> knownSet;
    for (const QString& h : known)
        knownSet.insert(StationDiscovery::normalizeHost(h));
    Groups groups;
    for (const DiscoveredStation& station : results) {
        // Without a manager the empty ReadTab tests false, and the station goes to the found list.
        const ReadTab existing =
            manager ? manager->existingTab(station.ip, serialOf(station), excluding) : ReadTab{};
        Row row;
        row.station = station;
        if (existing) {
            row.isOpen = true;
            row.isConnected = existing.connection->state().kind() == StationState::ConnectionState::connected;
            groups.open << row;
        } else {
            // Only rows of the found list carry this mark; for an open row isKnown stays false
            // even when its address is among the known hosts.
            row.isKnown = knownSet.contains(StationDiscovery::normalizeHost(station.ip));
            groups.found << row;
        }
    }
    return groups;
}

// Exactly one of the two callbacks runs at most: openExisting for a station that has a tab,
// otherwise onPick. The lookup is repeated here because tabs may have changed since the rows were
// grouped.
void pick(const DiscoveredStation& station, const StationManager* manager, const StationRead* excluding,
          const std::function<void(const QString&)>& onPick, const OpenExisting& openExisting)
{
    // This happens before the decision, so the serial is remembered for the address whichever way
    // the click ends.
    if (!station.serial.isEmpty())
        PasswordVault::rememberSerial(station.serial, station.ip);
    if (manager) {
        const StationManager::StorePtr existing =
            manager->existingStation(station.ip, serialOf(station), excluding);
        // Without an openExisting callback even a station that is already open falls through to
        // onPick.
        if (existing && openExisting) {
            openExisting(existing);
            return;
        }
    }
    if (onPick)
        onPick(station.ip);
}

// Falls back from the station's own name to its product and then to a fixed text, so a row has a
// title even when the probe learned neither.
QString title(const DiscoveredStation& station)
{
    if (!station.name.isEmpty())
        return station.name;
    if (!station.product.isEmpty())
        return station.product;
    return QStringLiteral("Zadezavu Base Station");
}

QString detail(const DiscoveredStation& station)
{
    QStringList parts{station.ip};
    if (!station.serial.isEmpty())
        parts << QStringLiteral("SN ") + station.serial;
    // A station without a name already shows its product as the title, so it is left out here to
    // avoid saying it twice.
    if (!station.product.isEmpty() && station.product != title(station))
        parts << station.product;
    if (!station.firmware.isEmpty())
        parts << QStringLiteral("FW ") + station.firmware;
    return parts.join(QStringLiteral(" · "));
}

QString rowTip(const Row& row)
{
    if (row.isOpen) {
        return row.isConnected ? L("See baasjaam on programmis juba ühendatud – uuesti lisada ei saa. Klõps "
                                   "avab selle saki.",
                                   "This base station is already connected in the app – it cannot be added "
                                   "again. Click to open "
                                   "its tab.")
                               : L("See baasjaam on programmis juba sakina olemas – uuesti lisada ei saa. "
                                   "Klõps avab selle saki.",
                                   "This base station already has a tab in the app – it cannot be added "
                                   "again. Click to open its "
                                   "tab.");
    }
    return L("Klõps täidab IP-aadressi " + row.station.ip + " ja sulgeb nimekirja",
             "Click to fill in the IP address " + row.station.ip + " and close the list");
}

// Any source other than the mDNS constant gets the scan text, so a third source would need its own
// branch here.
QString sourceTip(const QString& source)
{
    if (source == StationDiscovery::kSourceMDNS)
        return L("Leitud Bonjour/mDNS kaudu – baasjaam teatab end ise võrgus",
                 "Found via Bonjour/mDNS – the base station announces itself on the network");
    return L("Leitud alamvõrgu skanniga – mDNS ei vastanud, aga IP-aadressil on Zadezavu baasjaam",
             "Found by subnet scan – mDNS did not answer, but there is a Zadezavu base station at this IP");
}

QString countText(qsizetype count)
{
    return L("Leitud: ", "Found: ") + QString::number(count);
}

QString buttonLabel()
{
    return L("Otsi võrgust", "Search network");
}

QString buttonTip()
{
    return L("Otsib kohtvõrgust Zadezavu baasjaamu (mDNS + alamvõrgu skann); leitud baasjaama klõps täidab "
             "IP-aadressi",
             "Searches the local network for Zadezavu base stations (mDNS + subnet scan); clicking a result "
             "fills in "
             "the IP address");
}

QString headerTitle()
{
    return L("Baasjaamad võrgus", "Base Stations on the network");
}

QString progressTip()
{
    // The 8 seconds are written into the text and not taken from kSearchMs, so both have to change
    // together, as does the tip of the search-again button.
    return L("Otsing käib (umbes 8 s)…", "Search in progress (about 8 s)…");
}

QString emptyHeading(bool running)
{
    return running ? L("Otsin…", "Searching…") : L("Baasjaama ei leitud.", "No Base Station found.");
}

QString emptyExplanation()
{
    // This platform asks no local-network permission; a firewall is what can
    // keep the search from seeing announcements.
    QString text =
        L("See arvuti peab olema baasjaamaga samas võrgus (samas alamvõrgus või otse kaabliga ühendatud). "
          "Kui tulemüür blokeerib mDNS-i (UDP 5353), luba see töölaua tulemüüri seadetes.",
          "This computer must be on the Base Station's network (same subnet or a direct cable). If a "
          "firewall blocks mDNS (UDP 5353), allow it in the desktop's firewall settings.");
    // The extra line appears only while an adapter is chosen by hand; otherwise the general
    // explanation stands alone.
    if (const std::optional<NetworkAdapterInfo> adapter = NetworkAdapter::manualSelection()) {
        text += u'\n' + L("Otsitakse ainult liidesest " + adapter->displayName + " (" + adapter->id +
                              ") – Settings → Üldine → Võrguliides.",
                          "Searching only on " + adapter->displayName + " (" + adapter->id +
                              ") – Settings → General → Network adapter.");
    }
    return text;
}

QString alreadyInAppCaption()
{
    return L("Juba programmis", "Already in the app");
}

QString stopLabel()
{
    return L("Peata", "Stop");
}

QString stopTip()
{
    return L("Peatab otsingu; juba leitud baasjaamad jäävad nimekirja",
             "Stops the search; base stations already found stay in the list");
}

QString searchAgainLabel()
{
    return L("Otsi uuesti", "Search again");
}

QString searchAgainTip()
{
    return L("Alustab otsingut algusest (~8 s)", "Restarts the search (~8 s)");
}

QString keyTip()
{
    return L("Selle baasjaama parool on võtmehoidjas salvestatud",
             "The password for this base station is saved in the Keychain");
}

QString openPillText(bool connected)
{
    // The same two states as in rowTip(): a tab can exist for a station without being connected to
    // it.
    return connected ? L("Ühendatud", "Connected") : L("Sakis olemas", "Has a tab");
}

QString openTabText()
{
    return L("Ava sakk", "Open tab");
}

QString addedPillText()
{
    return L("lisatud", "added");
}

QString addedPillTip()
{
    return L("See baasjaam on juba ülemisel ribal lisatud",
             "This base station is already added in the tab bar");
}

} // namespace StationDiscoveryListModel
