/*
 * Turns a channel's stored values into display texts and warnings, and sorts channels into the
 * user's order. The methods only read the channel, and a value not read yet gives a placeholder,
 * no text or no warning. groupChanText() and groupChanNumbers() split the reported value with the
 * same helper, so they agree on what counts as a pair.
 */
#include "links/shure/psm1000/PSMChannel.h"

#include "foundation/data/TextBlanks.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMParse.h"
#include "links/shure/psm1000/PSMFormat.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kPSMTVWindowMHz = 4.0;

QStringList psmGroupChanPieces(const QString& groupChan)
{
    // Empty parts are dropped before trimming, so " 01, 05" gives "01" and "05".
    QStringList pieces = groupChan.split(u',', Qt::SkipEmptyParts);
    for (auto& piece : pieces)
        piece = TextBlanks::blanksTrimmed(piece);
    return pieces;
}

} // namespace

QString PSMFreqChange::text() const
{
    const QString from = PSMFormat::mhz(fromKHz);
    const QString to = PSMFormat::mhz(toKHz);
    return L(QStringLiteral("Sagedust muudeti mujal (") + from + QStringLiteral(" → ") + to +
                 QStringLiteral(" MHz) – vastuvõtja vajab ehk IR sünki"),
             QStringLiteral("Frequency changed elsewhere (") + from + QStringLiteral(" → ") + to +
                 QStringLiteral(" MHz) – the pack may need an IR re-sync"));
}

QString PSMChannel::displayName() const
{
    const QString trimmed = TextBlanks::blanksTrimmed(name);
    if (!trimmed.isEmpty())
        return trimmed;
    return QStringLiteral("CH ") + QString::number(index);
}

QString PSMChannel::frequencyText() const
{
    if (!frequencyKHz)
        return QStringLiteral("–");
    return PSMFormat::mhz(*frequencyKHz) + QStringLiteral(" MHz");
}

std::optional<QString> PSMChannel::tvText(const PSMTVRaster& tvChannel) const
{
    // The raster is a std::function and may be unset; calling an empty one would throw.
    if (!frequencyKHz || !tvChannel)
        return std::nullopt;
    const double mhz = *frequencyKHz / 1000.0;
    // The raster may name a channel that does not contain the frequency, so its centre is checked.
    // With a centre of 522, 518.0 is exactly 4 away and still counts; 517.975 does not.
    const PSMTVChannel tv = tvChannel(mhz);
    // kHz are whole numbers; the tolerance only absorbs the division.
    if (std::abs(mhz - tv.centerMHz) > kPSMTVWindowMHz + 1e-9)
        return std::nullopt;
    return QStringLiteral("TV ") + QString::number(tv.number);
}

std::optional<QString> PSMChannel::groupChanText() const
{
    if (!groupChan)
        return std::nullopt;
    const QStringList pieces = psmGroupChanPieces(*groupChan);
    if (pieces.size() != 2)
        return *groupChan;
    return QStringLiteral("G") + pieces[0] + QStringLiteral(" · Ch") + pieces[1];
}

std::optional<std::pair<int, int>> PSMChannel::groupChanNumbers() const
{
    if (!groupChan)
        return std::nullopt;
    const QStringList pieces = psmGroupChanPieces(*groupChan);
    if (pieces.size() != 2)
        return std::nullopt;
    bool groupOk = false;
    bool channelOk = false;
    const int group = pieces[0].toInt(&groupOk);
    const int channel = pieces[1].toInt(&channelOk);
    // Both pieces must convert: "01,05" gives 1 and 5, while "--" fails toInt().
    if (!groupOk || !channelOk)
        return std::nullopt;
    return std::pair{group, channel};
}

QStringList PSMChannel::warnings() const
{
    QStringList lines;
    // A mute state not read yet counts as unmuted, so it raises no warning.
    if (rfMute.value_or(false))
        lines.append(QStringLiteral("RF mute"));
    if (freqChange)
        lines.append(freqChange->text());
    // Compared in upper case, so "off" is quiet too; a value that is shown keeps its reported
    // spelling.
    static const QStringList quiet{QString(), QStringLiteral("OFF"), QStringLiteral("NONE"),
                                   QStringLiteral("0"), QStringLiteral("OK")};
    // QMap iterates in ascending key order: the flags' order.
    for (auto it = flags.cbegin(); it != flags.cend(); ++it)
        if (!quiet.contains(it.value().toUpper()))
            lines.append(it.key() + QStringLiteral(": ") + it.value());
    return lines;
}

QList<PSMChannel> PSMChannel::ordered(const QList<PSMChannel>& natural, const QStringList& savedOrder)
{
    QHash<QString, qsizetype> saved;
    for (qsizetype i = 0; i < savedOrder.size(); ++i)
        if (!saved.contains(savedOrder[i]))
            saved.insert(savedOrder[i], i); // a repeated id keeps its first place
    // Larger than any index in savedOrder, so channels without a saved place sort last.
    const qsizetype unsaved = savedOrder.size() + 1000;
    QList<std::pair<qsizetype, qsizetype>> keys;
    keys.reserve(natural.size());
    // The natural index is the second sort key, which settles ties although std::sort is not
    // stable. For natural a, b, c and saved c, a the keys are (1,0), (1002,1) and (0,2), giving c,
    // a, b. Saved ids without a channel have no effect.
    for (qsizetype i = 0; i < natural.size(); ++i)
        keys.append({saved.value(natural[i].id, unsaved), i});
    std::sort(keys.begin(), keys.end());
    QList<PSMChannel> result;
    result.reserve(natural.size());
    for (const auto& key : keys)
        result.append(natural[key.second]);
    return result;
}
