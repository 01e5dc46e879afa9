#include "zadezavu/AppSection.h"

#include "platform/UserDefaults.h"

namespace {

template<class E, size_t N>
std::optional<E> findRaw(QStringView raw, const std::array<const char*, N>& names)
{
    for (size_t i = 0; i < N; ++i) {
        if (raw == QLatin1String(names[i]))
            return E(typename E::Value(i));
    }
    return std::nullopt;
}

constexpr std::array<const char*, 13> kSectionNames{"overview", "deviceView", "devices",  "pairing",  "audioIO",
                                                    "metering", "rf",         "scan",     "links",    "firmware",
                                                    "chargers", "explorer",   "manual"};
constexpr std::array<const char*, 2> kFreqNames{"spectrum", "coordination"};
constexpr std::array<const char*, 3> kHubNames{"home", "allDevices", "sennheiser"};

} // namespace

QString AppSection::rawValue() const
{
    return QString::fromLatin1(kSectionNames[m_value]);
}

std::optional<AppSection> AppSection::fromRaw(QStringView raw)
{
    return findRaw<AppSection>(raw, kSectionNames);
}

QList<AppSection> AppSection::allCases()
{
    QList<AppSection> all;
    for (size_t i = 0; i < kSectionNames.size(); ++i)
        all.append(AppSection(Value(i)));
    return all;
}

QList<AppSection> AppSection::sidebar()
{
    QList<AppSection> list{overview, deviceView, devices, audioIO, metering, rf, scan, firmware};
    if (UserDefaults::standard().boolValue(QStringLiteral("set.showTechnical")))
        list << links << explorer;
    list << manual;
    return list;
}

QString FreqPage::rawValue() const
{
    return QString::fromLatin1(kFreqNames[m_value]);
}

std::optional<FreqPage> FreqPage::fromRaw(QStringView raw)
{
    return findRaw<FreqPage>(raw, kFreqNames);
}

QString HubPage::rawValue() const
{
    return QString::fromLatin1(kHubNames[m_value]);
}

std::optional<HubPage> HubPage::fromRaw(QStringView raw)
{
    return findRaw<HubPage>(raw, kHubNames);
}
