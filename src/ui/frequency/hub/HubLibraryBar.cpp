#include "ui/frequency/hub/HubLibraryBar.h"

#include "ui/kit/scale/KitText.h"

#include "ui/kit/chrome/PeerName.h"

#include "coordination/hub/HubSpectrumModel.h"
#include "coordination/scans/ScanLibrary.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/frequency/scans/ScanImportSheet.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

HubLibraryBar::HubLibraryBar(HubSpectrumModel& model, std::function<void()> openLibrary, QWidget* parent)
    : HubLibraryBar(
          Source{[&model] { return model.shownTraces().size(); }, [] { return true; },
                 [&model] { return model.d6kScans(); }, [&model] { return model.shownD6K(); },
                 [&model](const QString& id, bool shown) { model.setD6KShown(id, shown); },
                 [](const QStringList& failures) { ToastCenter::shared().show(failures.join(u'\n')); }},
          &model, &HubSpectrumModel::changed, std::move(openLibrary), parent)
{
}

HubLibraryBar::HubLibraryBar(Source source, std::function<void()> openLibrary, QWidget* parent)
    : QWidget(parent)
    , m_source(std::move(source))
    , m_openLibrary(std::move(openLibrary))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_scans = new QToolButton(this);
    m_scans->setObjectName(QStringLiteral("hubScans"));
    m_scans->setPopupMode(QToolButton::InstantPopup);
    m_scans->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SymbolButton::set(m_scans, QStringLiteral("waveform.path.ecg"));
    m_scans->setMenu(new QMenu(m_scans));
    // Built when it opens, so it always lists the library of that moment.
    connect(m_scans->menu(), &QMenu::aboutToShow, this, &HubLibraryBar::rebuildMenu);
    row->addWidget(m_scans);
    m_import = new QPushButton(this);
    m_import->setObjectName(QStringLiteral("hubImportScans"));
    SymbolButton::set(m_import, QStringLiteral("square.and.arrow.down"));
    connect(m_import, &QPushButton::clicked, this, &HubLibraryBar::runImport);
    row->addWidget(m_import);
    row->addStretch(1);
    UIScale::track(this, [this, row] { row->setSpacing(UIScale::px(this, 8)); });
    connect(&ScanLibrary::shared(), &ScanLibrary::importStatusChanged, this, &HubLibraryBar::sync);
    sync();
}

QMenu* HubLibraryBar::scansMenu() const
{
    const_cast<HubLibraryBar*>(this)->rebuildMenu();
    return m_scans->menu();
}

void HubLibraryBar::sync()
{
    m_scans->setText(L("Skaneeringud (", "Scans (") + QString::number(m_source.shownTraces()) + u')');
    const ScanLibrary& library = ScanLibrary::shared();
    m_import->setEnabled(!library.importing());
    m_import->setText(library.importing() ? L("Imporditakse…", "Importing…") : L("Impordi…", "Import…"));
    KitLook::setTip(m_import, library.importing() ? library.importStatus()
                              : !m_source.importTip.isEmpty()
                                  ? m_source.importTip
                                  : L("Impordi skaneering failist (WSM, Wireless Workbench, RF Explorer, "
                                      "tinySA, selle programmi CSV)",
                                      "Import a scan from a file (WSM, Wireless Workbench, RF Explorer, "
                                      "tinySA, this app's CSV)"));
}

void HubLibraryBar::rebuildMenu()
{
    QMenu* menu = m_scans->menu();
    menu->clear();
    ScanLibrary& lib = ScanLibrary::shared();
    menu->addSection(L("Teek", "Library"));
    if (lib.scans().isEmpty())
        menu->addAction(L("Teek on tühi", "The library is empty"))->setEnabled(false);
    for (const StoredScan& scan : lib.scans()) {
        QAction* tick =
            PeerName::addEntry(menu, scan.name, [range = scan.rangeText()](const QString& name) -> QString {
                return name + QStringLiteral(" · ") + range;
            });
        tick->setCheckable(true);
        tick->setChecked(lib.visible().contains(scan.id));
        const QUuid id = scan.id;
        connect(tick, &QAction::toggled, this, [id](bool on) { ScanLibrary::shared().setVisible(id, on); });
    }
    if (m_source.deviceScansListed())
        addDeviceScans(menu);
    menu->addSeparator();
    menu->addAction(L("Halda teeki…", "Manage library…"), this, [this] {
        if (m_openLibrary)
            m_openLibrary();
    });
}

void HubLibraryBar::addDeviceScans(QMenu* menu)
{
    menu->addSection(QStringLiteral("Digital 6000"));
    const QList<DeviceScanResult> results = m_source.deviceScans();
    if (results.isEmpty())
        menu->addAction(L("Digital 6000 skaneeringuid pole", "No Digital 6000 scans"))->setEnabled(false);
    const QSet<QString> shown = m_source.shownDeviceScans();
    for (const DeviceScanResult& result : results) {
        const QString date = ScanLibrarySheetModel::dateText(result.date);
        QAction* tick = PeerName::addEntry(menu, result.receiverName, [date](const QString& name) -> QString {
            return name + QStringLiteral(" · ") + date;
        });
        tick->setCheckable(true);
        tick->setChecked(shown.contains(result.id));
        const QString id = result.id;
        connect(tick, &QAction::toggled, this, [this, id](bool on) { m_source.setDeviceScanShown(id, on); });
    }
}

void HubLibraryBar::runImport()
{
    // The handler outlives the bar: the user learns of the failures also when the page has gone.
    ScanLibrarySheetModel::runImport(this, [failed = m_source.importFailed](QStringList lines) {
        lines.removeIf([](const QString& line) { return !line.startsWith(QStringLiteral("⚠")); });
        if (!lines.isEmpty() && failed)
            failed(lines);
    });
}
