/*
 * Builds the two request frames and decodes the replies from raw receive bytes, keeping no state
 * between calls. Both parsers return nothing while more bytes are needed, so a caller can retry
 * them on a growing buffer. parseSweep() also reports how many bytes to drop from the front, while
 * parseConfig() leaves that to its caller.
 */
#include "coordination/analysers/RFExplorerProtocol.h"

#include "foundation/data/PeerText.h"
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {

/// A decimal integer (sign allowed, nothing else); nothing when it does not
/// fit 64 bits.
std::optional<qint64> rfeInteger(const QString& text)
{
    // The pattern refuses forms that toLongLong() would accept, such as leading blanks; the ok
    // flag then catches digit strings too long for 64 bits.
    static const QRegularExpression pattern(QStringLiteral("^[-+]?[0-9]+$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

namespace RFExplorerProtocol {

const QMap<int, Model>& models()
{
    static const QMap<int, Model> table{
        {0, {QStringLiteral("433M"), 430000, 440000}},     {1, {QStringLiteral("868M"), 860000, 870000}},
        {2, {QStringLiteral("915M"), 910000, 920000}},     {3, {QStringLiteral("WSUB1G"), 240, 960000}},
        {4, {QStringLiteral("2.4G"), 2350000, 2550000}},   {5, {QStringLiteral("WSUB3G"), 15000, 2700000}},
        {6, {QStringLiteral("6G"), 4850000, 6100000}},     {10, {QStringLiteral("WSUB1G+"), 50, 960000}},
        {12, {QStringLiteral("2.4G+"), 2350000, 2550000}}, {13, {QStringLiteral("4G+"), 240000, 4000000}},
        {14, {QStringLiteral("6G+"), 240000, 6000000}},
    };
    return table;
}

QByteArray configRequest()
{
    // The literal is split because a hex escape swallows every hex digit after it, so "C0" would
    // otherwise become part of \x04.
    return QByteArray("#\x04"
                      "C0",
                      4);
}

QByteArray rangeCommand(qint64 startKHz, qint64 endKHz)
{
    const QByteArray text = "C2-F:" + QByteArray::number(startKHz).rightJustified(7, '0') + ',' +
                            QByteArray::number(endKHz).rightJustified(7, '0') + ",-010,-120";
    // The length byte counts the whole frame, including "#" and itself: the text has 30 characters
    // with seven-digit frequencies, which gives 32.
    return '#' + QByteArray(1, char(text.size() + 2)) + text;
}

std::optional<Config> parseConfig(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    const qsizetype f = text.indexOf(QLatin1String("#C2-F:"));
    if (f < 0)
        return std::nullopt;
    const qsizetype end = text.indexOf(QLatin1String("\r\n"), f);
    if (end < 0)
        return std::nullopt;
    Config config;
    const QStringList fields = text.mid(f + 6, end - f - 6).split(u',', Qt::SkipEmptyParts);
    if (const std::optional<qint64> n = fields.size() >= 5 ? rfeInteger(fields[4]) : std::nullopt)
        config.points = *n;
    // A missing or unreadable fifth field leaves the default of 112, and a reported 10 is raised
    // to 16.
    config.points = std::max<qint64>(config.points, 16);

    config.model = QStringLiteral("RF Explorer");
    const qsizetype m = text.indexOf(QLatin1String("#C2-M:"));
    if (m < 0)
        return config;
    qsizetype lineEnd = m + 6;
    while (lineEnd < text.size() && text.at(lineEnd) != u'\r' && text.at(lineEnd) != u'\n')
        ++lineEnd;
    const QStringList pieces = text.mid(m + 6, lineEnd - m - 6).split(u',');
    const std::optional<qint64> mainCode = pieces.size() >= 3 ? rfeInteger(pieces[0]) : std::nullopt;
    const std::optional<qint64> expansionCode = pieces.size() >= 3 ? rfeInteger(pieces[1]) : std::nullopt;
    if (!mainCode || !expansionCode)
        return config;
    const auto lookUp = [](qint64 code) -> std::optional<Model> {
        // Checked before the cast to int, so a large code cannot wrap round to a valid table key.
        if (code < 0 || code > 255 || !models().contains(int(code)))
            return std::nullopt;
        return models().value(int(code));
    };
    const std::optional<Model> main = lookUp(*mainCode);
    const std::optional<Model> expansion = lookUp(*expansionCode);
    // An unknown main code appears as its number, an unknown expansion code is left out:
    // "3,255,01.12" reads "RF Explorer WSUB1G (FW 01.12)".
    config.model = QStringLiteral("RF Explorer ") + (main ? main->name : QString::number(*mainCode));
    if (expansion)
        config.model += QStringLiteral(" + ") + expansion->name;
    config.model += QStringLiteral(" (FW ") + PeerText::clean(pieces[2]) + u')';
    QList<Model> found;
    for (const std::optional<Model>& entry : {main, expansion}) {
        if (entry)
            found.append(*entry);
    }
    // The range spans both modules: codes 3 and 5 give 240 to 2700000 kHz, including any gap
    // between them. With no known code the Config defaults stay.
    if (!found.isEmpty()) {
        config.minKHz = std::min_element(found.cbegin(), found.cend(), [](const Model& a, const Model& b) {
                            return a.minKHz < b.minKHz;
                        })->minKHz;
        config.maxKHz = std::max_element(found.cbegin(), found.cend(), [](const Model& a, const Model& b) {
                            return a.maxKHz < b.maxKHz;
                        })->maxKHz;
    }
    return config;
}

std::optional<Sweep> parseSweep(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    const qsizetype i = bytes.indexOf('$');
    if (i < 0)
        return Sweep{Sweep::Kind::skip, {}, bytes.size()};
    if (bytes.size() < i + 3)
        return std::nullopt;
    // Goes through unsigned char, since a plain char may be signed and turn bytes above 127 into
    // negative counts and levels.
    const auto at = [&bytes](qsizetype k) { return qsizetype(static_cast<unsigned char>(bytes[k])); };
    qsizetype count = 0;
    qsizetype start = 0;
    switch (bytes[i + 1]) {
    case 'S':
        count = at(i + 2);
        start = i + 3;
        break;
    case 's':
        // The count byte stands for blocks of 16 levels, starting at one block: 6 gives 6 * 16 +
        // 16 = 112.
        count = at(i + 2) * 16 + 16;
        start = i + 3;
        break;
    case 'z':
        if (bytes.size() < i + 4)
            return std::nullopt;
        // Two count bytes, high byte first: 1 and 0 give 256 levels.
        count = at(i + 2) * 256 + at(i + 3);
        start = i + 4;
        break;
    // Drops everything up to and including this "$", so the next call searches behind it and
    // cannot stall on the same byte.
    default: return Sweep{Sweep::Kind::skip, {}, i + 1};
    }
    const qsizetype end = start + count;
    if (bytes.size() < end)
        return std::nullopt;
    Sweep sweep{Sweep::Kind::data, {}, end};
    sweep.levels.reserve(count);
    // Levels arrive as half-dB steps below zero: byte 161 becomes -80.5 dBm.
    for (qsizetype k = start; k < end; ++k)
        sweep.levels.append(0.0 - double(at(k)) / 2.0); // a byte 0 is 0 dBm, not -0
    return sweep;
}

} // namespace RFExplorerProtocol
