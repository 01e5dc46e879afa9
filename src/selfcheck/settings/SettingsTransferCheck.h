#pragma once

#include <QByteArray>
#include <QString>
#include <expected>
#include <functional>

class SelfCheckTable;

/// The unattended check of the settings export ("TELLARION_SETTINGS_TEST"
/// names the report file): exports this computer's settings with the
/// offline stations and without a file password, so nothing secret is
/// sealed in, reads the export back and writes one line without a final
/// line feed, then quits. Writes nothing but the report. GUI thread.
namespace SettingsTransferCheck {

inline const QString kSwitch = QStringLiteral("TELLARION_SETTINGS_TEST");

/// "bytes=… settings=… files=[…] user=… passwords=false" of an export read
/// back, or "error=" and the text of the export's or the read-back's failure.
[[nodiscard]] QString line(const std::expected<QByteArray, QString>& exported);

/// Exports the application's folder `supportFolder`, writes the line to
/// `reportPath` and calls `quit` (the application's end when empty).
void run(const QString& reportPath, const QString& supportFolder, const std::function<void()>& quit = {});

/// Registers the check under kSwitch, on the application's folder.
void registerIn(SelfCheckTable& table);

} // namespace SettingsTransferCheck
