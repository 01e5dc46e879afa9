/*
 * Turns a named store fact into one of StationRead's change signals and connects a view's callback
 * to it, or subscribes the callback to the mirror's changes. A single fact goes through signalOf()
 * to a plain connect, while kinds go to mirrorChanges().subscribe(). The mixed form splits its
 * facts between the two routes by asking StoreFacts which signals have a name there.
 */
#include "zadezavu/store/StationChanges.h"

#include "zadezavu/store/MirrorChanges.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StoreFacts.h"

void (StationRead::*StationChanges::signalOf(StationFact fact))()
{
    using S = StationRead;
    // The switch has no default, so a compiler that warns about unhandled enumerators points at a
    // fact added without its signal.
    switch (fact) {
    case StationFact::Changed: return &S::changed;
    case StationFact::State: return &S::stateChanged;
    case StationFact::Host: return &S::hostChanged;
    case StationFact::Resources: return &S::resourcesChanged;
    case StationFact::Log: return &S::logChanged;
    case StationFact::LastError: return &S::lastErrorChanged;
    case StationFact::LiveUpdates: return &S::liveUpdatesChanged;
    case StationFact::Reachable: return &S::reachableChanged;
    case StationFact::Control: return &S::controlChanged;
    case StationFact::CertificateMismatch: return &S::certificateMismatchChanged;
    case StationFact::ReadOnlyReason: return &S::readOnlyReasonChanged;
    case StationFact::Nickname: return &S::nicknameChanged;
    case StationFact::UserLock: return &S::userLockChanged;
    case StationFact::DeviceOrder: return &S::deviceOrderChanged;
    case StationFact::PlannedModes: return &S::plannedModesChanged;
    case StationFact::Defaults: return &S::defaultsChanged;
    case StationFact::ConnectedSince: return &S::connectedSinceChanged;
    case StationFact::Offline: return &S::offlineChanged;
    case StationFact::PrefillHost: return &S::prefillHostChanged;
    case StationFact::OtherSystemsTab: return &S::otherSystemsTabChanged;
    }
    Q_UNREACHABLE();
    return &S::changed;
}

QMetaObject::Connection StationChanges::hear(const StationRead& station, StationFact fact,
                                             const QObject* context, std::function<void()> onChange)
{
    return QObject::connect(&station, signalOf(fact), context, std::move(onChange));
}

QMetaObject::Connection StationChanges::hear(const StationRead& station, const QStringList& kinds,
                                             const QObject* context, std::function<void()> onChange)
{
    return station.mirrorChanges().subscribe(kinds, context, std::move(onChange));
}

QList<QMetaObject::Connection> StationChanges::hear(const StationRead& station, const QStringList& kinds,
                                                    const QList<StationFact>& facts, const QObject* context,
                                                    std::function<void()> onChange)
{
    // The caller needs the whole list to stop listening early: disconnecting one entry leaves the
    // others running.
    QList<QMetaObject::Connection> connections;
    QStringList names = kinds;
    for (const StationFact fact : facts) {
        // A fact known to StoreFacts joins the kinds under its name, so that it shares their
        // single subscription and does not call onChange separately.
        if (const StoreFacts::Fact* told = StoreFacts::of(signalOf(fact)))
            names << told->name;
        else
            connections << QObject::connect(&station, signalOf(fact), context, onChange);
    }
    // onChange is copied into the direct connections above and may be moved only here, after the
    // last copy. With two facts unknown to StoreFacts the list ends up with three connections, as
    // the subscription is made even when names is empty.
    connections << station.mirrorChanges().subscribe(names, context, std::move(onChange));
    return connections;
}
