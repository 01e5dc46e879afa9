/*
 * Sends one real feedback message, fetches its status, has both feedback sheets pictured and
 * writes the report, with one shared state object carried through all steps. run() adds the two
 * lines that need no waiting and starts the coroutine, which adds the send and status lines in
 * that order. The stored list goes back in the callback after the pictures, just before the report
 * is finished.
 */
#include "selfcheck/feedback/FeedbackCheck.h"

#include "feedback/FeedbackCenter.h"
#include "platform/Clock.h"
#include "selfcheck/SelfCheckReport.h"
#include "selfcheck/SelfCheckSnapshot.h"
#include "selfcheck/SelfCheckTable.h"
#include "ui/feedback/FeedbackSheet.h"
#include "ui/feedback/MyFeedbackSheet.h"

#include <QCoroTask>

namespace {

struct FeedbackCheckRun
{
    QString dir;
    SelfCheckLines lines;
    // Constructed together with the state, thus before the message is sent.
    SelfCheckKeptKeys kept{{FeedbackCenter::key}};
    std::function<void()> quit;
};

// The member pointer lets the id and the status share one lookup. An empty list gives nullopt, as
// first() must not be called on one.
std::optional<QString> feedbackCheckNewest(const FeedbackCenter& center, QString FeedbackItem::*field)
{
    if (center.items().isEmpty())
        return std::nullopt;
    return center.items().first().*field;
}

// The state comes by value, so the coroutine frame holds its own share of it across the waits,
// after run() has returned.
QCoro::Task<> feedbackCheckRest(std::shared_ptr<FeedbackCheckRun> run)
{
    FeedbackCenter& center = FeedbackCenter::shared();
    const std::optional<QString> error =
        co_await center.send(QStringLiteral("idea"), QStringLiteral("Testkiri programmist: Axient grupid"),
                             QStringLiteral("Test"), QString(), false, true);
    run->lines.append(QStringLiteral("send error=") + SelfCheckTexts::text(error) +
                      QStringLiteral(" items=") + QString::number(center.items().size()) +
                      QStringLiteral(" id=") +
                      SelfCheckTexts::text(feedbackCheckNewest(center, &FeedbackItem::id)));

    co_await center.refresh();
    // Read after the refresh, not taken from the send. Without an item the status stays nullopt
    // and statusText() is not called.
    const std::optional<QString> status = feedbackCheckNewest(center, &FeedbackItem::status);
    run->lines.append(
        QStringLiteral("status=") + SelfCheckTexts::text(status) + QStringLiteral(" text=") +
        SelfCheckTexts::text(status ? std::optional(FeedbackCenter::statusText(*status)) : std::nullopt));

    SelfCheckSnapshot::snap(new FeedbackSheet(center), 600, 560, run->dir + QStringLiteral("/send.png"));
    SelfCheckSnapshot::snap(new MyFeedbackSheet(center), 620, 560, run->dir + QStringLiteral("/mine.png"));
    co_await Clock::shared().sleep(FeedbackCheck::kSettleMs);

    // The centre keeps the test message in memory; only the stored list goes back.
    SelfCheckSnapshot::afterPictures([run] {
        // Restoring comes before finish(), which is handed `quit`; work placed after it might no
        // longer run.
        run->kept.restore();
        run->lines.finish(run->dir + QStringLiteral("/report.txt"), run->quit);
    });
}

} // namespace

namespace FeedbackCheck {

void run(const QString& dir, std::function<void()> quit)
{
    auto state = std::make_shared<FeedbackCheckRun>();
    state->dir = dir;
    state->quit = std::move(quit);

    const FeedbackCenter& center = FeedbackCenter::shared();
    state->lines.append(QStringLiteral("server=") + SelfCheckTexts::list(FeedbackCenter::serviceBaseURLs()));
    // Blank lines are not counted: "a\n\nb\n" gives 2.
    state->lines.append(
        QStringLiteral("diagnostics lines=") +
        QString::number(center.diagnosticsText().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()));
    // The returned task can be dropped: a QCoro coroutine starts at once and carries on after its
    // first wait without the handle.
    feedbackCheckRest(std::move(state));
}

void registerIn(SelfCheckTable& table)
{
    table.add(kSwitch, [](const ShellContext&, const SelfCheckLaunch& launch,
                          const SelfCheckTable::Quit& quit) { run(launch.value, quit); });
}

} // namespace FeedbackCheck
