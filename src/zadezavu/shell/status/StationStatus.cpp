#include "zadezavu/shell/status/StationStatus.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"

#include <QColor>
#include <QKeySequence>

namespace StationStatus {

Facts facts(const StationRead& store, const StationState& connection, const StationUsage& usage)
{
    Facts f;
    f.connected = connection.state().kind() == StationState::ConnectionState::connected;
    f.reachable = connection.reachable();
    f.readOnlyReason = StationNotices::readOnlyReason(store);
    f.liveUpdates = StationNotices::liveUpdates(store);
    f.holdingControl = usage.holdingControl();
    f.offline = StationIdentity::isOffline(store);
    f.controllingOther = controllingOther(store, usage);
    return f;
}

Kind kind(const Facts& f)
{
    if (!f.connected)
        return Kind::notConnected;
    if (!f.reachable)
        return Kind::connectionLost;
    if (f.readOnlyReason)
        return Kind::readOnly;
    return f.liveUpdates ? Kind::fullAccess : Kind::updatesDelayed;
}

std::optional<QString> controllingOther(const StationRead& store, const StationUsage& usage)
{
    if (StationIdentity::isOffline(store) || usage.userLock() || usage.overrideUsagemark())
        return std::nullopt;
    return usage.otherUser();
}

QString text(const Facts& f)
{
    switch (kind(f)) {
    case Kind::fullAccess:
        if (f.holdingControl && !f.offline)
            return L("Juhid sina", "You are in control");
        return L("Ühendatud · täielik ligipääs", "Connected · full access");
    case Kind::readOnly:
        if (f.controllingOther)
            return *f.controllingOther + L(" juhib · ainult vaatamiseks", " is in control · read-only");
        return L("Ainult vaatamiseks", "Read-only");
    case Kind::updatesDelayed: return L("Ühendatud · uuendused viibivad", "Connected · updates delayed");
    case Kind::connectionLost: return L("Ühendus katkes · proovin uuesti", "Connection lost · retrying");
    case Kind::notConnected: return L("Pole ühendatud", "Not connected");
    }
    return {};
}

QString dotTip(const Facts& f)
{
    const QString base = text(f);
    switch (kind(f)) {
    case Kind::fullAccess: return base + L(" – kõik töötab", " – everything works");
    case Kind::readOnly:
        return base + L(" – muuta ei saa: ", " – cannot edit: ") + f.readOnlyReason.value_or(QString());
    case Kind::updatesDelayed: {
        const QString refresh = QKeySequence(Qt::CTRL | Qt::Key_R).toString(QKeySequence::NativeText);
        return base + L(" – baasjaam ei saada muudatusi kohe; %1 värskendab",
                        " – the base station is not pushing changes; %1 refreshes")
                          .arg(refresh);
    }
    case Kind::connectionLost:
        return base + L(" – kontrolli võrgukaablit ja baasjaama toidet",
                        " – check the network cable and base station power");
    case Kind::notConnected:
        return base + L(" – klõpsa kaardil ja ühenda uuesti", " – click the tab and connect again");
    }
    return base;
}

Kind kind(const StationRead& store, const StationState& connection, const StationUsage& usage)
{
    return kind(facts(store, connection, usage));
}

QString text(const StationRead& store, const StationState& connection, const StationUsage& usage)
{
    return text(facts(store, connection, usage));
}

QString dotTip(const StationRead& store, const StationState& connection, const StationUsage& usage)
{
    return dotTip(facts(store, connection, usage));
}

DotColor statusColor(const StationRead& store, const StationState& connection)
{
    if (StationIdentity::isOffline(store))
        return DotColor::purple;
    if (connection.state().kind() == StationState::ConnectionState::connected && connection.reachable())
        return DotColor::green;
    return DotColor::red;
}

QString offlineColorName(const StationRead& store)
{
    const QString name = StationIdentity::offlineColorName(store);
    if (name == QLatin1String("green") || name == QLatin1String("orange") || name == QLatin1String("pink"))
        return name;
    return QStringLiteral("purple");
}

QString tabShortcutText(qsizetype position)
{
    if (position < 0 || position > 8)
        return {};
    return QKeySequence(Qt::ALT | Qt::CTRL | Qt::Key(Qt::Key_1 + int(position)))
        .toString(QKeySequence::NativeText);
}

QString tabTip(const StationRead& store, const StationState& connection, const StationUsage& usage,
               const StationManager& manager)
{
    const QList<StationManager::StorePtr> ordered = manager.orderedStations();
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        if (StationIdentity::id(*StationFaces::read(ordered.at(i))) == StationIdentity::id(store))
            return tabTip(store, connection, usage, i);
    }
    return tabTip(store, connection, usage, -1);
}

QString tabTip(const StationRead& store, const StationState& connection, const StationUsage& usage,
               qsizetype place)
{
    QString shortcut;
    if (const QString keys = tabShortcutText(place); !keys.isEmpty())
        shortcut = QStringLiteral(" (") + keys + QLatin1Char(')');
    const QString name = StationIdentity::displayName(store);
    if (StationIdentity::isOffline(store))
        return name + QStringLiteral(" · OFFLINE") + L(" — klõps valib", " — click to select") + shortcut +
               L(", paremklõps: nimi, värv, koopia, salvestus, sünkroniseerimine, kustutamine",
                 ", right-click: rename, color, duplicate, save, sync, delete");
    QString tip = name + QStringLiteral(" · ") + StationIdentity::host(store) + QStringLiteral(" · ") +
                  text(store, connection, usage);
    if (!StationFacts::scanningAntennas(store).isEmpty())
        tip += QStringLiteral(" · Scanning");
    return tip + L(" — klõps valib", " — click to select") + shortcut +
           L(", paremklõps: nimi, offline-koopia, eemaldamine",
             ", right-click: rename, offline copy, remove");
}

} // namespace StationStatus
