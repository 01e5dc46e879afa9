/*
 * Registers factories for three pages under their page or section keys. No page exists until the
 * shell calls its function with a context and a parent.
 */
#include "ui/frequency/FrequencyScreens.h"

#include "ui/frequency/coordination/CoordinationView.h"
#include "ui/frequency/hub/FrequencyHubSpectrumView.h"
#include "ui/frequency/scans/FrequencyScanView.h"
#include "ui/kit/chrome/PageScroll.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/WriteTab.h"

#include <QScrollArea>

namespace FrequencyScreens {

void install(ShellSlots& slots)
{
    // The page is built without a parent and handed to the scroll area, which is what the shell
    // gets back.
    slots.freqPages.insert(FreqPage::spectrum, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        QScrollArea* scroll =
            PageScroll::vertical(new FrequencyHubSpectrumView(StationManager::of(c.tabs())), parent);
        scroll->setObjectName(QStringLiteral("spectrumPage"));
        return scroll;
    });
    // A base station's scan page: its chart and coordination sheet are this area's.
    slots.sectionPages.insert(AppSection::scan, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        // Bound to the context's one station through its WriteTab, while the spectrum page works
        // with the whole StationManager.
        return new FrequencyScanView(WriteTab::of(StationManager::of(c.tabs()).station(c.station.get())),
                                     c.tabs(), parent);
    });
    slots.freqPages.insert(FreqPage::coordination, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        return CoordinationView::embeddedPage(c.tabs(), parent);
    });
}

} // namespace FrequencyScreens
