#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// The P10T transmitter's side of the Shure line protocol: its channel
/// numbers, the keys polled per channel, its model and the labels of their
/// values.
namespace PSMProtocol {

/// The channels of one transmitter, in order.
[[nodiscard]] const QList<int>& channelNumbers();
/// The keys a poll asks for on every channel, in this order.
[[nodiscard]] const QStringList& channelKeys();
/// A MODEL value (trimmed, upper case) that names a P10T transmitter
/// ("P10T", "P10T-G10"); PSM commands are unsafe on any other device.
[[nodiscard]] bool isTransmitterModel(const QString& model);

/// "10 mW (Low)", "50 mW (Normal)", "100 mW (High)", else "<n> mW" (the
/// same in both languages).
[[nodiscard]] QString rfPowerLabel(int mW);
/// "Low", "Normal", "High", else "<n> mW".
[[nodiscard]] QString rfPowerShort(int mW);
/// The AUDIO_TX_MODE value: "Mono", "Point to point", "Stereo", else "Mode <n>".
[[nodiscard]] QString txModeLabel(int mode);

} // namespace PSMProtocol
