#pragma once

#include "foundation/params/ParamKind.h"
#include "records/zadezavu/AudioPort.h"
#include "records/zadezavu/LinkMode.h"
#include "records/zadezavu/MobileDevice.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class StationRead;
class StationWrites;

/// What the IEM settings block of one SEK shows and does on its routing
/// rows: the interface of its inputs, the Audio Channel menu (mono inputs
/// with what joining them means, stereo pairs with their occupancy), the
/// mode a chosen channel gets, and the keys left to the generic grid. Reads
/// the store; writes nothing. Texts in the current language.
namespace IEMSettingsRules {

enum class Row : quint8 {
    interface,
    audioChannel,
    linkMode,
    balance,
    volume,
    volumeMin,
    volumeMax,
    volumeLimit,
    phonesOutput,
    headphones
};

struct Caption
{
    QString text;
    std::optional<QString> tip; ///< nothing: the caption is its own tip
};
[[nodiscard]] Caption caption(Row row);
[[nodiscard]] QString title();

/// The seven headphone keys with rows of their own.
[[nodiscard]] const QSet<QString>& handledKeys();
/// The record's other "headphone…" keys, sorted.
[[nodiscard]] QStringList otherKeys(const MobileDevice& device);

/// Dante, MADI 1 and MADI 2 with the station's values.
[[nodiscard]] const QList<Choice>& interfaceChoices();
/// The one source every input has; nothing when they differ or have none.
[[nodiscard]] std::optional<QString> commonSource(const QList<AudioPort>& inputs);
/// "–" without inputs, the common source's name, or "—" when they differ.
[[nodiscard]] QString interfaceLabel(const QList<AudioPort>& inputs);
/// Without inputs the unavailable text; otherwise with the lock suffix.
[[nodiscard]] QString interfaceTip(const QList<AudioPort>& inputs, const std::optional<QString>& readOnly);
/// The inputs whose source is written: a stereo pair once, through its
/// first input (the store sets the partner).
[[nodiscard]] QList<qint64> sourceWrites(const StationRead& store, const QList<AudioPort>& inputs);

/// "None", or "3 + 4".
[[nodiscard]] QString channelText(const QList<AudioPort>& inputs);
[[nodiscard]] QString channelTip(const QString& channelText, bool stereo);
/// "shared with 2 SEKs"; nothing below 1.
[[nodiscard]] std::optional<QString> sharedText(qsizetype others);

struct ChannelChoice
{
    qint64 id = 0; ///< the input, or a pair's first input
    QString title;
    bool enabled = true;
    friend bool operator==(const ChannelChoice&, const ChannelChoice&) = default;
};
/// The Audio Channel menu's entries for the device.
[[nodiscard]] QList<ChannelChoice> channelChoices(const StationRead& store, const MobileDevice& device,
                                                  bool stereo);
/// "Link #2: Ear, Vox" for an input on another link; nothing otherwise.
[[nodiscard]] std::optional<QString> occupant(const StationRead& store, const MobileDevice& device,
                                              const AudioPort& input);
/// The Audio Channel row is stereo: the current mode, else the planned one.
[[nodiscard]] bool stereo(const std::optional<LinkMode>& current, const std::optional<LinkMode>& planned);
/// The mode a chosen channel gets: a joined link keeps its own, else the
/// current, else the planned, else 4 (mono) or 7 (stereo).
[[nodiscard]] qint64 chosenMode(const StationRead& store, qint64 inputId, bool stereo,
                                const std::optional<LinkMode>& current,
                                const std::optional<LinkMode>& planned);

/// Writes the interface of the inputs one after another (sourceWrites);
/// stops when the store goes.
QCoro::Task<> writeSources(QPointer<StationWrites> writes, QList<qint64> inputIds, JSONValue source);

[[nodiscard]] QString sharedLinkTip();
[[nodiscard]] QString noLinkTip();

} // namespace IEMSettingsRules
