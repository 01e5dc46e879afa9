#include "ui/zadezavu/rf/RFFrequencyConfirmation.h"

#include "coordination/rfplanning/RFPlanning.h"
#include "foundation/settings/AppLanguage.h"
#include "records/session/SessionPrompts.h"
#include "zadezavu/stations/StationTabs.h"

#include <cmath>

namespace RFFrequencyConfirmation {

namespace {

QString message(const StationRead& store, const StationTabs* tabs, const PendingRFFrequency& pending)
{
    const QList<RFStationBand> others =
        tabs ? RFPlanning::otherStationBands(*tabs, store) : QList<RFStationBand>{};
    const QList<RFBandConflict> conflicts =
        RFConfigModel::stationConflicts(pending.kHz / 1000.0, pending.channel.bandwidthMHz(), others);
    return RFConfigModel::frequencyMessage(store, pending, conflicts);
}

} // namespace

ConfirmPrompt prompt(const StationRead& store, const StationTabs* tabs, const PendingRFFrequency& pending)
{
    ConfirmPrompt prompt;
    prompt.title = RFConfigModel::frequencyTitle(pending);
    prompt.message = message(store, tabs, pending);
    prompt.cancelText = L("Tühista", "Cancel");
    prompt.confirmText = RFConfigModel::frequencyChangeButton(pending);
    prompt.destructive = true;
    return prompt;
}

bool offersSuggestion(const StationRead& store, const PendingRFFrequency& pending)
{
    return RFConfigModel::pendingSuggestionMHz(store, pending).has_value();
}

std::optional<double> askWithSuggestion(const StationRead& store, const StationTabs* tabs,
                                        const PendingRFFrequency& pending)
{
    const std::optional<double> suggestion = RFConfigModel::pendingSuggestionMHz(store, pending);
    if (!suggestion)
        return std::nullopt;
    SessionPrompts::Question question;
    question.message = RFConfigModel::frequencyTitle(pending);
    question.informative = message(store, tabs, pending);
    question.saveText = RFConfigModel::frequencyChangeButton(pending);
    question.discardText = RFConfigModel::frequencyUseButton(*suggestion);
    question.cancelText = L("Tühista", "Cancel");
    // Return must not move the channel: Cancel is the default.
    question.defaultAnswer = SessionPrompts::Answer::cancel;
    const SessionPrompts::Answer answer = SessionPrompts::ask(question);
    if (answer == SessionPrompts::Answer::save)
        return pending.kHz;
    if (answer == SessionPrompts::Answer::discard)
        return double(std::llround(*suggestion * 1000.0));
    return std::nullopt;
}

} // namespace RFFrequencyConfirmation
