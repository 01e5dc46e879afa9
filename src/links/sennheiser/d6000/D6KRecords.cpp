#include "links/sennheiser/d6000/D6KRecords.h"

#include "foundation/data/TextBlanks.h"
#include "foundation/settings/AppLanguage.h"

#include <QRegularExpression>

QString D6KChannel::displayName() const
{
    const QString trimmed = TextBlanks::spacesAndTabsTrimmed(name);
    return trimmed.isEmpty() ? QStringLiteral("RX %1").arg(index) : trimmed;
}

bool D6KChannel::hasTransmitter() const
{
    return txBattery.has_value() || !txName.isEmpty() || !txType.isEmpty();
}

std::optional<qint64> D6KChannel::batteryPercent() const
{
    if (!txBattery)
        return std::nullopt;
    const QString trimmed = txBattery->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (trimmed.toLower() == u"low")
        return 5;
    const QString digits = QString(trimmed).remove(u'%').trimmed();
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (!whole.match(digits).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

QString D6KChannel::batteryText() const
{
    if (!txBattery || txBattery->isEmpty())
        return QStringLiteral("–");
    if (txBattery->toLower() == u"low")
        return QStringLiteral("Low");
    return *txBattery;
}

QString D6KChannel::bankText() const
{
    if (!bank)
        return {};
    if (*bank == u"--")
        return L("käsitsi", "manual");
    if (!bankChannel)
        return bank->toUpper();
    return bank->toUpper() + u'.' + QStringLiteral("%1").arg(*bankChannel, 2, 10, QLatin1Char('0'));
}

D6KReceiver::D6KReceiver(const QString& id, const QString& name)
    : id(id)
    , name(name)
{
    for (int index = 1; index <= 2; ++index) {
        D6KChannel channel;
        channel.id = id + QStringLiteral("/rx") + QString::number(index);
        channel.receiverId = id;
        channel.index = index;
        channels.append(channel);
    }
}

QString D6KReceiver::productLabel() const
{
    if (!product.isEmpty() && product.toUpper().contains(u"DANTE"))
        return QStringLiteral("EM 6000 Dante");
    return QStringLiteral("EM 6000");
}

namespace D6KParse {

std::optional<JSONValue> field(const std::optional<JSONValue>& value, const QString& key)
{
    if (!value || !value->isObject())
        return std::nullopt;
    if (auto exact = (*value)[key])
        return exact;
    const JSONValue::Object members = *value->objectValue();
    for (auto it = members.cbegin(); it != members.cend(); ++it) {
        if (TextBlanks::spacesAndTabsTrimmed(it.key()) == key)
            return it.value();
    }
    return std::nullopt;
}

QString text(const JSONValue& value)
{
    switch (value.kind()) {
    case JSONValue::Kind::String: return *value.stringValue();
    case JSONValue::Kind::Number: return JSONValue::format(*value.doubleValue());
    case JSONValue::Kind::Bool: return *value.boolValue() ? QStringLiteral("jah") : QStringLiteral("ei");
    case JSONValue::Kind::Object: return value.encoded();
    case JSONValue::Kind::Array: {
        QStringList parts;
        const JSONValue::Array elements = *value.arrayValue(); // held for the whole loop
        for (const JSONValue& element : elements) {
            if (element.isString())
                parts.append(*element.stringValue());
            else if (element.isNumber())
                parts.append(JSONValue::format(*element.doubleValue()));
        }
        return parts.join(QStringLiteral(" · "));
    }
    case JSONValue::Kind::Null: return {};
    }
    return {};
}

} // namespace D6KParse
