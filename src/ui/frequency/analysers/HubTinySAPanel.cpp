/*
 * Builds the tinySA row with its two popovers and mirrors the state of the analyser object it
 * owns. Controls send requests to that object, and its changed signal brings sync(), which
 * rewrites texts, selections and enabled states from scratch. The save and log popovers are made
 * anew at each opening and destroyed on closing; the panel holds them through QPointer, so a null
 * pointer means closed. saveFromPopover() ends the save dialogue, while saveCSV() writes a file
 * without going through the library.
 */
#include "ui/frequency/analysers/HubTinySAPanel.h"

#include "coordination/analysers/AnalyserTrace.h"
#include "coordination/hub/HubAnalysers.h"
#include "coordination/hub/HubSpectrumModel.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "platform/SafeSave.h"
#include "ui/frequency/analysers/HubAnalyserRow.h"
#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/kit/controls/FilePanel.h"
#include "ui/kit/controls/SheetButtons.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Scaled with the window like a sheet, anchored below its button.
void tinyShowPopover(QFrame* popover, QWidget* anchor)
{
    UIScaleController::shared().addRoot(popover, true);
    PopoverPlacement::show(popover, anchor, false);
}

} // namespace

HubTinySAPanel::HubTinySAPanel(HubSpectrumModel& model, std::unique_ptr<HubTinySA> tiny, QWidget* parent)
    : QWidget(parent)
    , m_hub(model)
    , m_tiny(std::move(tiny))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    HubAnalyserRow::addHead(row, this, QStringLiteral("tinySA"));

    // Not connected.
    m_idle = HubAnalyserRow::idleRow(this, QStringLiteral("tinyConnect"));
    connect(m_idle.connect, &QPushButton::clicked, this, [this] { m_tiny->connectDevice(); });
    row->addWidget(m_idle.widget, 1);

    // Connected.
    const HubAnalyserRow::ConnectedRow on = HubAnalyserRow::connectedRow(this, QStringLiteral("tinyStep"));
    m_connected = on.widget;
    m_model = on.model;
    m_step = on.step;
    // The data of an item is the enumerator as an int, the same form that setResolutionRaw() takes
    // and that sync() looks up with resolutionRaw().
    for (const TinySAManager::Resolution r : TinySAManager::resolutions())
        m_step->addItem(TinySAManager::label(r), int(r));
    // activated reports choices by the user only, so the setCurrentIndex() in sync() does not come
    // back here as a new request. The RBW picker below relies on the same.
    connect(m_step, &QComboBox::activated, this,
            [this](int index) { m_tiny->setResolutionRaw(m_step->itemData(index).toInt()); });
    m_rbw = new QComboBox(m_connected);
    m_rbw->setObjectName(QStringLiteral("tinyRbw"));
    m_rbw->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The data strings are what setRbw() receives: "RBW 30 kHz" on screen stands for "30", and the
    // first item for "auto". sync() finds the selection by the same strings, so both sides have to
    // agree on them.
    m_rbw->addItem(QStringLiteral("RBW auto"), QStringLiteral("auto"));
    for (const char* kHz : {"10", "30", "100", "300"})
        m_rbw->addItem(QStringLiteral("RBW ") + QLatin1String(kHz) + QStringLiteral(" kHz"),
                       QLatin1String(kHz));
    connect(m_rbw, &QComboBox::activated, this,
            [this](int index) { m_tiny->setRbw(m_rbw->itemData(index).toString()); });
    on.layout->addWidget(m_rbw);
    m_average = new QCheckBox(m_connected);
    m_average->setObjectName(QStringLiteral("tinyAverage"));
    // clicked, unlike toggled, is not emitted by setChecked(), so sync() can set the box without
    // calling setAverage() again. The LNA box is wired the same way.
    connect(m_average, &QCheckBox::clicked, this, [this](bool checked) { m_tiny->setAverage(checked); });
    on.layout->addWidget(m_average);
    m_lna = new QCheckBox(QStringLiteral("LNA"), m_connected);
    m_lna->setObjectName(QStringLiteral("tinyLna"));
    connect(m_lna, &QCheckBox::clicked, this, [this](bool checked) { m_tiny->setLna(checked); });
    on.layout->addWidget(m_lna);
    m_sweep = HubAnalyserRow::addSweepControls(on.layout, m_connected, QStringLiteral("tiny"));
    HubAnalyserRow::connectSweep(m_sweep, this, m_hub, *m_tiny);
    connect(m_sweep.saveLibrary, &QPushButton::clicked, this, &HubTinySAPanel::openSavePopover);
    PopoverOpener::mark(m_sweep.saveLibrary, [this] { openSavePopover(); });
    m_saveCSV = new QPushButton(QStringLiteral("Save .csv"), m_connected);
    m_saveCSV->setObjectName(QStringLiteral("tinySaveCSV"));
    connect(m_saveCSV, &QPushButton::clicked, this, &HubTinySAPanel::saveCSV);
    on.layout->addWidget(m_saveCSV);
    m_disconnect = HubAnalyserRow::disconnectButton(m_connected, QStringLiteral("tinyDisconnect"));
    connect(m_disconnect, &QPushButton::clicked, this, [this] { m_tiny->disconnectDevice(); });
    on.layout->addWidget(m_disconnect);
    row->addWidget(m_connected);

    // Always last: the log.
    m_logButton = new QToolButton(this);
    m_logButton->setObjectName(QStringLiteral("tinyLog"));
    m_logButton->setAutoRaise(true);
    SymbolButton::set(m_logButton, QStringLiteral("list.bullet.rectangle"));
    connect(m_logButton, &QToolButton::clicked, this, &HubTinySAPanel::toggleLog);
    PopoverOpener::mark(m_logButton, [this] { toggleLog(); });
    row->addWidget(m_logButton);
    row->addStretch(0);

    HubAnalyserRow::trackSpacing(this, {row, m_idle.layout, on.layout});
    connect(m_tiny.get(), &HubTinySA::changed, this, &HubTinySAPanel::sync);
    // Several controls were made without text; this first pass words them and chooses between the
    // idle and the connected row.
    sync();
}

HubTinySAPanel::~HubTinySAPanel() = default;

void HubTinySAPanel::sync()
{
    // Always set: the levels' accuracy matters whatever the tooltip setting.
    setToolTip(L("tinySA tase ei ole kalibreeritud analüsaatori täpsusega (mõni dB). Koordinatsiooni lävi "
                 "(vaikimisi −85 dBm) võib vajada tinySA jaoks veidi teist väärtust.",
                 "tinySA levels are not as accurate as a calibrated analyser (a few dB). The coordination "
                 "threshold (default −85 dBm) may need a slightly different value for the tinySA."));
    const HubTinySA& t = *m_tiny;
    const std::optional<TinySAModel> model = t.model();
    // A known model is what counts as connected.
    HubAnalyserRow::syncConnection(m_idle, m_connected, model.has_value(), t.message(),
                                   L("Otsib USB-ga ühendatud tinySA (Basic või Ultra)",
                                     "Looks for a USB-connected tinySA (Basic or Ultra)"));

    // Without a model the label keeps its last text and tip, which does no harm because the
    // connected row is then out of sight.
    if (model) {
        // The name reported through modelName() is preferred; when it is empty the text is derived
        // from the model kind.
        m_model->setText(t.modelName().isEmpty() ? TinySAManager::modelText(*model) : t.modelName());
        m_model->setToolTip(KitLook::plainTip(t.version()));
    }
    const bool scanning = t.scanning();

    // The constructor added the items in the order of resolutions(), so index i pairs item and
    // resolution. Only the wording is renewed; the item data stays as it was. The double bound
    // keeps both lists within range.
    const QList<TinySAManager::Resolution> steps = TinySAManager::resolutions();
    for (int i = 0; i < m_step->count() && i < steps.size(); ++i)
        m_step->setItemText(i, TinySAManager::label(steps[i]));
    // findData() gives -1 for a value the picker does not offer, which leaves it without a
    // selection instead of showing a wrong one.
    m_step->setCurrentIndex(m_step->findData(t.resolutionRaw()));
    m_step->setEnabled(!scanning);
    KitLook::setTip(m_step, L("Sagedussamm: kiirem pühkimine või täpsem pilt",
                              "Frequency step: faster sweep or finer picture"));
    m_rbw->setCurrentIndex(m_rbw->findData(t.rbw()));
    m_rbw->setEnabled(!scanning);

    m_average->setText(L("Keskmista", "Average"));
    m_average->setChecked(t.average());
    // Comparing an empty optional with a value is false, so the box is also hidden while no model
    // is known.
    m_lna->setVisible(model == TinySAModel::ultra);
    m_lna->setChecked(t.lna());
    // Step, RBW and LNA are locked during a sweep, while Average stays open to change.
    m_lna->setEnabled(!scanning);
    KitLook::setTip(
        m_lna, L("Eelvõimendi: müra umbes −99 → −118 dBm, nõrgad saatjad paistavad selgelt. Lülita välja "
                 "ainult väga tugeva saatja vahetus läheduses (ülekoormus, lisasignaalid).",
                 "Preamp: noise about −99 → −118 dBm, weak transmitters stand out clearly. Switch off "
                 "only right next to a very strong transmitter (overload, spurious signals)."));

    HubAnalyserRow::syncSweep(m_sweep, scanning, t.progress(), t.sweeps(), t.result());
    KitLook::setTip(m_sweep.scan,
                    L("Skaneerib valitud sagedusala järjest uuesti (osade kaupa). Sinine = keskmine, "
                      "punane = tipuhoid",
                      "Scans the selected range repeatedly (in parts). Blue = average, red = peak "
                      "hold"));

    KitLook::setTip(m_sweep.resetPeak,
                    L("Kustutab tipuhoiu (punane joon) ja alustab praegusest keskmisest – nt "
                      "pärast antenni liigutamist",
                      "Clears the peak hold (red line) and starts from the current average – "
                      "e.g. after moving the antenna"));
    m_sweep.saveLibrary->setText(L("Salvesta teeki…", "Save to library…"));
    KitLook::setTip(m_sweep.saveLibrary,
                    L("Tipuhoid skaneeringute teeki nime ja märkusega – seda saab kasutada "
                      "Koordinatsioonis",
                      "Peak hold to the scan library with a name and note – usable in "
                      "Coordination"));
    // The same test as for levels worth keeping elsewhere on the row: without average or peak
    // levels there is nothing to write.
    m_saveCSV->setEnabled(HubAnalyserRow::hasResult(t.result()));
    KitLook::setTip(m_saveCSV, L("Salvestab praeguse skaneeringu (keskmine + tipp) CSV-failina – programm "
                                 "impordib selle tagasi",
                                 "Saves the current scan (average + peak) as a CSV file – the app can "
                                 "import it back"));
    m_disconnect->setText(L("Lahuta", "Disconnect"));

    KitLook::setTip(m_logButton, L("tinySA logi", "tinySA log"));
    // The log has no signal of its own here; an open log popover is refreshed along with the rest
    // of the row.
    syncLog();
}

// The day is taken in UTC, so it can differ from the local one: at 00:30 in a zone two hours ahead
// of UTC the name still carries the previous day.
QString HubTinySAPanel::suggestedCSVName()
{
    return Clock::shared().now().toUTC().date().toString(Qt::ISODate) + QStringLiteral("_tinySA_scan.csv");
}

// Works in two steps: the first function describes the save panel, the second runs with the user's
// choice. The suggested name is fixed at the click, but csvText() is read only once a file has
// been chosen, so levels added while the panel was open are included.
void HubTinySAPanel::saveCSV()
{
    FilePanel::open(
        this,
        [suggested = suggestedCSVName()] {
            return FilePanel{FilePanel::Kind::save,
                             QString(),
                             {L("Komaeraldusega tekst (*.csv)", "Comma-separated text (*.csv)")},
                             QStringLiteral("csv"),
                             suggested};
        },
        [](HubTinySAPanel& panel, const QStringList& files) {
            // No file means that nothing was chosen; the save ends without a toast.
            if (files.isEmpty())
                return;
            // The result is tested for failure alone: a successful write stays silent, a failed
            // one shows the reason from error().
            if (const auto written = SafeSave::write(files.first(), panel.m_tiny->csvText().toUtf8());
                !written) {
                ToastCenter::shared().show(L("CSV salvestamine ebaõnnestus: ", "Saving the CSV failed: ") +
                                           written.error());
            }
        });
}

// Makes a new popover at each call instead of reusing one, so texts follow the current language
// and nothing typed earlier remains.
void HubTinySAPanel::openSavePopover()
{
    // Closing only schedules the old popover for deletion. The members are pointed at the new
    // widgets below, and a QPointer is cleared only by the death of the object it points to, so
    // the late deletion leaves the new popover's pointers alone.
    if (m_savePopover)
        m_savePopover->close();
    auto* popover = new QFrame(this, Qt::Popup);
    popover->setObjectName(QStringLiteral("tinySavePopover"));
    // Deletion takes the child fields along, which sets the panel's pointers to the popover and to
    // both fields to null.
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(popover);
    auto* title = new QLabel(L("Salvesta skaneering teeki", "Save the scan to the library"), popover);
    UIScale::followText(title, 1.0, QFont::DemiBold);
    column->addWidget(title);
    m_saveName = new QLineEdit(AnalyserTrace::defaultTitle(QStringLiteral("tinySA")), popover);
    m_saveName->setObjectName(QStringLiteral("tinySaveName"));
    m_saveName->setPlaceholderText(L("Nimi", "Name"));
    column->addWidget(m_saveName);
    m_saveNote = new QLineEdit(popover);
    m_saveNote->setObjectName(QStringLiteral("tinySaveNote"));
    m_saveNote->setPlaceholderText(L("Märkus (nt antenni asukoht)", "Note (e.g. antenna position)"));
    column->addWidget(m_saveNote);
    const SheetButtons foot =
        SheetButtons::make(popover, {L("Tühista", "Cancel"), L("Salvesta", "Save"), QString(), QString(),
                                     QStringLiteral("tinySaveCancel"), QStringLiteral("tinySaveConfirm")});
    connect(foot.action, &QPushButton::clicked, this, &HubTinySAPanel::saveFromPopover);
    column->addLayout(foot.row);
    // Return in either field is the default action.
    connect(m_saveName, &QLineEdit::returnPressed, this, &HubTinySAPanel::saveFromPopover);
    connect(m_saveNote, &QLineEdit::returnPressed, this, &HubTinySAPanel::saveFromPopover);
    // The callback reaches the fields through the members, which by now hold the fields of this
    // popover.
    UIScale::track(popover, [this, popover, column] {
        const int pad = UIScale::px(popover, 14);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(popover, 8));
        m_saveName->setFixedWidth(UIScale::px(popover, 280));
        m_saveNote->setFixedWidth(UIScale::px(popover, 280));
    });
    m_savePopover = popover;
    tinyShowPopover(popover, m_sweep.saveLibrary);
    // Focus is set after showing, so the user can type over or accept the suggested name at once.
    m_saveName->setFocus();
}

// The Save button and Return in either field all end here.
void HubTinySAPanel::saveFromPopover()
{
    if (!m_savePopover)
        return;
    // Both texts are copied before close(), which hands the popover and its fields over to
    // deletion.
    const QString name = m_saveName->text();
    const QString note = m_saveNote->text();
    // Closes whatever the library says; the analyser's toast is the only answer.
    m_savePopover->close();
    m_tiny->saveToLibrary(name, note);
}

// Acts as a switch: with a log popover present it closes it and stops, otherwise it builds one,
// fills it and shows it.
void HubTinySAPanel::toggleLog()
{
    if (m_logPopover) {
        m_logPopover->close();
        return;
    }
    auto* popover = new QFrame(this, Qt::Popup);
    popover->setObjectName(QStringLiteral("tinyLogPopover"));
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(popover);
    column->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(popover);
    // Together with word wrap this fits the label to the width of the view, so long log lines
    // break instead of running out sideways.
    scroll->setWidgetResizable(true);
    // A bar that is always there keeps the wrapping width constant as the log grows past the
    // visible height.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_logText = new QLabel(scroll);
    // Plain text keeps characters such as "<" in a log line from being taken for markup, which a
    // label would otherwise try to detect.
    m_logText->setTextFormat(Qt::PlainText);
    m_logText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_logText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_logText->setWordWrap(true);
    scroll->setWidget(m_logText);
    column->addWidget(scroll);
    UIScale::track(popover, [popover, scroll, this] {
        m_logText->setFont(KitText::steadyDigits(UIScale::textFont(popover, UIScale::kCaption)));
        const int pad = UIScale::px(popover, 10);
        m_logText->setContentsMargins(pad, pad, pad, pad);
        scroll->setFixedSize(UIScale::px(popover, 460), UIScale::px(popover, 260));
    });
    m_logPopover = popover;
    // Has to follow the assignment of m_logText, through which the lines are written; done before
    // showing so the popover opens already filled.
    syncLog();
    tinyShowPopover(popover, m_logButton);
}

void HubTinySAPanel::syncLog()
{
    // Null while the log is closed, so the call at the end of each sync() costs next to nothing
    // then.
    if (!m_logText)
        return;
    const QStringList lines = m_tiny->log();
    // The whole text is replaced each time; an empty log shows a dash so the popover is not blank.
    m_logText->setText(lines.isEmpty() ? QStringLiteral("–") : lines.join(u'\n'));
}
