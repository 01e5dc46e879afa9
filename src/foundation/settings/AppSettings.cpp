#include "foundation/settings/AppSettings.h"

#include "platform/Environment.h"
#include "platform/SharedInstance.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cmath>
#include <pwd.h>
#include <unistd.h>
#include <vector>

Q_LOGGING_CATEGORY(lcSettings, "cvair.foundation.settings")

namespace {

constexpr double kMinUiScale = 0.9;
constexpr double kMaxUiScale = 1.5;

QVariant stored(bool v)
{
    return QVariant(v);
}
QVariant stored(qint64 v)
{
    return QVariant(v);
}
QVariant stored(double v)
{
    return QVariant(v);
}
QVariant stored(const QString& v)
{
    return QVariant(v);
}
QVariant stored(AppLanguage v)
{
    return QVariant(v.rawValue());
}
QVariant stored(AppAppearance v)
{
    return QVariant(v.rawValue());
}

// Setting the look changes the windows at once; other fields are only read.
template<class T> void takeEffect(const T&) {}
void takeEffect(AppAppearance v)
{
    v.apply();
}

/// "TELLARION_UI_SCALE" when it is a usable scale. A zero, negative or
/// non-finite number counts as absent: the scale divides sizes elsewhere.
std::optional<double> uiScaleOverride()
{
    const auto text = Environment::value(QStringLiteral("TELLARION_UI_SCALE"));
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double scale = text->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(scale) || scale <= 0.0) {
        qCWarning(lcSettings) << "ignoring TELLARION_UI_SCALE" << *text;
        return std::nullopt;
    }
    return scale;
}

} // namespace

AppSettings::AppSettings(UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
{
    // The override holds for this run only; the stored choice is kept.
    if (const auto scale = uiScaleOverride())
        m_uiScale = *scale;
    else if (std::isnan(m_uiScale))
        m_uiScale = 1.0;
    else
        m_uiScale = std::clamp(m_uiScale, kMinUiScale, kMaxUiScale);
}

AppSettings::~AppSettings() = default;

AppSettings& AppSettings::shared()
{
    return SharedInstance<AppSettings>::get();
}

#define CVAIR_SETTINGS_SETTER(Type, getter, setter, key, fallback)                                           \
    void AppSettings::setter(Type value)                                                                     \
    {                                                                                                        \
        m_##getter = value;                                                                                  \
        takeEffect(m_##getter);                                                                              \
        store(QStringLiteral(key), stored(m_##getter));                                                      \
    }
CVAIR_APP_SETTINGS(CVAIR_SETTINGS_SETTER)
#undef CVAIR_SETTINGS_SETTER

QStringList AppSettings::keys()
{
#define CVAIR_SETTINGS_KEY(Type, getter, setter, key, fallback) QStringLiteral(key),
    return {CVAIR_APP_SETTINGS(CVAIR_SETTINGS_KEY)};
#undef CVAIR_SETTINGS_KEY
}

void AppSettings::store(const QString& key, const QVariant& value)
{
    m_defaults.set(key, value);
    Q_EMIT changed(key);
}

bool AppSettings::read(const QString& key, bool fallback) const
{
    return m_defaults.contains(key) ? m_defaults.boolValue(key) : fallback;
}

qint64 AppSettings::read(const QString& key, qint64 fallback) const
{
    return m_defaults.contains(key) ? m_defaults.integer(key) : fallback;
}

double AppSettings::read(const QString& key, double fallback) const
{
    return m_defaults.contains(key) ? m_defaults.doubleValue(key) : fallback;
}

QString AppSettings::read(const QString& key, const QString& fallback) const
{
    return m_defaults.string(key).value_or(fallback);
}

AppLanguage AppSettings::read(const QString& key, AppLanguage fallback) const
{
    const auto raw = m_defaults.string(key);
    return raw ? AppLanguage::fromRaw(*raw).value_or(fallback) : fallback;
}

AppAppearance AppSettings::read(const QString& key, AppAppearance fallback) const
{
    const auto raw = m_defaults.string(key);
    return raw ? AppAppearance::fromRaw(*raw).value_or(fallback) : fallback;
}

void AppSettings::resetGeneral()
{
    setTooltips(true);
    setAutoConnect(true);
    setAppearance(AppAppearance::system);
    setShowTechnical(false);
    setLightTone(0.6);
    setControlReleaseMinutes(2);
    setNetworkAdapter(QString());
}

void AppSettings::applyTilePreset(TilePreset preset)
{
    const bool normalOrMore = preset != TilePreset::compact;
    const bool all = preset == TilePreset::all;

    setTileBigName(true);
    setTileTypeBadge(true);
    setTileBattery(true);
    setTileRF(true);
    setTileAntennas(true);
    setTileRSSIBars(true);
    setTileRSSIdBm(true);
    setTileMicLQI(true);
    setTileIemLQI(true);
    setTileMicMeter(true);
    setTileIemMeter(true);

    setTileDominant(normalOrMore);
    setTileInterference(normalOrMore);
    setTilePhonesFader(normalOrMore);

    setTileMicGain(all);
    setTileMicLowCut(all);
    setTileMicInput(all);
    setTileMicOut(all);
    setTileMicLink(all);
    setTileIemIn(all);
    setTileIemBalance(all);
    setTileIemMode(all);
    setTileIemPhones(all);
    setTileCapsule(all);
}

QString AppSettings::TilePreset::label() const
{
    switch (m_value) {
    case compact: return L("Kompaktne", "Compact");
    case normal: return L("Normal", "Normal");
    case all: break;
    }
    return L("Kõik", "All");
}

QString AppSettings::systemUserName()
{
    QString fullName;
    QString login;
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        // The full name is the first comma-separated part of the GECOS field.
        if (found->pw_gecos)
            fullName = QString::fromLocal8Bit(found->pw_gecos).section(u',', 0, 0).trimmed();
        if (found->pw_name)
            login = QString::fromLocal8Bit(found->pw_name).trimmed();
    }
    if (!fullName.isEmpty())
        return fullName;
    if (login.isEmpty())
        login = Environment::value(QStringLiteral("USER")).value_or(QString()).trimmed();
    return login;
}

QString AppSettings::currentUserName()
{
    const QString name =
        UserDefaults::standard().string(QStringLiteral("set.userName")).value_or(QString()).trimmed();
    return name.isEmpty() ? systemUserName() : name;
}

std::optional<double> AppSettings::controlReleaseSeconds()
{
    const auto& defaults = UserDefaults::standard();
    const QString key = QStringLiteral("set.controlRelease");
    if (!defaults.contains(key))
        return 120.0;
    const qint64 minutes = defaults.integer(key);
    if (minutes <= 0)
        return std::nullopt;
    return static_cast<double>(minutes) * 60.0;
}

bool AppSettings::tooltipsOn()
{
    const auto& defaults = UserDefaults::standard();
    const QString key = QStringLiteral("set.tooltips");
    return defaults.contains(key) ? defaults.boolValue(key) : true;
}
