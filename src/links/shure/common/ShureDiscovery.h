#pragma once

#include "links/family/Family.h"
#include "links/family/FamilyRecords.h"
#include "links/shure/common/AXFound.h"
#include "links/shure/common/PSMProbe.h"
#include "links/shure/common/PSMSLPSearch.h"
#include "platform/ThreadInbox.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class ShureLineManagerBase;

/// The network search of a Shure family on the line manager whose devices
/// answer the model probe (Axient Digital, ULX-D, the chargers), and its
/// search role: the SLP search from the chosen adapter (else every scan
/// source), this computer's own answers left out where the family says so,
/// each host that answers listed once per search as being checked and
/// probed once for a model with the family's prefixes, tried in turn, the
/// verdicts kept after the search stops (a late probe still lands; one for
/// a host a newer search no longer lists is dropped). A search starts only
/// while the family is on and not offline and the network is allowed; every
/// change of found() or discovering() is the manager's changed(). Owned by
/// the manager, which outlives the search's callbacks (they are cut when
/// the search goes). GUI thread.
///
///     ulxd.discovery().start();             // replies arrive on the GUI thread
///     ulxd.discovery().waitingFound();      // confirmed, neither listed nor removed
class ShureDiscovery final : public FamilyRolePart, public FamilySearchRole
{
public:
    /// Probes one host; `done` runs once unless `context` goes first.
    using Prober = std::function<void(const QString& host, QObject* context,
                                      std::function<void(std::optional<PSMProbe::Answer>)> done)>;

    struct Setup
    {
        /// The model prefixes a found device's probes accept, in the order tried.
        QStringList modelPrefixes;
        /// The NetworkStats target of every probe.
        QString statsTarget;
        /// The port found hosts are probed on.
        quint16 port = 0;
        /// The search leaves out the answers of the computer's own addresses.
        bool skipOwnAnswers = true;
    };

    ShureDiscovery(ShureLineManagerBase& manager, Setup setup);
    ~ShureDiscovery() override;
    ShureDiscovery(const ShureDiscovery&) = delete;
    ShureDiscovery& operator=(const ShureDiscovery&) = delete;

    /// The hosts that answered the current or last search, in the order of their first answer.
    [[nodiscard]] const QList<AXFound>& found() const { return m_found; }
    [[nodiscard]] bool discovering() const { return m_discovering; }
    /// The confirmed found devices neither listed nor removed.
    [[nodiscard]] QList<AXFound> waitingFound() const;
    /// The confirmed found devices as the planning role lists them, listed or removed ones held.
    [[nodiscard]] QList<FamilyFound> familyFound() const;

    /// The IPv4 address of the adapter chosen in the settings when it is
    /// there, else those of every adapter the application scans from.
    [[nodiscard]] static QStringList sources();

    /// Empties found() and starts the SLP search from sources(); nothing
    /// while the family is off or offline, a search runs or the network is
    /// forbidden.
    void start();
    /// Stops the search; found() stays.
    void stop();
    /// One SLP answer: ignored after a stop or for a host listed already;
    /// else listed as checking and probed once.
    void slpReply(const QString& host);
    /// A probe's result for a listed host (none: not one of the family's).
    void probeDone(const QString& host, const std::optional<PSMProbe::Answer>& result);

    /// Replaces the TCP 2202 probes (tests): one call per host, whatever the
    /// number of prefixes; an empty one restores them.
    void setProber(Prober prober) { m_prober = std::move(prober); }
    /// The port found hosts are probed on (tests point it at a fake).
    void setProbePort(quint16 port) { m_setup.port = port; }
    /// Where the SLP search sends (tests point it at loopback).
    void setSLPDestination(const PSMSLPDestination& destination) { m_destination = destination; }
    /// The running search (tests read its sources).
    [[nodiscard]] const PSMSLPSearch* slpSearch() const { return m_slp.get(); }

    // ---- the network search role ----------------------------------------------------------
    void startSearch() override { start(); }
    void stopSearch() override { stop(); }
    /// The found devices, listed ones marked added.
    [[nodiscard]] QList<FamilySearchRow> searchRows() const override;
    /// Adds the row's device by its host; the Shure families take no password.
    void addSearchRow(const QString& id, const QString& password) override;

private:
    /// Probes the host for a model starting with the prefix at `from`, then the next.
    void probe(const QString& host, qsizetype from);
    void announce();

    ShureLineManagerBase& m_manager;
    Setup m_setup;
    QList<AXFound> m_found;
    bool m_discovering = false;
    Prober m_prober;
    PSMSLPDestination m_destination;
    /// What the search thread hears, for this (the GUI) thread; outlives the search.
    ThreadInbox m_replies;
    std::unique_ptr<PSMSLPSearch> m_slp;
};
