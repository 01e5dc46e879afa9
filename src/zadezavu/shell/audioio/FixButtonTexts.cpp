/*
 * Builds the tips, dialog titles and button labels for two kinds of audio link problem in the app
 * language. Both tips start with the issue's own text and then say either what a click does or why
 * no fix is possible. The caller passes the read-only reason; when present it takes precedence
 * over every other hint.
 */
#include "zadezavu/shell/audioio/FixButtonTexts.h"

#include "foundation/settings/AppLanguage.h"

namespace {

QString cannotFix()
{
    return L("Parandada ei saa: ", "Can’t fix: ");
}

} // namespace

namespace StereoIssueTexts {

// Returns the reason a fix is unavailable, and nothing when it can go ahead. An issue without a
// fix text is one for which no free pair exists.
std::optional<QString> blocked(const StereoPairIssue& issue, const std::optional<QString>& readOnly)
{
    if (readOnly)
        return readOnly;
    if (issue.fixText())
        return std::nullopt;
    return L("Vaba lubatud stereopaari pole – vabasta enne mõni paar (1–2, 3–4 … 31–32).",
             "No free valid stereo pair – free a pair first (1–2, 3–4 … 31–32).");
}

QString tip(const StereoPairIssue& issue, const std::optional<QString>& readOnly)
{
    if (const std::optional<QString> why = blocked(issue, readOnly))
        return issue.text() + u'\n' + cannotFix() + *why;
    // Reached only when blocked() found no obstacle, which includes the issue having a fix text,
    // so the empty fallback is just a guard.
    return issue.text() + u'\n' + L("Klõps: ", "Click: ") + issue.fixText().value_or(QString()) +
           L(" (küsib enne)", " (asks first)");
}

QString title(const QString& deviceName)
{
    return L("Parandada " + deviceName + " stereo IEM?", "Fix the stereo IEM of " + deviceName + "?");
}

QString message(const StereoPairIssue& issue)
{
    return issue.text() + QStringLiteral("\n\n") + issue.fixText().value_or(QString());
}

QString fixButton()
{
    return L("Paranda", "Fix");
}

} // namespace StereoIssueTexts

namespace RFMismatchTexts {

QString fixHint(const RFLinkMismatch& issue, const QString& deviceName,
                const std::optional<QString>& readOnly)
{
    if (readOnly)
        return cannotFix() + *readOnly;
    // Without a common channel there is no single target to move the device to, so removing the
    // link is the only action offered.
    if (!issue.commonLinkRF)
        return L("Klõps: eemalda vale kanali link (küsib enne).",
                 "Click: remove the wrong-channel link (asks first).");
    // The stored channel counts from 0 and the text from 1: a value of 0 reads "RF 1".
    // moveButton() adds the same 1, so hint and button name the same channel.
    const QString n = QString::number(*issue.commonLinkRF + 1);
    return L("Klõps: vii " + deviceName + " RF " + n + " peale või eemalda vale kanali link (küsib enne).",
             "Click: move " + deviceName + " to RF " + n + " or remove the wrong-channel link (asks first).");
}

QString tip(const RFLinkMismatch& issue, const QString& deviceName, const std::optional<QString>& readOnly)
{
    return issue.text() + u'\n' + fixHint(issue, deviceName, readOnly);
}

QString title(const QString& deviceName)
{
    return L("Parandada " + deviceName + " RF Channel?", "Fix the RF Channel of " + deviceName + "?");
}

// No value means there is no move to offer; this is the same condition under which fixHint()
// mentions removal alone.
std::optional<QString> moveButton(const RFLinkMismatch& issue, const QString& deviceName)
{
    if (!issue.commonLinkRF)
        return std::nullopt;
    const QString n = QString::number(*issue.commonLinkRF + 1);
    return L("Vii " + deviceName + " RF " + n + " peale", "Move " + deviceName + " to RF " + n);
}

QString removeButton()
{
    return L("Eemalda vale kanali link", "Remove the wrong-channel link");
}

QString cancelButton()
{
    return L("Tühista", "Cancel");
}

} // namespace RFMismatchTexts
