/*
 * Answers SSC requests, JSON trees in UDP datagrams, from a map of values keyed by "/"-joined leaf
 * paths. readPending records each datagram and its sender, has replyTo build the reply, and lets
 * the mode decide what becomes of it. replyTo first takes subscribe batches and, with the sweep
 * switched on, scan objects out of the request, fills the remaining leaves from the map, and then
 * puts the separate answers back in. A started sweep queues its result blocks in m_notifications,
 * which readPending sends after the reply in answer mode.
 */
#include "fakes/FakeSSCDevice.h"

#include <QNetworkDatagram>
#include <algorithm>

namespace {

/// Fills the leaves of a request tree; unknown leaves go into missing,
/// leaves the device refuses into refused.
JSONValue::Object fill(const JSONValue::Object& request, const QStringList& prefix,
                       QMap<QString, JSONValue>& values, const QMap<QString, JSONValue>& errors,
                       QStringList& missing, QStringList& refused)
{
    JSONValue::Object out;
    for (auto it = request.cbegin(); it != request.cend(); ++it) {
        const QStringList path = prefix + QStringList{it.key()};
        // An object is a branch and stays in the answer even if nothing below it has a value:
        // without a value for a/b, {"a":{"b":null}} is answered with {"a":{}}.
        if (const auto sub = it.value().objectValue()) {
            out.insert(it.key(), JSONValue(fill(*sub, path, values, errors, missing, refused)));
            continue;
        }
        const QString key = path.join(u'/');
        // Checked before the write, so setting a refused path leaves the stored value as it was.
        if (errors.contains(key)) {
            refused.append(key);
        } else if (!it.value().isNull()) {
            values.insert(key, it.value()); // a write
            out.insert(it.key(), it.value());
        } else if (values.contains(key)) {
            out.insert(it.key(), values.value(key));
        } else {
            missing.append(key);
        }
    }
    return out;
}

/// The paths of a tree's leaves (members that are no object), "/"-joined.
void sscLeavesOf(const JSONValue::Object& tree, const QStringList& prefix, QList<QStringList>& into)
{
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        const QStringList path = prefix + QStringList{it.key()};
        if (const auto sub = it.value().objectValue())
            sscLeavesOf(*sub, path, into);
        else
            into.append(path);
    }
}

bool isCancel(const JSONValue& element)
{
    const auto options = element[QStringLiteral("#")];
    return options && (*options)[QStringLiteral("cancel")] == std::optional(JSONValue(true));
}

} // namespace

JSONValue::Object FakeSSCDevice::subscribeAnswer(const JSONValue::Array& elements,
                                                 const QSet<QString>& rejected) const
{
    JSONValue::Array answers;
    JSONValue::Object errors;
    for (const JSONValue& element : elements) {
        // An element that is no object counts as an empty tree, so there is still one answer per
        // element, in the same order.
        JSONValue::Object tree = element.objectValue().value_or(JSONValue::Object{});
        JSONValue::Object answer{{QStringLiteral("#"), tree.value(QStringLiteral("#"))}};
        // The options must go before the leaves are listed, or they would be looked up as paths
        // such as "#/cancel".
        tree.remove(QStringLiteral("#"));
        QList<QStringList> leaves;
        if (!isCancel(element))
            sscLeavesOf(tree, {}, leaves);
        for (const QStringList& leaf : std::as_const(leaves)) {
            const QString key = leaf.join(u'/');
            // A rejection wins over a stored value. The rejected leaves of the whole batch are
            // merged into one error tree.
            if (rejected.contains(key))
                SSC::insert(leaf,
                            JSONValue::array({JSONValue(404), JSONValue::object({{"desc", "not found"}})}),
                            errors);
            else if (const auto value = storedValue(key))
                SSC::insert(leaf, *value, answer);
        }
        answers.append(JSONValue(answer));
    }
    JSONValue::Object osc{{QStringLiteral("state"), JSONValue::object({{"subscribe", JSONValue(answers)}})}};
    if (!errors.isEmpty())
        osc.insert(QStringLiteral("error"), JSONValue::array({JSONValue(errors)}));
    return osc;
}

void FakeSSCDevice::setError(const QString& path, qint64 code, const QString& description)
{
    m_errors.insert(path, JSONValue::array({JSONValue(code), JSONValue::object({{"desc", description}})}));
}

FakeSSCDevice::FakeSSCDevice(const QHostAddress& address, QObject* parent)
    : QObject(parent)
    , m_address(address)
{
    // Port 0 lets the system choose. The second socket thereby gets a port of its own on the same
    // address, which Mode::wrongSender needs.
    m_socket.bind(address, 0);
    m_otherSocket.bind(address, 0);
    connect(&m_socket, &QUdpSocket::readyRead, this, &FakeSSCDevice::readPending);
}

SSCEndpoint FakeSSCDevice::endpoint() const
{
    return SSCEndpoint::hostPort(m_address.toString(), port());
}

std::optional<JSONValue> FakeSSCDevice::storedValue(const QString& path) const
{
    const auto it = m_values.constFind(path);
    return it == m_values.cend() ? std::nullopt : std::optional(it.value());
}

int FakeSSCDevice::releaseHeld()
{
    // The list is emptied before sending, so each reply is released once and a second call returns
    // 0.
    const auto held = std::exchange(m_held, {});
    for (const Held& h : held)
        sendTo(h.bytes, h.to, h.port);
    return static_cast<int>(held.size());
}

bool FakeSSCDevice::sendToPeer(const QByteArray& datagram)
{
    // Port 0 stands for "no request received yet".
    if (m_peerPort == 0)
        return false;
    return sendTo(datagram, m_peerAddress, m_peerPort);
}

bool FakeSSCDevice::sendTo(const QByteArray& datagram, const QHostAddress& to, quint16 port)
{
    ++m_sent;
    return m_socket.writeDatagram(datagram, to, port) == datagram.size();
}

bool FakeSSCDevice::sendToPeer(const JSONValue& message)
{
    const auto bytes = message.encodedBytes();
    return bytes && sendToPeer(*bytes);
}

bool FakeSSCDevice::sendFrom(const QHostAddress& address, quint16 port, const QByteArray& datagram,
                             const QHostAddress& to, quint16 toPort)
{
    QUdpSocket socket;
    if (!socket.bind(address, port))
        return false;
    return socket.writeDatagram(datagram, to, toPort) == datagram.size();
}

void FakeSSCDevice::readPending()
{
    // Reads until nothing is pending, because QUdpSocket does not signal readyRead again while an
    // earlier datagram is left unread.
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        const QByteArray data = datagram.data();
        m_requests.append(data);
        m_peerAddress = datagram.senderAddress();
        m_peerPort = static_cast<quint16>(datagram.senderPort());
        // Emitted after the peer is recorded and before the reply is built, so a directly
        // connected slot can already call sendToPeer, and values or a mode it sets apply to this
        // very request.
        Q_EMIT requestReceived(data);
        // Built in every mode: a silent device still stores the values written to it and still
        // queues the blocks of a sweep.
        const QByteArray reply = replyTo(data);
        switch (m_mode) {
        case Mode::answer:
            if (!reply.isEmpty())
                sendTo(reply, datagram.senderAddress(), static_cast<quint16>(datagram.senderPort()));
            // Sent after the reply, so the confirmation of a sweep goes out before its blocks. In
            // the other modes the queue is kept until a request is handled in answer mode.
            for (const JSONValue& notification : std::exchange(m_notifications, {}))
                sendToPeer(notification);
            break;
        case Mode::silent: break;
        case Mode::hold:
            m_held.append({reply, datagram.senderAddress(), static_cast<quint16>(datagram.senderPort())});
            break;
        case Mode::garbage:
            sendTo(QByteArrayLiteral("<html>not json") + m_trailing, datagram.senderAddress(),
                   static_cast<quint16>(datagram.senderPort()));
            break;
        case Mode::wrongSender:
            // Goes past sendTo, so sentCount does not include it.
            m_otherSocket.writeDatagram(reply, datagram.senderAddress(),
                                        static_cast<quint16>(datagram.senderPort()));
            break;
        }
    }
}

QByteArray FakeSSCDevice::replyTo(const QByteArray& datagram)
{
    const auto request = JSONValue::parse(datagram);
    const auto tree = request ? request->objectValue() : std::nullopt;
    // Covers both bytes that do not parse and valid JSON that is no object, such as [1].
    if (!tree)
        return JSONValue::object(
                   {{"osc",
                     JSONValue::object(
                         {{"error", JSONValue::array({JSONValue::object({{"request", "parse error"}})})}})}})
                   .encodedBytes()
                   .value_or(QByteArray()) +
               m_trailing;
    JSONValue::Object asked = *tree;
    // A subscribe batch is no write: its trees are answered with what the device holds.
    std::optional<JSONValue::Object> subscribed;
    if (const auto batch = SSC::value(
            {QStringLiteral("osc"), QStringLiteral("state"), QStringLiteral("subscribe")}, *request);
        batch && batch->isArray()) {
        // Only an array gets here; a "subscribe" of another kind stays in the tree and is treated
        // like an ordinary leaf.
        subscribed = subscribeAnswer(*batch->arrayValue());
        JSONValue::Object osc =
            asked.value(QStringLiteral("osc")).objectValue().value_or(JSONValue::Object{});
        JSONValue::Object state =
            osc.value(QStringLiteral("state")).objectValue().value_or(JSONValue::Object{});
        state.remove(QStringLiteral("subscribe"));
        // Branches left empty are removed too, since fill would answer them with empty objects. A
        // request holding nothing but a subscribe batch leaves nothing to fill.
        if (state.isEmpty())
            osc.remove(QStringLiteral("state"));
        else
            osc.insert(QStringLiteral("state"), JSONValue(state));
        if (osc.isEmpty())
            asked.remove(QStringLiteral("osc"));
        else
            asked.insert(QStringLiteral("osc"), JSONValue(osc));
    }
    JSONValue::Object scanAnswers;
    if (m_scanSweep) {
        for (const QString& channel : {QStringLiteral("rx1"), QStringLiteral("rx2")}) {
            const auto node = asked.value(channel).objectValue();
            const auto scan = node ? node->value(QStringLiteral("scan")).objectValue() : std::nullopt;
            if (!scan)
                continue;
            // Answered apart from fill, which would take a config array for a plain write and
            // store it without starting a sweep.
            scanAnswers.insert(channel, JSONValue(answerScan(channel, *scan)));
            JSONValue::Object rest = *node;
            rest.remove(QStringLiteral("scan"));
            if (rest.isEmpty())
                asked.remove(channel);
            else
                asked.insert(channel, JSONValue(rest));
        }
    }
    QStringList missing;
    QStringList refused;
    JSONValue::Object filled = fill(asked, {}, m_values, m_errors, missing, refused);
    for (auto it = scanAnswers.cbegin(); it != scanAnswers.cend(); ++it) {
        // The channel may be absent here, because it was removed above if "scan" was its only
        // member; it is then created anew.
        JSONValue::Object node = filled.value(it.key()).objectValue().value_or(JSONValue::Object{});
        node.insert(QStringLiteral("scan"), it.value());
        filled.insert(it.key(), JSONValue(node));
    }
    if (subscribed) {
        JSONValue::Object osc =
            filled.value(QStringLiteral("osc")).objectValue().value_or(JSONValue::Object{});
        osc.insert(*subscribed);
        filled.insert(QStringLiteral("osc"), JSONValue(osc));
    }
    if (!refused.isEmpty()) {
        JSONValue::Object errorTree;
        for (const QString& path : std::as_const(refused))
            SSC::insert(path.split(u'/'), m_errors.value(path), errorTree);
        JSONValue::Object osc =
            filled.value(QStringLiteral("osc")).objectValue().value_or(JSONValue::Object{});
        osc.insert(QStringLiteral("error"), JSONValue::array({JSONValue(errorTree)}));
        filled.insert(QStringLiteral("osc"), JSONValue(osc));
    }
    // One unknown leaf replaces the whole reply with errors, each keyed by the joined path ("a/b")
    // and not nested. fill has run by then, so writes in the same request remain stored.
    if (!missing.isEmpty() && m_unknown == Unknown::error) {
        JSONValue::Array errors;
        for (const QString& path : missing)
            errors.append(JSONValue::object({{path, "address error"}}));
        return JSONValue::object({{"osc", JSONValue::object({{"error", JSONValue(errors)}})}})
                   .encodedBytes()
                   .value_or(QByteArray()) +
               m_trailing;
    }
    return JSONValue(filled).encodedBytes().value_or(QByteArray()) + m_trailing;
}

JSONValue FakeSSCDevice::scanBlock(qint64 from, qint64 to, qint64 step)
{
    JSONValue::Array block{JSONValue(0),    JSONValue(0),  JSONValue(step),
                           JSONValue(from), JSONValue(to), JSONValue(0)};
    // Both ends are included, and step must be positive for the loop to end. From 500000 to 550000
    // in steps of 25000 the pairs are 120, 110, then 121, 111, then 122, 112, after the six
    // leading entries.
    for (qint64 hz = from; hz <= to; hz += step) {
        block.append(JSONValue(scanRaw(hz)));
        block.append(JSONValue(scanRaw(hz) - 10));
    }
    return JSONValue(block);
}

JSONValue::Object FakeSSCDevice::answerScan(const QString& channel, const JSONValue::Object& scan)
{
    JSONValue::Object answer;
    const JSONValue config = scan.value(QStringLiteral("config"));
    if (const auto values = config.arrayValue(); values && !values->isEmpty()) {
        // A start needs a leading 1 and at least four entries; every other non-empty array ends
        // the sweep.
        if (values->first().intValue() == 1 && values->size() >= 4) {
            const qint64 start = values->at(1).intValue().value_or(0);
            const qint64 stop = values->at(2).intValue().value_or(0);
            // Raised to at least 1, because the block loops below advance by it.
            const qint64 step = std::max<qint64>(1, values->at(3).intValue().value_or(25000));
            m_sweeping = true;
            // There is one sweep state for both channels, so a start on rx2 replaces the limits
            // set on rx1.
            m_sweepConfig = {start, stop, step};
            answer.insert(QStringLiteral("config"),
                          JSONValue::array({JSONValue(1), JSONValue(start), JSONValue(stop), JSONValue(step),
                                            JSONValue(1)}));
            int index = 0;
            // Blocks hold 100 points and do not overlap. From 500000000 to 505000000 in steps of
            // 25000 there are 201 points: block 0 ends at 502475000, block 1 starts at 502500000,
            // and block 2 holds only the point 505000000. A skipped block still uses up its index.
            for (qint64 from = start; from <= stop; from += 100 * step, ++index) {
                if (m_skippedBlocks.contains(index))
                    continue;
                const JSONValue block = scanBlock(from, std::min(from + 99 * step, stop), step);
                JSONValue::Object notification;
                SSC::insert({channel, QStringLiteral("scan"), QStringLiteral("result")}, block, notification);
                m_notifications.append(JSONValue(notification));
            }
        } else {
            // The limits are kept, so result questions are still answered after the sweep has
            // ended.
            m_sweeping = false;
            answer.insert(QStringLiteral("config"), JSONValue::array({JSONValue(0)}));
        }
    } else if (scan.contains(QStringLiteral("config"))) {
        JSONValue::Array state{JSONValue(m_sweeping ? 1 : 0)};
        if (m_sweeping) {
            for (const qint64 value : std::as_const(m_sweepConfig))
                state.append(JSONValue(value));
            state.append(JSONValue(1));
        }
        answer.insert(QStringLiteral("config"), JSONValue(state));
    }
    const auto range = scan.value(QStringLiteral("result")).arrayValue();
    // Three limits mean that a sweep has been started at some time. The block is computed afresh
    // with that sweep's step, so blocks left out of the notifications can be fetched too. As
    // config is handled first, a start in the same request already counts.
    if (range && range->size() == 2 && m_sweepConfig.size() == 3) {
        const qint64 from = range->at(0).intValue().value_or(0);
        const qint64 to = range->at(1).intValue().value_or(0);
        answer.insert(QStringLiteral("result"), scanBlock(from, to, m_sweepConfig.at(2)));
    }
    return answer;
}
