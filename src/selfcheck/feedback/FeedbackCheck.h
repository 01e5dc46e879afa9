#pragma once

#include <QString>
#include <functional>

class SelfCheckTable;

/// The unattended check of the feedback service ("TELLARION_FEEDBACK_TEST"
/// names its folder): the configured service addresses, the diagnostics
/// text, one real test message sent and its status fetched, pictures of the
/// send sheet ("send.png", 600 × 560) and of the my-feedback sheet
/// ("mine.png", 620 × 560), then the kept list of sent messages put back as
/// it was, "report.txt" (four lines) written and the application ended. The
/// test message itself stays on the service. GUI thread.
namespace FeedbackCheck {

inline const QString kSwitch = QStringLiteral("TELLARION_FEEDBACK_TEST");
/// The pause after the pictures were asked for, in ms; it outlasts their delay.
inline constexpr qint64 kSettleMs = 1000;

/// Does the first steps now and the rest asynchronously; `quit` ends the
/// application (QCoreApplication::quit once the event loop runs when empty).
void run(const QString& dir, std::function<void()> quit = {});

/// Registers the check under kSwitch.
void registerIn(SelfCheckTable& table);

} // namespace FeedbackCheck
