#include "zadezavu/shell/status/StationStatus.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"

#include <QColor>
#include <QKeySequence>

namespace StationStatus {

Facts facts(const StationRead& store)
{
    Facts f;
    f.connected = store.connection().state().kind() == StationState::ConnectionState::connected;
    f.reachable = store.connection().reachable();
    f.readOnlyReason = store.readOnlyReason();
    f.liveUpdates = store.liveUpdates();
    f.holdingControl = store.usage().holdingControl();
    f.offline = store.isOffline();
    f.controllingOther = controllingOther(store);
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

std::optional<QString> controllingOther(const StationRead& store)
{
    if (store.isOffline() || store.usage().userLock() || store.usage().overrideUsagemark())
        return std::nullopt;
    return store.usage().otherUser();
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

Kind kind(const StationRead& store)
{
    return kind(facts(store));
}

QString text(const StationRead& store)
{
    return text(facts(store));
}

QString dotTip(const StationRead& store)
{
    return dotTip(facts(store));
}

DotColor statusColor(const StationRead& store)
{
    if (store.isOffline())
        return DotColor::purple;
    if (store.connection().state().kind() == StationState::ConnectionState::connected &&
        store.connection().reachable())
        return DotColor::green;
    return DotColor::red;
}

QString offlineColorName(const StationRead& store)
{
    if (const std::shared_ptr<OfflineStation> station = store.offline()) {
        const QString name = station->colorName();
        if (name == QLatin1String("green") || name == QLatin1String("orange") ||
            name == QLatin1String("pink"))
            return name;
    }
    return QStringLiteral("purple");
}

QString tabShortcutText(qsizetype position)
{
    if (position < 0 || position > 8)
        return {};
    return QKeySequence(Qt::ALT | Qt::CTRL | Qt::Key(Qt::Key_1 + int(position)))
        .toString(QKeySequence::NativeText);
}

QString tabTip(const StationRead& store, const StationManager& manager)
{
    QString shortcut;
    const QList<StationManager::StorePtr> ordered = manager.orderedStations();
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        if (StationRead::of(ordered.at(i))->id() == store.id()) {
            if (const QString keys = tabShortcutText(i); !keys.isEmpty())
                shortcut = QStringLiteral(" (") + keys + QLatin1Char(')');
            break;
        }
    }
    const QString name = store.displayName();
    if (store.isOffline())
        return name + QStringLiteral(" · OFFLINE") + L(" — klõps valib", " — click to select") + shortcut +
               L(", paremklõps: nimi, värv, koopia, salvestus, sünkroniseerimine, kustutamine",
                 ", right-click: rename, color, duplicate, save, sync, delete");
    QString tip = name + QStringLiteral(" · ") + store.host() + QStringLiteral(" · ") + text(store);
    if (!StationFacts::scanningAntennas(store).isEmpty())
        tip += QStringLiteral(" · Scanning");
    return tip + L(" — klõps valib", " — click to select") + shortcut +
           L(", paremklõps: nimi, offline-koopia, eemaldamine",
             ", right-click: rename, offline copy, remove");
}

} // namespace StationStatus
