#include "devices/MeterStore.h"

#include "devices/LevelHistory.h"
#include "devices/MeterOwner.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <algorithm>

namespace {

double meterValue(const JSONValue& value)
{
    if (value.isNumber())
        return value.doubleValue().value_or(MeterStore::kFloorDb);
    if (const std::optional<QString> text = value.stringValue()) {
        bool ok = false;
        const double number = text->toDouble(&ok);
        // The whole text must be the number: no blanks around it.
        if (ok && !text->isEmpty() && !text->front().isSpace() && !text->back().isSpace())
            return number;
    }
    return MeterStore::kFloorDb;
}

QList<double> meterValues(const JSONValue::Array& values)
{
    QList<double> out;
    out.reserve(values.size());
    for (const JSONValue& value : values)
        out.append(meterValue(value));
    return out;
}

/// The peak array of a member that has the shape of a bank.
const JSONValue::Array* bankPeaks(const JSONValue& member)
{
    const JSONValue* peak = member.member(QStringLiteral("peak"));
    return peak ? peak->elements() : nullptr;
}

/// The key a reported bank is kept under.
QString bankKey(const QString& reported)
{
    if (reported == u"danteIn")
        return QStringLiteral("aoIpIn");
    if (reported == u"danteOut")
        return QStringLiteral("aoIpOut");
    return reported;
}

/// The updates a second "set.meterRate" allows: 10 when missing or 0, else at least 1.
qint64 meterRate()
{
    const qint64 stored = UserDefaults::standard().integer(MeterStore::kRateKey);
    return stored == 0 ? MeterStore::kDefaultRate : std::max<qint64>(stored, 1);
}

double holdSeconds()
{
    const UserDefaults& defaults = UserDefaults::standard();
    return defaults.contains(MeterStore::kHoldKey) ? defaults.doubleValue(MeterStore::kHoldKey)
                                                   : MeterStore::kDefaultHoldSeconds;
}

} // namespace

MeterStore::MeterStore(QObject* parent)
    : QObject(parent)
    , m_lastUpdateAt(Clock::distantPast())
{
}

std::optional<MeterLevel> MeterStore::level(const QString& bank, qint64 channel) const
{
    const auto it = m_banks.constFind(bank);
    if (it == m_banks.cend() || channel < 0 || channel >= it->peak.size())
        return std::nullopt;
    const double peak = it->peak.at(channel);
    return MeterLevel{peak, channel < it->rms.size() ? it->rms.at(channel) : peak};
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

QString MeterStore::inputBank(const std::optional<QString>& source)
{
    if (source == QStringLiteral("Madi1"))
        return QStringLiteral("madi1In");
    if (source == QStringLiteral("Madi2"))
        return QStringLiteral("madi2In");
    return QStringLiteral("aoIpIn");
}

std::optional<MeterLevel> MeterStore::inputLevel(qint64 input, const std::optional<QString>& source) const
{
    return level(inputBank(source), input);
}

QList<MeterStore::Interface> MeterStore::interfaces()
{
    return {
        {QStringLiteral("aoIpIn"), L("Dante sisendid", "Dante inputs")},
        {QStringLiteral("aoIpOut"), L("Dante väljundid", "Dante outputs")},
        {QStringLiteral("madi1In"), L("MADI 1 sisendid", "MADI 1 inputs")},
        {QStringLiteral("madi1Out"), L("MADI 1 väljundid", "MADI 1 outputs")},
        {QStringLiteral("madi2In"), L("MADI 2 sisendid", "MADI 2 inputs")},
        {QStringLiteral("madi2Out"), L("MADI 2 väljundid", "MADI 2 outputs")},
    };
}

void MeterStore::ingest(const JSONValue& value, const MeterOwner* owner)
{
    if (!value.isObject())
        return;
    const QDateTime now = Clock::shared().now();
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const qint64 elapsedMs = nowMs - m_lastUpdateAt.toMSecsSinceEpoch();
    // A clock set back must not freeze the meters until it catches up again.
    if (elapsedMs >= 0 && double(elapsedMs) < 900.0 / double(meterRate()))
        return;
    const double hold = holdSeconds();

    QMap<QString, MeterBank> shown = m_banks;
    QHash<QString, MeterBank> raw;
    for (const JSONValue::Member& member : value.members()) {
        const JSONValue::Array* peaks = bankPeaks(member.second);
        if (!peaks)
            continue;
        const QString key = bankKey(member.first);
        // The station's own name of the bank wins over its alias.
        if (key != member.first && value.member(key) && bankPeaks(*value.member(key)))
            continue;
        const JSONValue* rmsMember = member.second.member(QStringLiteral("rms"));
        const JSONValue::Array* rmsValues = rmsMember ? rmsMember->elements() : nullptr;
        MeterBank bank{meterValues(*peaks), rmsValues ? meterValues(*rmsValues) : QList<double>()};
        raw.insert(key, bank);

        if (hold > 0) {
            QList<double>& held = m_held[key];
            QList<qint64>& heldAt = m_heldAtMs[key];
            if (held.size() != bank.peak.size()) {
                held = bank.peak;
                heldAt = QList<qint64>(bank.peak.size(), nowMs);
            }
            for (qsizetype j = 0; j < bank.peak.size(); ++j) {
                if (bank.peak.at(j) >= held.at(j) || double(nowMs - heldAt.at(j)) > hold * 1000.0) {
                    held[j] = bank.peak.at(j);
                    heldAt[j] = nowMs;
                } else {
                    bank.peak[j] = held.at(j);
                }
            }
        }
        shown.insert(key, std::move(bank));
    }
    m_banks = std::move(shown);
    m_lastUpdateAt = now;
    Q_EMIT changed();
    if (owner && !raw.isEmpty())
        LevelHistory::shared().ingest(raw, *owner, now);
}

void MeterStore::reset()
{
    m_banks.clear();
    m_held.clear();
    m_heldAtMs.clear();
    m_lastUpdateAt = Clock::distantPast();
    Q_EMIT changed();
}
