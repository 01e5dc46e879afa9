#include "links/shure/ulxd/ULXRecords.h"

#include "foundation/data/TextBlanks.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMParse.h"

std::optional<QString> ULXChannelFields::groupChanText() const
{
    if (!groupChan || groupChan->contains(QLatin1String("--")))
        return std::nullopt;
    const QStringList pieces = groupChan->split(u',', Qt::SkipEmptyParts);
    if (pieces.size() != 2)
        return groupChan;
    return u'G' + TextBlanks::blanksTrimmed(pieces[0]) + QStringLiteral(" · Ch") +
           TextBlanks::blanksTrimmed(pieces[1]);
}

QString ULXRecordTable::trimmed(const QString& text)
{
    return TextBlanks::blanksTrimmed(text);
}

QString ULXRecordTable::product(qsizetype channels)
{
    return channels == 4   ? QStringLiteral("ULXD4Q")
           : channels == 2 ? QStringLiteral("ULXD4D")
                           : QStringLiteral("ULXD4");
}

QStringList ULXRecordTable::problems(const ULXChannel& channel)
{
    QStringList out;
    if (channel.interference)
        out.append(L("Häired", "Interference"));
    if (channel.encryptionWarning)
        out.append(L("Krüpteeringu võti ei sobi (IR sünk)", "Encryption key mismatch (IR sync)"));
    return out;
}

bool ULXRecordTable::heard(const ULXTransmitter& tx)
{
    return tx.type.value_or(QStringLiteral("UNKN")) != QLatin1String("UNKN");
}

QString ULXRecordTable::batteryFault()
{
    return L("Aku side viga", "Battery communication error");
}

std::optional<QString> ULXRecordTable::muted(const ULXTransmitter& tx)
{
    if (tx.muted != QLatin1String("ON"))
        return std::nullopt;
    return L("Saatja vaigistatud", "Transmitter muted");
}

bool ULXRecordTable::clearMeters(ULXChannelFields& channel)
{
    const bool had = channel.rfDbm || channel.audioDbfs || !channel.antenna.isEmpty();
    channel.rfDbm.reset();
    channel.audioDbfs.reset();
    channel.antenna.clear();
    return had;
}

namespace ULXProtocol {

int channelCount(const QString& model)
{
    const QString upper = model.toUpper();
    if (upper.contains(QLatin1String("4Q")))
        return 4;
    return upper.contains(QLatin1String("4D")) ? 2 : 1;
}

} // namespace ULXProtocol
