/*
 * Builds the inspector panel out of Qt widgets that hold only what they were last told to show.
 * Values come in through setters such as setHeader(), showInfo(), setState() and update(), which
 * change existing widgets where they can. Clicks go out as signals or through a callback carrying
 * the requested value, and the stepper and the toggles show that value only once a setter brings
 * it back. Sizes are set inside UIScale trackers rather than once, and labelled and read-only rows
 * share one label column, so their values line up.
 */
#include "ui/families/shure/ShureInspectorParts.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/PeerName.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// In points; columnLabel() scales it to pixels for addRow() and ShureInfoRow alike, which keeps
// controls and read-only values on one left edge.
constexpr double kLabelColumnPt = 96;
// A factor for followText(), about 0.92. The operands are doubles on purpose: 12 / 13 in integers
// would be 0.
constexpr double kCallout = 12.0 / 13.0;

// A QLabel guesses the format by default, so a text with tags in it would be rendered as rich
// text; the fixed plain format shows it literally. The label has no parent until a layout takes
// it.
QLabel* plainLabel(const QString& text = {})
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

/// A symbol beside a text, both in one signal colour (orange).
QWidget* symbolLine(const QString& symbol, QLabel* text, double relative)
{
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel;
    // Set before the icon's tracker, which measures this font to size the symbol.
    UIScale::followText(text, relative);
    KitLook::setSignalColor(text, KitLook::kOrange);
    // The symbol is as tall as one line of the text and is drawn for the icon's pixel ratio. The
    // closure uses both labels, which are children of the same line and go with it.
    UIScale::track(icon, [icon, text, symbol] {
        const int side = QFontMetrics(text->font()).height();
        icon->setPixmap(
            SymbolGlyph::icon(symbol, KitLook::kOrange, side, icon->devicePixelRatioF()).pixmap(side, side));
    });
    text->setWordWrap(true);
    // Top alignment keeps the symbol beside the first line when the text wraps.
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    return line;
}

} // namespace

// ---- ShureInspectorFrame ---------------------------------------------------------------------

ShureInspectorFrame::ShureInspectorFrame(QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget;
    auto* titles = new QVBoxLayout(header);
    UIScale::trackLayout(this, titles, 1);
    // A channel's and a receiver's names are the devices' own, of any
    // length: the title on one line, the names on at most two, cut with "…".
    m_title = new ElidedLabel(QString(), this);
    m_title->setTipWhileShortened(true);
    TextFit::allowShortening(m_title);
    UIScale::followText(m_title, 1.0, QFont::Bold);
    m_names = new ElidedLabel(QString(), this);
    m_names->setMaxLines(2);
    m_names->setTipWhileShortened(true);
    TextFit::allowShortening(m_names);
    UIScale::followText(m_names, UIScale::kCaption);
    KitLook::followSecondary(m_names);
    titles->addWidget(m_title);
    titles->addWidget(m_names);
    UIScale::track(header, [titles, header] {
        const int pad = UIScale::px(header, 12);
        titles->setContentsMargins(pad, pad, pad, pad);
    });
    column->addWidget(header);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    column->addWidget(divider);

    // Two pages, the empty text and the scroll view; which one is current is the whole empty
    // state, and isEmpty() reads it from there.
    m_body = new QStackedWidget;
    m_empty = plainLabel(ShureSelection::emptyText());
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    KitLook::followSecondary(m_empty);
    m_body->addWidget(m_empty);

    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The content takes the viewport's width, so with the horizontal bar off long texts have to
    // wrap or be cut instead of scrolling sideways.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    m_column = new QVBoxLayout(content);
    UIScale::track(content, [this, content] {
        const int pad = UIScale::px(content, 12);
        m_column->setContentsMargins(pad, pad, pad, pad);
        m_column->setSpacing(UIScale::px(content, 10));
    });
    m_lockText = plainLabel();
    m_lock = symbolLine(QStringLiteral("lock"), m_lockText, kCallout);
    m_lock->hide();
    m_column->addWidget(m_lock);
    // Must stay the last item: it pushes the sections to the top, and addSection() counts on it
    // when it works out its index.
    m_column->addStretch(1);
    m_scroll->setWidget(content);
    m_body->addWidget(m_scroll);
    column->addWidget(m_body, 1);
    setEmpty(true);
}

// A header without names hides the second line altogether, so it takes no room under the title.
void ShureInspectorFrame::setHeader(const ShureSelection::Header& header)
{
    m_title->setFullText(header.title);
    m_names->setFullText(header.names.value_or(QString()));
    m_names->setVisible(header.names.has_value());
}

void ShureInspectorFrame::setEmpty(bool empty)
{
    // Fetched again on every call, so the text is not tied to the moment the frame was built.
    m_empty->setText(ShureSelection::emptyText());
    // The cast gives both branches one type; QLabel* and QScrollArea* have no common type for the
    // conditional operator.
    m_body->setCurrentWidget(empty ? static_cast<QWidget*>(m_empty) : m_scroll);
}

void ShureInspectorFrame::setLock(const std::optional<QString>& reason)
{
    m_lockText->setText(reason.value_or(QString()));
    m_lock->setVisible(reason.has_value());
}

// The column starts as notice (0) and stretch (1), a count of 2, so the first section goes in at
// index 1, the second at 2, and the stretch moves down each time.
void ShureInspectorFrame::addSection(QWidget* section)
{
    // Before the closing stretch.
    m_column->insertWidget(m_column->count() - 1, section);
}

QString ShureInspectorFrame::title() const
{
    return m_title->fullText();
}

QString ShureInspectorFrame::names() const
{
    // isVisibleTo() asks whether the line would show if the frame did, so the answer is right even
    // before the panel is on screen.
    return m_names->isVisibleTo(this) ? m_names->fullText() : QString();
}

bool ShureInspectorFrame::isEmpty() const
{
    return m_body->currentWidget() == m_empty;
}

QString ShureInspectorFrame::emptyText() const
{
    return m_empty->text();
}

QString ShureInspectorFrame::lockText() const
{
    // Also empty while the empty state is up: the stack then hides the scroll page, and the notice
    // inside it counts as hidden even with a reason set.
    return m_lock->isVisibleTo(this) ? m_lockText->text() : QString();
}

// ---- rows and sections -------------------------------------------------------------------------

namespace {

QLabel* columnLabel(const QString& text)
{
    QLabel* label = plainLabel(text);
    KitLook::followSecondary(label);
    UIScale::track(label, [label] { label->setFixedWidth(UIScale::px(label, kLabelColumnPt)); });
    return label;
}

QHBoxLayout* rowLayout(QWidget* row)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

ShureInfoRow::ShureInfoRow(const QString& label, QWidget* parent)
    : QWidget(parent)
{
    QHBoxLayout* row = rowLayout(this);
    m_label = columnLabel(label);
    // What a device reports, of any length: on at most three lines, cut with "…".
    m_value = new ElidedLabel(QString(), this);
    m_value->setMaxLines(3);
    PeerName::follow(m_value);
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    row->addWidget(m_label, 0, Qt::AlignTop);
    row->addWidget(m_value, 1);
    hide();
}

// Without a value only the visibility changes: the old text stays in the label, and value() goes
// on returning it while the row is hidden.
void ShureInfoRow::setValue(const std::optional<QString>& value)
{
    if (value)
        m_value->setFullText(*value);
    setVisible(value.has_value());
}

void ShureInfoRow::setLabel(const QString& label)
{
    m_label->setText(label);
}

QString ShureInfoRow::label() const
{
    return m_label->text();
}

// The whole text, even where the row shows it cut.
QString ShureInfoRow::value() const
{
    return m_value->fullText();
}

ShureSection::ShureSection(const QString& title, double spacing, QWidget* parent)
    : QGroupBox(title, parent)
{
    m_rows = new QVBoxLayout(this);
    UIScale::track(this, [this, spacing] { m_rows->setSpacing(UIScale::px(this, spacing)); });
}

QWidget* ShureSection::addRow(const QString& label, QWidget* control)
{
    auto* row = new QWidget;
    QHBoxLayout* layout = rowLayout(row);
    QLabel* name = columnLabel(label);
    // The name by which rowLabel() finds this label again; the two strings must stay equal.
    name->setObjectName(QStringLiteral("rowLabel"));
    layout->addWidget(name);
    layout->addWidget(control);
    layout->addStretch(1);
    m_rows->addWidget(row);
    return row;
}

ShureInfoRow* ShureSection::addInfo(const QString& label)
{
    auto* row = new ShureInfoRow(label);
    m_rows->addWidget(row);
    return row;
}

void ShureSection::addWidget(QWidget* widget)
{
    m_rows->addWidget(widget);
}

// Rows are hidden rather than deleted when fewer are needed. With a pool of 2 and 3 rows, one row
// is created and all three are filled; a later call with 1 row fills the first and hides the other
// two.
void ShureSection::showInfo(QList<ShureInfoRow*>& pool, const QList<ShureSelection::Info>& rows,
                            QWidget* before)
{
    while (pool.size() < rows.size()) {
        ShureInfoRow* row = addInfo(QString());
        // addInfo() always appends, so with `before` given the row is taken out of the layout and
        // put back above it. The index is looked up after the removal and for each new row, so
        // several new rows keep their order. If `before` is not in this layout, indexOf() gives -1
        // and the row goes to the end.
        if (before) {
            m_rows->removeWidget(row);
            m_rows->insertWidget(m_rows->indexOf(before), row);
        }
        pool.append(row);
    }
    // Runs over the pool, not the rows, to reach the surplus ones that must be hidden.
    for (qsizetype i = 0; i < pool.size(); ++i) {
        if (i < rows.size()) {
            pool.at(i)->setLabel(rows.at(i).label);
            pool.at(i)->setValue(rows.at(i).value);
        } else {
            pool.at(i)->setValue(std::nullopt);
        }
    }
}

QStringList ShureSection::infoTexts() const
{
    QStringList out;
    for (int i = 0; i < m_rows->count(); ++i) {
        // Null for rows made by addRow(), other widgets and items without a widget, which are all
        // skipped.
        auto* row = qobject_cast<ShureInfoRow*>(m_rows->itemAt(i)->widget());
        if (row && row->isVisibleTo(this))
            out.append(row->label() + QStringLiteral(": ") + row->value());
    }
    return out;
}

namespace ShureInspectorParts {

QCheckBox* reportedToggle(const QString& title, QObject* context, std::function<void(bool)> write)
{
    auto* box = new QCheckBox(title);
    // clicked() comes from a click, not from setChecked(), so neither the reset below nor a report
    // shown later calls `write`. The connection ends with `context`.
    QObject::connect(box, &QCheckBox::clicked, context, [box, write = std::move(write)](bool on) {
        // Qt has already flipped the box: a click on an unchecked one arrives as true, the box
        // returns to unchecked and `write` gets true. The reset comes first, so a report that
        // arrives during `write` is not overwritten.
        box->setChecked(!on);
        write(on);
    });
    return box;
}

void showChoices(QComboBox* picker, const QList<ShureSelection::Choice>& entries,
                 const std::optional<QString>& value)
{
    // Clearing, filling and selecting would each emit index changes that look like a user's
    // choice; signals are back on when the function returns.
    const QSignalBlocker quiet(picker);
    QList<ShureSelection::Choice> shown;
    // The picker itself is the record of what was shown last, so its items are read back as
    // choices to compare.
    for (int i = 0; i < picker->count(); ++i)
        shown.append({picker->itemText(i), picker->itemData(i).toString()});
    if (shown != entries) {
        picker->clear();
        for (const ShureSelection::Choice& e : entries)
            picker->addItem(e.text, e.value);
    }
    // The first entry with the value wins if several carry it. Without a value the loop does not
    // run, and -1 leaves the picker with nothing selected.
    int index = -1;
    for (qsizetype i = 0; value && i < entries.size() && index < 0; ++i)
        if (entries.at(i).value == value)
            index = int(i);
    picker->setCurrentIndex(index);
}

QPushButton* compactButton(const QString& text)
{
    auto* button = new QPushButton(text);
    UIScale::track(button, [button] {
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) +
                              UIScale::px(button, 16));
    });
    return button;
}

QString nameHint()
{
    return L("kuni 8 märki", "up to 8 characters");
}

QLabel* caption(const QString& text)
{
    QLabel* label = plainLabel(text);
    label->setWordWrap(true);
    UIScale::followText(label, UIScale::kCaption);
    return label;
}

} // namespace ShureInspectorParts

QLabel* ShureSection::rowLabel(QWidget* row)
{
    // Looks at direct children only, so a label of the same name inside the control is not
    // mistaken for the row's. Null for a null row or one not made by addRow().
    return row ? row->findChild<QLabel*>(QStringLiteral("rowLabel"), Qt::FindDirectChildrenOnly) : nullptr;
}

// ---- stepper, warnings, common rows ------------------------------------------------------------

ShureStepper::ShureStepper(int minimum, int maximum, QWidget* parent)
    : QWidget(parent)
    , m_minimum(minimum)
    , m_maximum(maximum)
{
    QHBoxLayout* row = rowLayout(this);
    m_down = new QToolButton;
    m_down->setText(QStringLiteral("−"));
    m_up = new QToolButton;
    m_up->setText(QStringLiteral("+"));
    m_label = plainLabel(QStringLiteral("–"));
    m_label->setAlignment(Qt::AlignCenter);
    UIScale::track(m_label, [this] { m_label->setMinimumWidth(UIScale::px(m_label, 52)); });
    row->addWidget(m_down);
    row->addWidget(m_label);
    row->addWidget(m_up);
    // A click only announces the target and leaves m_value alone: at 10, two clicks on + before
    // the next setState() both emit 11.
    connect(m_down, &QToolButton::clicked, this, [this] { Q_EMIT stepTo(std::max(m_value - 1, m_minimum)); });
    connect(m_up, &QToolButton::clicked, this, [this] { Q_EMIT stepTo(std::min(m_value + 1, m_maximum)); });
}

void ShureStepper::setState(const QString& label, int value, bool enabled)
{
    m_label->setText(label);
    // Keeps the starting point in range, which sync() and the steps rely on: in a range of −18 to
    // 42, a value of 50 becomes 42 and turns + off. The label is shown as given, and nothing is
    // emitted.
    m_value = std::clamp(value, m_minimum, m_maximum);
    m_enabled = enabled;
    sync();
}

void ShureStepper::sync()
{
    m_down->setEnabled(m_enabled && m_value > m_minimum);
    m_up->setEnabled(m_enabled && m_value < m_maximum);
    m_label->setEnabled(m_enabled);
}

QString ShureStepper::labelText() const
{
    return m_label->text();
}

ShureWarningList::ShureWarningList(QWidget* parent)
    : QWidget(parent)
{
    m_lines = new QVBoxLayout(this);
    m_lines->setContentsMargins(0, 0, 0, 0);
    hide();
}

void ShureWarningList::setWarnings(const QStringList& warnings)
{
    // Values stream in often, so an unchanged list keeps its widgets. The first empty list also
    // ends here, with the widget still hidden from the constructor.
    if (warnings == m_warnings)
        return;
    m_warnings = warnings;
    // takeAt() hands over the item but does not delete its widget, so both are deleted here; the
    // loop ends when the layout is empty.
    while (QLayoutItem* item = m_lines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString& text : warnings)
        m_lines->addWidget(
            symbolLine(QStringLiteral("exclamationmark.triangle"), plainLabel(text), UIScale::kCaption));
    setVisible(!warnings.isEmpty());
}

// Being a child of the section, the object lives as long as the rows it drives, and the caller
// need not delete it.
ShureCommonRows::ShureCommonRows(ShureSection& section)
    : QObject(&section)
{
    m_gain = new ShureStepper(ShureSelection::kMinGainDb, ShureSelection::kMaxGainDb);
    section.addRow(L("Võimendus", "Gain"), m_gain);
    m_mute = new QCheckBox;
    // The box has no text of its own, as the row's label is a separate widget; this gives
    // assistive tools a name for it.
    m_mute->setAccessibleName(QStringLiteral("Mute"));
    section.addRow(QStringLiteral("Mute"), m_mute);
    m_identify = new QPushButton(QStringLiteral("Identify"));
    auto* buttons = new QWidget;
    QHBoxLayout* row = rowLayout(buttons);
    row->addWidget(m_identify);
    row->addStretch(1);
    section.addWidget(buttons);
    m_warnings = new ShureWarningList;
    section.addWidget(m_warnings);

    connect(m_gain, &ShureStepper::stepTo, this, &ShureCommonRows::gainTo);
    // A click, not a state change: the switch shows what the receivers report.
    connect(m_mute, &QCheckBox::clicked, this, [this](bool on) {
        // Put back before the signal, so an update() made in answer to muteTo() has the last word.
        m_mute->setChecked(!on);
        Q_EMIT muteTo(on);
    });
    connect(m_identify, &QPushButton::clicked, this, &ShureCommonRows::identifyPressed);
}

void ShureCommonRows::update(const ShureSelection::Gain& gain, bool muteOn, bool enabled,
                             const QStringList& warnings)
{
    m_gain->setState(gain.label, gain.value, enabled);
    // setChecked() does not emit clicked(), so showing a reported state never sends muteTo().
    m_mute->setChecked(muteOn);
    m_mute->setEnabled(enabled);
    m_warnings->setWarnings(warnings);
}
