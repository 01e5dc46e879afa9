/*
 * Describes the optional features in one constant table and reads their switches from the user
 * defaults. A feature's enum value is its row index, so the stored text, titles and default all
 * come from a direct lookup. Nothing is cached, and nothing here writes a switch.
 */
#include "foundation/families/SystemFeature.h"

#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"

namespace {

// One row of the table. The raw text is read as Latin-1 and should stay plain ASCII, as it also
// becomes part of the defaults key.
struct FeatureInfo
{
    const char* raw;
    const char* titleEt;
    const char* titleEn;
    bool onByDefault;
};

// In the order of SystemFeature::Value.
constexpr FeatureInfo kFeatures[] = {
    {"d6kBanks", "Pangad ja sagedusplaan U-panka", "Banks and frequency plan to U banks", true},
    {"d6kSyncSettings", "Kõik sünkroniseerimise seaded", "All sync settings", true},
    {"d6kSyncToast", "Sünkroniseerimise tulemus teatena", "Sync result notification", true},
    {"d6kBooster", "Booster Feed", "Booster Feed", true},
    {"d6kBrightness", "Ekraani heledus", "Display brightness", false},
    {"d6kNetwork", "Võrguseaded (IP, Dante) – riskantne", "Network settings (IP, Dante) – risky", false},
    {"d6kDante", "Dante versioon ja nimi", "Dante version and name", true},
    {"d6kTestTone", "Testtooni olek kanalikastis", "Test tone state in the channel strip", true},
    {"chgIdentify", "Identify", "Identify", true},
    {"chgStorageMode", "Storage mode", "Storage mode", true},
    {"chgSubscribe", "Kasuta tellimusi (kiirem uuendus)", "Use subscriptions (faster updates)", true},
};
// Catches a missing or surplus row: chgSubscribe is 10, so 11 rows are required. Two swapped rows
// pass unnoticed, and a new enumerator placed after chgSubscribe must take its place here.
static_assert(std::size(kFeatures) == SystemFeature::chgSubscribe + 1);

} // namespace

QString SystemFeature::rawValue() const
{
    return QLatin1String(kFeatures[m_value].raw);
}

std::optional<SystemFeature> SystemFeature::fromRaw(QStringView raw)
{
    for (const SystemFeature f : allCases()) {
        if (raw == QLatin1String(kFeatures[f].raw))
            return f;
    }
    return std::nullopt;
}

QList<SystemFeature> SystemFeature::allCases()
{
    QList<SystemFeature> all;
    // Row numbers 0 to 10 are turned straight into enum values, so the list follows the table.
    for (int i = 0; i < static_cast<int>(std::size(kFeatures)); ++i)
        all.append(static_cast<Value>(i));
    return all;
}

QString SystemFeature::title() const
{
    return L(kFeatures[m_value].titleEt, kFeatures[m_value].titleEn);
}

QString SystemFeature::key() const
{
    // For d6kBanks this gives "feature.d6kBanks". Renaming a raw text leaves the user's stored
    // choice under the old key, and the default applies again.
    return QStringLiteral("feature.") + rawValue();
}

bool SystemFeature::isOnByDefault() const
{
    return kFeatures[m_value].onByDefault;
}

bool SystemFeature::isOn() const
{
    const auto& defaults = UserDefaults::standard();
    const QString k = key();
    // The presence check keeps a stored false apart from no choice: d6kBanks is on by default, yet
    // stays off once false is stored.
    return defaults.contains(k) ? defaults.boolValue(k) : isOnByDefault();
}
