#pragma once

#include "links/shure/common/PSMFound.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class PSM1000Manager;
class QObject;
struct PSMScanRun;

/// One scan of the private /24 networks of this computer for P10T
/// transmitters (the preferred adapter's, else every scan source's), with
/// at most kMaxProbesInFlight probes at a time; what it hits joins the
/// discovery's list. A scan that is not quiet and found nothing says so
/// until something is found or added. Owned by the manager. GUI thread.
class PSMSubnetScan
{
public:
    static constexpr int kMaxProbesInFlight = 32;

    explicit PSMSubnetScan(PSM1000Manager& psm);

    [[nodiscard]] bool scanning() const { return m_scanning; }
    /// 0 to 1.
    [[nodiscard]] double progress() const { return m_progress; }
    /// The networks of the running (or last) scan, "a.b.c.".
    [[nodiscard]] const QStringList& prefixes() const { return m_prefixes; }
    /// The "nothing found" report while it stands.
    [[nodiscard]] const std::optional<QString>& missMessage() const { return m_missMessage; }

    /// Starts a scan unless one runs; a quiet one does not report that it
    /// found nothing. While the family is off or offline, or without a
    /// private network, says why instead.
    void start(bool quiet);
    /// Ends the scan; the probes still running go with it.
    void cancel();
    /// Withdraws the "nothing found" report (also from the page while it shows it).
    void clearMiss();

private:
    [[nodiscard]] QStringList targets(QStringList* prefixes);
    void startProbe(QObject* task, const std::shared_ptr<PSMScanRun>& run);
    void finished(int hits);

    PSM1000Manager& m_psm;
    /// The running scan's probes' context: deleting it ends them.
    QPointer<QObject> m_task;
    bool m_scanning = false;
    double m_progress = 0;
    bool m_quiet = false;
    QStringList m_prefixes;
    std::optional<QString> m_missMessage;
};
