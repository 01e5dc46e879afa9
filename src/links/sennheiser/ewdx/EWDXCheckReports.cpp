/*
 * Renders search results and a manager's current state as plain multi-line text, one record per
 * line with fixed field labels. Both reports collect their lines in a list and join them at the
 * end, so no record needs to know whether it is the last. Optional channel values go through the
 * small formatters first, which keeps every label in place when a reading is missing.
 */
#include "links/sennheiser/ewdx/EWDXCheckReports.h"

#include "links/sennheiser/ewdx/EWDXManager.h"

namespace {

QString ewdxCheckNumber(const std::optional<qint64>& value)
{
    return value ? QString::number(*value) : QStringLiteral("-");
}

// One decimal, with a point in whatever locale the program runs: −61.27 becomes "-61.3".
QString ewdxCheckDecimal(const std::optional<double>& value)
{
    return value ? QString::asprintf("%.1f", *value) : QStringLiteral("-");
}

// Empty without a transmitter and also when its type is not text, so "tx=" with nothing after it
// covers both cases.
QString ewdxCheckTransmitterType(const EWDXChannel& channel)
{
    return channel.tx ? channel.tx->value(QStringLiteral("type")).stringValue().value_or(QString())
                      : QString();
}

// Two texts a and b become ["a", "b"]; an empty list becomes [].
QString ewdxCheckQuoted(const QStringList& texts)
{
    QStringList quoted;
    for (const QString& text : texts)
        quoted.append(u'"' + text + u'"');
    return u'[' + quoted.join(QStringLiteral(", ")) + u']';
}

} // namespace

namespace EWDXCheckReports {

QString search(const QList<EWDXFound>& found, const QList<SubnetConflict>& conflicts)
{
    QStringList lines;
    for (const EWDXFound& f : found) {
        // A throwaway device that carries only the product, because the model name is worked out
        // by EWDXDevice::model() and not stored in the search result.
        EWDXDevice model;
        model.product = f.product;
        lines.append(f.service + QStringLiteral(" | ") + f.product + QStringLiteral(" | ") + model.model() +
                     QStringLiteral(" | SN ") + f.serial + QStringLiteral(" | ip ") + f.ip +
                     QStringLiteral(" | host ") + f.hostName + QStringLiteral(" | ") + f.interface +
                     QStringLiteral(" | legacy=") +
                     (f.legacy ? QStringLiteral("true") : QStringLiteral("false")) +
                     QStringLiteral(" | add=") + f.address());
    }
    QStringList conflictLines;
    for (const SubnetConflict& c : conflicts)
        conflictLines.append(SubnetConflict::format(c.net, c.mask) + u' ' + c.ifaces.join(u','));
    // With nothing found, the empty join still leaves its line: "found=0", a blank line, then
    // "conflicts=".
    return QStringLiteral("found=") + QString::number(found.size()) + u'\n' + lines.join(u'\n') +
           QStringLiteral("\nconflicts=") + conflictLines.join(QStringLiteral("; "));
}

QString connection(const EWDXManager& manager)
{
    QStringList lines;
    for (const EWDXLogEntry& entry : manager.log())
        lines.append(entry.time.toLocalTime().toString(QStringLiteral("HH:mm:ss.zzz")) + u' ' + entry.text);
    lines.append(QStringLiteral("=== Seade"));
    for (const EWDXDevice& d : manager.devices()) {
        // Keeps three states apart: "nil" means the mode is not known, which must not read as a
        // reported false.
        const QString legacyMode = !d.legacyMode   ? QStringLiteral("nil")
                                   : *d.legacyMode ? QStringLiteral("Optional(true)")
                                                   : QStringLiteral("Optional(false)");
        lines.append(d.host + QStringLiteral(" online=") +
                     (d.online ? QStringLiteral("true") : QStringLiteral("false")) +
                     QStringLiteral(" product=") + d.product + QStringLiteral(" fw=") + d.firmware +
                     QStringLiteral(" name=") + d.name + QStringLiteral(" band=") + d.band +
                     QStringLiteral(" err=") + d.error.value_or(QStringLiteral("-")) +
                     QStringLiteral(" legacyMode=") + legacyMode);
    }
    lines.append(QStringLiteral("=== Kanalid"));
    for (const EWDXChannel& c : manager.strips().orderedChannels()) {
        // The sync settings appear only as their number of members; the mismatching ones are
        // listed in full after it.
        lines.append(c.id + QStringLiteral(" name=") + c.name + QStringLiteral(" f=") +
                     ewdxCheckNumber(c.frequencyKHz) + QStringLiteral(" gain=") + ewdxCheckNumber(c.gain) +
                     QStringLiteral(" rssi=") + ewdxCheckDecimal(c.rssi) + QStringLiteral(" lqi=") +
                     ewdxCheckNumber(c.lqi) + QStringLiteral(" af=") + ewdxCheckDecimal(c.level) +
                     QStringLiteral(" div=") + ewdxCheckNumber(c.diversity) + QStringLiteral(" tx=") +
                     ewdxCheckTransmitterType(c) + QStringLiteral(" bat=") + ewdxCheckNumber(c.batteryGauge) +
                     QStringLiteral(" sync=") + QString::number(c.sync.size()) +
                     QStringLiteral(" mismatch=") + ewdxCheckQuoted(c.syncMismatches()));
    }
    return lines.join(u'\n');
}

} // namespace EWDXCheckReports
