#pragma once

#include "records/zadezavu/LinkMode.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/rules/StereoPairs.h"
#include "zadezavu/shell/audioio/RoutingMaps.h"
#include "zadezavu/shell/audioio/matrix/MatrixCell.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <optional>

class StationRead;

/// What the IEM half of the routing matrix reads of a station at one moment:
/// the routing records with their look-ups, whether writes are allowed,
/// which interface cards are fitted and the page's default mono and stereo
/// IEM link modes. A plain value; the rules below are pure functions over it.
struct IEMRoutingState
{
    RoutingRecords records;
    RoutingMaps maps;
    std::optional<QString> readOnly;
    qint64 defaultMode = 4;                        ///< mono mode of new links without a usable plan
    qint64 stereoMode = 7;                         ///< stereo mode of a new pair without a better one
    std::array<bool, 3> present{true, true, true}; ///< Dante, MADI 1, MADI 2 cards fitted

    [[nodiscard]] static IEMRoutingState make(RoutingRecords records, std::optional<QString> readOnly,
                                              qint64 defaultMode, qint64 stereoMode,
                                              std::array<bool, 3> present = {true, true, true});
    [[nodiscard]] static IEMRoutingState of(const StationRead& store, qint64 defaultMode, qint64 stereoMode);

    /// The IEM link the input feeds; nothing when it feeds none.
    [[nodiscard]] std::optional<qint64> inputLink(qint64 inputId) const;
    /// The "modeId" of the link's record; nothing without record or key.
    [[nodiscard]] std::optional<qint64> linkMode(qint64 linkId) const;
};

/// The rules and texts of the IEM rows: the SEK list, the interface (source)
/// cells, what one SEK cell offers and what its click does, the refusals,
/// the IEM groups and the texts of the move question. Texts in the current
/// language when built.
namespace IEMRouting {

/// One interface row: its label and the "inputSource" value that selects it.
struct SourceChoice
{
    QString label;
    QString value;
};
/// Dante ("AoIp"), MADI 1 ("Madi1"), MADI 2 ("Madi2"), in this order.
[[nodiscard]] const std::array<SourceChoice, 3>& sources();

/// The devices whose "type" is the text "SEK", in device order.
[[nodiscard]] QList<MobileDevice> seks(const QList<MobileDevice>& devices);
/// The ids of the inputs that feed the device's IEM link, ascending; empty
/// without a link.
[[nodiscard]] QList<qint64> linkedInputIds(const MobileDevice& device, const QList<AudioPort>& inputs);
/// A listener as lists name it: its non-empty "name", else its type (or "?")
/// and serial.
[[nodiscard]] QString listenerName(const MobileDevice& device);

/// One cell of an interface row, without its callback.
struct SourceCell
{
    bool selected = false;
    MatrixCell::Style style = MatrixCell::Style::empty;
    std::optional<QString> blocked;
    QString help;
};
/// index: 0 Dante, 1 MADI 1, 2 MADI 2.
[[nodiscard]] SourceCell sourceCell(const IEMRoutingState& state, const AudioPort& input, int index);
[[nodiscard]] QString sourceHelp(const IEMRoutingState& state, const AudioPort& input, int index,
                                 bool selected);

/// What a click on an SEK cell does.
struct CellAction
{
    enum class Kind : quint8 { none, route, makeStereo, toMono, moveAndJoin, remove };
    Kind kind = Kind::none;
    qint64 input = 0; ///< route, moveAndJoin: the input; makeStereo: the left input; toMono: the kept input
    qint64 mode = 0;
    qint64 rf = 0; ///< moveAndJoin: the RF channel to move to

    [[nodiscard]] static CellAction route(qint64 input, qint64 mode) { return {Kind::route, input, mode, 0}; }
    [[nodiscard]] static CellAction makeStereo(qint64 left, qint64 mode)
    {
        return {Kind::makeStereo, left, mode, 0};
    }
    [[nodiscard]] static CellAction toMono(qint64 keep, qint64 mode) { return {Kind::toMono, keep, mode, 0}; }
    [[nodiscard]] static CellAction moveAndJoin(qint64 input, qint64 mode, qint64 rf)
    {
        return {Kind::moveAndJoin, input, mode, rf};
    }
    [[nodiscard]] static CellAction remove() { return {Kind::remove, 0, 0, 0}; }
    friend bool operator==(const CellAction&, const CellAction&) = default;
};

/// Everything one SEK cell needs.
struct CellPlan
{
    MatrixCell::Style style = MatrixCell::Style::empty;
    MatrixCell::BarSide bar = MatrixCell::BarSide::none;
    MatrixCell::BarSide previewBar = MatrixCell::BarSide::none;
    QString help;
    std::optional<QString> blocked;
    CellAction action;
    bool dim = false;
};

/// A move to another RF channel waiting for the user's answer.
struct PendingMoveJoin
{
    qint64 mtUid = 0;
    QString name; ///< the device's name when the cell was clicked
    qint64 input = 0;
    qint64 mode = 0;
    qint64 rf = 0;
    friend bool operator==(const PendingMoveJoin&, const PendingMoveJoin&) = default;
};

/// The device's planned IEM mode when it is an IEM mode using slots.
[[nodiscard]] std::optional<LinkMode> plannedMode(const MobileDevice& device);
/// The mono mode a new link of the device gets (see plannedMode).
[[nodiscard]] qint64 monoModeFor(const IEMRoutingState& state, const MobileDevice& device);

/// What a click on the device's cell at the input offers. mine: linkedInputIds().
[[nodiscard]] CellPlan cellPlan(const IEMRoutingState& state, const MobileDevice& device,
                                const AudioPort& input, const QList<qint64>& mine);
/// cellPlan() as the row shows it: the stereo issue's warning appended to
/// the help of its inputs, and the read-only reason when the plan has no
/// refusal of its own.
[[nodiscard]] CellPlan deviceCell(const IEMRoutingState& state, const MobileDevice& device,
                                  const AudioPort& input, const QList<qint64>& mine,
                                  const std::optional<StereoPairIssue>& issue);
/// The action of a click on that cell with Alt held: a stereo offer becomes
/// a mono move to this input for a device that already hears something.
[[nodiscard]] CellAction altClickAction(const IEMRoutingState& state, const MobileDevice& device,
                                        const AudioPort& input, const QList<qint64>& mine,
                                        const CellAction& planned);

/// Why no new link of the mode can be made for the device: no RF channel,
/// or no room on it (releasing's slots counted free).
[[nodiscard]] std::optional<QString> createProblem(const IEMRoutingState& state, const MobileDevice& device,
                                                   qint64 modeId, std::optional<qint64> releasing);
/// Why the device cannot move to the RF channel: no room there for its MIC link.
[[nodiscard]] std::optional<QString> moveProblem(const IEMRoutingState& state, const MobileDevice& device,
                                                 qint64 rf);
/// The device's IEM link when no other device listens to it.
[[nodiscard]] std::optional<qint64> releasableIEMLink(const IEMRoutingState& state,
                                                      const MobileDevice& device);

[[nodiscard]] QString modeName(qint64 modeId);
[[nodiscard]] QString noteSuffix(const std::optional<QString>& note);
/// pair: input numbers (id + 1); keep: a number.
[[nodiscard]] QString toMonoHelp(const MobileDevice& device, const QList<qint64>& pair, qint64 keep,
                                 qint64 mode);
/// left: the left input's number.
[[nodiscard]] QString makeStereoHelp(const MobileDevice& device, qint64 left, qint64 mode);
[[nodiscard]] QString createStereoHelp(const MobileDevice& device, qint64 left, qint64 mode);
/// input: its number; from: the ids the IEM moves from.
[[nodiscard]] QString createMonoHelp(const MobileDevice& device, qint64 input, const QList<qint64>& from,
                                     qint64 mode, bool planned, const std::optional<QString>& note);
/// The modifier that turns a stereo offer into a mono move, as this desktop writes it ("Alt").
[[nodiscard]] QString altKeyName();

// ---- the move question ----------------------------------------------------------------
[[nodiscard]] QString moveTitle(const PendingMoveJoin& pending);
[[nodiscard]] QString moveMessage(const PendingMoveJoin& pending);
[[nodiscard]] QString moveConfirmText();
[[nodiscard]] QString moveCancelText();
/// "<name> → RF n, IN m", the same in both languages.
[[nodiscard]] QString moveToast(const PendingMoveJoin& pending);

// ---- groups ---------------------------------------------------------------------------
/// Several SEKs on one IEM link.
struct IEMGroup
{
    qint64 link = 0;
    QString label;      ///< "IN 3+4", or "L<id>" when no input carries the link
    int colorIndex = 0; ///< into the twelve group colours
    QString tip;
    QList<qint64> devices; ///< in SEK order
};
inline constexpr int kGroupColorCount = 12;
/// The groups of the station keyed by link: every link two or more SEKs
/// listen to. Colours follow the order by lowest input, then link id.
[[nodiscard]] QHash<qint64, IEMGroup> iemGroups(const IEMRoutingState& state);

} // namespace IEMRouting
