#include "fakes/FakeL6000Charger.h"

#include "links/sennheiser/l6000/ChargerCodec.h"

#include <QUdpSocket>

namespace {

QString chargerSlotKey(int module)
{
    return QStringLiteral("slot") + QString::number(module);
}

QString chargerSubslotKey(int bay)
{
    return QStringLiteral("subslot") + QString::number(bay);
}

/// The object with each branch below it left empty, as a schema answer holds it.
JSONValue::Object schemaLevel(const JSONValue::Object& object)
{
    JSONValue::Object level;
    for (auto it = object.cbegin(); it != object.cend(); ++it)
        level.insert(it.key(), it.value().isObject() ? JSONValue(JSONValue::Object{}) : it.value());
    return level;
}

/// The path a single-path question names, down to its null leaf.
QStringList questionPath(JSONValue value)
{
    QStringList path;
    while (value.isObject() && value.members().size() == 1) {
        path.append(value.members().front().first);
        const JSONValue next = value.members().front().second;
        value = next;
    }
    return value.isNull() ? path : QStringList{};
}

JSONValue errorReply(const QStringList& path, qint64 code, const QString& description)
{
    JSONValue::Object tree;
    SSC::insert(path, JSONValue::array({JSONValue(code), JSONValue::object({{"desc", description}})}), tree);
    return JSONValue::object({{"osc", JSONValue::object({{"error", JSONValue::array({JSONValue(tree)})}})}});
}

} // namespace

FakeL6000Charger::FakeL6000Charger(QObject* parent)
    : FakeSSCDevice(QHostAddress::LocalHost, parent)
{
    setValue(QStringLiteral("device/name"), "Rack");
    setValue(QStringLiteral("device/identity/product"), "L 6000");
    setValue(QStringLiteral("device/identity/serial"), "L6K-1");
    setValue(QStringLiteral("device/identity/version"), "1.2.3");
    setValue(QStringLiteral("device/storage_mode"), false);
    setValue(QStringLiteral("device/warnings"), "");
    setValue(QStringLiteral("device/identify"), JSONValue());
    for (int module = 1; module <= 4; ++module) {
        for (int bay = 1; bay <= 2; ++bay)
            setValue(chargerSlotKey(module) + u'/' + chargerSubslotKey(bay) + QStringLiteral("/identify"),
                     JSONValue());
    }
    setModule(1, 1);
    setBay(1, 1, true, JSONValue::array({31.5, 8250, 2000, 500, 0, 3, 10, 60, 12, 98, 1, 5}),
           QStringLiteral("YELLOW_FLASHING"));
    setBay(1, 2, false, JSONValue(), QStringLiteral("OFF"));
}

void FakeL6000Charger::setProduct(const QString& product)
{
    setValue(QStringLiteral("device/identity/product"), product);
}

QString FakeL6000Charger::typedAddress() const
{
    return QStringLiteral("127.0.0.1:") + QString::number(port());
}

void FakeL6000Charger::setModule(int module, qint64 type)
{
    setValue(chargerSlotKey(module) + QStringLiteral("/type"), type);
}

void FakeL6000Charger::setBay(int module, int bay, bool present, const JSONValue& parameters,
                              const QString& led)
{
    const QString prefix = chargerSlotKey(module) + u'/' + chargerSubslotKey(bay) + u'/';
    setValue(prefix + QStringLiteral("accu_detection"), present);
    if (!parameters.isNull())
        setValue(prefix + QStringLiteral("accu_parameter"), parameters);
    setValue(prefix + QStringLiteral("led"), led);
}

bool FakeL6000Charger::notify(const JSONValue& message)
{
    const auto bytes = message.encodedBytes();
    return m_subscriberPort != 0 && bytes && sendTo(*bytes, m_subscriber, m_subscriberPort);
}

bool FakeL6000Charger::notifyFromOtherPort(const JSONValue& message)
{
    const auto bytes = message.encodedBytes();
    return m_subscriberPort != 0 && bytes && sendFrom(address(), 0, *bytes, m_subscriber, m_subscriberPort);
}

JSONValue FakeL6000Charger::bayNotification(int module, int bay) const
{
    JSONValue::Object message;
    const QStringList prefix{chargerSlotKey(module), chargerSubslotKey(bay)};
    for (const char* leaf : {"accu_detection", "accu_parameter", "led"}) {
        const QStringList path = prefix + QStringList{QString::fromLatin1(leaf)};
        if (const auto value = storedValue(path.join(u'/')))
            SSC::insert(path, *value, message);
    }
    return JSONValue(message);
}

void FakeL6000Charger::setSchemaLeaves(int extra)
{
    JSONValue::Object schema = JSONValue::parse(QByteArray(R"({
        "device": {"name": null, "identify": null, "factory_reset": null, "Restart": null,
                   "storage_mode": null, "identity": {"product": null, "serial": null, "version": null}},
        "osc": {"version": null, "state": {"subscribe": null}},
        "slot1": {"type": null, "subslot1": {"identify": null, "led": null, "accu_detection": null}}
    })"))
                                   ->objectValue()
                                   .value_or(JSONValue::Object{});
    JSONValue::Object bulk;
    for (int i = 0; i < extra; ++i) {
        const QString group = QStringLiteral("g%1").arg(i / 50, 2, 10, QLatin1Char('0'));
        SSC::insert({group, QStringLiteral("p%1").arg(i, 3, 10, QLatin1Char('0'))}, JSONValue(), bulk);
    }
    if (!bulk.isEmpty())
        schema.insert(QStringLiteral("bulk"), JSONValue(bulk));
    m_schema = schema;
}

QStringList FakeL6000Charger::leavesAsked() const
{
    QStringList asked;
    for (const QByteArray& request : requests()) {
        const auto value = JSONValue::parse(request);
        const QStringList path = value ? questionPath(*value) : QStringList{};
        if (!path.isEmpty() && path.first() != QLatin1String("osc"))
            asked.append(path.join(u'/'));
    }
    return asked;
}

QByteArray FakeL6000Charger::replyTo(const QByteArray& datagram)
{
    const auto request = JSONValue::parse(datagram);
    if (request && request->isObject()) {
        const auto subscribe = SSC::value(
            {QStringLiteral("osc"), QStringLiteral("state"), QStringLiteral("subscribe")}, *request);
        if (subscribe && subscribe->isArray()) {
            m_subscribeRequests.append(*request);
            return answerSubscribe(*subscribe->arrayValue());
        }
        if (const auto schema = SSC::value({QStringLiteral("osc"), QStringLiteral("schema")}, *request))
            return answerSchema(*schema);
    }
    return FakeSSCDevice::replyTo(datagram);
}

QByteArray FakeL6000Charger::answerSubscribe(const JSONValue::Array& elements)
{
    const bool cancel = std::any_of(elements.cbegin(), elements.cend(), [](const JSONValue& element) {
        const auto options = element[QStringLiteral("#")];
        return options && (*options)[QStringLiteral("cancel")] == std::optional(JSONValue(true));
    });
    if (cancel) {
        ++m_cancels;
        m_subscriberPort = 0;
        return {};
    }
    ++m_subscribes;
    if (m_subscriptions == Subscriptions::refuse)
        return errorReply({QStringLiteral("osc"), QStringLiteral("state"), QStringLiteral("subscribe")}, 403,
                          QStringLiteral("too many subscribers"))
            .encodedBytes()
            .value_or(QByteArray());
    m_subscriber = peerAddress();
    m_subscriberPort = peerPort();
    if (m_subscriptions == Subscriptions::ignore)
        return {};
    return JSONValue::object({{"osc", JSONValue(subscribeAnswer(elements, m_rejected))}})
        .encodedBytes()
        .value_or(QByteArray());
}

QByteArray FakeL6000Charger::answerSchema(const JSONValue& asked)
{
    const auto reply = [](const JSONValue& schema) {
        return JSONValue::object({{"osc", JSONValue::object({{"schema", schema}})}})
            .encodedBytes()
            .value_or(QByteArray());
    };
    const auto elements = asked.arrayValue();
    const JSONValue question = elements && !elements->isEmpty() ? elements->first() : asked;
    const bool inArray = elements.has_value();
    const bool whole = question.isNull() || question.objectValue() == std::optional(JSONValue::Object{});
    if (whole) {
        const JSONValue top(schemaLevel(m_schema));
        return reply(inArray ? JSONValue::array({top}) : top);
    }
    const QStringList path = questionPath(question);
    const auto branch = path.isEmpty() ? std::nullopt : SSC::value(path, JSONValue(m_schema));
    if ((inArray && m_objectFormOnly) || !branch || !branch->isObject())
        return errorReply({QStringLiteral("osc"), QStringLiteral("schema")}, 404, QStringLiteral("not found"))
            .encodedBytes()
            .value_or(QByteArray());
    JSONValue::Object answer;
    SSC::insert(path, JSONValue(schemaLevel(*branch->objectValue())), answer);
    return reply(inArray ? JSONValue::array({JSONValue(answer)}) : JSONValue(answer));
}
