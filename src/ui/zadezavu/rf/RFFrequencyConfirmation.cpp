/*
 * Words the question asked before a channel changes frequency, in a two-answer and a three-answer
 * form. Both take their message from one helper, so the warning about other stations reads the
 * same whether or not a replacement is offered. Nothing is kept between calls, so an open question
 * can be worded again from the current store and tabs.
 */
#include "ui/zadezavu/rf/RFFrequencyConfirmation.h"

#include "coordination/rfplanning/RFPlanning.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/stations/StationTabs.h"

#include <cmath>

namespace RFFrequencyConfirmation {

namespace {

QString message(const StationRead& store, const StationTabs* tabs, const PendingRFFrequency& pending)
{
    const QList<RFStationBand> others =
        tabs ? RFPlanning::otherStationBands(*tabs, store) : QList<RFStationBand>{};
    // The pending value is in kHz and the band comparison takes MHz, so 474200 goes in as 474.2.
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

ThreeWayPrompt promptWithSuggestion(const StationRead& store, const StationTabs* tabs,
                                    const PendingRFFrequency& pending, double suggestionMHz)
{
    ThreeWayPrompt prompt;
    prompt.title = RFConfigModel::frequencyTitle(pending);
    prompt.message = message(store, tabs, pending);
    prompt.firstText = RFConfigModel::frequencyChangeButton(pending);
    prompt.secondText = RFConfigModel::frequencyUseButton(suggestionMHz);
    prompt.cancelText = L("Tühista", "Cancel");
    // Return must not move the channel: Cancel is the default.
    prompt.defaultAnswer = ThreeWayPrompt::Answer::cancel;
    return prompt;
}

double suggestionKHz(double suggestionMHz)
{
    // The product can miss a whole kHz by a rounding error: a cast would cut 474199.99999 to
    // 474199, while llround gives 474200.
    return double(std::llround(suggestionMHz * 1000.0));
}

} // namespace RFFrequencyConfirmation
