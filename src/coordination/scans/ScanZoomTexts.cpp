/*
 * Chooses one help text per zoom button from the zoom's present state, so that a button which
 * cannot act explains why. It only reads the zoom, and the result is a snapshot: after a change of
 * view, history or language the tips have to be fetched again.
 */
#include "coordination/scans/ScanZoomTexts.h"

#include "coordination/scans/SpectrumZoom.h"
#include "foundation/settings/AppLanguage.h"

SpectrumZoomTips ScanZoomTexts::tips(const SpectrumZoom& zoom)
{
    // No zoom value means the full range is shown, which settles the texts for out, lower, higher
    // and whole.
    const bool zoomed = zoom.zoom().has_value();
    const QString panWhole = L("Nihutada saab ainult suumitud vaadet", "Panning only works in a zoomed view");
    SpectrumZoomTips t;
    // Asks canZoomIn() and not zoomed, because zooming in also starts from the full range. The 2×
    // is fixed wording that has to match the step SpectrumZoom takes.
    t.in =
        zoom.canZoomIn()
            ? L("Suurendab vaadet 2× keskpunkti ümber (klahv H – all hoides sujuvalt, kursori ümber kui see "
                "on graafikul)",
                "Zooms the view in 2× around its centre (key H – hold for smooth zoom, around the pointer "
                "when "
                "it is over the chart)")
            : L("Rohkem sisse suumida ei saa – vaade on juba kitsaim lubatud",
                "Cannot zoom in further – the view is already the narrowest allowed");
    t.out = zoomed
                ? L("Vähendab vaadet 2× keskpunkti ümber (klahv G – all hoides sujuvalt; kogu skaneeritud "
                    "vahemikust kaugemale ei lähe)",
                    "Zooms the view out 2× around its centre (key G – hold for smooth zoom; never beyond the "
                    "full scanned range)")
                : L("Kogu vahemik on juba näha – välja suumida ei saa",
                    "The full range is already shown – cannot zoom out");
    // The unzoomed case is tested first; otherwise the full view could be explained as being at an
    // edge, when the real reason is that there is nothing to pan.
    t.lower = !zoomed              ? panWhole
              : zoom.canPanLower() ? L("Nihutab vaadet madalamate sageduste poole (25 % vaate laiusest)",
                                       "Moves the view to lower frequencies (25 % of the view width)")
                                   : L("Vaade on juba vahemiku vasakus servas",
                                       "The view is already at the left edge of the range");
    t.higher = !zoomed               ? panWhole
               : zoom.canPanHigher() ? L("Nihutab vaadet kõrgemate sageduste poole (25 % vaate laiusest)",
                                         "Moves the view to higher frequencies (25 % of the view width)")
                                     : L("Vaade on juba vahemiku paremas servas",
                                         "The view is already at the right edge of the range");
    // Depends on the history alone, so a return can be offered even while the full range is shown.
    t.back =
        !zoom.history().isEmpty()
            ? L("Naaseb eelmisele suumi vaatele", "Returns to the previous zoom view")
            : L("Varasemat suumi vaadet pole, kuhu naasta", "There is no earlier zoom view to return to");
    t.whole = zoomed ? L("Näitab uuesti kogu skaneeritud vahemikku (ka topeltklõps graafikul)",
                         "Shows the full scanned range again (also double-click on the chart)")
                     : L("Kogu skaneeritud vahemik on juba näha", "The full scanned range is already shown");
    return t;
}
