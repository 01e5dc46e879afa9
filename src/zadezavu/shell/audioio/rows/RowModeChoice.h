#pragma once

#include "records/zadezavu/LinkMode.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/records/AudioLink.h"

#include <QList>
#include <QString>
#include <optional>

class StationRead;

/// What the link-mode control of one matrix row offers and says, worked out
/// from the row's device, its link of the row's kind (MIC or IEM) and the
/// device's planned mode. With a link, a choice changes the link at once;
/// without one it is stored as a plan for the device's serial. A plain
/// value made on every redraw; texts in the current language.
struct RowModeChoice
{
    bool iem = false;
    std::optional<qint64> linkId;
    std::optional<LinkMode> linkMode; ///< the link's mode when the table knows it
    QString serial;
    std::optional<qint64> planned;
    QList<LinkMode> modes;
    std::optional<qint64> selection;
    bool disabled = false;
    QString tip;
    QString noneTitle;
    bool offersNone = false; ///< the "None" entry is listed
    bool showsPlan = false;  ///< "(plan)" and the context entry "Clear planned mode"

    /// link: the store's record of the device's link of this kind, when it has one.
    [[nodiscard]] static RowModeChoice make(const MobileDevice& device, bool iem,
                                            const std::optional<AudioLink>& link,
                                            const std::optional<QString>& readOnlyReason,
                                            std::optional<qint64> planned);
    /// The same, read from the store (link, read-only reason, plan).
    [[nodiscard]] static RowModeChoice of(const StationRead& store, const MobileDevice& device, bool iem);

    [[nodiscard]] static QString planLabel();
    [[nodiscard]] static QString planTip();
    [[nodiscard]] static QString clearPlanText();
};
