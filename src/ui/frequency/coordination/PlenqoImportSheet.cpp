/*
 * Shows a PlenqoImport as a list of rows with a channel picker each, and draws everything on
 * screen from that one value, m_import. Buttons and pickers change m_import and ask for a redraw;
 * changes of the plan, of the family's devices and of the scale ask for one too. Those requests go
 * through rebuildSoon(), which folds them into one rebuild() on a later turn of the event loop,
 * while a file just read is drawn at once. rebuild() discards the row widgets and makes new ones
 * with line(), so a row keeps nothing that m_import does not hold.
 */
#include "ui/frequency/coordination/PlenqoImportSheet.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "session/SessionManager.h"
#include "ui/kit/chrome/NameComboBox.h"
#include "ui/kit/controls/FilePanel.h"
#include "ui/kit/controls/SheetButtons.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/SheetRenewal.h"
#include "ui/shell/ShellTip.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A line in the muted ink of the PlaceholderText role. line() relies on that role: it recolours a
// row's frequency by replacing PlaceholderText in the label's palette, so another role here would
// leave the warning without effect. Plain text keeps angle brackets in a string from being read as
// markup.
QLabel* plenqoSecondary(const QString& text, QWidget* parent, double relative)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, relative);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// A horizontal rule. With the Plain shadow QFrame draws it in the foreground role, hence the Mid
// role set here.
QFrame* plenqoDivider(QWidget* parent)
{
    auto* divider = new QFrame(parent);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    return divider;
}

} // namespace

// Starts from a new import for the kind; the other constructor does all the building, for a first
// opening and for a language switch alike.
PlenqoImportSheet::PlenqoImportSheet(OtherSystemKind kind, QWidget* parent)
    : PlenqoImportSheet(PlenqoImport(kind), parent)
{
}

PlenqoImportSheet::PlenqoImportSheet(PlenqoImport import, QWidget* parent)
    : QDialog(parent)
    , m_import(std::move(import))
{
    // Read from m_import, since the parameter has already been moved from in the initialiser list.
    const OtherSystemKind kind = m_import.kind();
    setObjectName(QStringLiteral("plenqoImportSheet"));
    // Fitted to the window it is shown in: at a large scale its fixed size would run past the edge.
    UIScaleController::shared().addRoot(this, true);
    const QString family = kind.title();
    setWindowTitle(L("Impordi sagedused plenqoist – ", "Import frequencies from plenqo – ") + family);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* head = new QWidget(this);
    auto* headLines = new QVBoxLayout(head);
    auto* title = new QLabel(windowTitle(), head);
    title->setTextFormat(Qt::PlainText);
    UIScale::followText(title, 17.0 / 13.0, QFont::Bold);
    headLines->addWidget(title);
    auto* caption = plenqoSecondary(
        L(QStringLiteral("plenqois: Sagedused tehnikutele → Laadi alla CSV. Siia tulevad ainult ") + family +
              QStringLiteral(" read; vali iga rea juurde seadme kanal."),
          QStringLiteral("In plenqo: Frequencies for technicians → Download CSV. Only ") + family +
              QStringLiteral(" rows are used; pick a device channel for each row.")),
        head, UIScale::kCallout);
    caption->setWordWrap(true);
    headLines->addWidget(caption);
    auto* fileLine = new QHBoxLayout;
    auto* choose = new QPushButton(L("Vali CSV-fail…", "Choose CSV file…"), head);
    choose->setObjectName(QStringLiteral("chooseFile"));
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter could press this
    // one. The other buttons made here turn it off for the same reason.
    choose->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, &PlenqoImportSheet::chooseFile);
    fileLine->addWidget(choose);
    m_count = plenqoSecondary(QString(), head, 1.0);
    m_count->setObjectName(QStringLiteral("fileCount"));
    fileLine->addWidget(m_count, 1);
    headLines->addLayout(fileLine);
    column->addWidget(head);
    column->addWidget(plenqoDivider(this));

    auto* body = new QWidget(this);
    m_stack = new QStackedLayout(body);
    m_empty = plenqoSecondary(QString(), body, 1.0);
    m_empty->setObjectName(QStringLiteral("emptyText"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    // Added first, so this is page 0 and the scrolling list below is page 1. rebuild() chooses the
    // page by these numbers, so the order of the two addWidget calls must stay.
    m_stack->addWidget(m_empty);
    auto* scroll = new QScrollArea(body);
    scroll->setObjectName(QStringLiteral("rowList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    auto* listLines = new QVBoxLayout(list);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    auto* plenqo = new QLabel(QStringLiteral("plenqo"), list);
    UIScale::followText(plenqo, UIScale::kCaption, QFont::DemiBold);
    header->addWidget(plenqo);
    auto* channel = new QLabel(L("→ Seadme kanal", "→ Device channel"), list);
    UIScale::followText(channel, UIScale::kCaption, QFont::DemiBold);
    header->addWidget(channel);
    header->addStretch(1);
    auto* autoAssign = new QPushButton(L("Paku automaatselt", "Auto-assign"), list);
    autoAssign->setObjectName(QStringLiteral("autoAssign"));
    autoAssign->setAutoDefault(false);
    // Only the import changes here; the pickers show the new choices once the queued rebuild has
    // run.
    connect(autoAssign, &QPushButton::clicked, this, [this] {
        m_import.autoAssign();
        rebuildSoon();
    });
    header->addWidget(autoAssign);
    listLines->addLayout(header);
    // Holds the rows and nothing else, because rebuild() deletes every direct child widget of it.
    // The header and its button belong to the list outside it and survive.
    m_lineHolder = new QWidget(list);
    m_lines = new QVBoxLayout(m_lineHolder);
    m_lines->setContentsMargins(0, 0, 0, 0);
    listLines->addWidget(m_lineHolder);
    listLines->addStretch(1);
    scroll->setWidget(list);
    m_stack->addWidget(scroll);
    column->addWidget(body, 1);
    column->addWidget(plenqoDivider(this));

    auto* foot = new QHBoxLayout;
    // Made without a text: rebuild() writes it with the number of open rows, and hides the button
    // when there are none.
    m_create = new QPushButton(this);
    m_create->setObjectName(QStringLiteral("createOffline"));
    m_create->setAutoDefault(false);
    ShellTip::set(m_create, L("Teeb seadmed, mida veel pole (üksuse nimega), ja paneb read neile",
                              "Creates the devices that do not exist yet (named after the unit) and assigns "
                              "the rows to them"));
    connect(m_create, &QPushButton::clicked, this, [this] {
        m_import.createOffline();
        rebuildSoon();
    });
    foot->addWidget(m_create);
    // Only the action button is kept, since rebuild() rewrites its text with the count and
    // switches it on and off.
    m_apply = SheetButtons::make(this,
                                 {L("Sulge", "Close"), QString(), QString(), QString(),
                                  QStringLiteral("close"), QStringLiteral("apply")},
                                 foot)
                  .action;
    connect(m_apply, &QPushButton::clicked, this, &PlenqoImportSheet::apply);
    column->addLayout(foot);

    UIScale::track(this, [this, headLines, listLines, header, foot, plenqo] {
        const int pad = UIScale::px(this, 20);
        headLines->setContentsMargins(pad, pad, pad, pad);
        headLines->setSpacing(UIScale::px(this, 4));
        listLines->setContentsMargins(pad, pad, pad, pad);
        listLines->setSpacing(UIScale::px(this, 6));
        m_lines->setSpacing(UIScale::px(this, 6));
        // The same 260 as the text block in line(), and the header's spacing of 10 matches the
        // row's, so the channel heading stands right above the pickers. Change these numbers in
        // both places together.
        plenqo->setFixedWidth(UIScale::px(this, 260));
        header->setSpacing(UIScale::px(this, 10));
        const int footPad = UIScale::px(this, 14);
        foot->setContentsMargins(footPad, footPad, footPad, footPad);
        setFixedSize(UIScale::px(this, 760), UIScale::px(this, 620));
        rebuildSoon();
    });

    // The lists follow the plan and the family's devices while the sheet is open.
    connect(&SessionManager::shared(), &SessionManager::plannedChanged, this,
            &PlenqoImportSheet::rebuildSoon);
    // The role may be null for a family; the sheet then simply gets no notice of device changes
    // and still follows the plan.
    if (FamilyDevicesRole* link = FamilyRegistry::shared().role<FamilyDevicesRole>(kind))
        link->watchChanges(this, [this] { rebuildSoon(); });
    // The first fill runs directly, so the rows, counts and button states are in place when the
    // constructor returns.
    rebuild();
    // A switch of the language makes the sheet again in the new words with the file read and the rows
    // assigned.
    SheetRenewal::follow(this, [this] { return new PlenqoImportSheet(m_import, parentWidget()); });
}

void PlenqoImportSheet::chooseFile()
{
    FilePanel::open(
        this,
        [] {
            return FilePanel{
                FilePanel::Kind::open,
                L("Vali plenqoi sageduste CSV-fail", "Choose the plenqo frequency CSV file"),
                {L("CSV- või tekstifail (*.csv *.txt *.tsv)", "CSV or text file (*.csv *.txt *.tsv)"),
                 L("Kõik failid (*)", "All files (*)")},
                {},
                {}};
        },
        [](PlenqoImportSheet& sheet, const QStringList& files) {
            // A cancelled panel gives an empty list. Then, or when reading fails, the rows on
            // screen are left as they are; only the first file is read.
            if (files.isEmpty() || !sheet.m_import.readFile(files.first()))
                return;
            // Direct, not queued: the call comes from the file panel and not from a row's picker,
            // so no widget being replaced is in the middle of its own signal.
            sheet.rebuild();
        });
}

void PlenqoImportSheet::apply()
{
    // The toast tells the number returned here and not the one on the button, because rows whose
    // channel has gone are counted out only while writing. Should the write set off
    // plannedChanged, rebuildSoon() merely queues, so the rows are not replaced halfway through.
    const int written = m_import.apply();
    ToastCenter::shared().show(PlenqoImport::appliedText(written));
    accept();
}

void PlenqoImportSheet::rebuildSoon()
{
    // One rebuild is already waiting and will read the newest state, so three signals in a row
    // cost a single redraw.
    if (m_rebuildQueued)
        return;
    m_rebuildQueued = true;
    // A zero timer fires when control is back in the event loop. With the sheet as its context,
    // the call is dropped if the sheet is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the rebuild, so that a request raised during it queues another one
        // instead of being lost.
        m_rebuildQueued = false;
        rebuild();
    });
}

void PlenqoImportSheet::rebuild()
{
    // Direct children only: each row takes its own labels and picker along when it is deleted.
    for (QWidget* old : m_lineHolder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // deleteLater() leaves the old row a child of the holder until the event loop runs again;
        // hidden, it is not seen among the new rows meanwhile.
        old->hide();
        old->deleteLater();
    }
    // takeAt() hands over the layout item, which must be deleted here. That frees the item alone,
    // not the row widget, which is already due for deletion.
    while (QLayoutItem* item = m_lines->takeAt(0))
        delete item;

    m_count->setText(m_import.hasFile() ? m_import.countText() : QString());
    const QList<PlenqoRow> rows = m_import.rows();
    m_empty->setText(m_import.emptyText());
    m_stack->setCurrentIndex(rows.isEmpty() ? 0 : 1);
    for (const PlenqoRow& row : rows)
        m_lines->addWidget(line(row, m_lineHolder));

    const qsizetype open = m_import.unassigned().size();
    m_create->setVisible(open > 0);
    m_create->setText(
        L(QStringLiteral("Loo offline-seadmed ") + QString::number(open) + QStringLiteral(" reale"),
          QStringLiteral("Create offline devices for ") + QString::number(open) + QStringLiteral(" rows")));
    const int chosen = m_import.assignedCount();
    // With three rows assigned the button reads "Apply (3)"; with none it reads "Apply (0)" and is
    // disabled.
    m_apply->setText(L("Rakenda (", "Apply (") + QString::number(chosen) + u')');
    m_apply->setEnabled(chosen > 0);
}

// Builds one row: label and frequency on the left, the picker on the right. The object name
// carries the row's id, as in "row-7" for id 7.
QWidget* PlenqoImportSheet::line(const PlenqoRow& row, QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("row-") + QString::number(row.id));
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* block = new QWidget(line);
    auto* texts = new QVBoxLayout(block);
    texts->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(row.label(), block);
    label->setTextFormat(Qt::PlainText);
    texts->addWidget(label);
    // Decides three things together: the note after the frequency, its orange ink with a tip, and
    // whether the picker can be used.
    const bool inRange = PlenqoImport::inRange(row);
    QString detail = PlenqoImport::frequencyText(row);
    if (!inRange)
        detail += L(" · väljaspool 25–6000 MHz", " · outside 25–6000 MHz");
    auto* frequency = plenqoSecondary(detail, block, UIScale::kCaption);
    frequency->setObjectName(QStringLiteral("frequency"));
    if (!inRange)
        ShellTip::set(frequency, L("Sellist sagedust süsteem ei häälesta; rida ei impordita.",
                                   "The system does not tune to this frequency; the row is not imported."));
    if (!inRange) {
        QPalette warning = frequency->palette();
        warning.setColor(QPalette::PlaceholderText, KitColors::orange());
        frequency->setPalette(warning);
    }
    texts->addWidget(frequency);
    layout->addWidget(block);

    auto* picker = new NameComboBox(line);
    picker->setObjectName(QStringLiteral("picker"));
    // This entry carries a null string where the others carry a target's id; choose() gets it the
    // same way when it is picked.
    picker->addItem(L("(ära impordi)", "(do not import)"), QString());
    for (const PlenqoImportTarget& target : m_import.choices(row))
        picker->addItem(PlenqoImport::pickerText(target), target.id);
    // A choice whose channel is gone shows no entry; Apply skips it.
    picker->setCurrentIndex(picker->findData(m_import.choice(row.id)));
    picker->setEnabled(inRange);
    // Before scaling a row takes 260 + 10 + 340 = 610, and 650 with the list's padding of 20 on
    // either side. The sheet is 760 wide, which leaves room for the vertical scroll bar; the
    // horizontal one is off, so wider columns could be cut.
    UIScale::track(line, [line, layout, texts, block, picker] {
        layout->setSpacing(UIScale::px(line, 10));
        texts->setSpacing(UIScale::px(line, 1));
        block->setFixedWidth(UIScale::px(line, 260));
        picker->setFixedWidth(UIScale::px(line, 340));
    });
    // Copied because row refers to an element of a list local to rebuild(), which is gone by the
    // time the user picks.
    const qint64 id = row.id;
    // activated comes only from the user's own choice, so setCurrentIndex() above does not write
    // back into the import. The rebuild must be queued, as it deletes the very picker that is
    // sending this signal.
    connect(picker, &QComboBox::activated, this, [this, picker, id](int index) {
        m_import.choose(id, picker->itemData(index).toString());
        rebuildSoon();
    });
    layout->addWidget(picker);
    layout->addStretch(1);
    return line;
}
