#pragma once

#include "coordination/analysers/SerialLink.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

/// The USB serial link to one tinySA: raw 8-bit at 115200 baud, the
/// analyser's text shell (a command line ended by CR; the reply is what
/// comes between the command's echo and the next "ch> " prompt). Commands
/// run one at a time in call order; a port is never reopened (a new probe
/// makes a new port). Held by shared pointer: a running command keeps its
/// port. Thread: the GUI thread.
class TinySAPort : public std::enable_shared_from_this<TinySAPort>
{
public:
    static constexpr qint32 kBaudRate = 115200;
    static constexpr auto kPortVariable = "TINYSA_PORT";

    explicit TinySAPort(QString path);
    ~TinySAPort();

    [[nodiscard]] const QString& path() const { return m_link.path(); }
    QCoro::Task<bool> open();
    /// The reply text, the empty text for the empty command, or nothing on
    /// any failure (closed port, short write, time-out, device gone, a reply
    /// that never decodes as ASCII, no echo of the command).
    QCoro::Task<std::optional<QString>> command(QString text, double timeoutSeconds);
    /// Closes once the commands queued before have run; returns at once.
    void closePort();
    /// Ends the current wait for a reply at once, as a time-out would.
    void interrupt();

    /// "TINYSA_PORT" when set and not empty, else the "ttyACM" devices.
    [[nodiscard]] static QStringList candidatePorts();
    /// The reply of `command` in the text received so far, or nothing while
    /// it is not complete.
    [[nodiscard]] static std::optional<QString> reply(const QByteArray& received, const QString& command);

private:
    SerialLink m_link;
};
