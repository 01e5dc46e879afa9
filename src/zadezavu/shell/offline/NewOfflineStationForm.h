#pragma once

#include "zadezavu/shell/FormTexts.h"

#include <QString>
#include <memory>

class StationManager;
class StationRead;
class ZadezavuStore;

/// The fields of the new offline base station sheet and what Create does
/// with them; the sheet only shows them. A default-built form is what every
/// new showing of the sheet starts from. Nothing is written before create().
///
///     NewOfflineStationForm form;
///     form.name = QStringLiteral(" Main hall ");
///     form.colorName = QStringLiteral("green");
///     const auto store = form.create(manager); // "Main hall", green, the active tab
///
/// GUI thread.
struct NewOfflineStationForm
{
    QString name;
    bool madi1 = false; ///< the target base station carries a MADI 1 card
    bool madi2 = false; ///< … and a MADI 2 card
    QString colorName = QStringLiteral("purple");

    /// The name the station is given: the typed one without white space and
    /// line breaks at its ends, or defaultName() when nothing is left. The
    /// default is stored as text, so it stays when the language changes.
    [[nodiscard]] QString stationName() const;

    /// Builds an empty offline station from the fields (no setup file, no
    /// extra resources) and opens it as the active tab, which closes an
    /// empty never-connected tab and writes the station's file. Cannot fail.
    std::shared_ptr<ZadezavuStore> create(StationManager& manager) const;

    /// What the sheet shows, in the language of the moment.
    struct Texts
    {
        QString title;
        QString subtitle;
        FormFieldTexts name;
        /// The MADI 1 and MADI 2 card switches.
        FormButtonTexts madi1;
        FormButtonTexts madi2;
        FormButtonTexts color;
        FormButtonTexts cancel;
        FormButtonTexts create;
    };
    [[nodiscard]] static Texts texts();
    /// The name of a station whose name was left empty.
    [[nodiscard]] static QString defaultName();
};
