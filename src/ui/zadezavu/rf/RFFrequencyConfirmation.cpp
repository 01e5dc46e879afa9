#include "ui/zadezavu/rf/RFFrequencyConfirmation.h"

#include "coordination/rfplanning/RFPlanning.h"
#include "foundation/settings/AppLanguage.h"
#include "records/session/SessionPrompts.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "zadezavu/stations/StationTabs.h"

#include <cmath>

namespace RFFrequencyConfirmation {

std::optional<double> ask(QWidget* parent, const StationRead& store, const StationTabs* tabs,
                          const PendingRFFrequency& pending)
{
    const QList<RFStationBand> others =
        tabs ? RFPlanning::otherStationBands(*tabs, store) : QList<RFStationBand>{};
    const QList<RFBandConflict> conflicts =
        RFConfigModel::stationConflicts(pending.kHz / 1000.0, pending.channel.bandwidthMHz(), others);
    const QString title = RFConfigModel::frequencyTitle(pending);
    const QString message = RFConfigModel::frequencyMessage(store, pending, conflicts);
    if (const std::optional<double> suggestion = RFConfigModel::pendingSuggestionMHz(store, pending)) {
        SessionPrompts::Question question;
        question.message = title;
        question.informative = message;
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
    ConfirmPrompt prompt;
    prompt.title = title;
    prompt.message = message;
    prompt.cancelText = L("Tühista", "Cancel");
    prompt.confirmText = RFConfigModel::frequencyChangeButton(pending);
    prompt.destructive = true;
    if (ConfirmPrompt::ask(parent, prompt))
        return pending.kHz;
    return std::nullopt;
}

} // namespace RFFrequencyConfirmation
