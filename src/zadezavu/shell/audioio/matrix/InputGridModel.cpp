/*
 * Reads the fields of input records and composes the texts of the input grid. The readers answer
 * missing values with a default or with nothing, so a row can be drawn from an incomplete record.
 * currentMode goes from the input over its link to the mode id, which modes can take to narrow the
 * choice for the picker. The help texts take ids counted from 0 and show them counted from 1.
 */
#include "zadezavu/shell/audioio/matrix/InputGridModel.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/store/StationLookups.h"

namespace {

// The one place where an id becomes the number the user sees: input 0 is shown as "1".
QString inputGridNumber(qint64 inputId)
{
    return QString::number(inputId + 1);
}

} // namespace

namespace InputGrid {

std::optional<qint64> linkId(const JSONValue& input)
{
    // Uses the same linkRef as the routing maps, so the grid and the matrix agree on which inputs
    // carry a link.
    return RoutingRecords::linkRef(input, QStringLiteral("iemAudiolinkId"));
}

QString name(const JSONValue& input)
{
    const std::optional<JSONValue> value = input[QStringLiteral("name")];
    return value ? value->stringValue().value_or(QString()) : QString();
}

QString source(const JSONValue& input)
{
    return RoutingRecords::inputSource(input).value_or(QStringLiteral("AoIp"));
}

// Each step passes on an empty result: no link, a link the store does not know, a record without
// "modeId" or an id that is no integer all end as nothing.
std::optional<qint64> currentMode(const StationRead& store, const AudioPort& input)
{
    const std::optional<qint64> link = linkId(input.json);
    const std::optional<AudioLink> record = link ? StationLookups::audioLink(store, *link) : std::nullopt;
    const std::optional<JSONValue> mode = record ? record->json[QStringLiteral("modeId")] : std::nullopt;
    return mode ? mode->intValue() : std::nullopt;
}

// The parameter hides the function of the same name in this body.
QList<LinkMode> modes(std::optional<qint64> currentMode)
{
    const QList<LinkMode> all = LinkMode::iemModes();
    const std::optional<LinkMode> current = LinkMode::byId(currentMode);
    // True both for no id and for an id that LinkMode does not know; in either case there is no
    // width to keep.
    if (!current)
        return all;
    QList<LinkMode> same;
    // Keeps the table's order and drops the other width: a stereo link is offered stereo modes
    // only, so a pick cannot change how many channels the link has.
    for (const LinkMode& mode : all)
        if (mode.channels == current->channels)
            same << mode;
    return same;
}

QString explanation()
{
    return L(
        "Iga sisend võtab heli ühelt liideselt (Dante, MADI 1 või MADI 2) ja saadab selle ühele või mitmele "
        "SEK-ile. Stereolink kasutab paarisarvulist sisendit ja sellele järgnevat.",
        "Each input takes audio from one interface (Dante, MADI 1 or MADI 2) and sends it to one or more "
        "SEKs. A stereo link uses an even-numbered input and the one after it.");
}

QStringList headers()
{
    return {L("Sisend", "Input"), L("Nimi", "Name"), L("Allikas", "Source"), L("Lingi režiim", "Link mode"),
            L("Kuulajad (SEK)", "Listeners (SEK)")};
}

QString busyText()
{
    return L("Muudatus saadetakse baasjaama…", "Sending the change to the base station…");
}

QString nameHelp(qint64 inputId)
{
    const QString n = inputGridNumber(inputId);
    return L("Sisendi " + n + " nimi (salvestub baasjaama). Enter salvestab.",
             "Name of input " + n + " (saved on the base station). Return saves.");
}

QString sourceHelp(const JSONValue& input, qint64 inputId)
{
    const std::optional<JSONValue> value = input[QStringLiteral("inputSource")];
    // "AoIp" stands in only for a missing member; a value that is present goes to sourceLabel as
    // it is, whatever its kind.
    const QString label = RoutingRecords::sourceLabel(value ? *value : JSONValue(QStringLiteral("AoIp")));
    const QString n = inputGridNumber(inputId);
    return L("Allikas: " + label + ". Klõps valib liidese, kust sisend " + n + " heli võtab.",
             "Source: " + label + ". Click to choose the interface input " + n + " takes audio from.");
}

QString modeHelp(bool hasLink, std::optional<qint64> modeId)
{
    // Answers before modeId is looked at, since without a link the mode is only the choice for the
    // first listener.
    if (!hasLink)
        return L("Sisendil pole kuulajaid – see Link Mode võetakse kasutusele esimese SEK-i lisamisel.",
                 "The input has no listeners – this Link Mode is used when the first SEK is added.");
    const std::optional<LinkMode> mode = LinkMode::byId(modeId);
    // An id that is missing or unknown to LinkMode shows as a dash, and the click hint still
    // follows.
    const QString text = mode ? mode->name + QStringLiteral(" (") +
                                    (mode->isStereo() ? QStringLiteral("stereo") : QStringLiteral("mono")) +
                                    QStringLiteral(")")
                              : QStringLiteral("–");
    return QStringLiteral("Link Mode: ") + text +
           L(". Klõps muudab kõigi selle sisendi kuulajate linki.",
             ". Click to change the link for all listeners of this input.");
}

QString listenerHelp(const QString& deviceName, qint64 inputId)
{
    const QString n = inputGridNumber(inputId);
    return L(deviceName + " kuulab sisendit " + n + ". Klõps eemaldab selle IEM-i.",
             deviceName + " listens to input " + n + ". Click to remove its IEM.");
}

QString addHelp(qint64 inputId)
{
    const QString n = inputGridNumber(inputId);
    return L("Lisa SEK, mis kuulab sisendit " + n + " (kui SEK kuulas teist sisendit, tõstetakse see siia).",
             "Add an SEK that listens to input " + n + " (an SEK on another input is moved here).");
}

QString addEntryTitle(const QString& deviceName, std::optional<qint64> currentInputId)
{
    // Tests whether there is an input, not its value, because 0 is a valid id. A current input of
    // 4 adds "(currently input 5)", which shows that choosing the entry moves the device.
    if (!currentInputId)
        return deviceName;
    return deviceName + L("  (praegu sisend ", "  (currently input ") + inputGridNumber(*currentInputId) +
           u')';
}

} // namespace InputGrid
