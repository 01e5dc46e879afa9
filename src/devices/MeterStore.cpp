#include "devices/MeterStore.h"

#include "platform/Clock.h"

#include <QHash>
#include <algorithm>

namespace {
QDateTime distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}
constexpr double kFloorDb = -144;

double meterValue(const JSONValue& value)
{
    if (value.isNumber())
        return value.doubleValue().value_or(kFloorDb);
    if (const std::optional<QString> text = value.stringValue()) {
        bool ok = false;
        const double number = text->toDouble(&ok);
        // The whole text must be the number: no blanks around it.
        if (ok && !text->isEmpty() && !text->front().isSpace() && !text->back().isSpace())
            return number;
    }
    return kFloorDb;
}

std::optional<JSONValue> meterBank(const JSONValue::Object& banks, const QString& key)
{
    auto it = banks.constFind(key);
    if (it != banks.cend())
        return it.value();
    static const QHash<QString, QString> kAliases{{QStringLiteral("aoIpIn"), QStringLiteral("danteIn")},
                                                  {QStringLiteral("aoIpOut"), QStringLiteral("danteOut")}};
    it = banks.constFind(kAliases.value(key));
    if (it != banks.cend())
        return it.value();
    return std::nullopt;
}

} // namespace

std::optional<MeterLevel> MeterStore::level(const QString& bank, qint64 channel) const
{
    const std::optional<JSONValue> value = meterBank(m_banks, bank);
    if (!value || channel < 0)
        return std::nullopt;
    const std::optional<JSONValue> peakJSON = (*value)["peak"];
    const std::optional<JSONValue::Array> peaks = peakJSON ? peakJSON->arrayValue() : std::nullopt;
    if (!peaks || channel >= peaks->size())
        return std::nullopt;
    const double peak = meterValue(peaks->at(channel));
    const std::optional<JSONValue> rmsJSON = (*value)["rms"];
    const std::optional<JSONValue::Array> rms = rmsJSON ? rmsJSON->arrayValue() : std::nullopt;
    if (!rms || channel >= rms->size())
        return MeterLevel{peak, peak};
    return MeterLevel{peak, meterValue(rms->at(channel))};
}

std::optional<MeterLevel> MeterStore::outputLevel(qint64 output) const
{
    std::optional<MeterLevel> highest;
    for (const char* bank : {"aoIpOut", "madi1Out", "madi2Out"}) {
        const std::optional<MeterLevel> found = level(QString::fromLatin1(bank), output);
        if (!found)
            continue;
        if (!highest)
            highest = found;
        else
            highest = MeterLevel{std::max(highest->peak, found->peak), std::max(highest->rms, found->rms)};
    }
    return highest;
}

std::optional<MeterLevel> MeterStore::inputLevel(qint64 input, const std::optional<QString>& source) const
{
    QString bank = QStringLiteral("aoIpIn");
    if (source == QStringLiteral("Madi1"))
        bank = QStringLiteral("madi1In");
    else if (source == QStringLiteral("Madi2"))
        bank = QStringLiteral("madi2In");
    return level(bank, input);
}

MeterStore::MeterStore(QObject* parent)
    : QObject(parent)
    , m_lastUpdateAt(distantPast())
{
}

void MeterStore::ingest(const JSONValue& value, const ZadezavuStore* owner)
{
    Q_UNUSED(owner);
    const std::optional<JSONValue::Object> members = value.objectValue();
    if (!members)
        return;
    for (auto it = members->cbegin(); it != members->cend(); ++it)
        m_banks.insert(it.key(), it.value());
    m_lastUpdateAt = Clock::shared().now();
    Q_EMIT changed();
}

void MeterStore::reset()
{
    m_banks.clear();
    m_lastUpdateAt = distantPast();
    Q_EMIT changed();
}
