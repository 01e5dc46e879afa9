#pragma once

#include "links/shure/common/PSMLink.h"
#include "platform/InboxThread.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringDecoder>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>

class ClockTimer;
class QTcpServer;
class ShureSimClient;

/// One command a simulated Shure device received, split the way a device
/// reads it: `GET 1 CHAN_NAME`, `SET 3 SLOT_OFFSET 1 14`, `SET FLASH ON`.
struct ShureSimRequest
{
    QString verb;               ///< upper-cased ("GET", "SET", …)
    std::optional<int> channel; ///< the second word when it is a decimal integer
    QString key;                ///< upper-cased
    QString value;              ///< the rest, case kept; empty when none

    friend bool operator==(const ShureSimRequest&, const ShureSimRequest&) = default;

    /// The inner text of one "< … >" trimmed of spaces and tabs (a line end
    /// stays, so the word it ends is unknown to the device) and split at spaces into at
    /// most four pieces (runs of spaces count as one, the fourth keeps the
    /// rest unsplit): the verb, the channel when the next piece is a decimal
    /// integer (a sign allowed), the key, and the remaining pieces joined by
    /// single spaces. Nothing for fewer than two pieces or no key: the
    /// device answers "REP ERR".
    [[nodiscard]] static std::optional<ShureSimRequest> parse(const QString& text);
};

/// The value forms simulated Shure receivers read and write.
namespace ShureSimValue {

/// A decimal integer with an optional sign (leading zeros allowed); nothing
/// for anything else or beyond 18 significant digits.
[[nodiscard]] std::optional<qint64> integer(QStringView text);
/// "{" + the text filled with blanks to `width` (and cut to it) + "}".
[[nodiscard]] QString braced(const QString& text, qsizetype width);
/// A name a receiver takes: one pair of enclosing braces removed, then 1 to
/// 8 characters of the Shure name alphabet (AXProtocol::nameCharacters());
/// nothing for any other value.
[[nodiscard]] std::optional<QString> name(const QString& value);

} // namespace ShureSimValue

/// One client's text as a simulated Shure device reads it, read by read:
/// cut into the commands between "<" and the next ">" (PSMParse::extract),
/// text outside them dropped, an unfinished command kept for the read that
/// ends it. A command whose text from its "<" grows past the bound before
/// its ">" (PSMLink's, by default) is one malformed command: the device
/// refuses it once and drops the rest of it, up to that ">".
///
///     ShureSimFrames frames;
///     frames.take(u"noise < GET 1 AUD");    // nothing yet
///     frames.take(u"IO_GAIN >< GET 1 X >"); // " GET 1 AUDIO_GAIN ", " GET 1 X "
///
/// Pure state, no I/O.
class ShureSimFrames
{
public:
    /// One command a client sent, in order.
    struct Frame
    {
        QString command;       ///< its inner text, untrimmed; empty when overlong
        bool overlong = false; ///< past the bound: refused, never read
        friend bool operator==(const Frame&, const Frame&) = default;
    };

    explicit ShureSimFrames(qsizetype boundChars = PSMLink::kBufferLimitChars)
        : m_bound(boundChars)
    {
    }

    /// The commands that the text (the next piece the client sent) ends.
    [[nodiscard]] QList<Frame> take(QStringView text);

private:
    qsizetype m_bound;
    QString m_buffer;
    bool m_skipping = false; ///< inside an overlong command, until its ">"
};

/// One simulated Shure device on 127.0.0.1: its listener, its clients
/// (ShureSimClient) and their commands (ShureSimFrames). A family's
/// simulated device derives from it and answers command(). It lives and
/// runs on its simulator's thread (ShureSimulator), and nothing of it is
/// touched from another.
///
/// The clients take turns: a turn reads at most kReadBytes of one client's
/// input and handles its commands, until their answers reach kTurnReplyBytes;
/// what is left waits for the client's next turn, after the other clients
/// had theirs. Before each turn the thread takes what its callers handed
/// over (InboxThread::betweenTurns()). A client with more than
/// ShureSimClient::kUnsentBytesLimit waiting gets no turn until it takes
/// some, and hears nothing besides its answers (no changes, no samples)
/// until it is back within the bound, so what waits for a client that
/// never reads stays bounded; one that takes nothing for
/// ShureSimClient::kStallMs is cut off, its connection reset, and the others
/// go on. A reader, however slow, is never cut off. A client whose stream
/// ends (a half-close after its commands) gets every answer to what it sent
/// before, then an orderly close; it hears nothing else then. One that
/// fails leaves silently.
class ShureSimDevice : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kReadBytes = 8192;
    /// What one turn of a client's commands may answer before the other
    /// clients have their turns: some twenty answers to "GET 0 ALL".
    static constexpr qint64 kTurnReplyBytes = 64 * 1024;
    /// What every Shure device answers to a command it cannot read.
    static inline const QString kRefusal = QStringLiteral("REP ERR");

    explicit ShureSimDevice(QObject* parent = nullptr);
    ~ShureSimDevice() override;

    /// Listens on 127.0.0.1 only, on `port` (0: one the system picks); false
    /// when the port cannot be had.
    bool listen(quint16 port);
    /// Closes the listener and every client, its delayed replies dropped;
    /// nothing more is sent.
    void stop();
    [[nodiscard]] quint16 port() const;
    /// The clients that hear what it tells all: not those whose stream
    /// ended and wait only for their last answers, nor those past the bound.
    [[nodiscard]] int clientCount() const;
    /// What waits to be written to its clients, all together.
    [[nodiscard]] qint64 queuedBytes() const;
    /// The most one client's turn held so far: what it answered (to
    /// anyone) and how many reads of its input it made.
    struct TurnPeak
    {
        qint64 replyBytes = 0;
        int reads = 0;
    };
    [[nodiscard]] TurnPeak turnPeak() const { return m_turnPeak; }

protected:
    /// One command (the untrimmed inner text of "< … >") from a client.
    virtual void command(const QString& text, ShureSimClient* from) = 0;
    /// Sends "< " + reply + " >" (no line end) to `to`, or to every client
    /// that hears what is told to all when `to` is nullptr.
    void say(const QString& reply, ShureSimClient* to = nullptr);
    /// Sends the reply to every client `delayMs` from now on the shared
    /// Clock, unless the device stops first. One timer serves every reply
    /// that waits, and each delay's replies wait in the order they were
    /// given, so a storm of them costs the same for each.
    void sayLater(qint64 delayMs, const QString& reply);

private:
    /// What the device keeps of a client's input.
    struct Reader
    {
        QStringDecoder decoder{QStringDecoder::Utf8};
        ShureSimFrames frames;
        /// The commands of the last read, from `next` on not yet handled.
        QList<ShureSimFrames::Frame> pending;
        qsizetype next = 0;
        bool inputEnded = false;
        bool turnQueued = false;
        /// No turn until it takes what waits for it.
        bool waiting = false;
    };
    struct Later
    {
        qint64 dueMs = 0;
        QString reply;
    };

    /// Within the bound of what may wait for it.
    [[nodiscard]] static bool canTake(const ShureSimClient* client);
    void accept(qintptr descriptor);
    void turn(ShureSimClient* client);
    /// Runs the client's next turn once the event loop turns.
    void queueTurn(ShureSimClient* client);
    /// After its turn: the next one queued, the socket watched, or the
    /// client gone once its last answers are written.
    void afterTurn(ShureSimClient* client, Reader& reader);
    void tookSome(ShureSimClient* client);
    void ended(ShureSimClient* client);
    void sayDue();
    void armLater();

    QTcpServer* m_server = nullptr;
    std::map<ShureSimClient*, Reader> m_clients;
    /// Answers queued during the turn under way, to anyone.
    qint64 m_turnBytes = 0;
    /// Whose turn is under way; nullptr between turns.
    ShureSimClient* m_turnOf = nullptr;
    TurnPeak m_turnPeak;
    /// The delayed replies, by delay; within one delay in order.
    std::map<qint64, std::deque<Later>> m_later;
    QPointer<ClockTimer> m_laterTimer;
    /// When the timer fires.
    qint64 m_laterDueMs = 0;
};

/// The simulated devices of one Shure family, named by a host of the
/// family's prefix and a number ("sim-ad4q-3"): the first ensure() of a
/// host starts its device on 127.0.0.1, port base + number, and stop()
/// ends it. A family's simulator derives from it and makes its devices. The
/// port base is injectable, so parallel tests never collide; base 0 puts
/// every device on a port the system picks.
///
/// Every device of the family lives and runs on the simulator's one thread
/// (InboxThread, named by the family: "axient.sim"), made with the
/// simulator and ended with it (or as the application goes, whichever is
/// first). Its callers stay on the thread that made it (the GUI thread):
/// ensure() waits until the device listens (at most one client's turn,
/// however many clients are busy), stop() hands its work over and
/// returns at once, and what they learn of a device is asked on its thread
/// (withDevice()), in order after what they handed over before.
class ShureSimulator
{
public:
    ShureSimulator(QString prefix, int maxNumber, quint16 portBase, const QString& threadName);
    virtual ~ShureSimulator();
    ShureSimulator(const ShureSimulator&) = delete;
    ShureSimulator& operator=(const ShureSimulator&) = delete;

    [[nodiscard]] const QString& prefix() const { return m_prefix; }
    /// The device number of a host: the text after the prefix as a decimal
    /// number from 1 to maxNumber; nothing for any other host.
    [[nodiscard]] std::optional<int> number(const QString& host) const;
    /// The port of a host's device: base + number; nothing for a host
    /// without a number or a port beyond 65535 (with base 0, the running
    /// device's own port, asked on the thread).
    [[nodiscard]] std::optional<quint16> portOf(const QString& host);

    /// Starts the host's device unless it runs and returns its port, once
    /// it listens. A device whose listener cannot be made is not kept (the
    /// next ensure tries again), and its port is still returned; the
    /// connection then fails like an unreachable device.
    std::optional<quint16> ensure(const QString& host);
    /// Ends the host's device, on the thread, after what was handed over
    /// before; returns at once. A later ensure() starts a fresh one.
    void stop(const QString& host);
    void stopAll();

    /// Calls `f` on the thread with the running device of a host (nullptr
    /// for none) and returns what it returns; the caller waits. What `f`
    /// reads of the device it reads there, never the pointer itself.
    template<class F> auto withDevice(const QString& host, F&& f)
    {
        using Result = std::invoke_result_t<F&, ShureSimDevice*>;
        if constexpr (std::is_void_v<Result>) {
            m_thread.run([&] { f(device(host)); });
        } else {
            Result result{};
            m_thread.run([&] { result = f(device(host)); });
            return result;
        }
    }
    /// The host's device runs.
    [[nodiscard]] bool running(const QString& host);
    /// The turns its devices' clients had so far, all together.
    [[nodiscard]] qint64 turns() { return m_thread.turns(); }
    /// The most of those turns a call (ensure(), withDevice(), …) waited.
    [[nodiscard]] qint64 longestCallWait() { return m_thread.longestRunWait(); }
    /// Its clients (clientCount()); 0 when it does not run.
    [[nodiscard]] int clientCount(const QString& host);

    [[nodiscard]] quint16 portBase() const { return m_portBase; }
    /// Devices started later listen on base + number (0: system-picked).
    void setPortBase(quint16 base) { m_portBase = base; }

protected:
    /// A new device, not yet listening; called on the thread.
    [[nodiscard]] virtual std::unique_ptr<ShureSimDevice> makeDevice(int number) = 0;

private:
    /// On the thread: the running device of a host; nullptr for none.
    [[nodiscard]] ShureSimDevice* device(const QString& host) const;
    /// Every device stopped and gone, then the thread.
    void end();
    /// On the thread: the device stopped now and deleted later.
    static void retire(std::unique_ptr<ShureSimDevice> device);
    void retireAll();

    QString m_prefix;
    int m_maxNumber = 0;
    quint16 m_portBase = 0;
    /// The thread's own: touched only there.
    std::map<QString, std::unique_ptr<ShureSimDevice>> m_devices;
    InboxThread m_thread;
};
