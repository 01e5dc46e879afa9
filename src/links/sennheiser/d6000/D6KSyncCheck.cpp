// The transmitter sync check: the settings a receiver channel keeps for its
// next IR sync against what the transmitter reports, and the sync result.

#include "foundation/data/TextBlanks.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/D6KRecords.h"
#include "platform/Clock.h"

#include <algorithm>

namespace {

/// Lower case without any space, the form transmitter texts are compared in.
QString normalisedTx(const QString& text)
{
    // Only the plain space is removed, anywhere in the text: "Type 2" becomes "type2". Tabs and
    // other blanks stay.
    return text.toLower().remove(u' ');
}

/// The staged value when its check may run: present and not ignored.
std::optional<qint64> checked(const std::optional<qint64>& staged, const std::optional<bool>& ignore)
{
    // A missing ignore flag counts as not ignored, so the check still runs. Callers get one
    // optional that covers both conditions and can go straight to the comparison.
    if (!staged || ignore.value_or(false))
        return std::nullopt;
    return staged;
}

} // namespace

// Reads the number a text starts with and drops the unit: "-6 dB" gives -6 and "120 Hz" gives 120.
// Text that starts with a letter gives nothing. A sign has to touch its digits, since "+ 12" stops
// at the space with only "+" collected, which does not convert.
std::optional<qint64> D6KChannel::leadingInt(const QString& text)
{
    const QString trimmed = TextBlanks::spacesAndTabsTrimmed(text);
    QString digits;
    for (const QChar c : trimmed) {
        if (c.isNumber()) {
            digits.append(c);
            continue;
        }
        // Once a sign or digit has been collected, the first character that is not a number ends
        // the scan. This has to stand before the sign tests, or "12-3" would collect the minus as
        // well.
        if (!digits.isEmpty())
            break;
        if (c == u'-' || c == u'+')
            digits.append(c);
        else if (c == QChar(0x2212))
            digits.append(u'-');
        else if (c != u' ')
            return std::nullopt;
    }
    if (digits.isEmpty())
        return std::nullopt;
    // Only ASCII numerals count; another script's digits make no number here.
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // isNumber() above also accepts characters such as "²", so a text like "12²" is collected
        // whole and then rejected here rather than read as 12.
        const QChar c = digits.at(i);
        const bool sign = i == 0 && (c == u'-' || c == u'+');
        if (!sign && (c < u'0' || c > u'9'))
            return std::nullopt;
    }
    bool ok = false;
    // The conversion also fails for a sign alone and for a number beyond 64 bits; both end as
    // nothing, never as 0.
    const qint64 value = digits.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

QList<D6KSyncMismatch> D6KChannel::syncMismatches() const
{
    QList<D6KSyncMismatch> list;
    if (!hasTransmitter())
        return list;
    const QString family = txType.toUpper().remove(u' ');
    // Tested before bodypack because "SKM" contains "SK"; the other way round each handheld would
    // get the bodypack gain range.
    const bool handheld = family.contains(u"SKM");
    const bool bodypack = !handheld && family.contains(u"SK");
    const bool type6212 = family.contains(u"6212");

    if (const auto g = checked(syncGain, syncIgnoreGain)) {
        if (const auto t = leadingInt(txGain)) {
            // The staged gain may lie outside what the transmitter type can hold, so the limited
            // value counts as in sync too. With 70 staged, a handheld reporting 62 matches, while
            // one reporting 60 is listed as 70 dB against 60 dB. Types that are neither handheld
            // nor bodypack are compared with the staged value alone.
            qint64 clamped = *g;
            if (handheld)
                clamped = std::clamp<qint64>(*g, 0, 62);
            else if (bodypack)
                clamped = std::clamp<qint64>(*g, -6, 42);
            if (*t != *g && *t != clamped)
                list.append({QStringLiteral("gain"), QStringLiteral("Gain"), QString::number(*g) + u" dB",
                             QString::number(*t) + u" dB"});
        }
    }
    // The staged value is an index into syncLowCutHz, not a frequency. The range test has to come
    // first, as anything outside 0 to 4 has no entry.
    if (const auto i = checked(syncLowCut, syncIgnoreLowCut); i && *i >= 0 && *i <= 4) {
        const qint64 hz = syncLowCutHz.at(static_cast<size_t>(*i));
        if (const auto t = leadingInt(txLowcut)) {
            // A staged 30 Hz also accepts 60 Hz from the transmitter, except on a 6212, where the
            // two must be equal.
            const bool inSync = *t == hz || (hz == 30 && *t == 60 && !type6212);
            if (!inSync)
                list.append({QStringLiteral("low_cut_frequency"), QStringLiteral("Low Cut"),
                             QString::number(hz) + u" Hz", QString::number(*t) + u" Hz"});
        }
    }
    if (const auto d = checked(syncDisplay, syncIgnoreDisplay); d && (*d == 0 || *d == 1)) {
        const QString tx = normalisedTx(txDisplay);
        // An empty text or "preset" says nothing that could be compared, so neither is reported as
        // a mismatch.
        if (!tx.isEmpty() && tx != u"preset" && tx != (*d == 0 ? u"frequency" : u"name"))
            list.append({QStringLiteral("display"), QStringLiteral("Display"),
                         *d == 0 ? QStringLiteral("Frequency") : QStringLiteral("Name"),
                         txDisplay.trimmed()});
    }
    if (const auto c = checked(syncCableEmulation, syncIgnoreCableEmulation); c && *c >= 0 && *c <= 3) {
        const QString tx = normalisedTx(txCableEmulation);
        // Staged 0 expects "line" and staged 2 expects "type2", the form normalisedTx() gives to
        // "Type 2".
        const QString wanted = *c == 0 ? QStringLiteral("line") : QStringLiteral("type%1").arg(*c);
        if (!tx.isEmpty() && tx != wanted)
            list.append({QStringLiteral("cable_emulation"), QStringLiteral("Cable emulation"),
                         *c == 0 ? QStringLiteral("Line") : QStringLiteral("Type %1").arg(*c),
                         txCableEmulation.trimmed()});
    }
    if (const auto a = checked(syncAutoLock, syncIgnoreAutoLock); a && (*a == 0 || *a == 1)) {
        const QString tx = normalisedTx(txAutolock);
        // Only a plain "on" or "off" is judged; any other text from the transmitter is passed
        // over.
        if ((tx == u"on" || tx == u"off") && tx != (*a == 1 ? u"on" : u"off"))
            list.append({QStringLiteral("auto_lock"), QStringLiteral("Auto lock"),
                         *a == 1 ? QStringLiteral("On") : QStringLiteral("Off"), txAutolock.trimmed()});
    }
    return list;
}

QString D6KChannel::syncMismatchText() const
{
    const QList<D6KSyncMismatch> list = syncMismatches();
    if (list.isEmpty())
        return {};
    QStringList lines;
    // One line per mismatch, for example "Gain on the receiver 70 dB, on the transmitter 60 dB".
    // The advice to sync is added once, after the last line.
    for (const D6KSyncMismatch& m : list)
        lines.append(m.label + L(" vastuvõtjas ", " on the receiver ") + m.staged +
                     L(", saatjas ", ", on the transmitter ") + m.live);
    return lines.join(u'\n') +
           L(" – sünkroniseeri saatja vastuvõtjaga (IR)", " – sync the transmitter with the receiver (IR)");
}
