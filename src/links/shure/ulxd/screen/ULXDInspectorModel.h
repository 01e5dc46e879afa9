#pragma once

#include "links/shure/common/screen/ShureSelection.h"
#include "links/shure/ulxd/ULXRecords.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

/// What the ULX-D inspector's sections show and the lines its controls
/// send, from the records as last reported; texts in the current language.
/// No widgets: ULXDInspector lays it out and writes through the manager.
namespace ULXDInspectorModel {

using Info = ShureSelection::Info;
using Choice = ShureSelection::Choice;

/// The controls that change a receiver work only while the family is on and online.
[[nodiscard]] bool controlsEnabled();

// ---- channel ----------------------------------------------------------------------------
/// A whole decimal number: digits with an optional leading sign, nothing
/// else; held within 0…100, which keeps whether it lies in 1…99.
[[nodiscard]] std::optional<int> wholeNumber(const QString& text);
/// The reported group and channel ("G01 · Ch05"), else "–".
[[nodiscard]] QString groupChannelText(const ULXChannel& channel);

// ---- transmitter ------------------------------------------------------------------------
/// A transmitter is heard: its type is reported and not "UNKN".
[[nodiscard]] bool heard(const ULXTransmitter& tx);
/// "No transmitter received".
[[nodiscard]] QString noTransmitterText();
/// Model, Name, Battery, then what is reported, Locks among them; none
/// while no transmitter is heard.
[[nodiscard]] QList<Info> transmitterRows(const ULXTransmitter& tx);
/// That ULX-D commands do not change the transmitter.
[[nodiscard]] QString transmitterNote();

// ---- receiver ---------------------------------------------------------------------------
/// Model, Address ("simulator" for a simulated one), then Firmware and Dante when known.
[[nodiscard]] QList<Info> receiverRows(const ULXDevice& device);
/// "(choose)", then every band as "G50 · 470.000–534.000 MHz".
[[nodiscard]] QList<Choice> bandChoices();
/// The options of a mode picker as the receiver's words, and "–" (the
/// empty value) while the receiver reports none.
[[nodiscard]] QList<Choice> modeChoices(const QStringList& options, const std::optional<QString>& current);
[[nodiscard]] QStringList encryptionOptions();
/// By the receiver's channels: four have every pairing, fewer only "1+2".
[[nodiscard]] QStringList diversityOptions(qsizetype channels);
[[nodiscard]] QStringList summingOptions(qsizetype channels);
/// "New key" may be pressed: the controls are enabled and no renewal is under way.
[[nodiscard]] bool newKeyEnabled(const ULXDevice& device);
/// That High Density and encryption reach the transmitters by IR sync.
[[nodiscard]] QString receiverNote();

} // namespace ULXDInspectorModel
