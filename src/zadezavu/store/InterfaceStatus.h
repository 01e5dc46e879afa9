#pragma once

#include "foundation/data/JSONValue.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class StationRead;

/// The health class of an audio-interface row: `gray` means no state was
/// reported, or nothing depends on the interface; `warn` and `error` are
/// shown alike.
enum class IfaceHealth : quint8 { ok, gray, warn, error };

/// The verdict of one row: its health and a tip of one or two lines (what
/// the interface does; what it means or what to do).
struct IfaceState
{
    IfaceHealth health = IfaceHealth::gray;
    QString tip;

    friend bool operator==(const IfaceState&, const IfaceState&) = default;
};

/// Who depends on an interface.
struct IfaceUsage
{
    QSet<qint64> devices;   ///< mobile devices whose audio passes through it
    bool used = false;      ///< an output or input of the station uses it
    QStringList clockUsers; ///< of "madi1", "madi2", "wordclock": whose output clock follows it

    [[nodiscard]] bool inUse() const { return used || !clockUsers.isEmpty(); }
};

/// A text in both languages; `current()` picks the interface language's.
struct IfaceWords
{
    QString et;
    QString en;

    [[nodiscard]] QString current() const;
    friend bool operator==(const IfaceWords&, const IfaceWords&) = default;
};

/// The health of a base station's audio interfaces (Dante IO and its two
/// network ports, the MADI inputs and outputs, word clock in and out) read
/// from the store's mirrored status documents, with bilingual tips that
/// weigh a bad state against whether any device or output clock uses the
/// interface: an unused interface in a bad state is gray with a calming text.
///
/// A short-lived value made whenever verdicts are needed; it caches nothing
/// and reads the store on every call. GUI thread, like the store, which must
/// outlive it.
///
///     InterfaceStatus status(store, AppSettings::shared().danteSecondaryUnused());
///     status.danteIO();  // {gray, "Dante IO: Unlocked\nNo Mobile Device or Output Clock uses Dante – this
///     is fine."}
class InterfaceStatus
{
public:
    InterfaceStatus(const StationRead& store, bool danteSecondaryUnused);

    [[nodiscard]] const StationRead& store() const { return *m_store; }
    [[nodiscard]] bool danteSecondaryUnused() const { return m_danteSecondaryUnused; }

    // ---- documents and lookups ------------------------------------------------------
    /// The mirrored documents the verdicts read besides the routing
    /// (StationRouting::routingKinds): what a view of them subscribes to.
    [[nodiscard]] static QStringList documentKinds();
    /// The first of the keys (in order) present and not null at the top of
    /// an object, else the first such hit in its member objects, depth
    /// first in key order (arrays are not entered).
    [[nodiscard]] static std::optional<JSONValue> find(const std::optional<JSONValue>& value,
                                                       const QStringList& keys);
    [[nodiscard]] std::optional<JSONValue> aoip() const;
    [[nodiscard]] std::optional<JSONValue> aoipClock() const;
    [[nodiscard]] std::optional<JSONValue> network() const;
    [[nodiscard]] std::optional<JSONValue> wordclock() const;
    /// Card 1 or 2.
    [[nodiscard]] std::optional<JSONValue> madi(int card) const;
    /// The input's status word; nothing without the card.
    [[nodiscard]] std::optional<QString> madiInStatus(int card) const;
    [[nodiscard]] std::optional<qint64> madiInChannels(int card) const;
    [[nodiscard]] std::optional<qint64> madiOutChannels(int card) const;
    [[nodiscard]] std::optional<qint64> danteChannels() const;
    /// The output clock source of "madi1", "madi2" or "wordclock"
    /// ("Internal48kHz", "AoIp", "WordclockIn", …); empty when not reported.
    [[nodiscard]] QString clockSource(const QString& iface) const;
    /// The record of the Dante primary or secondary network port.
    [[nodiscard]] std::optional<JSONValue> port(bool primary) const;
    /// A port's state word: "LinkUp", "LinkDown" or what it reports.
    [[nodiscard]] static std::optional<QString> portStatus(const std::optional<JSONValue>& port);
    /// "Link Down", the reported link text, "1 Gbps", "100 Mbps"; empty when unknown.
    [[nodiscard]] static QString portSpeed(const std::optional<JSONValue>& port);
    /// The clock word of an "outputStatus" object, when it says something.
    [[nodiscard]] static std::optional<QString> outStatus(const std::optional<JSONValue>& outputStatus);

    // ---- vocabulary --------------------------------------------------------------------
    /// Exact words; anything unknown, and nothing, is gray.
    [[nodiscard]] static IfaceHealth health(const std::optional<QString>& word);
    [[nodiscard]] static IfaceWords stateWords(const std::optional<QString>& word);
    /// "MADI 1 Input: Unlocked" in the interface language.
    [[nodiscard]] static QString statusLine(const QString& et, const QString& en,
                                            const std::optional<QString>& word);
    /// What to do about an input in this state.
    [[nodiscard]] static IfaceWords inputFix(const std::optional<QString>& word);
    /// "48000 Hz" (cut towards zero); "0 Hz" for anything that is no finite number.
    [[nodiscard]] static QString rateText(const std::optional<JSONValue>& value);
    /// Where a clock comes from, as a phrase ("the internal 48 kHz clock").
    [[nodiscard]] static std::optional<IfaceWords> clockFrom(const QString& source);
    /// "Int 48k", "Dante", "WC", …; "–" for the empty text.
    [[nodiscard]] static QString clockShort(const QString& source);

    // ---- usage -------------------------------------------------------------------------
    /// "madi1", "madi2", "wordclock".
    [[nodiscard]] static const QStringList& clockIfaces();
    /// Outputs that play a MIC link and are enabled on the interface ("aoIp", "madi1", "madi2").
    [[nodiscard]] IfaceUsage outUsage(const QString& iface) const;
    /// Inputs that feed an IEM link from the source ("AoIp", "Madi1", "Madi2").
    [[nodiscard]] IfaceUsage inUsage(const QString& source) const;
    /// The clock interfaces whose output clock follows the source.
    [[nodiscard]] IfaceUsage clockUsage(const QString& source) const;
    [[nodiscard]] IfaceUsage danteUsage() const;
    /// "Used by 3 Mobile Devices; Output Clock source for Word Clock."; nothing when unused.
    [[nodiscard]] static std::optional<QString> usageSentence(const IfaceUsage& usage);

    // ---- verdicts ------------------------------------------------------------------------
    struct OutState
    {
        IfaceHealth health = IfaceHealth::gray;
        QString line;
        bool known = false; ///< the source (or an explicit word) was reported
    };
    /// An output whose clock follows a source: the explicit word when there
    /// is one, else the followed source's state; `otherwise` when the source
    /// is unknown.
    [[nodiscard]] OutState outState(const QString& et, const QString& en, const QString& iface,
                                    const std::optional<QString>& explicitWord, IfaceHealth otherwise) const;
    [[nodiscard]] IfaceState danteIO() const;
    [[nodiscard]] IfaceState dantePort(bool primary) const;
    [[nodiscard]] IfaceState madiIn(int card) const;
    [[nodiscard]] IfaceState madiOut(int card) const;
    [[nodiscard]] IfaceState wordclockIn() const;
    [[nodiscard]] IfaceState wordclockOut() const;
    /// Gray with a one-line tip when the card is not reported or not fitted.
    [[nodiscard]] std::optional<IfaceState> madiMissing(int card) const;
    /// The output's health without the in-use rule.
    [[nodiscard]] IfaceHealth madiOutRaw(int card) const;

private:
    [[nodiscard]] std::optional<JSONValue> doc(const QString& path) const;
    [[nodiscard]] bool hasCard(int card) const;
    [[nodiscard]] std::optional<QString> danteWord() const;
    [[nodiscard]] std::optional<QString> wordclockInWord() const;

    const StationRead* m_store;
    bool m_danteSecondaryUnused = false;
};
