#pragma once

#include "coordination/analysers/SerialLink.h"

#include <QCoroTask>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

/// The USB serial link to one RF Explorer: raw 8-bit at 500000 baud, every
/// operation one job in call order. Reads collect bytes until a parse
/// function finds a complete answer in the receive buffer (bounded: past
/// 1 000 000 bytes only the newest 100 000 are kept). A port is never
/// reopened. Held by shared pointer: a running operation keeps its port.
/// Thread: the GUI thread.
class RFExplorerPort : public std::enable_shared_from_this<RFExplorerPort>
{
public:
    static constexpr qint32 kBaudRate = 500000;
    static constexpr auto kPortVariable = "RFEXPLORER_PORT";
    /// The bytes a parse function consumed when it found an answer.
    using Parse = std::function<std::optional<qsizetype>(const QByteArray& buffer)>;

    explicit RFExplorerPort(QString path);
    ~RFExplorerPort();

    [[nodiscard]] const QString& path() const { return m_link.path(); }
    /// True when the device is open at 500000 baud.
    QCoro::Task<bool> open();
    /// Drops everything received so far.
    QCoro::Task<> clear();
    /// True when every byte was taken.
    QCoro::Task<bool> write(QByteArray bytes);
    /// True once `parse` found an answer (its bytes then leave the buffer);
    /// false after the time-out, or at once on a closed port without one.
    QCoro::Task<bool> read(double timeoutSeconds, Parse parse);
    /// The parsed value of read(), or nothing.
    template<class T>
    QCoro::Task<std::optional<T>>
    read(double timeoutSeconds,
         std::function<std::optional<std::pair<T, qsizetype>>(const QByteArray&)> parse)
    {
        std::optional<T> value;
        const bool found = co_await read(timeoutSeconds, [&value, &parse](const QByteArray& buffer) {
            std::optional<std::pair<T, qsizetype>> r = parse(buffer);
            if (!r)
                return std::optional<qsizetype>();
            value = std::move(r->first);
            return std::optional<qsizetype>(r->second);
        });
        co_return found ? value : std::nullopt;
    }
    /// Closes once the operations queued before have run; returns at once.
    void closePort();
    /// Ends the current wait for a reply at once, as a time-out would.
    void interrupt();

    /// "RFEXPLORER_PORT" when set and not empty, else the "ttyUSB" devices.
    [[nodiscard]] static QStringList candidatePorts();

private:
    SerialLink m_link;
};
