#include "zadezavu/shell/status/StatusPillText.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppPaths.h"
#include "foundation/settings/AppSettings.h"
#include "zadezavu/shell/status/DisplayStatus.h"
#include "zadezavu/store/StationDiagnostics.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/WriteGate.h"

#include <QKeySequence>
#include <QLocale>

namespace {

QString keys(QKeyCombination combination)
{
    return QKeySequence(combination).toString(QKeySequence::NativeText);
}
QString refreshKeys()
{
    return keys(Qt::CTRL | Qt::Key_R);
}
QString diagnosticsKeys()
{
    return keys(Qt::CTRL | Qt::SHIFT | Qt::Key_D);
}

/// A key of a mirrored resource as display text; "–" when missing.
QString field(const std::optional<JSONValue>& resource, const char* key)
{
    if (!resource || !resource->isObject())
        return QStringLiteral("\u2013");
    const std::optional<JSONValue> value = (*resource)[key];
    return value ? value->displayString() : QStringLiteral("\u2013");
}

} // namespace

namespace StatusPillText {

QString statusTip(const StationRead& store, const StationState& connection, const StationUsage& usage)
{
    const QString text = DisplayStatus::text(store, connection, usage);
    switch (DisplayStatus::kind(store, connection)) {
    case DisplayStatus::Kind::fullAccess:
        return text + L(" – kõik töötab. Klõps näitab üksikasju", " – everything works. Click for details");
    case DisplayStatus::Kind::readOnly:
        return text + L(" – muuta ei saa: ", " – cannot edit: ") +
               StationNotices::readOnlyReason(store).value_or(QString()) +
               L(". Klõps näitab üksikasju", ". Click for details");
    case DisplayStatus::Kind::updatesDelayed:
        return text + L(" – baasjaam ei saada muudatusi kohe; vaade võib olla vananenud (" + refreshKeys() +
                            " värskendab)",
                        " – the base station is not pushing changes; the view may be stale (" +
                            refreshKeys() + " refreshes)");
    case DisplayStatus::Kind::connectionLost:
        return text + L(" – kontrolli võrgukaablit ja baasjaama toidet",
                        " – check the network cable and base station power");
    case DisplayStatus::Kind::notConnected: break;
    }
    return text + L(" – ühenda baasjaamaga uuesti", " – connect to the base station again");
}

QString reasonSuffix(const StationRead& store, const StationState& connection, const StationUsage& usage)
{
    const std::optional<QString> reason = StationNotices::readOnlyReason(store);
    if (!reason || DisplayStatus::kind(store, connection) != DisplayStatus::Kind::readOnly ||
        DisplayStatus::controllingOther(store, usage))
        return {};
    return QStringLiteral("– ") + *reason;
}

QString lockTip(bool locked)
{
    return locked ? L("Sinu lukk on peal: programm ei muuda baasjaamas midagi. Klõps avab luku",
                      "Your lock is on: the app changes nothing on the base station. Click to unlock")
                  : L("Klõps lukustab ainult vaatamiseks, et midagi kogemata ei muutuks (nt etenduse ajal)",
                      "Click to lock to read-only so nothing changes by accident (e.g. during a show)");
}

QString lockToggleTip(bool locked)
{
    return locked ? L("Sees: programm ei muuda baasjaamas midagi. Klõps avab luku",
                      "On: the app changes nothing on the base station. Click to unlock")
                  : L("Väljas: muutmine on lubatud. Klõps lukustab ainult vaatamiseks (nt etenduse ajal)",
                      "Off: editing is allowed. Click to lock to read-only (e.g. during a show)");
}

QString lockToggleLabel()
{
    return L("Lukusta ainult vaatamiseks", "Lock to read-only");
}

QString controlText(const StationUsage& usage)
{
    if (usage.holdingControl())
        return L("sina", "you");
    const std::optional<QString> other = usage.otherUser();
    if (!other)
        return L("vaba", "free");
    return *other + QStringLiteral(" · ") + L("viimane muudatus", "last change") + u' ' +
           WriteGate::agoText(usage.otherUserSince());
}

QList<std::pair<QString, QString>> detailRows(const StationRead& store, const StationState& connection,
                                              const StationUsage& usage)
{
    const std::optional<JSONValue> identity = store.resource(QStringLiteral("/api/device/identity"));
    const std::optional<JSONValue> firmware = store.resource(QStringLiteral("/api/firmware/update/state"));
    const std::optional<JSONValue> psu = store.resource(QStringLiteral("/api/health/psu"));
    const std::optional<QDateTime> since = connection.connectedSince();
    return {
        {QStringLiteral("Base Station"), StationIdentity::displayName(store)},
        {L("IP-aadress", "IP address"), StationIdentity::host(store)},
        {L("Seerianumber", "Serial number"), field(identity, "serial")},
        {L("Ühendatud alates", "Connected since"),
         since ? QLocale().toString(since->toLocalTime().time(), QLocale::LongFormat)
               : QStringLiteral("\u2013")},
        {L("Reaalajas uuendused", "Live updates"),
         StationNotices::liveUpdates(store) ? L("töötavad", "working") : L("puuduvad", "missing")},
        {L("Baasjaama olek", "Base station state"),
         field(store.resource(QStringLiteral("/api/device/state")), "state")},
        {L("Püsivara / API", "Firmware / API"),
         field(firmware, "deviceVersion") + QStringLiteral(" / ") + StationIdentity::apiSchema(store)},
        {L("Toiteplokid", "Power supplies"), field(psu, "psu1") + QStringLiteral(", ") + field(psu, "psu2")},
        {L("Temperatuur", "Temperature"),
         field(store.resource(QStringLiteral("/api/health/tempstateoverall")), "value")},
        {L("Kasutaja", "User"), StationState::kApiUser},
        {L("Sinu nimi", "Your name"), AppSettings::currentUserName()},
        {L("Juhtimine", "Control"), controlText(usage)},
    };
}

QString releaseControlLabel()
{
    return L("Vabasta juhtimine", "Release control");
}

QString releaseControlTip()
{
    return L("Eemaldab sinu märgi baasjaamast, et teised (WebUI, LinkDesk) saaksid kohe muuta",
             "Removes your mark from the base station so others (WebUI, LinkDesk) can edit right away");
}

QString refreshAllLabel()
{
    return L("Värskenda kõik", "Refresh all");
}

QString refreshAllTip()
{
    return L("Loeb kõik andmed baasjaamast uuesti (" + refreshKeys() + ")",
             "Reloads all data from the base station (" + refreshKeys() + ")");
}

QString saveDiagnosticsLabel()
{
    return L("Salvesta diagnostika", "Save diagnostics");
}

QString saveDiagnosticsTip()
{
    const QString folder = AppPaths::desktopFolderText();
    return L("Kirjutab ühenduse ja vigade info faili " + folder + " (" + diagnosticsKeys() + ")",
             "Writes connection and error info to a file in " + folder + " (" + diagnosticsKeys() + ")");
}

QString footerSaveDiagnosticsTip()
{
    const QString folder = AppPaths::desktopFolderText();
    return L("Kirjutab ühenduse ja vigade info faili " + folder + ", et saata see veaotsinguks (" +
                 diagnosticsKeys() + ")",
             "Writes connection and error info to a file in " + folder + " to send for troubleshooting (" +
                 diagnosticsKeys() + ")");
}

QString diagnosticsSavedText()
{
    const QString file = AppPaths::desktopFolderText() + u'/' + StationDiagnostics::fileName();
    return L("Diagnostika salvestatud: ", "Diagnostics saved: ") + file;
}

QString disconnectLabel()
{
    return L("Katkesta ühendus", "Disconnect");
}

QString disconnectTip(const QString& host)
{
    return L("Katkestab ühenduse ", "Disconnects from the base station at ") + host +
           L(" baasjaamaga; baasjaama seadeid see ei muuda", "; its settings are not changed");
}

QString offlineTitle()
{
    return L("Offline baasjaam", "Offline base station");
}

QString offlineNote()
{
    return L("Muudatused salvestatakse automaatselt selles arvutis.",
             "Changes are saved automatically on this computer.");
}

} // namespace StatusPillText
