/*
 * Decides what a row's link-mode control lists, selects and explains. of() collects the link
 * record, the read-only reason and the stored plan, then make() derives the fields from these
 * values alone. Order matters inside make(): the link's mode is settled first, because the list of
 * modes, the selection, the tip and the plan flag depend on it.
 */
#include "zadezavu/shell/audioio/rows/RowModeChoice.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationPreferences.h"

RowModeChoice RowModeChoice::make(const MobileDevice& device, bool iem, const std::optional<AudioLink>& link,
                                  const std::optional<QString>& readOnlyReason, std::optional<qint64> planned)
{
    RowModeChoice c;
    c.iem = iem;
    c.linkId = iem ? device.iemLink() : device.micLink();
    // The record is used only when it is the device's own link of this kind; any other leaves
    // linkMode empty, as does a mode the table does not know.
    if (c.linkId && link && link->id == *c.linkId)
        c.linkMode = StationLinks::linkMode(*link);
    c.serial = device.serial();
    // Plans are kept by serial, so a device without one has no plan, whatever the caller passed.
    c.planned = c.serial.isEmpty() ? std::nullopt : planned;

    if (!iem) {
        c.modes = LinkMode::micModes();
    } else if (c.linkMode) {
        // An existing IEM link keeps its channel count, so a stereo link is offered just the
        // stereo modes. Without a known link mode the full list is offered.
        for (const LinkMode& mode : LinkMode::iemModes())
            if (mode.channels == c.linkMode->channels)
                c.modes.append(mode);
    } else {
        c.modes = LinkMode::iemModes();
    }
    // The link's actual mode goes before the plan; with neither, nothing is selected.
    c.selection = c.linkMode ? std::optional<qint64>(c.linkMode->id) : c.planned;
    // A read-only station locks only rows with a link, because a plan is not written to the
    // station. A row without a link is locked when there is no serial to store the plan under.
    c.disabled = c.linkId ? readOnlyReason.has_value() : c.serial.isEmpty();

    const QString kind = iem ? QStringLiteral("IEM") : QStringLiteral("MIC");
    if (c.linkId && readOnlyReason)
        c.tip = *readOnlyReason;
    else if (c.linkMode)
        c.tip = L("Olemasoleva " + kind + " lingi Link Mode. Valik muudab linki kohe.",
                  "Link Mode of the existing " + kind + " link. Choosing changes the link immediately.");
    else
        c.tip =
            L("Linki pole. Valitud režiim jäetakse plaaniks ja seda kasutatakse lingi loomisel (paremklõps "
              "eemaldab plaani).",
              "No link. The chosen mode is stored as a plan and used when the link is created (right-click "
              "clears the plan).");
    c.noneTitle = c.linkId ? L("Pole – eemalda ühendus", "None – remove the connection")
                           : L("Pole – eemalda plaan", "None – clear the plan");
    // "None" needs something to remove, either the connection or the plan.
    c.offersNone = c.linkId.has_value() || c.planned.has_value();
    c.showsPlan = !c.linkMode && c.planned.has_value();
    return c;
}

RowModeChoice RowModeChoice::of(const StationRead& store, const MobileDevice& device, bool iem)
{
    const std::optional<qint64> linkId = iem ? device.iemLink() : device.micLink();
    const std::optional<AudioLink> link = linkId ? StationLookups::audioLink(store, *linkId) : std::nullopt;
    const QString serial = device.serial();
    // MIC and IEM plans are stored separately, so one device can hold one of each.
    const std::optional<qint64> planned =
        iem ? StationPreferences::plannedIEMMode(serial) : StationPreferences::plannedMode(serial);
    return make(device, iem, link, StationNotices::readOnlyReason(store), planned);
}

QString RowModeChoice::planLabel()
{
    return L("(plaan)", "(plan)");
}

QString RowModeChoice::planTip()
{
    return L("Linki veel pole – see režiim kasutatakse, kui lood lingi maatriksis klõpsuga.",
             "No link yet – this mode is used when you create the link by clicking in the matrix.");
}

QString RowModeChoice::clearPlanText()
{
    return L("Eemalda planeeritud režiim", "Clear planned mode");
}
