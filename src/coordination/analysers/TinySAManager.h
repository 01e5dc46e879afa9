#pragma once

#include "coordination/analysers/AnalyserTrace.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

class TinySAPort;

enum class TinySAModel : quint8 { basic, ultra };

/// The tinySA behind the hub's analyser panel and the tinySA self-check:
/// finds the analyser on the USB serial ports, tells the Basic from the
/// Ultra, sweeps a range endlessly in segments with averaging and peak hold
/// and publishes each completed sweep as a ScanResult. Keeps an Estonian log
/// of the newest 300 lines. Settings under "tinysa." in the user defaults.
///
/// One process-wide instance (shared(), reset in tests). GUI thread; the
/// sweep loop holds the port and only a weak reference to the manager.
class TinySAManager : public QObject
{
    Q_OBJECT
public:
    enum class Resolution : int { fast = 100, normal = 50, fine = 25 };
    static constexpr auto kResolutionKey = "tinysa.resolution";
    static constexpr auto kRbwKey = "tinysa.rbw2";
    static constexpr auto kLnaKey = "tinysa.lna";
    static constexpr auto kAverageKey = "tinysa.average";
    static constexpr int kLogLimit = 300;

    explicit TinySAManager(QObject* parent = nullptr);
    ~TinySAManager() override;
    static TinySAManager& shared();

    /// "tinySA" or "tinySA Ultra".
    [[nodiscard]] static QString modelText(TinySAModel model);
    [[nodiscard]] static QList<Resolution> resolutions();
    [[nodiscard]] static QString label(Resolution resolution);
    /// What a "version" reply tells: its first line and the model (the Ultra
    /// when that line starts with "tinySA4", in any case); nothing when the
    /// reply does not name a tinySA anywhere.
    struct VersionReply
    {
        QString version;
        TinySAModel model = TinySAModel::basic;
        friend bool operator==(const VersionReply&, const VersionReply&) = default;
    };
    [[nodiscard]] static std::optional<VersionReply> readVersion(const QString& reply);
    /// The name an "info" reply gives: its first line that starts with
    /// "tinySA" (in any case), else the model's text.
    [[nodiscard]] static QString readModelName(const QString& info, TinySAModel model);
    /// The levels of a scan reply, in reply order: the second word of every
    /// line that has one and reads as a finite number.
    [[nodiscard]] static QList<double> scanLevels(const QString& reply);

    // ---- published ----
    [[nodiscard]] const QStringList& ports() const { return m_ports; }
    [[nodiscard]] const std::optional<QString>& connectedPath() const { return m_connectedPath; }
    [[nodiscard]] std::optional<TinySAModel> model() const { return m_model; }
    [[nodiscard]] const QString& version() const { return m_version; }
    [[nodiscard]] const QString& modelName() const { return m_modelName; }
    [[nodiscard]] bool scanning() const { return m_scanning; }
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] int sweeps() const { return m_trace.sweeps(); }
    [[nodiscard]] const std::optional<QString>& message() const { return m_message; }
    [[nodiscard]] const QStringList& log() const { return m_log; }
    [[nodiscard]] const ScanResult& result() const { return m_trace.result(); }
    [[nodiscard]] std::optional<int> savedAtSweep() const { return m_trace.savedAtSweep(); }
    /// A trace that was not saved since its last completed sweep.
    [[nodiscard]] bool hasUnsavedScan() const { return m_trace.hasUnsavedScan(); }

    // ---- settings ----
    /// The sweep step in kHz as stored (50 when absent).
    [[nodiscard]] int resolutionRaw() const;
    void setResolutionRaw(int kHz);
    /// The stored value's step; a value that is no resolution counts as normal.
    [[nodiscard]] Resolution resolution() const;
    [[nodiscard]] QString rbw() const;
    void setRbw(const QString& rbw);
    [[nodiscard]] bool lna() const;
    void setLna(bool on);
    [[nodiscard]] bool average() const;
    void setAverage(bool on);

    // ---- operations ----
    /// Drops the old connection and probes every candidate port in order.
    QCoro::Task<> connect();
    void disconnect();
    /// Starts the sweep loop over the range; nothing without a connection,
    /// while sweeping, or for bounds that are not finite whole kHz numbers.
    void start(double minMHz, double maxMHz);
    void stop();
    void resetPeak();
    /// Stores the peak-hold trace in the scan library; false when nothing
    /// was stored.
    bool saveToLibrary(const std::optional<QString>& name = std::nullopt,
                       const std::optional<QString>& note = std::nullopt);
    /// The current result as CSV (three header lines, then one row per point).
    [[nodiscard]] QString csvText() const;
    /// The CSV of a sweep: a row per point of the longer list, an empty
    /// column where the other list is shorter.
    [[nodiscard]] static QString csvFor(const QString& modelName, const QString& version, const QString& rbw,
                                        const ScanResult& result);

Q_SIGNALS:
    /// A published field changed.
    void changed();

private:
    struct Sweep;
    static QCoro::Task<> sweepLoop(std::shared_ptr<TinySAPort> port, QPointer<TinySAManager> manager,
                                   std::shared_ptr<Sweep> sweep);
    void logLine(const QString& text);
    void failed(const QString& text);
    void finishSweep(const QList<double>& levels, qint64 startKHz, qint64 stepKHz);

    QStringList m_ports;
    std::optional<QString> m_connectedPath;
    std::optional<TinySAModel> m_model;
    QString m_version;
    QString m_modelName;
    bool m_scanning = false;
    double m_progress = 0.0;
    std::optional<QString> m_message;
    QStringList m_log;

    std::shared_ptr<TinySAPort> m_port;
    std::shared_ptr<Sweep> m_task;
    AnalyserTrace m_trace;
};
