#pragma once

#include "foundation/settings/AppAppearance.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

// The settings fields, one row each in declaration order:
//     X(type, getter, setter, user-defaults key, default)
// The default is what a key holding nothing loads as. It is evaluated while
// the object is created, in this order, so a default may name a field loaded
// above it: the fine tile elements take the older combined tile choices
// ("set.tileSignal", "set.tileMeters") until each is set on its own.
// Whole numbers are 64-bit; the two enumerations are stored as raw texts.
#define CVAIR_APP_SETTINGS(X)                                                                                \
    X(AppLanguage, language, setLanguage, "language", AppLanguage::systemDefault())                          \
    X(bool, tooltips, setTooltips, "set.tooltips", true)                                                     \
    X(bool, showTechnical, setShowTechnical, "set.showTechnical", false)                                     \
    X(double, lightTone, setLightTone, "set.lightTone", 0.6)                                                 \
    X(bool, tileChargers, setTileChargers, "set.tileChargers", true)                                         \
    X(bool, tileD6000, setTileD6000, "set.tileD6000", true)                                                  \
    X(bool, tileP1000, setTileP1000, "set.tileP1000", true)                                                  \
    X(bool, autoConnect, setAutoConnect, "set.autoConnect", true)                                            \
    X(QString, userName, setUserName, "set.userName", AppSettings::systemUserName())                         \
    X(qint64, controlReleaseMinutes, setControlReleaseMinutes, "set.controlRelease", 2)                      \
    X(AppAppearance, appearance, setAppearance, "set.appearance", AppAppearance::system)                     \
    X(bool, checkFirmwareUpdates, setCheckFirmwareUpdates, "set.checkFirmware", true)                        \
    X(bool, sharedPassword, setSharedPassword, "set.sharedPassword", false)                                  \
    X(qint64, batteryGreenAbove, setBatteryGreenAbove, "set.batGreen", 50)                                   \
    X(qint64, batteryRedAtOrBelow, setBatteryRedAtOrBelow, "set.batRed", 10)                                 \
    X(qint64, batteryListBelow, setBatteryListBelow, "set.batList", 20)                                      \
    X(qint64, tileSize, setTileSize, "set.tileSize", 1)                                                      \
    X(bool, tileMeters, setTileMeters, "set.tileMeters", true)                                               \
    X(bool, tileBattery, setTileBattery, "set.tileBattery", true)                                            \
    X(bool, tileSignal, setTileSignal, "set.tileSignal", true)                                               \
    X(bool, tileAntennas, setTileAntennas, "set.tileAntennas", true)                                         \
    X(bool, tileRF, setTileRF, "set.tileRF", true)                                                           \
    X(bool, tileBigName, setTileBigName, "set.tileBigName", true)                                            \
    X(bool, tileTypeBadge, setTileTypeBadge, "set.tileTypeBadge", true)                                      \
    X(bool, tileRSSIBars, setTileRSSIBars, "set.tileRSSIBars", m_tileSignal)                                 \
    X(bool, tileRSSIdBm, setTileRSSIdBm, "set.tileRSSIdBm", m_tileSignal)                                    \
    X(bool, tileMicLQI, setTileMicLQI, "set.tileMicLQI", m_tileSignal)                                       \
    X(bool, tileIemLQI, setTileIemLQI, "set.tileIemLQI", m_tileSignal)                                       \
    X(bool, tileDominant, setTileDominant, "set.tileDominant", m_tileSignal)                                 \
    X(bool, tileInterference, setTileInterference, "set.tileInterference", m_tileSignal)                     \
    X(bool, tileMicMeter, setTileMicMeter, "set.tileMicMeter", m_tileMeters)                                 \
    X(bool, tileIemMeter, setTileIemMeter, "set.tileIemMeter", m_tileMeters)                                 \
    X(bool, tilePhonesFader, setTilePhonesFader, "set.tilePhonesFader", true)                                \
    X(bool, tileMicGain, setTileMicGain, "set.tileMicGain", false)                                           \
    X(bool, tileMicLowCut, setTileMicLowCut, "set.tileMicLowCut", false)                                     \
    X(bool, tileMicInput, setTileMicInput, "set.tileMicInput", false)                                        \
    X(bool, tileMicOut, setTileMicOut, "set.tileMicOut", false)                                              \
    X(bool, tileMicLink, setTileMicLink, "set.tileMicLink", false)                                           \
    X(bool, tileIemIn, setTileIemIn, "set.tileIemIn", false)                                                 \
    X(bool, tileIemBalance, setTileIemBalance, "set.tileIemBalance", false)                                  \
    X(bool, tileIemMode, setTileIemMode, "set.tileIemMode", false)                                           \
    X(bool, tileIemPhones, setTileIemPhones, "set.tileIemPhones", false)                                     \
    X(bool, tileCapsule, setTileCapsule, "set.tileCapsule", false)                                           \
    X(bool, tileTemps, setTileTemps, "set.tileTemps", true)                                                  \
    X(bool, tileOtherStations, setTileOtherStations, "set.tileOtherStations", true)                          \
    X(qint64, meterRate, setMeterRate, "set.meterRate", 10)                                                  \
    X(double, peakHoldSeconds, setPeakHoldSeconds, "set.peakHold", 1.5)                                      \
    X(bool, levelHistoryEnabled, setLevelHistoryEnabled, "set.levelHistory", true)                           \
    X(bool, meteringHideAbsent, setMeteringHideAbsent, "set.meteringHideAbsent", false)                      \
    X(QString, networkAdapter, setNetworkAdapter, "set.networkAdapter", QString())                           \
    X(bool, monitorEnabled, setMonitorEnabled, "set.monEnabled", true)                                       \
    X(qint64, monitorMinutes, setMonitorMinutes, "set.monMinutes", 60)                                       \
    X(qint64, monitorInterval, setMonitorInterval, "set.monInterval", 1)                                     \
    X(double, maxZoom, setMaxZoom, "set.maxZoom", 2.5)                                                       \
    X(double, uiScale, setUiScale, "set.uiScale", 1.0)                                                       \
    X(bool, allow10MHz, setAllow10MHz, "set.allow10MHz", false)                                              \
    X(bool, danteSecondaryUnused, setDanteSecondaryUnused, "set.danteSecUnused", false)                      \
    X(qint64, stripSize, setStripSize, "set.stripSize", 1)                                                   \
    X(bool, stripLEDStyle, setStripLEDStyle, "set.stripLED", false)                                          \
    X(QString, overviewIfOpen, setOverviewIfOpen, "overviewIfOpen", QString())

/// The user's preferences, one process-wide object (shared()).
///
/// Every field is loaded from the user defaults when the object is created
/// (its default when the key holds nothing; nothing is written then) and is
/// written back at once on every set, also when the value does not change.
/// Nothing is validated on writing. Each set emits changed() with the field's
/// key, so a view subscribes once and filters the keys it shows:
///
///     settings.setTileSize(2);   // stores "set.tileSize" = 2, emits changed("set.tileSize")
///
/// GUI thread only; the static readers read single keys from any thread.
class AppSettings : public QObject
{
    Q_OBJECT
public:
    /// Presets of what the device tiles show.
    class TilePreset
    {
    public:
        enum Value : quint8 { compact, normal, all };
        constexpr TilePreset(Value v)
            : m_value(v)
        {
        }
        constexpr operator Value() const { return m_value; }
        [[nodiscard]] QString label() const;
        [[nodiscard]] static QList<TilePreset> allCases() { return {compact, normal, all}; }

    private:
        Value m_value;
    };

    /// Loads every field from the given user defaults (not owned; must
    /// outlive the object).
    explicit AppSettings(UserDefaults& defaults = UserDefaults::standard(), QObject* parent = nullptr);
    ~AppSettings() override;

    /// The process-wide instance over the standard user defaults, created on
    /// first use. Create it only after AppPaths::migrateFromTellarion().
    static AppSettings& shared();

#ifndef Q_MOC_RUN
#define CVAIR_SETTINGS_ACCESSORS(Type, getter, setter, key, fallback)                                        \
    [[nodiscard]] Type getter() const                                                                        \
    {                                                                                                        \
        return m_##getter;                                                                                   \
    }                                                                                                        \
    void setter(Type value);
    CVAIR_APP_SETTINGS(CVAIR_SETTINGS_ACCESSORS)
#undef CVAIR_SETTINGS_ACCESSORS
#define CVAIR_SETTINGS_COUNT(...) +1
    static constexpr int kFieldCount = 0 CVAIR_APP_SETTINGS(CVAIR_SETTINGS_COUNT);
#undef CVAIR_SETTINGS_COUNT
#endif

    /// The fields' user-defaults keys, in declaration order.
    [[nodiscard]] static QStringList keys();

    /// Puts the general tab back: tooltips and automatic connection on, the
    /// system look (applied), technical pages hidden, light tone 0.6, control
    /// release after 2 minutes, automatic network adapter. Language and user
    /// name stay.
    void resetGeneral();
    /// Sets the tile-content fields to the preset; size, the sections below
    /// the tiles and the older combined choices stay.
    void applyTilePreset(TilePreset preset);

    /// The desktop user's full name, trimmed; the login name when it has none.
    [[nodiscard]] static QString systemUserName();
    /// "set.userName" trimmed, or systemUserName() when that is empty. The
    /// name shown to other users of a base station and written to files.
    [[nodiscard]] static QString currentUserName();
    /// Seconds without a change before control of a base station is released:
    /// "set.controlRelease" minutes × 60, 120 when nothing is stored, nothing
    /// when the stored minutes are 0 or fewer (never release).
    [[nodiscard]] static std::optional<double> controlReleaseSeconds();
    /// "set.tooltips", true when nothing is stored. Ask before attaching a tooltip.
    [[nodiscard]] static bool tooltipsOn();

Q_SIGNALS:
    /// A field was set; key is its user-defaults key ("language" for the language).
    void changed(const QString& key);

private:
    [[nodiscard]] bool read(const QString& key, bool fallback) const;
    [[nodiscard]] qint64 read(const QString& key, qint64 fallback) const;
    [[nodiscard]] double read(const QString& key, double fallback) const;
    [[nodiscard]] QString read(const QString& key, const QString& fallback) const;
    [[nodiscard]] AppLanguage read(const QString& key, AppLanguage fallback) const;
    [[nodiscard]] AppAppearance read(const QString& key, AppAppearance fallback) const;
    void store(const QString& key, const QVariant& value);

    UserDefaults& m_defaults;
#ifndef Q_MOC_RUN
#define CVAIR_SETTINGS_MEMBER(Type, getter, setter, key, fallback)                                           \
    Type m_##getter = read(QStringLiteral(key), Type(fallback));
    CVAIR_APP_SETTINGS(CVAIR_SETTINGS_MEMBER)
#undef CVAIR_SETTINGS_MEMBER
#endif
};
