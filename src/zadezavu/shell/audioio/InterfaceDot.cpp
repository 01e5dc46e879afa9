/*
 * Turns the stored status of one audio interface into a coloured dot with a sentence. interfaceDot
 * first asks whether the interface is present, then takes the status word from the AoIp or MADI
 * document and hands it to interfaceDotForWord, which maps words to tones. A document, member or
 * text missing on the way ends as no word, and so as "status unknown" instead of a warning colour.
 */
#include "zadezavu/shell/audioio/InterfaceDot.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/store/InterfaceStatus.h"
#include "zadezavu/store/NetworkPorts.h"

namespace {

std::optional<QString> dotStatusText(const std::optional<JSONValue>& value)
{
    return value ? value->stringValue() : std::nullopt;
}

} // namespace

InterfaceDot interfaceDotForWord(const std::optional<QString>& word, const QString& label)
{
    using Tone = InterfaceDot::Tone;
    // Has to come first, because the comparisons below dereference word.
    if (!word)
        return {Tone::secondary, 1.0, label + L(": olek teadmata", ": status unknown")};
    if (*word == u"Locked" || *word == u"LoopThrough")
        return {Tone::green, 1.0, label + L(": lukus", ": locked")};
    if (*word == u"Unlocked")
        return {Tone::orange, 1.0,
                label + L(": pole lukus – kontrolli kaablit ja kella",
                          ": not locked – check the cable and the clock")};
    if (*word == u"Mismatch" || *word == u"TooFast")
        return {Tone::red, 1.0, label + L(": sample rate ei sobi", ": sample rate mismatch")};
    if (*word == u"NoToggle")
        return {Tone::secondary, 1.0, label + L(": signaal puudub", ": no signal")};
    // A word without a case above is shown as it came, in the neutral tone, so a new status stays
    // readable.
    return {Tone::secondary, 1.0, label + QStringLiteral(": ") + *word};
}

InterfaceDot interfaceDot(const StationRead& store, const QString& source, const QString& label)
{
    if (!NetworkPorts::interfacePresent(store, source))
        return {InterfaceDot::Tone::secondary, 0.5,
                L(label + QStringLiteral(" kaarti pole"),
                  QStringLiteral("No ") + label + QStringLiteral(" card"))};
    const InterfaceStatus status(store, false);
    std::optional<QString> word;
    if (source == u"AoIp") {
        const std::optional<JSONValue> doc = status.aoip();
        word = doc ? dotStatusText((*doc)["status"]) : std::nullopt;
    } else {
        // Every source other than "AoIp" and "Madi2" is read as MADI card 1.
        const std::optional<JSONValue> doc = status.madi(source == u"Madi2" ? 2 : 1);
        const std::optional<JSONValue> input = doc ? (*doc)["inputStatus"] : std::nullopt;
        word = input ? dotStatusText((*input)["status"]) : std::nullopt;
    }
    return interfaceDotForWord(word, label);
}
