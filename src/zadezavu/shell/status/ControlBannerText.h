#pragma once

#include <QString>
#include <optional>

class StationRead;
class StationUsage;

/// What the control and warning banners above and below a live station's
/// page show, and their texts (in the current language at the moment they
/// are built). Texts with "**name**" are Markdown with the user's name in
/// bold; a view shows them with the name escaped. GUI thread.
namespace ControlBannerText {

/// The control banner above the page: at most one.
enum class ControlBanner : quint8 { none, usagemark, controlTaken };
[[nodiscard]] ControlBanner controlBanner(const StationRead& store, const StationUsage& usage);
/// The API version banner shows for a major version other than 18.
[[nodiscard]] bool showsVersionBanner(const StationRead& store);

/// Markdown: who controls the station and since when.
[[nodiscard]] QString usagemarkMessage(const StationUsage& usage, const QString& other);
[[nodiscard]] QString takeControlLabel();
[[nodiscard]] QString takeControlTip(const QString& other);
[[nodiscard]] QString confirmTitle();
/// Plain text: the take-control question.
[[nodiscard]] QString confirmMessage(const StationUsage& usage, const QString& other);
[[nodiscard]] QString cancelLabel();
/// Markdown: who took control away.
[[nodiscard]] QString controlTakenMessage(const QString& by);
[[nodiscard]] QString controlTakenCloseTip();
[[nodiscard]] QString versionMessage(const StationRead& store);
[[nodiscard]] QString versionTip();
/// The error text with every registered secret and Basic credential masked.
[[nodiscard]] QString errorMessage(const QString& message);
[[nodiscard]] QString errorCloseTip();

/// Markdown to rich text: "**x**" in bold, everything else escaped.
[[nodiscard]] QString markdownToHtml(const QString& markdown);

} // namespace ControlBannerText
