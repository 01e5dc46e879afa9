#pragma once

#include "links/shure/axient/AXRecords.h"
#include "links/shure/common/screen/ShureSelection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

/// What the Axient inspector's sections show and the values its controls
/// send, from the records as last reported; texts in the current language.
/// No widgets: AxientInspector lays it out and writes through the manager.
namespace AxientInspectorModel {

/// One read-only row: label and value.
using Info = ShureSelection::Info;

/// Gain, mute and the ShowLink controls write only while the family is on and online.
[[nodiscard]] bool controlsEnabled();

// ---- channel ----------------------------------------------------------------------------
/// "Frequency 2" (FD-C only), "Group, channel" and "Frequency diversity"
/// (not "OFF"), each when reported.
[[nodiscard]] QList<Info> channelInfo(const AXChannel& channel);

// ---- transmitter ------------------------------------------------------------------------
/// A transmitter is heard: its model is reported and not "UNKNOWN".
[[nodiscard]] bool heard(const AXTransmitter& tx);
/// "No transmitter received".
[[nodiscard]] QString noTransmitterText();
/// Model, Name, Battery (always), then the rows of what is reported; none
/// while no transmitter is heard.
[[nodiscard]] QList<Info> transmitterRows(const AXTransmitter& tx);
/// A run time in minutes: "h:mm", "calculating" (−2) or "comm. warning".
[[nodiscard]] QString runTime(int minutes);

// ---- ShowLink ---------------------------------------------------------------------------
/// One entry of the RF power picker.
using PowerEntry = ShureSelection::Choice;

/// The ShowLink group of the actively linked slot.
struct ShowLink
{
    /// "ShowLink · slot 1 · ADX2".
    QString title;
    QString txName;
    /// The stepper: its value (0 when none is reported) and label ("–" or "N dB").
    int offset = 0;
    QString offsetLabel;
    bool rfMute = false;
    /// Low, Normal, High and, while no mode is reported, "–".
    QList<PowerEntry> power;
    /// The entry of the reported mode; none for a mode of another name.
    std::optional<qsizetype> powerIndex;
    /// Only for the model "ADX1".
    bool padShown = false;
    bool padOn = false;
    /// Only for models beginning with "ADX1".
    bool polarityShown = false;
    bool polarityOn = false;
    /// "N/5" when reported.
    std::optional<QString> linkStrength;

    friend bool operator==(const ShowLink&, const ShowLink&) = default;
};
[[nodiscard]] ShowLink showLink(int slot, const AXSlot& s);

// ---- receiver ---------------------------------------------------------------------------
/// Model, Address ("simulator" for a simulated one), then Firmware, Band,
/// Mode, Quadversity and Encryption when reported.
[[nodiscard]] QList<Info> receiverRows(const AXDevice& device);
/// The note that band, mode, Quadversity and encryption are read only.
[[nodiscard]] QString readOnlyNote();

} // namespace AxientInspectorModel
