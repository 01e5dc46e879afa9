#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <optional>

class StationRead;
class StationState;
class StationWrites;

/// What a reset does besides its fixed steps (links, ports, antennas, the
/// backup before them and the re-read after).
struct BaseStationResetOptions
{
    bool rfChannels = false;     ///< every channel 6 MHz and 50 mW; frequencies kept
    bool deviceSettings = false; ///< every device to its defaults, on the first RF channel
    bool unpairAll = false;
    bool rename = false;
    QString newName;
    friend bool operator==(const BaseStationResetOptions&, const BaseStationResetOptions&) = default;
};

/// Brings a base station's settings back to defaults, one step after the
/// other, after saving a backup of the whole setup; never frequencies, never
/// a factory reset. Every request goes through the store's operations and
/// write path. Each step leaves log lines and raises the progress; only a
/// backup that cannot be written stops a run, before anything changed.
///
///     BaseStationResetter resetter;
///     co_await resetter.run(writes, connection, {.deviceSettings = true});
///     resetter.log().last().text;   // "Done – all steps succeeded."
///
/// GUI thread. A run holds the store weakly and ends when it goes away.
class BaseStationResetter : public QObject
{
    Q_OBJECT
public:
    struct LogLine
    {
        QUuid id;
        bool ok = true;
        QString text;
    };

    explicit BaseStationResetter(QObject* parent = nullptr);
    ~BaseStationResetter() override;

    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] bool running() const { return m_running; }
    [[nodiscard]] bool finished() const { return m_finished; }
    [[nodiscard]] const QList<LogLine>& log() const { return m_log; }
    /// The backup the last run that got that far wrote.
    [[nodiscard]] std::optional<QString> backupPath() const { return m_backupPath; }

    /// Does nothing while a run goes; a read-only store gets one line and no request.
    QCoro::Task<> run(StationWrites& writes, StationState& connection, BaseStationResetOptions options);

Q_SIGNALS:
    void changed();

private:
    struct Run;
    /// One step of a run after the backup; false when the resetter or the
    /// store went away during it.
    using Step = QCoro::Task<bool> (BaseStationResetter::*)(Run&);

    void note(bool ok, const QString& text);
    void step(int done, int total);
    void end();
    [[nodiscard]] bool backUp(const StationRead& store);
    QCoro::Task<bool> removeLinks(Run& run);
    QCoro::Task<bool> resetPorts(Run& run);
    QCoro::Task<bool> resetAntennas(Run& run);
    QCoro::Task<bool> resetRFChannels(Run& run);
    QCoro::Task<bool> resetDevices(Run& run);
    QCoro::Task<bool> unpairDevices(Run& run);
    QCoro::Task<bool> rename(Run& run);
    void summarise(StationWrites& writes);

    double m_progress = 0;
    bool m_running = false;
    bool m_finished = false;
    QList<LogLine> m_log;
    std::optional<QString> m_backupPath;
};
