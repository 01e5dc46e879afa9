#pragma once

#include "links/family/FamilyRecords.h"
#include "links/shure/common/AXFound.h"
#include "links/shure/common/PSMProbe.h"
#include "links/shure/common/PSMSLPSearch.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

/// The network search of a Shure family whose devices answer the model
/// probe (ULX-D, the chargers): the SLP search from the given sources, each
/// host that answers listed once per search as being checked and probed
/// once for a model with the family's prefixes, tried in turn, the
/// verdicts kept after the search stops (a late probe still lands; one for
/// a host a newer search no longer lists is dropped). The owner decides
/// when a search may start; `changed` runs after every change of found() or
/// discovering(). GUI thread; the owner outlives the search's callbacks
/// (they are cut when it goes).
///
///     ShureDiscovery search({u"ULXD"_s}, u"ULX-D"_s, 2202, this, [this] { Q_EMIT changed(); });
///     search.start(ShureDiscovery::sources(), {});   // replies arrive on the GUI thread
///     search.waiting(hosts(), removedIds());
class ShureDiscovery
{
public:
    /// Probes one host; `done` runs once unless `context` goes first.
    using Prober = std::function<void(const QString& host, QObject* context,
                                      std::function<void(std::optional<PSMProbe::Answer>)> done)>;

    ShureDiscovery(QStringList modelPrefixes, QString statsTarget, quint16 port, QObject* owner,
                   std::function<void()> changed);
    ~ShureDiscovery();
    ShureDiscovery(const ShureDiscovery&) = delete;
    ShureDiscovery& operator=(const ShureDiscovery&) = delete;

    /// The hosts that answered the current or last search, in the order of their first answer.
    [[nodiscard]] const QList<AXFound>& found() const { return m_found; }
    [[nodiscard]] bool discovering() const { return m_discovering; }
    /// The confirmed hosts neither listed nor removed.
    [[nodiscard]] QList<AXFound> waiting(const QStringList& listed, const QSet<QString>& removed) const;
    /// The confirmed hosts as the planning role lists them, listed or removed ones held.
    [[nodiscard]] QList<FamilyFound> familyFound(const QStringList& listed,
                                                 const QSet<QString>& removed) const;

    /// The IPv4 address of the adapter chosen in the settings when it is
    /// there, else those of every adapter the application scans from.
    [[nodiscard]] static QStringList sources();

    /// Empties found() and starts the SLP search from `sources`, answers
    /// from `ownIPs` skipped; nothing while a search runs.
    void start(const QStringList& sources, const QSet<QString>& ownIPs);
    /// Stops the search; found() stays.
    void stop();
    /// One SLP answer: ignored after a stop or for a host listed already; else listed and probed.
    void reply(const QString& host);
    /// A probe's result for a listed host.
    void probeDone(const QString& host, const std::optional<PSMProbe::Answer>& result);

    /// Replaces the TCP 2202 probes (tests): one call per host, whatever the
    /// number of prefixes; an empty one restores them.
    void setProber(Prober prober) { m_prober = std::move(prober); }
    /// The port hosts are probed on (tests point it at a simulator).
    void setPort(quint16 port) { m_port = port; }
    /// Where the SLP search sends (tests point it at loopback).
    void setDestination(const PSMSLPDestination& destination) { m_destination = destination; }
    /// The running search (tests read its sources).
    [[nodiscard]] const PSMSLPSearch* search() const { return m_slp.get(); }

private:
    /// Probes the host for a model starting with the prefix at `from`, then the next.
    void probe(const QString& host, qsizetype from);

    QStringList m_modelPrefixes;
    QString m_statsTarget;
    quint16 m_port;
    QObject* m_owner;
    std::function<void()> m_changed;
    QList<AXFound> m_found;
    bool m_discovering = false;
    Prober m_prober;
    PSMSLPDestination m_destination;
    std::unique_ptr<PSMSLPSearch> m_slp;
};
