#pragma once

#include "fakes/FakeSSCDevice.h"

#include <QSet>

/// An L 6000 charger on loopback, on FakeSSCDevice's wire format: identity,
/// charging modules with their bays, storage mode, identify, a schema of
/// chosen size answered branch by branch, and subscriptions: a subscribe
/// batch is answered with the current values of its leaves, refused (as a
/// charger serving its 16 clients does) or left unanswered; leaves it does
/// not know are rejected with 404; notifications go to the subscriber's
/// port, or from another port.
///
///     FakeL6000Charger charger;
///     charger.setBay(3, 2, true, JSONValue::array({31.5, 8250}), "YELLOW_FLASHING");
///     chargers.addManual(charger.typedAddress());
///     charger.notifyBay(3, 2);                    // to the subscription link
///
/// Silence, held replies and errors come from FakeSSCDevice (setMode, setError).
class FakeL6000Charger : public FakeSSCDevice
{
    Q_OBJECT
public:
    /// How subscribe batches are answered.
    enum class Subscriptions : quint8 {
        answer, ///< with the current values of the leaves asked
        refuse, ///< with an error on "osc/state/subscribe"
        ignore, ///< not at all
    };

    /// An L 6000 named "Rack" (serial "L6K-1") with an LM 6060 in module 1,
    /// a charging battery in bay 1-1 and bay 1-2 empty.
    explicit FakeL6000Charger(QObject* parent = nullptr);

    /// The product text it reports: "L 6000" (the default) or "L6000", as
    /// chargers of other firmware write it.
    void setProduct(const QString& product);
    /// "127.0.0.1:<port>", as a user types it.
    [[nodiscard]] QString typedAddress() const;
    void setModule(int module, qint64 type);
    void setBay(int module, int bay, bool present, const JSONValue& parameters, const QString& led);

    // ---- subscriptions ---------------------------------------------------------------------
    void setSubscriptions(Subscriptions answer) { m_subscriptions = answer; }
    /// The leaf ("/"-joined) is rejected with 404 whenever it is subscribed.
    void rejectLeaf(const QString& path) { m_rejected.insert(path); }
    /// The subscribe datagrams received (cancels not counted).
    [[nodiscard]] int subscribeCount() const { return m_subscribes; }
    [[nodiscard]] int cancelCount() const { return m_cancels; }
    /// The subscribe (and cancel) datagrams received, in order.
    [[nodiscard]] const QList<JSONValue>& subscribeRequests() const { return m_subscribeRequests; }
    /// A subscription came and was not cancelled since.
    [[nodiscard]] bool hasSubscriber() const { return m_subscriberPort != 0; }
    /// Sends the message to the subscriber; false without one.
    bool notify(const JSONValue& message);
    /// The same from a socket on another port.
    bool notifyFromOtherPort(const JSONValue& message);
    /// The bay's current values as a notification.
    [[nodiscard]] JSONValue bayNotification(int module, int bay) const;

    // ---- the schema ------------------------------------------------------------------------
    /// The schema it answers: branches are empty objects in an answer and
    /// are asked one by one, leaves are null.
    void setSchema(const JSONValue::Object& schema) { m_schema = schema; }
    /// A schema of the usual branches (with an identify, a reset and a
    /// subscribe leaf among them) and `extra` further leaves in groups of 50.
    void setSchemaLeaves(int extra);
    /// Answers branch questions only in the object form (not in an array).
    void setObjectFormOnly(bool on) { m_objectFormOnly = on; }
    /// The leaves asked one by one ("/"-joined), in order.
    [[nodiscard]] QStringList leavesAsked() const;

protected:
    QByteArray replyTo(const QByteArray& datagram) override;

private:
    [[nodiscard]] QByteArray answerSubscribe(const JSONValue::Array& elements);
    [[nodiscard]] QByteArray answerSchema(const JSONValue& asked);

    Subscriptions m_subscriptions = Subscriptions::answer;
    QSet<QString> m_rejected;
    int m_subscribes = 0;
    int m_cancels = 0;
    QList<JSONValue> m_subscribeRequests;
    QHostAddress m_subscriber;
    quint16 m_subscriberPort = 0;
    JSONValue::Object m_schema;
    bool m_objectFormOnly = false;
};
