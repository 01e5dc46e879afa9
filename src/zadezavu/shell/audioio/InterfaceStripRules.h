#pragma once

#include "foundation/data/JSONValue.h"
#include "zadezavu/store/InterfaceStatus.h"

#include <QList>
#include <QString>
#include <optional>

/// What the one-line interface strip shows (Dante, MADI 1, MADI 2, Word
/// Clock), read from an InterfaceStatus in the current language. Pure
/// functions; GUI thread like the status they read.
namespace InterfaceStrip {

/// One item of the strip.
struct Item
{
    QString title;
    IfaceState state;
    std::optional<qint64> channels; ///< shown as "n ch" when known
    QString clock;                  ///< empty: no clock label
    QString clockTip;
    bool dimmed = false; ///< the title in the secondary colour

    friend bool operator==(const Item&, const Item&) = default;
};

/// The verdict of an interface over its primary state and the states of
/// its parts: any warn or error wins with every troubled tip (one a line);
/// a primary that is not ok greys the whole with the gray tips; a gray part
/// never greys out an ok primary.
[[nodiscard]] IfaceState combine(const IfaceState& primary, const QList<IfaceState>& others);
/// The bubble of a status symbol: the tip, and the hint on the next line
/// when a click opens the card.
[[nodiscard]] QString openHint(const IfaceState& state, bool clickable);
/// "MADI 1 output clock comes from Dante (Output Clock)", or that the
/// source is unknown; for "madi1", "madi2", "wordclock".
[[nodiscard]] QString clockTip(const InterfaceStatus& status, const QString& key);
/// "48 kHz", "44.1 kHz" from a rate in Hz given as a number or numeric
/// text; empty for anything else.
[[nodiscard]] QString sampleRateText(const std::optional<JSONValue>& hertz);
/// "Dante: 64 channels" (1: "channel").
[[nodiscard]] QString channelTip(const QString& title, qint64 channels);

[[nodiscard]] Item dante(const InterfaceStatus& status);
/// Card 1 or 2; a missing card is its gray state, dimmed, with nothing else.
[[nodiscard]] Item madi(const InterfaceStatus& status, int card);
[[nodiscard]] Item wordclock(const InterfaceStatus& status);
/// Dante, MADI 1, MADI 2, Word Clock.
[[nodiscard]] QList<Item> items(const InterfaceStatus& status);

} // namespace InterfaceStrip
