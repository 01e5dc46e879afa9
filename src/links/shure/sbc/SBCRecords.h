#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

/// One charging bay of a Shure networked charger, numbered from 1. An
/// absent value was not reported or is unknown; a blank bay holds no
/// battery and no value.
struct SBCBay
{
    int index = 1;
    bool detected = false;
    /// Percent, 0…100.
    std::optional<int> charge;
    /// 0…5.
    std::optional<int> bars;
    /// Minutes until the target charge, or one of the codes kAtTarget,
    /// kCalculating, kTimeError.
    std::optional<int> minutesToFull;
    /// The charger's state code as received ("NORMAL", "FULL", …).
    std::optional<QString> state;
    /// Percent.
    std::optional<int> health;
    std::optional<int> cycles;
    /// °C.
    std::optional<int> tempC;
    /// mAh: rated, now, and what the battery can hold now.
    std::optional<int> capacityMax;
    std::optional<int> capacityNow;
    std::optional<int> capacityNowMax;
    /// The charger's error code; 0: none.
    std::optional<int> error;

    static constexpr int kAtTarget = -1;
    static constexpr int kCalculating = -2;
    static constexpr int kTimeError = -3;

    SBCBay() = default;
    explicit SBCBay(int number)
        : index(number)
    {
    }

    /// The error's text, else the text of a "HOT", "COLD" or "ERROR" state
    /// (exact upper case); none for any other bay. In the current language.
    [[nodiscard]] std::optional<QString> warning() const;

    friend bool operator==(const SBCBay&, const SBCBay&) = default;
};

/// One Shure networked charger (SBRC, SBC840, SBC840M, SBC220, SBC240),
/// identified by the host it is reached at: an address or host name, or
/// "sim-sbc-<n>" for a simulated one.
struct SBCCharger
{
    QString id;
    /// Its DEVICE_ID; empty until known.
    QString name;
    /// As reported ("SBRC"); empty until known.
    QString model;
    QString firmware;
    std::optional<bool> storageMode;
    /// The line to the charger is ready.
    bool connected = false;
    /// When it was last heard.
    std::optional<QDateTime> lastSeen;
    /// Why the last line ended; cleared when one gets ready.
    std::optional<QString> error;
    /// Module type code per module position (from 1).
    QMap<int, int> modules;
    /// In ascending index order, numbered from 1 without a gap.
    QList<SBCBay> bays;

    SBCCharger() = default;
    /// Nothing known yet; blank bays 1 to `bayCount` (at least one).
    SBCCharger(const QString& host, int bayCount);

    /// `model` trimmed; else "SBC220/240" for two bays, "SBRC / SBC840" for any other count.
    [[nodiscard]] QString productLabel() const;
    /// `name` trimmed; else the product label, a blank and the host.
    [[nodiscard]] QString displayName() const;
    /// "Bay n: warning" for each bay with a warning, in bay order; in the current language.
    [[nodiscard]] QStringList warnings() const;
    /// The bay with this index; nullptr for none.
    [[nodiscard]] SBCBay* bay(int index);
    [[nodiscard]] const SBCBay* bay(int index) const;

    friend bool operator==(const SBCCharger&, const SBCCharger&) = default;
};
