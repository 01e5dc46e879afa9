#pragma once

#include "links/family/Family.h"
#include "links/family/FamilyBindingRoles.h"
#include "links/shure/common/PSMFound.h"
#include "links/shure/common/PSMSLPSearch.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class ClockTimer;
class PSM1000Manager;
class QObject;

/// Finding P10T transmitters: the views that use discovery are counted
/// (foreground ones apart); the first starts the SLP search, every answering
/// host is probed once on TCP 2202, and 4 s later a scan of the private /24
/// networks follows (PSMSubnetScan, again 60 s after each scan; a foreground
/// start brings a due scan forward). What was found, by any of them or by
/// hand, is listed in the order first seen. Owned by the manager. GUI thread.
class PSMDiscovery final : public FamilyRolePart, public FamilySearchRole, public FamilySearchShareRole
{
public:
    static constexpr qint64 kFirstScanDelayMs = 4000;
    static constexpr qint64 kForegroundScanDelayMs = 500;
    static constexpr qint64 kNextScanDelayMs = 60000;

    /// Probes one host for a P10T; `done` runs once unless `context` goes first.
    using Prober = std::function<void(const QString& host, QObject* context,
                                      std::function<void(std::optional<PSMFound>)> done)>;

    explicit PSMDiscovery(PSM1000Manager& psm);
    ~PSMDiscovery() override;
    PSMDiscovery(const PSMDiscovery&) = delete;
    PSMDiscovery& operator=(const PSMDiscovery&) = delete;

    [[nodiscard]] const QList<PSMFound>& found() const { return m_found; }
    /// The SLP search runs.
    [[nodiscard]] bool discovering() const { return m_discovering; }
    [[nodiscard]] int users() const { return m_users; }
    [[nodiscard]] int foregroundUsers() const { return m_foregroundUsers; }
    /// The results to offer: all but failed probes that neither mentioned
    /// Shure nor are added.
    [[nodiscard]] QList<PSMFound> visibleFound() const;
    /// The found transmitters as the network search lists them.
    [[nodiscard]] QList<FamilySearchRow> searchRows() const override;
    void startSearch() override { start(true); }
    void stopSearch() override { stop(true); }
    /// Adds the row's transmitter by its host.
    void addSearchRow(const QString& id, const QString& password) override;
    [[nodiscard]] bool takeSearchShare() override { return takeShare(true); }
    void releaseSearchShare() override { stop(true); }

    /// A view starts using discovery; counted, and paired with stop() of
    /// the same `foreground`. Nothing while the family is off or offline (a
    /// foreground start says so).
    void start(bool foreground);
    void stop(bool foreground);
    /// A share of discovery (start()): true when it was counted, so that
    /// only such a start is given back and another user's share is never taken.
    bool takeShare(bool foreground);
    /// The engine stopped: the search and the scan end at once; the counts
    /// stay for the next start.
    void halt();
    /// Ends the search thread before the manager goes (waits at most a
    /// receive time-out and a round).
    void finish();

    /// A reply of the SLP search, on the GUI thread.
    void slpReply(const QString& host, bool shure);
    /// Adds a typed address (as the manager's addHost()) and probes it for its name.
    bool addManual(const QString& text);
    /// A host the subnet scan found.
    void scanHit(const PSMFound& hit);
    /// The next subnet scan after `ms`, in place of one planned.
    void scheduleScan(qint64 ms);

    /// Probes one host (the TCP 2202 probe, or the tests' prober).
    void probe(const QString& host, QObject* context, std::function<void(std::optional<PSMFound>)> done);
    /// Replaces the TCP 2202 probe (tests); an empty one restores it.
    void setProber(Prober prober) { m_prober = std::move(prober); }
    /// Where the SLP search sends (tests point it at loopback).
    void setSLPDestination(const PSMSLPDestination& destination) { m_slpDestination = destination; }
    /// The running SLP search (tests read its sources and own addresses).
    [[nodiscard]] const PSMSLPSearch* slpSearch() const { return m_slp.get(); }

private:
    void end();
    void scanWhenDue();
    [[nodiscard]] PSMFound* entry(const QString& host);
    void probeDone(const QString& host, const std::optional<PSMFound>& result);

    PSM1000Manager& m_psm;
    QList<PSMFound> m_found;
    bool m_discovering = false;
    int m_users = 0;
    int m_foregroundUsers = 0;
    Prober m_prober;
    PSMSLPDestination m_slpDestination;
    std::unique_ptr<PSMSLPSearch> m_slp;
    QPointer<ClockTimer> m_scanTimer;
};
