#include "zadezavu/shell/maintenance/ResetPageRules.h"

#include "foundation/data/JSONValue.h"
#include "foundation/settings/AppLanguage.h"

namespace {

QString blanksTrimmed(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && (text.at(from) == u' ' || text.at(from) == u'\t'))
        ++from;
    while (to > from && (text.at(to - 1) == u' ' || text.at(to - 1) == u'\t'))
        --to;
    return text.mid(from, to - from);
}

std::optional<double> number(const JSONValue& record, const char* key)
{
    const std::optional<JSONValue> value = record[key];
    if (!value)
        return std::nullopt;
    if (const std::optional<double> d = value->doubleValue())
        return d;
    bool ok = false;
    const double parsed = value->stringValue().value_or(QString()).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(parsed) : std::nullopt;
}

} // namespace

QStringList ResetPageRules::acceptedNames(const QString& displayName, const QString& stationName)
{
    QStringList names;
    const QString shown = displayName.trimmed();
    if (!shown.isEmpty())
        names << shown;
    const QString own = stationName.trimmed();
    if (!own.isEmpty() && own.compare(shown, Qt::CaseInsensitive) != 0)
        names << own;
    return names;
}

bool ResetPageRules::nameMatches(const QString& typed, const QStringList& accepted)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return false;
    return std::ranges::any_of(
        accepted, [&](const QString& name) { return name.compare(text, Qt::CaseInsensitive) == 0; });
}

QString ResetPageRules::namesText(const QStringList& accepted)
{
    QStringList quoted;
    for (const QString& name : accepted)
        quoted << QStringLiteral("„") + name + QStringLiteral("“");
    return quoted.join(L(" või ", " or "));
}

std::optional<QString> ResetPageRules::blockReason(const State& s)
{
    if (s.running || s.finished)
        return std::nullopt;
    if (!s.connected)
        return L("Baasjaam pole ühendatud", "The base station is not connected");
    if (s.readOnlyReason)
        return L("Muutmine on lukus: ", "Editing is locked: ") + *s.readOnlyReason;
    if (s.confirmWithCheckbox && !s.acknowledged)
        return L("Märgi kinnituseks ruut „Saan aru…“", "Tick the “I understand…” box to confirm");
    if (!s.confirmWithCheckbox && !s.nameMatches)
        return L("Kirjuta kinnituseks baasjaama nimi", "Type the base station name to confirm");
    if (s.rename && blanksTrimmed(s.newName).isEmpty())
        return L("Uus nimi on tühi", "The new name is empty");
    return std::nullopt;
}

bool ResetPageRules::canStart(const State& s)
{
    return s.connected && !s.readOnlyReason && !s.running &&
           (s.confirmWithCheckbox ? s.acknowledged : s.nameMatches) &&
           (!s.rename || !blanksTrimmed(s.newName).isEmpty());
}

QString ResetPageRules::startTip(const State& s)
{
    return blockReason(s).value_or(L("Salvestab varukoopia ja lähtestab valitud seaded",
                                     "Saves a backup and resets the selected settings"));
}

QList<ResetPageRules::Line> ResetPageRules::summaryLines(const BaseStationResetSummary& s,
                                                         const BaseStationResetOptions& options)
{
    const auto n = [](qsizetype count) { return QString::number(count); };
    QList<Line> lines;
    lines << Line{L("• Kustutatakse ", "• ") + n(s.linkCount) +
                  L(" Audio Linki (", " Audio Links are deleted (") + n(s.outputsWithLink) +
                  L(" väljundit ja ", " outputs and ") + n(s.inputsWithLink) +
                  L(" sisendit jäävad ilma seadmeta)", " inputs lose their device)")};
    lines << Line{L("• Sisendid vaikimisi (allikas AoIp, nimi tühi): ",
                    "• Inputs to default (source AoIp, empty name): ") +
                  n(s.inputsToChange) + L(" muudetakse", " change")};
    lines << Line{L("• Väljundid vaikimisi (kõik liidesed sees, nimi tühi): ",
                    "• Outputs to default (all interfaces on, empty name): ") +
                  n(s.outputsToChange) + L(" muudetakse", " change")};
    lines << Line{L("• Antennid vaikimisi RF Channelitele: ", "• Antennas to their default RF Channels: ") +
                  n(s.antennasToChange) + L(" muudetakse", " change")};
    if (options.rfChannels)
        lines << Line{QStringLiteral("• ") + n(s.rfChannelCount) +
                      L(" RF Channelit: Bandwidth 6 MHz, RF Power 50 mW (sagedused jäävad)",
                        " RF Channels: Bandwidth 6 MHz, RF Power 50 mW (frequencies kept)")};
    if (options.deviceSettings)
        lines << Line{QStringLiteral("• ") + n(s.deviceCount) +
                      L(" Mobile Device'i seaded vaikimisi (nimed jäävad)",
                        " Mobile Device settings to default (names kept)")};
    if (options.unpairAll)
        lines << Line{QStringLiteral("• ") + n(s.deviceCount) +
                          L(" Mobile Device'i sidumine eemaldatakse", " Mobile Devices are unpaired"),
                      Line::Style::red};
    if (options.rename)
        lines << Line{L("• Uus nimi: ", "• New name: ") + options.newName};
    lines << Line{L("Heli katkeb kõigil seadmetel, kuni marsruutimine on uuesti tehtud.",
                    "Audio stops on all devices until routing is set up again."),
                  Line::Style::note};
    return lines;
}

QString ResetPageRules::frequencies(const QList<RFChannel>& channels)
{
    QStringList lines;
    for (const RFChannel& channel : channels) {
        if (!channel.json.isObject())
            continue;
        const std::optional<double> frequency = number(channel.json, "frequency");
        if (!frequency)
            continue;
        QString mhz = QString::number(*frequency / 1000, 'f', 3);
        if (AppLanguage::current() == AppLanguage::et)
            mhz.replace(u'.', u',');
        QString line = QStringLiteral("RF ") + QString::number(channel.id + 1) + QStringLiteral(": ") + mhz +
                       QStringLiteral(" MHz");
        if (const std::optional<double> bandwidth = number(channel.json, "bandwidthMode"))
            line += QStringLiteral(" (") + JSONValue::format(*bandwidth / 1000) + QStringLiteral(" MHz)");
        lines << line;
    }
    return lines.isEmpty() ? QStringLiteral("–") : lines.join(QStringLiteral(" · "));
}

QString ResetPageRules::continueTip(int choice)
{
    switch (choice) {
    case 1:
        return L("Avab lähtestamise lehe (enne salvestatakse varukoopia ja küsitakse kinnitust)",
                 "Opens the reset page (a backup is saved and you confirm first)");
    case 2:
        return L("Vali seadistusfail; enne rakendamist näed kokkuvõtet",
                 "Choose a setup file; you see a summary before anything is applied");
    default:
        return L("Sulgeb akna, baasjaamas ei muudeta midagi",
                 "Closes the window, nothing is changed on the base station");
    }
}
