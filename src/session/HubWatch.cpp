#include "session/HubWatch.h"

#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppSettings.h"
#include "links/family/FamilyRegistry.h"
#include "platform/Clock.h"
#include "session/SystemCounts.h"
#include "zadezavu/stations/StationTabs.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/TabHearings.h"

HubWatch::HubWatch(QObject* parent)
    : QObject(parent)
{
    // Counts read "connecting…" for the first seconds after the start, then change colour and text.
    static constexpr qint64 kGraceMs = 15'000;
    if (const qint64 since = SystemCounts::sinceStartMs(); since < kGraceMs)
        Clock::shared().singleShot(kGraceMs - since, this, [this] { poke(); });
}

HubWatch::~HubWatch() = default;

void HubWatch::watchFamilies(const QList<OtherSystemKind>& kinds, bool switches)
{
    for (const OtherSystemKind kind : kinds) {
        if (FamilyDevicesRole* devices = FamilyRegistry::shared().role<FamilyDevicesRole>(kind))
            devices->watchChanges(this, [this] { poke(); });
    }
    if (switches && !m_accessWatched) {
        m_accessWatched = true;
        connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, &HubWatch::poke);
    }
}

void HubWatch::watchStations(StationTabs& tabs)
{
    m_tabs = &tabs;
    if (!m_stores) {
        QList<StationFact> facts = StationNotices::statusFacts();
        facts += StationIdentity::nameFacts();
        m_stores = new TabHearings(
            [this, facts](const StationRead& tab, const QObject* context) {
                ++m_tabsHeard;
                StationChanges::hear(tab, {}, facts, context, [this] { poke(); });
            },
            this);
    }
    connect(&tabs, &StationTabs::stationsChanged, this, [this] {
        if (m_tabs)
            m_stores->follow(m_tabs->tabs());
        poke();
    });
    m_stores->follow(tabs.tabs());
}

void HubWatch::watchSettings(const QStringList& keys)
{
    connect(&AppSettings::shared(), &AppSettings::changed, this, [this, keys](const QString& key) {
        if (keys.contains(key))
            poke();
    });
}

void HubWatch::poke()
{
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pending = false;
            Q_EMIT changed();
        },
        Qt::QueuedConnection);
}
