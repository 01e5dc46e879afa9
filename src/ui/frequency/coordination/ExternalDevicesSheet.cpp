/*
 * Edits the frequencies of equipment the application does not control, grouped into projects held
 * in the shared ExternalDevices store. Nothing in the sheet writes to its rows directly: a click
 * changes the store, and the store's projectsChanged and activeIdChanged signals rebuild the rows
 * and the project menu. A group is edited as a draft whose number lists and range stay as typed
 * text until it is saved, when they are parsed and handed back to the store. Import and export run
 * through a model that reaches the file panels by callbacks the sheet installs. Both dialogs can
 * be replaced by a newly worded copy while open, so unsaved input is carried over before the old
 * one goes.
 */
#include "ui/frequency/coordination/ExternalDevicesSheet.h"

#include "ui/kit/scale/KitText.h"

#include "coordination/external/ExternalDevices.h"
#include "coordination/screen/CoordPlanTexts.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/SafeSave.h"
#include "ui/kit/chrome/CaptionCapsule.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/DestructiveMenuEntry.h"
#include "ui/kit/controls/FilePanel.h"
#include "ui/kit/controls/SheetButtons.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/SheetRenewal.h"
#include "ui/shell/ShellTip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStringDecoder>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Three decimals of a MHz are exactly one kHz, so no digit of the stored value is lost: 470125
// becomes "470.125". QString::number ignores the locale and writes a point, which keeps the text
// apart from the commas that may separate a list.
QString externalMHz(qint64 kHz)
{
    return QString::number(double(kHz) / 1000.0, 'f', 3);
}

// Makes a caption in the palette's placeholder colour. The default size is the caption scale;
// callers pass 1.0 for text that stands beside ordinary fields.
QLabel* externalSecondary(const QString& text, QWidget* parent, double relative = UIScale::kCaption)
{
    auto* label = new QLabel(text, parent);
    // Group names, makers and summaries come from typing or imported files, so markup in them must
    // show as characters and not be rendered.
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, relative);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

// ---- draft -----------------------------------------------------------------------------------

ExternalGroupDraft ExternalGroupDraft::from(const ExternalGroup& group)
{
    // The whole group is copied, so what the editor has no field for, such as the id and the
    // enabled flag, comes through an edit unchanged.
    ExternalGroupDraft draft{group, {}, {}, {}};
    QStringList lines;
    for (const qint64 kHz : group.frequencies)
        lines << externalMHz(kHz);
    // One frequency per line: 470125 and 471000 become "470.125" and "471.000" on two lines, the
    // form that saved() parses back.
    draft.freqText = lines.join(u'\n');
    draft.minText = externalMHz(group.tuningMinKHz);
    draft.maxText = externalMHz(group.tuningMaxKHz);
    return draft;
}

// Applies what a new kind implies. The bandwidth is replaced by the kind's default even if another
// was typed, so call this only when the user picks a kind, not when merely reading the fields.
void ExternalGroupDraft::setKind(ExternalKind kind)
{
    group.kind = kind;
    // Only a narrowband group may be coordinated. The flag is not remembered: going to another
    // kind and back leaves the group fixed.
    if (!kind.isNarrowband())
        group.coordinated = false;
    // Defaults in kHz: 6000 for wideband, 8000 for fixed, and 200 for whatever kind is left.
    group.bandwidthKHz = kind == ExternalKind::wideband ? 6000 : kind == ExternalKind::fixed ? 8000 : 200;
}

// The coordinated test has to come first, because a coordinated group is also narrowband and the
// second test would catch it with the wrong caption.
QString ExternalGroupDraft::listCaption() const
{
    if (group.coordinated)
        return L("Kinnitatud sagedused (MHz)", "Confirmed frequencies (MHz)");
    if (group.kind.isNarrowband())
        return L("Sagedused (MHz), üks reas või komadega",
                 "Frequencies (MHz), one per line or comma-separated");
    return L("Keskmised sagedused (MHz)", "Centre frequencies (MHz)");
}

// Turns the typed text back into numbers on a copy; the draft itself keeps its text, so a replaced
// editor can still show it as typed.
ExternalGroup ExternalGroupDraft::saved() const
{
    ExternalGroup out = group;
    out.frequencies = ExternalDevices::parseList(freqText);
    const std::optional<qint64> lo = ExternalDevices::parseKHz(minText);
    const std::optional<qint64> hi = ExternalDevices::parseKHz(maxText);
    // The range is taken only as a pair. If either end does not parse, or the lower is not
    // strictly below the upper, both earlier limits stay: "500" to "470" leaves the group's old
    // range as it was.
    if (lo && hi && *lo < *hi) {
        out.tuningMinKHz = *lo;
        out.tuningMaxKHz = *hi;
    }
    // The step field admits 0, but a saved group has a step of at least 5 kHz: 0 and 3 are both
    // stored as 5, while 25 stays 25.
    out.stepKHz = std::max<qint64>(out.stepKHz, 5);
    return out;
}

// ---- sheet model -----------------------------------------------------------------------------

ExternalSheetModel::ExternalSheetModel(QObject* parent)
    : QObject(parent)
{
}

// Words the frequencies for a row of the sheet. An empty list reads differently for a coordinated
// group, whose frequencies are still to be confirmed, than for a fixed one.
QString ExternalSheetModel::summary(const ExternalGroup& group)
{
    if (group.frequencies.isEmpty())
        return group.coordinated ? L("sagedused pole veel kinnitatud", "frequencies not confirmed yet")
                                 : L("sagedusi pole", "no frequencies");
    QStringList shown;
    // mid() returns what there is when the list holds fewer than six.
    for (const qint64 kHz : group.frequencies.mid(0, 6))
        shown << externalMHz(kHz);
    QString text = shown.join(QStringLiteral(", "));
    // The number in brackets is the total, not the remainder: eight frequencies show the first six
    // followed by " … (8)".
    if (group.frequencies.size() > 6)
        text += QStringLiteral(" … (") + QString::number(group.frequencies.size()) + u')';
    return text;
}

// The number comes from the group's channel count, not from its list, so a coordinated group for 4
// channels says 4 even before it has a frequency.
QString ExternalSheetModel::badge(const ExternalGroup& group)
{
    if (!group.coordinated)
        return L("Fikseeritud", "Fixed");
    return L("Koordineeritav · ", "Coordinated · ") + QString::number(group.count) + L(" kan.", " ch");
}

// The separator is left out when no maker was entered, so the line never ends in a dangling dot.
QString ExternalSheetModel::kindLine(const ExternalGroup& group)
{
    return group.manufacturer.isEmpty() ? group.kind.title()
                                        : group.kind.title() + QStringLiteral(" · ") + group.manufacturer;
}

// Returns a copy of the active project's groups. No active project and a project without groups
// both give an empty list, and the sheet shows the same hint for both.
QList<ExternalGroup> ExternalSheetModel::groups() const
{
    const std::optional<ExternalProject> project = ExternalDevices::shared().active();
    return project ? project->groups : QList<ExternalGroup>{};
}

// One frequency in one group is enough. Groups that are switched off count too, since the enabled
// flag is not looked at.
bool ExternalSheetModel::canExport() const
{
    const QList<ExternalGroup> list = groups();
    return std::any_of(list.cbegin(), list.cend(),
                       [](const ExternalGroup& g) { return !g.frequencies.isEmpty(); });
}

// The project name is free text, so the finished name goes through cleanFileName before it is
// proposed. Without an active project the name starts with "External".
QString ExternalSheetModel::proposedExportName() const
{
    const std::optional<ExternalProject> project = ExternalDevices::shared().active();
    return CoordPlanTexts::cleanFileName((project ? project->name : QStringLiteral("External")) +
                                         QStringLiteral(" – frequencies.csv"));
}

// Does nothing until an open chooser has been installed, which the sheet does in its constructor.
void ExternalSheetModel::runImport()
{
    if (!m_open)
        return;
    // The answer may come much later, so the callback captures nothing: it works on the shared
    // store and does not depend on this model still being there.
    m_open([](const QStringList& paths) {
        // An empty list means that no file was chosen, which ends quietly; the "nothing found"
        // message is only for files that were really tried.
        if (paths.isEmpty())
            return;
        const int total = importFiles(paths);
        ToastCenter::shared().show(
            total > 0
                ? L(QStringLiteral("Imporditi ") + QString::number(total) + QStringLiteral(" sagedust"),
                    QStringLiteral("Imported ") + QString::number(total) + QStringLiteral(" frequencies"))
                : L("Failist ei leitud sagedusi", "No frequencies found in the file"));
    });
}

// Adds up what each file yields. A file that cannot be opened or is not valid UTF-8 is skipped and
// the rest still count: with files giving 12, unreadable and 8, the result is 20. A result of 0
// therefore covers both failed files and files without frequencies.
int ExternalSheetModel::importFiles(const QStringList& paths)
{
    int total = 0;
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // A new decoder for each file, because it carries its error state and any partial
        // character from one call to the next.
        QStringDecoder utf8(QStringDecoder::Utf8);
        // The type must be QString and not auto: the decoder returns a proxy and decodes only on
        // conversion to a string, so hasError() below would otherwise be asked before any byte was
        // read.
        const QString text = utf8(file.readAll());
        if (utf8.hasError())
            continue;
        // The importer gets the bare file name as its source label, without the folders.
        total += ExternalDevices::shared().importCSV(text, QFileInfo(path).fileName());
    }
    return total;
}

QString ExternalSheetModel::deleteQuestion(const QString& projectName)
{
    return L(QStringLiteral("Kustutada projekt „") + projectName + QStringLiteral("“ koos kõigi gruppidega?"),
             QStringLiteral("Delete project “") + projectName + QStringLiteral("” with all groups?"));
}

void ExternalSheetModel::runExport()
{
    if (!m_save)
        return;
    // Only the proposed name is fixed here. The CSV is built once a path comes back, so it holds
    // the store as it is at that moment; an empty path means nothing is written.
    m_save(proposedExportName(), [](const QString& path) {
        if (!path.isEmpty())
            exportTo(path);
    });
}

// Exports the store's CSV as UTF-8 and reports either outcome in a toast, so a caller needs the
// result only to act on it, not to tell the user.
bool ExternalSheetModel::exportTo(const QString& path)
{
    const QByteArray bytes = ExternalDevices::shared().exportCSV().toUtf8();
    // On failure the writer's own error text is appended to the toast, and false is returned
    // before the success message can appear.
    if (const auto written = SafeSave::write(path, bytes); !written) {
        ToastCenter::shared().show(L("Eksport ebaõnnestus: ", "Export failed: ") + written.error());
        return false;
    }
    ToastCenter::shared().show(L("Eksporditud: ", "Exported: ") + QFileInfo(path).fileName());
    return true;
}

// ---- group editor ----------------------------------------------------------------------------

ExternalGroupEditor::ExternalGroupEditor(const ExternalGroup& group, QWidget* parent)
    : ExternalGroupEditor(ExternalGroupDraft::from(group), parent)
{
}

// Takes a draft rather than a group so that an editor made in another's place can start from
// half-typed text that would not survive being parsed.
ExternalGroupEditor::ExternalGroupEditor(ExternalGroupDraft draft, QWidget* parent)
    : QDialog(parent)
    , m_draft(std::move(draft))
{
    setObjectName(QStringLiteral("externalGroupEditor"));
    setWindowTitle(L("Väline grupp", "External group"));
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(L("Väline grupp", "External group"), this);
    UIScale::followText(title, 17.0 / 13.0, QFont::Bold);
    column->addWidget(title);

    auto* form = new QFormLayout;
    const auto lineEdit = [this](const QString& name, const QString& text, const QString& placeholder) {
        auto* edit = new QLineEdit(text, this);
        edit->setObjectName(name);
        edit->setPlaceholderText(placeholder);
        return edit;
    };
    m_name = lineEdit(QStringLiteral("name"), m_draft.group.name,
                      L("nt Shure ULX-D vokaal", "e.g. Shure ULX-D vocals"));
    form->addRow(L("Nimi", "Name"), m_name);
    m_owner = lineEdit(QStringLiteral("owner"), m_draft.group.owner, L("nt Lava 2", "e.g. Stage 2"));
    form->addRow(L("Tiim / omanik", "Team / owner"), m_owner);
    m_maker =
        lineEdit(QStringLiteral("manufacturer"), m_draft.group.manufacturer, L("vabatahtlik", "optional"));
    form->addRow(L("Tootja ja mudel", "Make and model"), m_maker);

    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("kind"));
    // Each entry carries its enum value as data. The handlers read that value back, so neither the
    // order of the entries nor their translated titles matter.
    for (const ExternalKind kind : ExternalKind::allCases())
        m_kind->addItem(kind.title(), int(ExternalKind::Value(kind)));
    m_kind->setCurrentIndex(m_kind->findData(int(ExternalKind::Value(m_draft.group.kind))));
    form->addRow(L("Tüüp", "Type"), m_kind);

    m_mode = new QComboBox(this);
    m_mode->setObjectName(QStringLiteral("mode"));
    m_mode->addItem(L("Fikseeritud (ei muudeta)", "Fixed (kept)"));
    m_mode->addItem(L("Koordineeritav (programm pakub)", "Coordinated (app proposes)"));
    // Index 0 is fixed and 1 is coordinated; takeFields() reads the mode by this index, so the two
    // entries must keep their order.
    m_mode->setCurrentIndex(m_draft.group.coordinated ? 1 : 0);
    m_modeRow = m_mode;
    form->addRow(L("Sagedused", "Frequencies"), m_mode);

    // The spin box and its unit share one container, since a form row is shown or hidden through
    // its single field widget. Where one widget fills the row, as with the mode and the channel
    // count, that widget serves as the handle itself.
    m_bandwidthRow = new QWidget(this);
    auto* bandwidth = new QHBoxLayout(m_bandwidthRow);
    bandwidth->setContentsMargins(0, 0, 0, 0);
    m_bandwidth = new QSpinBox(m_bandwidthRow);
    m_bandwidth->setObjectName(QStringLiteral("bandwidth"));
    m_bandwidth->setRange(0, 1'000'000);
    // Clamped while still 64 bits wide, because a large stored value would not survive the cast to
    // int. A stored 2,000,000 shows as 1,000,000, and that is what a save then writes.
    m_bandwidth->setValue(int(std::clamp<qint64>(m_draft.group.bandwidthKHz, 0, 1'000'000)));
    bandwidth->addWidget(m_bandwidth);
    bandwidth->addWidget(externalSecondary(QStringLiteral("kHz"), m_bandwidthRow, 1.0));
    bandwidth->addStretch(1);
    form->addRow(L("Ribalaius", "Bandwidth"), m_bandwidthRow);

    m_count = new QSpinBox(this);
    m_count->setObjectName(QStringLiteral("count"));
    m_count->setRange(1, 64);
    // A group always asks for at least one channel here: a stored 0 opens as 1 and is saved as 1.
    m_count->setValue(int(std::clamp<qint64>(m_draft.group.count, 1, 64)));
    m_countRow = m_count;
    form->addRow(L("Kanaleid", "Channels"), m_count);

    m_rangeRow = new QWidget(this);
    auto* range = new QHBoxLayout(m_rangeRow);
    range->setContentsMargins(0, 0, 0, 0);
    // lineEdit() parents the field to the dialog; adding it to the row's layout below moves it
    // into m_rangeRow, so it is hidden along with the row.
    m_min = lineEdit(QStringLiteral("tuningMin"), m_draft.minText, QStringLiteral("MHz"));
    m_max = lineEdit(QStringLiteral("tuningMax"), m_draft.maxText, QStringLiteral("MHz"));
    m_step = new QSpinBox(m_rangeRow);
    m_step->setObjectName(QStringLiteral("step"));
    m_step->setRange(0, 100'000);
    m_step->setValue(int(std::clamp<qint64>(m_draft.group.stepKHz, 0, 100'000)));
    range->addWidget(m_min);
    range->addWidget(new QLabel(QStringLiteral("–"), m_rangeRow));
    range->addWidget(m_max);
    range->addWidget(externalSecondary(QStringLiteral("MHz"), m_rangeRow, 1.0));
    range->addWidget(externalSecondary(L("samm", "step"), m_rangeRow, 1.0));
    range->addWidget(m_step);
    range->addWidget(externalSecondary(QStringLiteral("kHz"), m_rangeRow, 1.0));
    range->addStretch(1);
    form->addRow(L("Häälestusala", "Tuning range"), m_rangeRow);
    column->addLayout(form);

    m_listCaption = new QLabel(this);
    m_listCaption->setObjectName(QStringLiteral("listCaption"));
    column->addWidget(m_listCaption);
    m_list = new QPlainTextEdit(m_draft.freqText, this);
    m_list->setObjectName(QStringLiteral("frequencies"));
    column->addWidget(m_list);

    const SheetButtons foot =
        SheetButtons::make(this, {L("Tühista", "Cancel"), L("Salvesta", "Save"), QString(), QString(),
                                  QStringLiteral("cancel"), QStringLiteral("save")});
    connect(foot.action, &QPushButton::clicked, this, &ExternalGroupEditor::save);
    column->addLayout(foot.row);

    // activated fires for a choice by the user and not for setCurrentIndex(), so setting the boxes
    // from code does not come back here. The order counts: takeFields() first saves the typing but
    // also reads the old bandwidth, then setKind() replaces it. From 200 to wideband, the draft
    // holds 200, then 6000, and the box is set to 6000; the other way round 200 would win.
    connect(m_kind, &QComboBox::activated, this, [this] {
        takeFields();
        m_draft.setKind(ExternalKind::Value(m_kind->currentData().toInt()));
        m_mode->setCurrentIndex(m_draft.group.coordinated ? 1 : 0);
        m_bandwidth->setValue(int(m_draft.group.bandwidthKHz));
        syncVisibility();
    });
    // Unlike a change of kind, a change of mode leaves the bandwidth alone; only the rows and the
    // caption follow.
    connect(m_mode, &QComboBox::activated, this, [this] {
        takeFields();
        syncVisibility();
    });

    UIScale::track(this, [this, column, form] {
        const int pad = UIScale::px(this, 20);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(this, 12));
        form->setHorizontalSpacing(UIScale::px(this, 12));
        form->setVerticalSpacing(UIScale::px(this, 8));
        m_min->setFixedWidth(UIScale::px(this, 90));
        m_max->setFixedWidth(UIScale::px(this, 90));
        m_list->setFixedHeight(UIScale::px(this, 120));
        setFixedWidth(UIScale::px(this, 560));
    });
    // Comes last because it needs all the widgets made and the form already inside the dialog's
    // layout, where it looks it up.
    syncVisibility();
}

// Opens the editor over the host's window. The dialog deletes itself when closed, so the returned
// pointer must not be kept beyond that.
ExternalGroupEditor* ExternalGroupEditor::present(ExternalGroupDraft draft, QWidget* host)
{
    QWidget* window = host->window();
    auto* editor = new ExternalGroupEditor(std::move(draft), window);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    UIScaleController::shared().addRoot(editor, true);
    SheetOverlay::present(editor, window);
    // It lies over the window and outlives the page a switch of the language
    // makes anew: it comes back in the new words with what was typed and
    // chosen, and saves the group as the first would.
    SheetRenewal::follow(
        editor,
        [editor, window = QPointer<QWidget>(window)]() -> QDialog* {
            // The window may have gone by the time a replacement is asked for; then there is
            // nothing to show it over and none is made.
            if (!window)
                return nullptr;
            // The draft lags behind the widgets between two choices, so the fields are read once
            // more before it is copied. Going through present() also makes the new editor follow
            // the next change of language.
            editor->takeFields();
            return present(editor->m_draft, window);
        },
        [](QDialog*) {});
    return editor;
}

// Copies the widgets into the draft without checking them. The range and the list stay text;
// parsing waits for saved(). Hidden fields are read too, so a count or step set earlier is kept
// while the group is fixed.
void ExternalGroupEditor::takeFields()
{
    ExternalGroup& g = m_draft.group;
    g.name = m_name->text();
    g.owner = m_owner->text();
    g.manufacturer = m_maker->text();
    g.kind = ExternalKind::Value(m_kind->currentData().toInt());
    // The kind is tested as well as the index, because the mode box can still stand at 1 in a
    // hidden row after a kind without modes was picked.
    g.coordinated = g.kind.isNarrowband() && m_mode->currentIndex() == 1;
    g.bandwidthKHz = m_bandwidth->value();
    g.count = m_count->value();
    g.stepKHz = m_step->value();
    m_draft.minText = m_min->text();
    m_draft.maxText = m_max->text();
    m_draft.freqText = m_list->toPlainText();
}

// Shows the rows that fit the draft, not the widgets, so call takeFields() or setKind() first.
// Mode and bandwidth exclude each other; channel count and tuning range appear only for a
// coordinated group.
void ExternalGroupEditor::syncVisibility()
{
    auto* form = findChild<QFormLayout*>();
    form->setRowVisible(m_modeRow, m_draft.offersMode());
    form->setRowVisible(m_bandwidthRow, !m_draft.offersMode());
    form->setRowVisible(m_countRow, m_draft.group.coordinated);
    form->setRowVisible(m_rangeRow, m_draft.group.coordinated);
    m_listCaption->setText(m_draft.listCaption());
    m_listCaption->setVisible(m_draft.showsList());
    m_list->setVisible(m_draft.showsList());
    // The height is fitted again after the rows have changed, or the dialog would keep the space
    // of the hidden ones.
    adjustSize();
}

// The fields must be read first, since text typed after the last choice of kind or mode is not in
// the draft yet. The group goes to the store under the id it came with.
void ExternalGroupEditor::save()
{
    takeFields();
    ExternalDevices::shared().upsert(m_draft.saved());
    accept();
}

// ---- sheet -----------------------------------------------------------------------------------

ExternalDevicesSheet::ExternalDevicesSheet(QWidget* parent)
    : QDialog(parent)
    , m_model(new ExternalSheetModel(this))
{
    setObjectName(QStringLiteral("externalDevicesSheet"));
    setWindowTitle(L("Välised seadmed", "External devices"));
    auto* column = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(L("Välised seadmed", "External devices"), this);
    UIScale::followText(title, 17.0 / 13.0, QFont::Bold);
    header->addWidget(title);
    header->addStretch(1);
    m_projectMenu = new QToolButton(this);
    m_projectMenu->setObjectName(QStringLiteral("projectMenu"));
    m_projectMenu->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_projectMenu->setPopupMode(QToolButton::InstantPopup);
    // The menu is made once, empty, and owned by the button; rebuildProjectMenu() only exchanges
    // its entries and relies on it being there.
    m_projectMenu->setMenu(new QMenu(m_projectMenu));
    ShellTip::set(m_projectMenu,
                  L("Projekt (nt festival ja lava) – igal projektil on oma välised seadmed",
                    "Project (e.g. festival and stage) – each project has its own external devices"));
    header->addWidget(m_projectMenu);
    column->addLayout(header);

    auto* explanation = externalSecondary(
        L("Seadmed, mida see programm ei juhi: teiste tiimide mikrofonid ja IEM-id, intercom, TV jm. "
          "Fikseeritud sagedusi koordinaator ei muuda, koordineeritavatele pakub ta sagedused.",
          "Equipment this app does not control: other teams' microphones and IEMs, intercom, TV etc. The "
          "coordinator keeps fixed frequencies and proposes frequencies for coordinated groups."),
        this);
    explanation->setWordWrap(true);
    column->addWidget(explanation);

    // No cancel: the field stays until its name is committed, also when
    // another project is chosen meanwhile.
    m_renameRow = new QWidget(this);
    auto* rename = new QHBoxLayout(m_renameRow);
    rename->setContentsMargins(0, 0, 0, 0);
    m_projectName = new QLineEdit(m_renameRow);
    m_projectName->setObjectName(QStringLiteral("projectName"));
    m_projectName->setPlaceholderText(L("Projekti nimi", "Project name"));
    // Lets eventFilter() see Return before the dialog does.
    m_projectName->installEventFilter(this);
    rename->addWidget(m_projectName, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), m_renameRow);
    ok->setObjectName(QStringLiteral("commitProjectName"));
    // Push buttons in a dialog are auto-default unless told otherwise and could take Return from
    // the Close button; hence this on each button but that one.
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &ExternalDevicesSheet::commitRename);
    rename->addWidget(ok);
    // Whether this row is hidden is the only record of a rename in progress: commitRename() and
    // the change of language both ask it.
    m_renameRow->hide();
    column->addWidget(m_renameRow);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("groupList"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rowHolder = new QWidget(scroll);
    m_rows = new QVBoxLayout(m_rowHolder);
    // The holder has its layout before it is handed over, as QScrollArea requires for widgets
    // added later to become visible.
    scroll->setWidget(m_rowHolder);
    column->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(L("Lisa grupp…", "Add group…"), this);
    add->setObjectName(QStringLiteral("addGroup"));
    add->setAutoDefault(false);
    // A new group takes the same path as an existing one, starting from default values; it reaches
    // the store only if the editor is saved.
    connect(add, &QPushButton::clicked, this, [this] { edit(ExternalGroup{}); });
    buttons->addWidget(add);
    auto* import = new QPushButton(L("Impordi…", "Import…"), this);
    import->setObjectName(QStringLiteral("importExternal"));
    import->setAutoDefault(false);
    ShellTip::set(import,
                  L("Sagedusnimekiri CSV/TXT failist: selle programmi eksport, Wireless Workbench, WSM "
                    "või lihtne nimekiri (üks sagedus reas)",
                    "Frequency list from a CSV/TXT file: this app's export, Wireless Workbench, WSM or "
                    "a plain list (one frequency per line)"));
    // The panels over the window, answering to this sheet (or the one made in its place).
    m_model->setOpenChooser([sheet = QPointer<ExternalDevicesSheet>(this)](auto chosen) {
        if (!sheet)
            return;
        FilePanel::open(
            sheet.data(),
            [] {
                // The words are built inside the callback, so each call gives them in the language
                // in use at that time.
                return FilePanel{
                    FilePanel::Kind::openMany,
                    QString(),
                    {L("CSV- või tekstifail (*.csv *.txt *.tsv)", "CSV or text file (*.csv *.txt *.tsv)")},
                    {},
                    {}};
            },
            [chosen](ExternalDevicesSheet&, const QStringList& files) { chosen(files); });
    });
    // The save panel also answers with a list. value(0) gives an empty string for an empty list,
    // which runExport() takes as no choice.
    m_model->setSaveChooser(
        [sheet = QPointer<ExternalDevicesSheet>(this)](const QString& proposed, auto chosen) {
            if (!sheet)
                return;
            FilePanel::open(
                sheet.data(),
                [proposed] {
                    return FilePanel{FilePanel::Kind::save,
                                     QString(),
                                     {L("CSV-fail (*.csv)", "CSV file (*.csv)")},
                                     {},
                                     proposed};
                },
                [chosen](ExternalDevicesSheet&, const QStringList& files) { chosen(files.value(0)); });
        });
    connect(import, &QPushButton::clicked, m_model, &ExternalSheetModel::runImport);
    buttons->addWidget(import);
    m_export = new QPushButton(L("Ekspordi…", "Export…"), this);
    m_export->setObjectName(QStringLiteral("exportExternal"));
    m_export->setAutoDefault(false);
    connect(m_export, &QPushButton::clicked, m_model, &ExternalSheetModel::runExport);
    buttons->addWidget(m_export);
    buttons->addStretch(1);
    auto* close = new QPushButton(L("Sulge", "Close"), this);
    close->setObjectName(QStringLiteral("close"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    column->addLayout(buttons);

    UIScale::track(this, [this, column, buttons, scroll] {
        const int pad = UIScale::px(this, 20);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(this, 12));
        buttons->setSpacing(UIScale::px(this, 8));
        scroll->setMinimumHeight(UIScale::px(this, 260));
        m_rows->setSpacing(UIScale::px(this, 6));
        setFixedSize(UIScale::px(this, 820), UIScale::px(this, 560));
        // The row icons are drawn at a fixed pixel size when a row is made, so a change of scale
        // needs new rows and not just new spacing.
        rebuildRows();
    });
    // Every change of the store leads back here, whoever made it, so the row and menu handlers
    // change the store and leave the widgets alone.
    connect(&ExternalDevices::shared(), &ExternalDevices::projectsChanged, this,
            &ExternalDevicesSheet::rebuildRows);
    connect(&ExternalDevices::shared(), &ExternalDevices::activeIdChanged, this,
            &ExternalDevicesSheet::rebuildRows);
    rebuildRows();
}

// The editor works on a copy, so the row and the store stay as they are until it is saved.
ExternalGroupEditor* ExternalDevicesSheet::edit(const ExternalGroup& group)
{
    return ExternalGroupEditor::present(ExternalGroupDraft::from(group), window());
}

ExternalDevicesSheet* ExternalDevicesSheet::present(QWidget* host)
{
    QWidget* window = host->window();
    auto* sheet = new ExternalDevicesSheet(window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    UIScaleController::shared().addRoot(sheet, true);
    SheetOverlay::present(sheet, window);
    // It lies over the window and outlives the page a switch of the language
    // makes anew: it comes back in the new words, a name being typed for the
    // project still in its field (the groups are the store's).
    SheetRenewal::follow(
        sheet,
        [sheet, window = QPointer<QWidget>(window)]() -> QDialog* {
            if (!window)
                return nullptr;
            ExternalDevicesSheet* next = present(window);
            // isHidden() tells whether the row itself was hidden, whereas isVisible() would also
            // be false whenever the sheet around it is not on screen.
            if (!sheet->m_renameRow->isHidden()) {
                next->m_projectName->setText(sheet->m_projectName->text());
                next->m_renameRow->show();
            }
            return next;
        },
        [](QDialog*) {});
    return sheet;
}

// Makes all rows anew from the store, so no row has to be matched to a changed, added or removed
// group.
void ExternalDevicesSheet::rebuildRows()
{
    // The old rows go from the event loop: one of them may be delivering
    // the click that led here.
    for (QWidget* old : m_rowHolder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Deletion is deferred, so without this the old rows would stay visible over the new ones
        // until the event loop runs.
        old->hide();
        // Two rebuilds may come before the event loop does; the second then finds the same old
        // rows again, and a repeated deleteLater() has no further effect.
        old->deleteLater();
    }
    // takeAt() passes the item to the caller, so it is deleted here. That frees the item alone,
    // not the widget it held, and also clears the stretch left by the last rebuild.
    while (QLayoutItem* item = m_rows->takeAt(0))
        delete item;
    rebuildProjectMenu();
    const QList<ExternalGroup> groups = m_model->groups();
    if (groups.isEmpty()) {
        auto* empty = externalSecondary(L("Gruppe pole – lisa esimene või impordi sagedusnimekiri",
                                          "No groups – add the first one or import a frequency list"),
                                        m_rowHolder, 1.0);
        empty->setObjectName(QStringLiteral("noGroups"));
        m_rows->addWidget(empty);
    }
    for (const ExternalGroup& group : groups)
        m_rows->addWidget(row(group, m_rowHolder));
    // Takes up the spare height so that a few rows stay together at the top.
    m_rows->addStretch(1);
    m_export->setEnabled(m_model->canExport());
}

void ExternalDevicesSheet::rebuildProjectMenu()
{
    ExternalDevices& store = ExternalDevices::shared();
    const std::optional<ExternalProject> active = store.active();
    m_projectMenu->setText(active ? active->name : QString());
    m_projectMenu->setIcon(SymbolGlyph::icon(QStringLiteral("folder"), palette().color(QPalette::WindowText),
                                             UIScale::px(this, 14), devicePixelRatioF()));
    // The entries go from the event loop: one of them may be delivering the
    // choice that led here.
    QMenu* menu = m_projectMenu->menu();
    for (QAction* old : menu->actions()) {
        // Taken out at once, so that the menu never shows old and new entries together while the
        // old ones wait for deletion.
        menu->removeAction(old);
        old->deleteLater();
    }
    for (const ExternalProject& project : store.projects()) {
        QAction* choose = menu->addAction(KitText::buttonText(project.name));
        choose->setObjectName(QStringLiteral("project-") + externalUuidText(project.id));
        choose->setCheckable(true);
        choose->setChecked(active && active->id == project.id);
        // The id is copied for the handler, since the project in the loop is gone by the time the
        // entry is chosen. The handler only sets the active id; the tick and the rows follow from
        // the store's signal.
        const QUuid id = project.id;
        connect(choose, &QAction::triggered, this, [id] { ExternalDevices::shared().setActiveId(id); });
    }
    menu->addSeparator();
    QAction* create = menu->addAction(L("Uus projekt", "New project"));
    create->setObjectName(QStringLiteral("newProject"));
    // startRenaming() fills the field from the active project, so it has to run after the store
    // has been changed.
    connect(create, &QAction::triggered, this, [this] {
        ExternalDevices::shared().newProject(L("Uus projekt", "New project"));
        startRenaming();
    });
    QAction* rename = menu->addAction(L("Nimeta ümber…", "Rename…"));
    rename->setObjectName(QStringLiteral("renameProject"));
    connect(rename, &QAction::triggered, this, &ExternalDevicesSheet::startRenaming);
    QAction* remove = DestructiveMenuEntry::add(*menu, L("Kustuta projekt…", "Delete project…"));
    remove->setObjectName(QStringLiteral("deleteProject"));
    connect(remove, &QAction::triggered, this, &ExternalDevicesSheet::askToDeleteProject);
}

// Opens the field with the active project's name, or empty when there is none. Called again while
// the field is open, it replaces what was typed.
void ExternalDevicesSheet::startRenaming()
{
    const std::optional<ExternalProject> active = ExternalDevices::shared().active();
    m_projectName->setText(active ? active->name : QString());
    m_renameRow->show();
}

void ExternalDevicesSheet::commitRename()
{
    // Return and the OK button both lead here; with the field already closed there is nothing to
    // commit, and stale text must not rename a project.
    if (m_renameRow->isHidden())
        return;
    ExternalDevices::shared().renameActive(m_projectName->text());
    m_renameRow->hide();
}

void ExternalDevicesSheet::askToDeleteProject()
{
    const std::optional<ExternalProject> active = ExternalDevices::shared().active();
    if (!active)
        return;
    // The question is built by a callback that asks the store for the name again, because
    // deleteActive() acts on the project active at the time of the answer. The captured name
    // serves only when no project is active any more.
    ConfirmPrompt::open(
        this,
        [name = active->name](const ExternalDevicesSheet&) {
            const std::optional<ExternalProject> now = ExternalDevices::shared().active();
            ConfirmPrompt prompt{ExternalSheetModel::deleteQuestion(now ? now->name : name), QString(),
                                 L("Tühista", "Cancel"), L("Kustuta", "Delete")};
            prompt.destructive = true;
            return prompt;
        },
        [](ExternalDevicesSheet&, bool yes) {
            if (yes)
                ExternalDevices::shared().deleteActive();
        });
}

bool ExternalDevicesSheet::eventFilter(QObject* watched, QEvent* event)
{
    // Return in the name field commits it, and must not also reach the
    // sheet's default button, which would close the sheet.
    if (watched == m_projectName && event->type() == QEvent::KeyPress) {
        // The cast is allowed because the event type was checked just before. Key_Return is the
        // main key and Key_Enter the one on the keypad.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            commitRename();
            // Returning true ends the delivery, so neither the line edit nor the dialog sees the
            // key; all other keys go on as usual.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Builds one row as a snapshot of the group. The handlers keep copies of the id or the group, not
// the reference, which does not outlive the rebuild that passed it.
QWidget* ExternalDevicesSheet::row(const ExternalGroup& group, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("group-") + externalUuidText(group.id));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const QUuid id = group.id;

    auto* enabled = new QCheckBox(row);
    enabled->setObjectName(QStringLiteral("enabled"));
    // Set before the signal is connected, otherwise building a row for an enabled group would
    // write to the store and set off another rebuild.
    enabled->setChecked(group.enabled);
    ShellTip::set(enabled, L("Arvesta koordineerimisel ja näita graafikul",
                             "Use in coordination and show on the chart"));
    connect(enabled, &QCheckBox::toggled, this,
            [id](bool on) { ExternalDevices::shared().setEnabled(id, on); });
    layout->addWidget(enabled);

    auto* names = new QWidget(row);
    auto* lines = new QVBoxLayout(names);
    lines->setContentsMargins(0, 0, 0, 0);
    auto* name = new QLabel(group.displayName(), names);
    name->setObjectName(QStringLiteral("groupName"));
    name->setTextFormat(Qt::PlainText);
    UIScale::followText(name, 1.0, QFont::Medium);
    lines->addWidget(name);
    lines->addWidget(externalSecondary(ExternalSheetModel::kindLine(group), names));
    UIScale::track(row, [row, layout, lines, names] {
        layout->setSpacing(UIScale::px(row, 10));
        lines->setSpacing(UIScale::px(row, 1));
        // The same width in each row lines up the badges beneath one another, however long the
        // names are.
        names->setFixedWidth(UIScale::px(row, 280));
    });
    layout->addWidget(names);

    // Copied out because the colour callback runs at a later time, when the group reference is no
    // longer valid.
    const bool accent = group.coordinated;
    auto* badge = new CaptionCapsule(ExternalSheetModel::badge(group),
                                     {.base =
                                          [accent](const QPalette& pal) {
                                              return accent ? pal.color(QPalette::Highlight)
                                                            : KitColors::secondary(pal);
                                          },
                                      .inset = true},
                                     row);
    badge->setObjectName(QStringLiteral("modeBadge"));
    layout->addWidget(badge);
    auto* summary = externalSecondary(ExternalSheetModel::summary(group), row);
    summary->setObjectName(QStringLiteral("summary"));
    // The text's own width is ignored, so a long list is cut off at the space left and does not
    // push the buttons out of a list that has no horizontal scroll bar. The tooltip carries the
    // whole summary.
    summary->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ShellTip::set(summary, summary->text());
    layout->addWidget(summary, 1);

    const QColor ink = palette().color(QPalette::WindowText);
    const int icon = UIScale::px(this, 14);
    auto* editButton = new QToolButton(row);
    editButton->setObjectName(QStringLiteral("editGroup"));
    editButton->setAutoRaise(true);
    editButton->setIcon(SymbolGlyph::icon(QStringLiteral("pencil"), ink, icon, devicePixelRatioF()));
    // Holds the group as it was when the row was made; since a change of the store replaces the
    // row, the next click starts from the new values.
    connect(editButton, &QToolButton::clicked, this, [this, group] { edit(group); });
    layout->addWidget(editButton);
    auto* removeButton = new QToolButton(row);
    removeButton->setObjectName(QStringLiteral("removeGroup"));
    removeButton->setAutoRaise(true);
    removeButton->setIcon(SymbolGlyph::icon(QStringLiteral("trash"), ink, icon, devicePixelRatioF()));
    connect(removeButton, &QToolButton::clicked, this, [id] { ExternalDevices::shared().remove(id); });
    layout->addWidget(removeButton);

    if (!group.enabled) {
        // The effect belongs to the row and fades everything in it. It changes only the painting:
        // the check box still works, so the group can be switched on again.
        auto* dim = new QGraphicsOpacityEffect(row);
        dim->setOpacity(0.55);
        row->setGraphicsEffect(dim);
    }
    return row;
}
