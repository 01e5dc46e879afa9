#pragma once

#include <QColor>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <optional>

/// The mode an audio link of a base station runs in. The station reports a
/// link's mode only as a number; this fixed table turns it into what the
/// views show and what the routing rules need (slot budget per RF channel,
/// which modes a MIC or IEM link may use, stereo pairing).
///
/// A plain value. The table is built afresh on every call, so the names of
/// the two empty modes follow the current interface language.
///
///     LinkMode::byId(7)->displayName();   // "LIVE (stereo)"
///     LinkMode::byId(7)->shortName();     // "LIVE st"
struct LinkMode
{
    /// Radio range class, in this order.
    enum class Range : quint8 { reduced, standard, extended, maximum };

    /// Time slots of one RF channel; a link takes `slots` of them.
    static constexpr qint64 kSlotsPerRFChannel = 128;

    qint64 id = 0;       ///< the base station's link-mode number
    QString name;        ///< shown to the user
    qint64 channels = 1; ///< 1 = mono, 2 = stereo
    bool iem = false;    ///< can carry an IEM link (station to mobile device)
    bool mic = false;    ///< can carry a MIC link (mobile device to station)
    qint64 slots = 0;    ///< slots of one RF channel used by one link
    double latencyMs = 0;

    /// The whole table in its fixed order, the two empty modes (1001 mono,
    /// 1002 stereo) last.
    [[nodiscard]] static QList<LinkMode> all();
    /// The first mode of all() with that id; nothing for no id or an unknown one.
    [[nodiscard]] static std::optional<LinkMode> byId(std::optional<qint64> id);
    /// Modes a MIC link may use, in table order; the empty modes are left out.
    [[nodiscard]] static QList<LinkMode> micModes();
    /// Modes an IEM link may use, in table order; the empty modes are left out.
    [[nodiscard]] static QList<LinkMode> iemModes();
    /// "Reduced", "Standard", "Extended" or "Maximum", in both languages.
    [[nodiscard]] static QString rangeName(Range range);

    [[nodiscard]] bool isStereo() const { return channels == 2; }
    /// The name with " (stereo)" or " (mono)".
    [[nodiscard]] QString displayName() const;
    /// displayName() when any of the modes is stereo, else the plain name, so
    /// a list tells apart the mono and stereo modes of one name only where
    /// both can appear.
    [[nodiscard]] QString label(const QList<LinkMode>& among) const;
    /// Compact name for narrow cells: "LL", "ULL", "LD" and " st" for stereo.
    [[nodiscard]] QString shortName() const;
    /// Display colour; a translucent grey for modes outside the table.
    [[nodiscard]] QColor color() const;
    [[nodiscard]] Range range() const;
    /// The codec: "OPUS", "VuDIV", "PCM", or "" for the empty modes.
    [[nodiscard]] QString quality() const;
    /// Share of one RF channel that one link takes, in percent.
    [[nodiscard]] double slotSharePercent() const
    {
        return double(slots) * 100.0 / double(kSlotsPerRFChannel);
    }

    friend bool operator==(const LinkMode& a, const LinkMode& b) = default;
};

/// Covers every field, as equality does.
[[nodiscard]] size_t qHash(const LinkMode& mode, size_t seed = 0);
