#pragma once

#include "coordination/analysers/AnalyserTrace.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class RFExplorerPort;

/// The RF Explorer behind the hub's analyser panel: finds and identifies
/// the device, sweeps a range wider than one device sweep by retuning it
/// segment after segment onto one grid ("rfexplorer.stepKHz", 100 kHz by
/// default, at least 10), keeps a running average and a peak hold over
/// complete passes and publishes them as a ScanResult.
///
/// One process-wide instance (shared(), reset in tests). GUI thread; the
/// sweep loop holds the port and only a weak reference to the manager.
class RFExplorerManager : public QObject
{
    Q_OBJECT
public:
    static constexpr auto kStepKey = "rfexplorer.stepKHz";

    explicit RFExplorerManager(QObject* parent = nullptr);
    ~RFExplorerManager() override;
    static RFExplorerManager& shared();

    // ---- published ----
    [[nodiscard]] const std::optional<QString>& modelName() const { return m_modelName; }
    [[nodiscard]] bool scanning() const { return m_scanning; }
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] int sweeps() const { return m_trace.sweeps(); }
    [[nodiscard]] const std::optional<QString>& message() const { return m_message; }
    [[nodiscard]] const ScanResult& result() const { return m_trace.result(); }
    [[nodiscard]] std::optional<int> savedAtSweep() const { return m_trace.savedAtSweep(); }
    /// A trace that was not saved since its last completed sweep.
    [[nodiscard]] bool hasUnsavedScan() const { return m_trace.hasUnsavedScan(); }
    /// The device's range in kHz and its points per sweep.
    [[nodiscard]] std::pair<qint64, qint64> rangeKHz() const { return {m_loKHz, m_hiKHz}; }
    [[nodiscard]] qint64 points() const { return m_points; }

    /// The stored grid step (100 when absent).
    [[nodiscard]] qint64 stepKHz() const;
    void setStepKHz(qint64 kHz);

    // ---- operations ----
    /// Probes the candidate ports; a failed attempt leaves an earlier connection as it was.
    QCoro::Task<> connect();
    void disconnect();
    /// Sweeps the range clipped to the device's; nothing without a port or while sweeping.
    void start(double minMHz, double maxMHz);
    void stop();
    void resetPeak();
    bool saveToLibrary(const std::optional<QString>& name = std::nullopt);

Q_SIGNALS:
    /// A published field changed.
    void changed();

private:
    struct Sweep;
    static QCoro::Task<> sweepLoop(std::shared_ptr<RFExplorerPort> port, QPointer<RFExplorerManager> manager,
                                   std::shared_ptr<Sweep> sweep);
    void finishSweep(const QList<double>& row, qint64 startKHz, qint64 stepKHz);

    std::optional<QString> m_modelName;
    bool m_scanning = false;
    double m_progress = 0.0;
    std::optional<QString> m_message;

    std::shared_ptr<RFExplorerPort> m_port;
    qint64 m_loKHz = 240;
    qint64 m_hiKHz = 960000;
    qint64 m_points = 112;
    std::shared_ptr<Sweep> m_task;
    AnalyserTrace m_trace;
};
