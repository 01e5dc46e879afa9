#pragma once

#include <QString>
#include <optional>

/// Dante Controller, where subscriptions and device settings are changed
/// (this application only reads the Dante network): found from a setting
/// that names its program, or else its download page opened in the browser
/// with a toast that says so. The page's address is a setting too, never
/// anything a device sent.
///
///     if (!DanteController::program())
///         DanteController::open();   // the download page and the toast
///
/// GUI thread.
namespace DanteController {

/// The program: an executable's name or path, or a desktop id; empty by default.
inline const QString kProgramKey = QStringLiteral("dante.controllerProgram");
/// The download page; kDownloadPage when nothing is stored.
inline const QString kDownloadPageKey = QStringLiteral("dante.downloadPage");
inline const QString kDownloadPage =
    QStringLiteral("https://www.audinate.com/products/software/dante-controller");

/// The installed program the setting names, looked up on every call.
[[nodiscard]] std::optional<QString> program();

/// What open() did.
enum class Opened : quint8 {
    application,  ///< started the program (a failed start is not told)
    downloadPage, ///< no program: the download page opened, toast shown
    failed,       ///< no program and the download page did not open: toast says so
};

/// Starts the program, or opens the download page and shows a toast.
Opened open();

} // namespace DanteController
