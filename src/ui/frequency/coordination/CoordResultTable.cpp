/*
 * Shows the coordination channels as a table and keeps it equal to the model. Each change runs
 * sync(), which rebuilds the rows if the list of ids differs and otherwise rewrites the visible
 * ones in place. Rows are made in parts, a first one at once and the others on later event loop
 * turns, with m_build marking turns that have gone stale. The first m_shown entries of m_rows are
 * the visible, up-to-date ones; later entries are kept hidden. carryOver() moves the finished
 * table to another screen and brings the hidden rows back in parts. Edits go to the model by
 * channel id.
 */
#include "ui/frequency/coordination/CoordResultTable.h"

#include "coordination/screen/CoordPlanTexts.h"
#include "coordination/screen/CoordinationModel.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Changes the text colour alone, working on a copy of the label's palette so its other colours are
// kept.
void resultTableTint(QLabel* label, const QColor& colour)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

// The tone for "none" leaves the switch and gets the secondary colour. With no default case,
// compilers that warn about unhandled enumerators point here when a tone is added.
QColor resultTableToneColour(CoordPlanTexts::MarginTone tone, const QPalette& palette)
{
    switch (tone) {
    case CoordPlanTexts::MarginTone::green: return KitColors::green();
    case CoordPlanTexts::MarginTone::orange: return KitColors::orange();
    case CoordPlanTexts::MarginTone::red: return KitColors::red();
    case CoordPlanTexts::MarginTone::none: break;
    }
    return KitColors::secondary(palette);
}

/// A cell of one column: fixed width (the last column stretches).
void resultTablePlace(QHBoxLayout* row, QWidget* cell, int column)
{
    // Columns 0 to 6 have fixed widths that follow the scale; column 7 gets stretch 1 and takes
    // what is left. Header and rows both come through here, which is what keeps them in line.
    if (column < 7)
        UIScale::track(cell, [cell, column] {
            cell->setFixedWidth(UIScale::px(cell, CoordResultTable::kColumnWidths[column]));
        });
    row->addWidget(cell, column < 7 ? 0 : 1);
}

QLabel* resultTableLabel(QWidget* parent, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    // Plain text, so that a channel text containing "<" or "&" is shown as it stands.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

/// A text of a row kept on one line: where its column is too narrow it ends
/// in "…", and the row's tips carry it whole.
ElidedLabel* resultTableLine(QWidget* parent)
{
    auto* label = new ElidedLabel(QString(), parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    TextFit::allowShortening(label);
    return label;
}

QFrame* resultTableDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    // A plain frame line is drawn in the foreground role, so this sets the divider's colour.
    line->setForegroundRole(QPalette::Mid);
    return line;
}

} // namespace

CoordResultTable::CoordResultTable(CoordinationModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("channelTable"));
    auto* column = new QVBoxLayout(this);
    // One pixel on each side keeps the children off the border drawn in paintEvent().
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("tableHeader"));
    auto* headerRow = new QHBoxLayout(header);
    // One entry per column, in the order used by wordTable() and makeRow(). A column moved or
    // realigned in one of them has to be changed in the others too.
    const Qt::Alignment alignments[8] = {Qt::AlignHCenter, Qt::AlignLeft,  Qt::AlignLeft,  Qt::AlignRight,
                                         Qt::AlignLeft,    Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft};
    for (int i = 0; i < 8; ++i) {
        QLabel* title = resultTableLabel(header, alignments[i]);
        UIScale::followText(title, UIScale::kCaption, QFont::Bold);
        resultTableTint(title, KitColors::secondary(palette()));
        resultTablePlace(headerRow, title, i);
        m_titles.append(title);
    }
    column->addWidget(header);
    column->addWidget(resultTableDivider(this));

    auto* scroll = new QScrollArea(this);
    m_scroll = scroll;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // With the bar always present, the width left for the rows does not jump when their number
    // passes what fits.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    m_body = new QWidget(scroll);
    m_body->setAutoFillBackground(false);
    auto* bodyColumn = new QVBoxLayout(m_body);
    // The body grows to hold new rows before it lays them out: at the old
    // height every row was squeezed and then laid out again once the scroll
    // area had grown it.
    bodyColumn->setSizeConstraint(QLayout::SetMinimumSize);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setSpacing(0);
    bodyColumn->addLayout(m_rowsLayout);
    m_empty = new QLabel(m_body);
    m_empty->setObjectName(QStringLiteral("emptyTable"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    resultTableTint(m_empty, KitColors::secondary(palette()));
    bodyColumn->addWidget(m_empty, 1);
    bodyColumn->addStretch(0);
    scroll->setWidget(m_body);
    column->addWidget(scroll, 1);
    // Handed over scrolled down, the table loses its height with the rows
    // put out of sight and gets it back as they return: it goes back to
    // where it stood as it grows, unless the user scrolls first.
    QScrollBar* bar = scroll->verticalScrollBar();
    // Suppose the remembered position is 900 and the maximum grows to 300, 700 and 1000 as rows
    // return: the bar goes to 300, 700 and then 900. The target is dropped only when it has been
    // reached and all built rows are shown, since the range may still move before that.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar] {
        if (m_scrollBack < 0)
            return;
        bar->setValue(std::min(m_scrollBack, bar->maximum()));
        if (bar->value() == m_scrollBack && m_shown >= m_rows.size())
            m_scrollBack = -1;
    });
    // actionTriggered comes from handling the bar and not from setValue(), so the restoring above
    // does not cancel itself.
    connect(bar, &QScrollBar::actionTriggered, this, [this] { m_scrollBack = -1; });

    // Titles and the empty text are worded apart from building, so that carryOver() can word them
    // again.
    wordTable();
    connect(&m_model, &CoordinationModel::changed, this, &CoordResultTable::sync);
    sync();
    UIScale::track(this, [this, headerRow] {
        setMinimumHeight(UIScale::px(this, 180));
        headerRow->setContentsMargins(UIScale::px(this, 8), UIScale::px(this, 5), UIScale::px(this, 8),
                                      UIScale::px(this, 5));
        headerRow->setSpacing(UIScale::px(this, 8));
        // The height limit is scaled too, so it is worked out again whenever the scale changes.
        fitScroll();
    });
}

void CoordResultTable::wordTable()
{
    const QStringList titles{L("Lukk", "Lock"),
                             L("Süsteem", "System"),
                             L("Nimi", "Name"),
                             L("Praegu MHz", "Current MHz"),
                             L("Uus MHz", "Proposed MHz"),
                             QStringLiteral("TV"),
                             L("Varu", "Margin"),
                             L("Olek", "Status")};
    // Titles are matched to labels by index; the list above must keep the column order and hold at
    // least as many entries as there are title labels.
    for (qsizetype i = 0; i < m_titles.size(); ++i)
        m_titles[i]->setText(titles[i]);
    m_empty->setText(L("Koordineeritavaid kanaleid pole. Lisa PSM 1000 või Digital 6000 seadmed vastavas "
                       "vaates.",
                       "No channels to coordinate. Add PSM 1000 or Digital 6000 devices in their views."));
}

// Reuses the built rows under a new parent instead of making them again. Afterwards only the first
// part is in sight, and the rest follows through askForNextPart().
void CoordResultTable::carryOver(QWidget* screen)
{
    // The rows in sight come back with the page, worded anew; the others a
    // part on each later turn, as a table being made shows its rows. They
    // are put out of sight before the move, which then passes them over
    // (hidden after it, each would hear of its hiding twice).
    if (m_shown > kFirstRows) {
        // The position is noted only if rows are about to be hidden, because only that shortens
        // the content here. The top is stored as -1, meaning nothing to restore. With few rows
        // shown m_scrollBack is left alone, so a target still waiting from an earlier move
        // survives.
        const int scrolled = m_scroll->verticalScrollBar()->value();
        m_scrollBack = scrolled > 0 ? scrolled : -1;
    }
    for (qsizetype i = kFirstRows; i < m_shown; ++i)
        m_rows[i].widget->hide();
    // Must follow the hiding: m_shown is the count of leading visible rows, and sync() skips those
    // beyond it.
    m_shown = std::min<qsizetype>(m_shown, kFirstRows);
    setParent(screen);
    wordTable();
    // The screen it came from no longer followed the model.
    disconnect(&m_model, nullptr, this, nullptr);
    connect(&m_model, &CoordinationModel::changed, this, &CoordResultTable::sync);
    // Makes turns queued before the move return without effect, so they do not run beside the one
    // asked for below.
    ++m_build;
    // Tips set by wordRow() do not depend on the model, so sync() would leave them in the old
    // language. Hidden rows get theirs in showKept().
    for (qsizetype i = 0; i < m_shown; ++i)
        wordRow(m_rows[i]);
    // Catches up with changes that came while the table did not follow the model; if the channels
    // themselves changed, this rebuilds the rows.
    sync();
    askForNextPart();
}

void CoordResultTable::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = UIScale::pt(this, 6);
    // Insetting by half a pixel puts the one-unit pen on pixel centres, which keeps the straight
    // edges sharp: a width of 200 is drawn from 0.5 to 199.5.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(palette().color(QPalette::Base));
    p.setPen(QPen(KitColors::withAlpha(KitColors::secondary(palette()), 0.25), 1));
    p.drawRoundedRect(r, radius, radius);
}

void CoordResultTable::sync()
{
    QStringList ids;
    for (const CoordChannel& c : m_model.channels())
        ids << c.id;
    // The ids are compared in order, so adding, removing or moving a channel rebuilds the table. A
    // new name or frequency only rewrites the row, which keeps the widgets, and with them the
    // focus and cursor of a field being edited.
    if (ids != m_ids) {
        m_ids = ids;
        rebuildRows();
    }
    const QList<CoordChannel>& channels = m_model.channels();
    const CoordPlan plan = m_model.plan();
    // A row kept out of sight is brought up to date as it is shown.
    for (qsizetype i = 0; i < m_shown && i < channels.size(); ++i)
        syncRow(m_rows[i], channels[i], plan);
    m_empty->setVisible(channels.isEmpty());
    fitScroll();
}

void CoordResultTable::fitScroll()
{
    // Every row in sight up to about a dozen; more scroll inside the table.
    m_scroll->setMinimumHeight(std::min(m_body->sizeHint().height(), UIScale::px(this, 480)));
}

// Starts over from the model's present channels and shows the first part before returning; the
// rest comes on later turns.
void CoordResultTable::rebuildRows()
{
    // Old rows go from the event loop: one of them may be delivering the
    // signal that led here.
    for (const Row& row : std::as_const(m_rows)) {
        // Deletion waits for the event loop, so the old row is hidden now to keep it from being
        // seen beside the new ones.
        row.widget->hide();
        row.widget->deleteLater();
    }
    m_rows.clear();
    m_shown = 0;
    // A remembered position belongs to the old rows and means nothing for the new ones.
    m_scrollBack = -1;
    // takeAt() hands the item to the caller. Deleting it frees the layout entry only, not the row
    // widget, which deleteLater() takes care of.
    while (QLayoutItem* item = m_rowsLayout->takeAt(0))
        delete item;
    // Has to come before buildRows(), whose follow-up turn records the new number; turns of the
    // old build then do nothing.
    ++m_build;
    buildRows(kFirstRows);
}

// Appends at most count rows after those already built. With 30 channels, 12 rows and a count of
// 10 it makes rows 12 to 21, and the next such turn makes 22 to 29.
void CoordResultTable::buildRows(qsizetype count)
{
    const QList<CoordChannel>& channels = m_model.channels();
    const qsizetype end = std::min(channels.size(), m_rows.size() + count);
    if (m_rows.size() >= end)
        return;
    const CoordPlan plan = m_model.plan();
    const qsizetype from = m_rows.size();
    for (qsizetype i = from; i < end; ++i) {
        Row row = makeRow(channels[i]);
        // Filled before it enters the layout, so the row is first measured and shown with its real
        // content.
        syncRow(row, channels[i], plan);
        m_rowsLayout->addWidget(row.widget);
        m_rows.append(row);
    }
    showTogether(from, end);
    askForNextPart();
}

// Brings back rows that carryOver() hid. They missed both the new wording and any model changes
// since, so each is worded and synced before it is shown.
void CoordResultTable::showKept(qsizetype count)
{
    const QList<CoordChannel>& channels = m_model.channels();
    const qsizetype from = m_shown;
    // Rows and channels are read with the same index, so the end stays within both.
    const qsizetype end = std::min({m_rows.size(), channels.size(), from + count});
    const CoordPlan plan = m_model.plan();
    for (qsizetype i = from; i < end; ++i) {
        wordRow(m_rows[i]);
        syncRow(m_rows[i], channels[i], plan);
    }
    showTogether(from, end);
    askForNextPart();
}

void CoordResultTable::showTogether(qsizetype from, qsizetype end)
{
    // Raised before the layout runs, because the scroll range handler reads m_shown to tell
    // whether more rows are due.
    m_shown = std::max(m_shown, end);
    // A row shown by itself lays the whole table out again (a widget shown in
    // a visible parent activates the parent's layout before it appears): the
    // part is shown together and laid out once.
    const bool onScreen = m_body->isVisible();
    QLayout* body = m_body->layout();
    body->setEnabled(!onScreen);
    for (qsizetype i = from; i < end; ++i)
        m_rows[i].widget->show();
    if (onScreen) {
        // activate() does nothing on a disabled layout, so it has to be enabled first. Off screen
        // the layout was never disabled and does its work when the table appears.
        body->setEnabled(true);
        body->activate();
    }
    fitScroll();
}

// Each part asks for the next, so the chain runs until all built rows are visible and every
// channel has a row.
void CoordResultTable::askForNextPart()
{
    if (m_shown >= m_rows.size() && m_rows.size() >= m_model.channels().size())
        return;
    // A zero timer lets the event loop handle other work between parts. With the table as its
    // context object, a pending turn is dropped if the table is destroyed.
    QTimer::singleShot(0, this, [this, build = m_build] {
        if (build != m_build)
            return;
        // Hidden rows go first: buildRows() raises m_shown to the end of its new rows, and any row
        // still hidden before them would be counted as visible and stay out of sight.
        if (m_shown < m_rows.size())
            showKept(kKeptPerTurn);
        else
            buildRows(kRowsPerTurn);
    });
}

// Creates the widgets of one row and wires its edits. The handlers keep the id rather than the
// channel, since the reference points into the model's list and may not outlive this call. The
// values themselves are filled in by syncRow().
CoordResultTable::Row CoordResultTable::makeRow(const CoordChannel& channel)
{
    Row row;
    row.id = channel.id;
    row.widget = new QWidget(m_body);
    row.widget->setObjectName(QStringLiteral("row:") + channel.id);
    auto* outer = new QVBoxLayout(row.widget);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* line = new QHBoxLayout;
    outer->addLayout(line);
    outer->addWidget(resultTableDivider(row.widget));
    QWidget* w = row.widget;
    const QString id = channel.id;

    auto* lockCell = new QWidget(w);
    auto* lockLayout = new QHBoxLayout(lockCell);
    lockLayout->setContentsMargins(0, 0, 0, 0);
    row.lock = new QCheckBox(lockCell);
    row.lock->setObjectName(QStringLiteral("lock"));
    lockLayout->addWidget(row.lock, 0, Qt::AlignCenter);
    // toggled also fires for setChecked(), which is why syncRow() blocks the box's signals while
    // setting it.
    connect(row.lock, &QCheckBox::toggled, this, [this, id](bool on) { m_model.setLocked(id, on); });
    resultTablePlace(line, lockCell, 0);

    row.system = resultTableLabel(w, Qt::AlignLeft);
    resultTablePlace(line, row.system, 1);

    // Name and note share one cell widget, so a single tip covers both.
    row.nameCell = new QWidget(w);
    auto* nameColumn = new QVBoxLayout(row.nameCell);
    nameColumn->setContentsMargins(0, 0, 0, 0);
    nameColumn->setSpacing(0);
    row.name = resultTableLine(row.nameCell);
    row.note = resultTableLine(row.nameCell);
    UIScale::followText(row.note, UIScale::kCaption2);
    resultTableTint(row.note, KitColors::secondary(palette()));
    nameColumn->addWidget(row.name);
    nameColumn->addWidget(row.note);
    resultTablePlace(line, row.nameCell, 2);

    row.current = resultTableLabel(w, Qt::AlignRight);
    row.current->setObjectName(QStringLiteral("current"));
    row.current->setFont(KitText::steadyDigits(row.current->font()));
    resultTablePlace(line, row.current, 3);

    auto* proposed = new QWidget(w);
    auto* proposedRow = new QHBoxLayout(proposed);
    proposedRow->setContentsMargins(0, 0, 0, 0);
    row.field = new QLineEdit(proposed);
    row.field->setObjectName(QStringLiteral("proposed"));
    row.field->setFont(KitText::steadyDigits(row.field->font()));
    // textEdited reports typing only. The setText() in syncRow() does not trigger it, so showing a
    // proposed frequency never turns it into a manual one.
    connect(row.field, &QLineEdit::textEdited, this,
            [this, id](const QString& text) { m_model.setOverrideText(id, text); });
    connect(row.field, &QLineEdit::returnPressed, this, [this, id, field = row.field] {
        // Taken: the field shows the model's text from now on.
        field->setModified(false);
        // The channel is looked up when Enter is pressed, so applyOverride() gets its present
        // state; a channel that has gone is ignored. The loop is left right after the call, so it
        // does not matter if the call changes the list.
        for (const CoordChannel& c : m_model.channels()) {
            if (c.id == id) {
                m_model.applyOverride(c);
                return;
            }
        }
    });
    proposedRow->addWidget(row.field);
    const int icon = UIScale::px(this, 14);
    row.clear = new QToolButton(proposed);
    row.clear->setObjectName(QStringLiteral("clearOverride"));
    row.clear->setAutoRaise(true);
    row.clear->setIcon(SymbolGlyph::icon(QStringLiteral("xmark.circle.fill"), QPalette::PlaceholderText));
    row.clear->setIconSize(QSize(icon, icon));
    connect(row.clear, &QToolButton::clicked, this, [this, id] { m_model.clearOverride(id); });
    proposedRow->addWidget(row.clear);
    row.changedMark = new QLabel(proposed);
    row.changedMark->setObjectName(QStringLiteral("changedMark"));
    row.changedMark->setPixmap(SymbolGlyph::icon(QStringLiteral("arrow.left.arrow.right"),
                                                 KitLook::accent(this), icon, devicePixelRatioF())
                                   .pixmap(icon, icon));
    // The mark and the clear button sit side by side, but syncRow() shows at most one of them.
    proposedRow->addWidget(row.changedMark);
    proposedRow->addStretch(1);
    resultTablePlace(line, proposed, 4);

    row.tv = resultTableLabel(w, Qt::AlignRight);
    row.tv->setObjectName(QStringLiteral("tv"));
    row.tv->setFont(KitText::steadyDigits(row.tv->font()));
    resultTablePlace(line, row.tv, 5);

    row.margin = resultTableLabel(w, Qt::AlignRight);
    row.margin->setObjectName(QStringLiteral("margin"));
    row.margin->setFont(KitText::steadyDigits(row.margin->font()));
    resultTablePlace(line, row.margin, 6);

    auto* statusCell = new QWidget(w);
    auto* statusRow = new QHBoxLayout(statusCell);
    statusRow->setContentsMargins(0, 0, 0, 0);
    row.statusIcon = new QLabel(statusCell);
    // Icon, spinner and text share the cell; syncStatus() shows the icon or the spinner as the
    // state needs, or neither.
    row.spinner = new ActivitySpinner(10, statusCell);
    row.status = resultTableLine(statusCell);
    row.status->setObjectName(QStringLiteral("status"));
    statusRow->addWidget(row.statusIcon);
    statusRow->addWidget(row.spinner);
    statusRow->addWidget(row.status, 1);
    resultTablePlace(line, statusCell, 7);
    UIScale::track(w, [w, line, proposedRow, field = row.field, statusRow] {
        line->setContentsMargins(UIScale::px(w, 8), UIScale::px(w, 4), UIScale::px(w, 8), UIScale::px(w, 4));
        line->setSpacing(UIScale::px(w, 8));
        proposedRow->setSpacing(UIScale::px(w, 4));
        field->setFixedWidth(UIScale::px(w, 110));
        statusRow->setSpacing(UIScale::px(w, 4));
    });
    wordRow(row);
    return row;
}

// Holds the tips that depend on the language alone. Those that depend on the channel are set in
// syncRow(), so this is needed only when a row is made or the table has moved.
void CoordResultTable::wordRow(const Row& row)
{
    ShellTip::set(row.field, L("Sisesta sagedus käsitsi (MHz või kHz) ja vajuta Enter – kontrollitakse kohe "
                               "uuesti. Käsitsi sagedust arvutus ei muuda",
                               "Enter a frequency by hand (MHz or kHz) and press Enter – it is re-checked at "
                               "once. The calculation keeps manual values"));
    ShellTip::set(row.clear, L("Eemalda käsitsi sagedus", "Remove the manual frequency"));
    ShellTip::set(row.changedMark, L("Sagedus muutub", "The frequency changes"));
    ShellTip::set(row.margin, L("Kaugus lähima probleemini (teine kandja, IMD produkt, skaneeringu signaal, "
                                "Zadezavu ala) üle nõutud vahe. Negatiivne = reegel rikutud",
                                "Distance to the nearest problem (other carrier, IMD product, scan signal, "
                                "Zadezavu zone) beyond the required spacing. Negative = rule broken"));
}

// Writes everything about a row that comes from the model. It runs again on the same widgets, so
// each value is set both ways and nothing from an earlier state is relied on.
void CoordResultTable::syncRow(Row& row, const CoordChannel& channel, const CoordPlan& plan)
{
    const auto planned = plan.constFind(channel.id);
    // A channel without an entry in the plan has no proposal, which is kept apart from any
    // frequency value.
    const std::optional<qint64> proposed =
        planned == plan.cend() ? std::nullopt : std::optional<qint64>(*planned);
    // With a current 518200 kHz, a proposal of 518200 is no change and 518400 is one. A proposal
    // for a channel with no known current frequency counts as a change; no proposal never does.
    const bool changed = proposed && (!channel.currentKHz || *proposed != *channel.currentKHz);

    {
        // Without the blocker, setChecked() would emit toggled and call setLocked() on the model
        // merely because the row was redrawn.
        const QSignalBlocker block(row.lock);
        row.lock->setChecked(m_model.showsLocked(channel));
    }
    row.lock->setEnabled(channel.writable);
    // Not being writable is tested first, so a locked channel whose device cannot be changed gets
    // the reason that disables the box.
    ShellTip::set(row.lock,
                  !channel.writable
                      ? L("Seadet ei saa praegu muuta (pole Online või ühendatud) – sagedus jääb samaks",
                          "The device cannot be changed right now (not online or not connected) – its "
                          "frequency stays")
                  : m_model.locked().contains(channel.id)
                      ? L("Lukus: sagedus jääb samaks, teised kanalid arvestavad sellega",
                          "Locked: the frequency stays, other channels take it into account")
                      : L("Lukusta, et koordinaator seda sagedust ei muudaks",
                          "Lock so the coordinator does not change this frequency"));

    row.system->setText(channel.systemTitle());
    ShellTip::set(row.system, L("Reegel: ", "Rule: ") + channel.rule.note);
    row.name->setFullText(channel.name);
    row.note->setFullText(channel.rule.note);
    row.note->setVisible(!channel.rule.note.isEmpty());
    ShellTip::set(row.nameCell, L("Tootja reegel: ", "Manufacturer rule: ") + channel.rule.note);
    row.current->setText(CoordPlanTexts::mhz(channel.currentKHz));

    // Text typed by the user takes precedence over the proposal, so a half-entered frequency is
    // not replaced by a formatted one when the model changes.
    const auto typed = m_model.overrideText().constFind(channel.id);
    const QString fieldText = typed != m_model.overrideText().cend() ? *typed : CoordPlanTexts::mhz(proposed);
    // setText() moves the cursor to the end and clears the undo history even for equal text, which
    // would disturb typing, so it is called only on a difference.
    if (row.field->text() != fieldText)
        row.field->setText(fieldText);
    QFont fieldFont = row.field->font();
    // The font is set only when the weight really changes, sparing the field a needless font
    // change on each sync.
    if (fieldFont.bold() != changed) {
        fieldFont.setBold(changed);
        row.field->setFont(fieldFont);
    }
    const bool overridden = m_model.overrides().contains(channel.id);
    row.clear->setVisible(overridden);
    // A manual value shows the button that removes it in place of the mark, even when the
    // frequency also changes.
    row.changedMark->setVisible(!overridden && changed);

    row.tv->setText(CoordPlanTexts::tv(proposed));
    const auto check = m_model.checks().constFind(channel.id);
    // A channel that has no check yet has no margin either; text and tone are both derived from
    // that same missing value.
    const std::optional<qint64> margin = check == m_model.checks().cend() ? std::nullopt : check->marginKHz;
    row.margin->setText(CoordPlanTexts::marginText(margin));
    resultTableTint(row.margin, resultTableToneColour(CoordPlanTexts::marginTone(margin), palette()));
    syncStatus(row, channel);
}

// Picks one status by precedence: the outcome of sending to the device first, then the result of
// the check, and a dash when there is neither.
void CoordResultTable::syncStatus(Row& row, const CoordChannel& channel)
{
    const int icon = UIScale::px(this, 13);
    const auto showIcon = [&](const QString& symbol, const QColor& colour) {
        row.statusIcon->setPixmap(
            SymbolGlyph::icon(symbol, colour, icon, devicePixelRatioF()).pixmap(icon, icon));
        row.statusIcon->show();
    };
    // The row is reused, so icon and spinner are both hidden first; each case below shows only
    // what it needs, and none is left over from the previous state.
    row.statusIcon->hide();
    row.spinner->hide();
    QString tip;
    QColor colour = KitColors::secondary(palette());
    QString text = QStringLiteral("–");
    const auto state = m_model.deployState().constFind(channel.id);
    const auto check = m_model.checks().constFind(channel.id);
    if (state != m_model.deployState().cend()) {
        switch (state->kind) {
        case CoordDeployState::Kind::ok:
            // The text brings its own tick, so this case shows no icon.
            text = L("✓ Loetud tagasi ", "✓ Read back ") + CoordPlanTexts::mhz(state->kHz);
            colour = KitColors::green();
            break;
        case CoordDeployState::Kind::mismatch:
            text = L("Tagasi loeti ", "Read back ") + CoordPlanTexts::mhz(state->kHz);
            colour = KitColors::orange();
            showIcon(QStringLiteral("exclamationmark.triangle.fill"), colour);
            tip = L("Seade teatas teise sageduse kui saadeti",
                    "The device reported a different frequency than sent");
            break;
        case CoordDeployState::Kind::failed:
            text = state->text;
            colour = KitColors::red();
            showIcon(QStringLiteral("xmark.octagon.fill"), colour);
            // The same text goes into the tip, where it can be read whole if the column cuts it
            // short.
            tip = state->text;
            break;
        case CoordDeployState::Kind::running:
            text = L("Saadan…", "Sending…");
            colour = palette().color(QPalette::WindowText);
            row.spinner->show();
            break;
        }
    } else if (check != m_model.checks().cend()) {
        text = CoordPlanTexts::checkText(*check);
        // A check without warnings is green. Otherwise the cell turns orange and the tip lists the
        // warnings, one to a line.
        if (check->warnings.isEmpty()) {
            colour = KitColors::green();
            showIcon(QStringLiteral("checkmark.circle"), colour);
        } else {
            colour = KitColors::orange();
            showIcon(QStringLiteral("exclamationmark.triangle.fill"), colour);
            tip = check->warnings.join(u'\n');
        }
    }
    row.status->setFullText(text);
    resultTableTint(row.status, colour);
    ShellTip::set(row.status, tip);
}
