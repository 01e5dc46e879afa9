/*
 * Builds a page that sends hand-written HTTP requests to the base station and shows their outcome
 * above a log of requests. The controls write what the user enters into an ApiConsole, and its
 * changed signal runs refresh(), which copies the console's state back into the widgets. That
 * makes the console the single source of truth, and refresh() has to tolerate being triggered by
 * its own updates. trySend() is the common way out for the button, Return in the path field and
 * the Ctrl shortcuts, with a prompt in between when the console wants a confirmation.
 */
#include "ui/zadezavu/explorer/ExplorerView.h"

#include "ui/kit/chrome/TextFit.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/chrome/Pill.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/records/LogEntry.h"
#include "zadezavu/store/ApiConsole.h"
#include "zadezavu/store/RequestLogModel.h"
#include "zadezavu/store/StationChanges.h"

#include <QButtonGroup>
#include <QColor>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Takes the scale from the widget it is given, so the result is right for that widget at the
// current scale. After a scale change the font has to be asked for again.
QFont explorerMono(const QWidget* widget, double relative, QFont::Weight weight = QFont::Normal)
{
    return KitText::steadyDigits(UIScale::textFont(widget, relative, weight));
}

// Both ends of the range count as success: 200 and 299 are green, while 199, 304 and 404 are red.
// The log rows and the status pill share this rule.
QColor explorerStatusColor(int status)
{
    return status >= 200 && status <= 299 ? KitColors::green() : KitColors::red();
}

/// One log row: time, method in its column, path, status, note, 8 points apart.
class RequestLogDelegate final : public QStyledItemDelegate
{
public:
    // The list is both the parent, which deletes the delegate, and the widget whose scale and
    // style every measurement uses.
    explicit RequestLogDelegate(QListView* list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    // Measures with the bold font because the method column is bold, then adds 6 scaled pixels of
    // air. The height does not depend on the index, which the list's uniform item sizes rely on.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        Q_UNUSED(index);
        const QFontMetrics metrics(font(true));
        return {option.rect.width(), metrics.height() + UIScale::px(m_list, 6)};
    }

    // Lets the style draw the background, selection and focus of an empty item first, then writes
    // the columns on top at the places layout() gives.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem base(option);
        initStyleOption(&base, index);
        // Has to follow initStyleOption(), which fills in the text from the model. Otherwise the
        // style would draw the display text underneath the columns.
        base.text.clear();
        base.features.setFlag(QStyleOptionViewItem::HasDisplay, false);
        m_list->style()->drawControl(QStyle::CE_ItemViewItem, &base, painter, m_list);

        const Row row = layout(option, index);
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        const QColor text = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        // On a selected row the columns all use the highlighted text colour, the status included,
        // so that nothing is drawn in a dim or coloured ink on the highlight.
        const QColor secondary = selected ? text : KitColors::secondary(palette);
        painter->save();
        // The plain columns come first and the bold method last, so the font changes just once.
        // The plain font must match the one layout() measured with, or the texts would not fit
        // their cells.
        painter->setFont(font(false));
        painter->setPen(secondary);
        painter->drawText(row.time, Qt::AlignLeft | Qt::AlignVCenter, row.timeText);
        painter->setPen(text);
        painter->drawText(row.path, Qt::AlignLeft | Qt::AlignVCenter, row.pathText);
        if (row.status) {
            const QColor ink = KitColors::ink(explorerStatusColor(*row.status), palette, QPalette::Base);
            painter->setPen(selected ? text : ink);
            painter->drawText(row.statusRect, Qt::AlignLeft | Qt::AlignVCenter, QString::number(*row.status));
        }
        painter->setPen(secondary);
        painter->drawText(row.note, Qt::AlignLeft | Qt::AlignVCenter, row.noteText);
        painter->setFont(font(true));
        painter->setPen(text);
        painter->drawText(row.method, Qt::AlignLeft | Qt::AlignVCenter, row.methodText);
        painter->restore();
    }

    // Repeats the layout that paint() used, so the area tested for the status tip is exactly where
    // the number was drawn. Returning true marks the event as handled.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        if (!AppSettings::tooltipsOn()) {
            // Removes a tip that may still be on screen from before the setting was turned off.
            QToolTip::hideText();
            return true;
        }
        const Row row = layout(option, index);
        const QString tip = row.status && row.statusRect.contains(event->pos())
                                ? ApiConsole::logStatusTip(*row.status)
                                : ApiConsole::logRowTip(row.pathText);
        QToolTip::showText(event->globalPos(), KitLook::plainTip(tip), view);
        return true;
    }

private:
    // Texts and cells of one row, worked out afresh by layout() for painting and for tips. Nothing
    // is cached, so a resize or a scale change needs no clean-up here.
    struct Row
    {
        QString timeText, methodText, pathText, noteText;
        // Empty when the model has no valid status for the row. statusRect then stays a null
        // rectangle and must not be used.
        std::optional<int> status;
        QRect time, method, path, statusRect, note;
    };

    [[nodiscard]] QFont font(bool bold) const
    {
        return explorerMono(m_list, UIScale::kCaption, bold ? QFont::Bold : QFont::Normal);
    }

    // Hands out cells from left to right inside a 12-pixel side margin. With unscaled pixels, a
    // row 400 wide starting at 0 gives the range 12 to 387. A time 50 wide sits at 12, the method
    // at 70, a path 200 wide at 134, a status 24 wide at 342, and the note gets the remaining 13
    // pixels from 374.
    [[nodiscard]] Row layout(const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        Row row;
        row.timeText = index.data(RequestLogModel::timeRole).toString();
        row.methodText = index.data(RequestLogModel::methodRole).toString();
        row.pathText = index.data(RequestLogModel::pathRole).toString();
        const QVariant status = index.data(RequestLogModel::statusRole);
        if (status.isValid())
            row.status = status.toInt();
        const QFontMetrics plain(font(false));
        const int gap = UIScale::px(m_list, 8);
        const QRect r = option.rect.adjusted(UIScale::px(m_list, 12), 0, -UIScale::px(m_list, 12), 0);
        int x = r.left();
        // Cuts a cell at the right edge but moves x on by the full width. Once a long path has
        // used up the row, the columns after it get width 0 instead of overlapping it.
        const auto take = [&](int width) {
            const QRect cell(x, r.top(), std::max(0, std::min(width, r.right() - x)), r.height());
            x += width + gap;
            return cell;
        };
        row.time = take(plain.horizontalAdvance(row.timeText));
        // A fixed width, unlike the measured cells, so that paths line up below each other when
        // their time texts are equally wide.
        row.method = take(UIScale::px(m_list, 56));
        row.path = take(plain.horizontalAdvance(row.pathText));
        // Without a status no cell or gap is taken, and the note moves left into that place.
        if (row.status)
            row.statusRect = take(plain.horizontalAdvance(QString::number(*row.status)));
        row.note = QRect(x, r.top(), std::max(0, r.right() - x), r.height());
        // simplified() turns line breaks and runs of blanks into single spaces, which keeps the
        // note on one line. It is the one column that is shortened to fit; the others are cut off
        // at their cell.
        row.noteText =
            TextFit::elided(m_list, 0, plain, index.data(RequestLogModel::noteRole).toString().simplified(),
                            row.note.width(), TextFit::Shortening::allowed);
        return row;
    }

    QListView* m_list;
};

/// A rounded panel behind a text editor: filled with the secondary colour at
/// 6 % (the response) or outlined in it at 30 % (the body). Painted, not a
/// style sheet, so the editor's scroll bars keep the desktop's look.
class ExplorerPanel final : public QWidget
{
public:
    // Takes over the editor, which may have been created without a parent, and makes it
    // see-through so that the panel's own painting shows behind the text.
    ExplorerPanel(QPlainTextEdit* editor, bool filled, QWidget* parent)
        : QWidget(parent)
        , m_filled(filled)
    {
        editor->setParent(this);
        editor->setFrameShape(QFrame::NoFrame);
        editor->viewport()->setAutoFillBackground(false);
        editor->setAutoFillBackground(false);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(editor);
        UIScale::track(this, [this, layout] {
            const int pad = UIScale::px(this, m_filled ? 8 : 2);
            layout->setContentsMargins(pad, pad, pad, pad);
        });
        // Setting a palette causes another palette change. The comparison stops that from going
        // round: once Base is transparent, nothing more is set.
        KitLook::followPalette(editor, [editor] {
            QPalette palette = editor->palette();
            palette.setColor(QPalette::Base, Qt::transparent);
            if (palette != editor->palette())
                editor->setPalette(palette);
        });
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        Q_UNUSED(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor ink = KitColors::secondary(palette());
        const double radius = UIScale::pt(this, 6);
        if (m_filled) {
            ink.setAlphaF(0.06f);
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            painter.drawRoundedRect(QRectF(rect()), radius, radius);
        } else {
            ink.setAlphaF(0.3f);
            // Keeps the outline at least one pixel thick at small scales.
            const double line = std::max(1.0, UIScale::pt(this, 1));
            painter.setPen(QPen(ink, line));
            painter.setBrush(palette().color(QPalette::Base));
            // A pen is centred on its path, so the rectangle is moved in by half a line. With a
            // line of 1 and a width of 100, the path runs from 0.5 to 99.5 and the stroke stays
            // within 0 to 100.
            painter.drawRoundedRect(QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2), radius,
                                    radius);
        }
    }

private:
    bool m_filled;
};

/// Sets the widget's text to the monospaced font of that relative size, now and after each scale change.
void explorerMonoFollow(QWidget* widget, double relative)
{
    UIScale::track(widget, [widget, relative] { widget->setFont(explorerMono(widget, relative)); });
}

// Plain text keeps Qt from reading markup into the string. This matters for the headers label,
// whose text comes from a response and may contain angle brackets.
QLabel* explorerLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// The order counts: the log pane hands m_log to its list at once, and the closing refresh()
// reaches into the widgets of both panes as well as the console.
ExplorerView::ExplorerView(StationRead* store, StationWrites& writes, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
{
    m_console = new ApiConsole(writes, this);
    m_log = new RequestLogModel(*store, this);

    auto* split = new QSplitter(Qt::Vertical, this);
    // Dragging the handle stops at a pane's minimum height instead of hiding the pane.
    split->setChildrenCollapsible(false);
    split->addWidget(buildRequestPane());
    split->addWidget(buildLogPane());
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    // Return and the keypad's Enter are different keys to Qt, so each gets its own shortcut. The
    // context lets them work while the focus is in a child such as the body editor, but not from
    // elsewhere in the window.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &ExplorerView::trySend);
    }
    connect(m_console, &ApiConsole::changed, this, &ExplorerView::refresh);
    // The read-only reason belongs to the station, not the console, so it can change without the
    // console's signal. Refreshing here brings the Send button and its tip up to date.
    StationChanges::hear(*store, {}, {StationFact::ReadOnlyReason}, this, [this] { refresh(); });
    refresh();
}

// The pane is created without a parent; the splitter becomes its owner when the constructor adds
// it. The widgets stored in members get their state from refresh(), so their values here are just
// starting points.
QWidget* ExplorerView::buildRequestPane()
{
    auto* pane = new QWidget;
    auto* column = new QVBoxLayout(pane);
    UIScale::track(pane, [pane, column] {
        pane->setMinimumHeight(UIScale::px(pane, 300));
        const int pad = UIScale::px(pane, 16);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(pane, 10));
    });

    // ---- the warning line
    auto* warning = new QHBoxLayout;
    auto* shield = new QLabel(pane);
    UIScale::track(shield, [shield, warning] {
        SymbolGlyph::show(shield, QStringLiteral("exclamationmark.shield"), KitColors::orange(),
                          UIScale::px(shield, 12));
        warning->setSpacing(UIScale::px(shield, 4));
    });
    warning->addWidget(shield);
    QLabel* warningText = explorerLabel(
        L("Edasijõudnutele: siit saab baasjaama otse muuta. Muutvad päringud küsivad kinnitust.",
          "Advanced: this changes the base station directly. Changing requests ask for confirmation."),
        pane);
    UIScale::followText(warningText, UIScale::kCaption);
    KitLook::setSignalColor(warningText, KitColors::orange());
    warningText->setWordWrap(true);
    warning->addWidget(warningText, 1);
    column->addLayout(warning);

    // ---- the request row
    auto* request = new QHBoxLayout;
    m_methodBox = new QWidget(pane);
    auto* segments = new QHBoxLayout(m_methodBox);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    m_methods = new QButtonGroup(this);
    m_methods->setExclusive(true);
    for (const QString& method : ApiConsole::methods()) {
        // The label doubles as the key: refresh() checks the button whose text equals the
        // console's method. A translated or decorated label would no longer match.
        auto* button = new QPushButton(method, m_methodBox);
        button->setCheckable(true);
        button->setMinimumWidth(0);
        m_methods->addButton(button);
        segments->addWidget(button);
        // clicked comes from the user, not from setChecked(), so refresh() can check a button
        // without setting the method again.
        connect(button, &QPushButton::clicked, this, [this, method] { m_console->setMethod(method); });
    }
    request->addWidget(m_methodBox);

    m_path = new QLineEdit(pane);
    m_path->setObjectName(QStringLiteral("path"));
    m_path->setPlaceholderText(L("Tee", "Path"));
    explorerMonoFollow(m_path, 1.0);
    // textEdited is silent when setText() is called, so a path written by refresh() does not come
    // back to the console as user input.
    connect(m_path, &QLineEdit::textEdited, this, [this](const QString& text) { m_console->setPath(text); });
    connect(m_path, &QLineEdit::returnPressed, this, &ExplorerView::trySend);
    request->addWidget(m_path, 1);

    auto* quick = new QPushButton(L("Kiirvalik", "Quick pick"), pane);
    auto* menu = new QMenu(quick);
    // Each action captures the path itself, so what is picked does not depend on how buttonText()
    // renders the label.
    for (const QString& path : ApiConsole::quickPaths())
        menu->addAction(KitText::buttonText(path), this, [this, path] { m_console->pickQuickPath(path); });
    quick->setMenu(menu);
    KitLook::setTip(quick, ApiConsole::quickPickTip());
    request->addWidget(quick);

    m_send = new QPushButton(L("Saada", "Send"), pane);
    m_send->setObjectName(QStringLiteral("send"));
    m_send->setDefault(true);
    auto* sendInside = new QHBoxLayout(m_send);
    sendInside->setContentsMargins(0, 0, 0, 0);
    m_spinner = new ActivitySpinner(10, m_send);
    sendInside->addWidget(m_spinner, 0, Qt::AlignCenter);
    connect(m_send, &QPushButton::clicked, this, &ExplorerView::trySend);
    request->addWidget(m_send);
    column->addLayout(request);
    UIScale::track(m_send, [this, quick, request] {
        m_methodBox->setFixedWidth(UIScale::px(m_methodBox, 260));
        quick->setFixedWidth(UIScale::px(quick, 110));
        request->setSpacing(UIScale::px(m_send, 8));
        // The spinner takes the label's place without the button shrinking.
        m_send->setMinimumWidth(QFontMetrics(m_send->font()).horizontalAdvance(L("Saada", "Send")) +
                                UIScale::px(m_send, 28));
    });

    // ---- the body
    m_body = new QWidget(pane);
    auto* bodyColumn = new QVBoxLayout(m_body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    QLabel* bodyCaption = explorerLabel(L("Päringu sisu (JSON)", "Request body (JSON)"), m_body);
    UIScale::followText(bodyCaption, UIScale::kCaption);
    KitLook::followSecondary(bodyCaption);
    bodyColumn->addWidget(bodyCaption);
    m_bodyEdit = new QPlainTextEdit;
    m_bodyEdit->setObjectName(QStringLiteral("body"));
    explorerMonoFollow(m_bodyEdit, UIScale::kCallout);
    // Tab leaves the editor instead of being typed into the body, which keeps the page usable from
    // the keyboard.
    m_bodyEdit->setTabChangesFocus(true);
    // Unlike textEdited, this signal also fires when refresh() calls setPlainText(). The text then
    // goes back to the console unchanged, and the comparison in refresh() prevents a second write,
    // which ends the round.
    connect(m_bodyEdit, &QPlainTextEdit::textChanged, this,
            [this] { m_console->setBodyText(m_bodyEdit->toPlainText()); });
    auto* bodyPanel = new ExplorerPanel(m_bodyEdit, false, m_body);
    UIScale::track(bodyPanel, [bodyPanel, bodyColumn] {
        bodyPanel->setMinimumHeight(UIScale::px(bodyPanel, 80));
        bodyPanel->setMaximumHeight(UIScale::px(bodyPanel, 160));
        bodyColumn->setSpacing(UIScale::px(bodyPanel, 4));
    });
    bodyColumn->addWidget(bodyPanel);
    column->addWidget(m_body);

    // ---- the result line
    auto* result = new QHBoxLayout;
    m_pill = new Pill(QString(), Qt::gray, pane);
    m_pill->setObjectName(QStringLiteral("status"));
    UIScale::track(m_pill, [this, result] { result->setSpacing(UIScale::px(m_pill, 8)); });
    result->addWidget(m_pill);
    m_headers = explorerLabel(QString(), pane);
    explorerMonoFollow(m_headers, UIScale::kCaption);
    KitLook::followSecondary(m_headers);
    m_headers->setTextInteractionFlags(Qt::TextSelectableByMouse);
    result->addWidget(m_headers);
    result->addStretch();
    m_copy = new QPushButton(L("Kopeeri PUT-i", "Copy to PUT"), pane);
    m_copy->setObjectName(QStringLiteral("copyToPut"));
    KitLook::setTip(m_copy, ApiConsole::copyToPutTip());
    connect(m_copy, &QPushButton::clicked, this, [this] { m_console->copyToPut(); });
    result->addWidget(m_copy);
    column->addLayout(result);

    // ---- the response
    m_response = new QPlainTextEdit;
    m_response->setObjectName(QStringLiteral("response"));
    m_response->setReadOnly(true);
    // Must come after setReadOnly(), which resets these flags itself and would drop selecting by
    // keyboard.
    m_response->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    explorerMonoFollow(m_response, UIScale::kCallout);
    m_response->setPlaceholderText(L("Vastus ilmub siia.", "The response appears here."));
    // A permanent scroll bar keeps the text width, and with it the line wrapping, the same for
    // short and long responses.
    m_response->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column->addWidget(new ExplorerPanel(m_response, true, pane), 1);
    return pane;
}

QWidget* ExplorerView::buildLogPane()
{
    auto* pane = new QWidget;
    auto* column = new QVBoxLayout(pane);
    QLabel* title = explorerLabel(L("Päringute logi", "Request log"), pane);
    UIScale::followText(title, 1.0, QFont::DemiBold);
    UIScale::track(pane, [pane, column, title] {
        pane->setMinimumHeight(UIScale::px(pane, 140));
        column->setContentsMargins(0, UIScale::px(pane, 12), 0, 0);
        column->setSpacing(UIScale::px(pane, 4));
        // The pane has no side margins, so the list reaches the edges. The title gets the same
        // 12-pixel inset that the delegate gives its rows, so both start at the same x.
        title->setContentsMargins(UIScale::px(pane, 12), 0, UIScale::px(pane, 12), 0);
    });
    column->addWidget(title);

    m_list = new QListView(pane);
    m_list->setObjectName(QStringLiteral("log"));
    m_list->setModel(m_log);
    // The view does not take ownership of a delegate; passing the list as its parent does that.
    m_list->setItemDelegate(new RequestLogDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    // Uniform rows keep their first size: tell the view when the scale changes it.
    UIScale::track(m_list, [this] { m_list->doItemsLayout(); });
    // Copies just the path of the logged request; its method and body are not taken over. The
    // check covers a row for which the model returns no entry.
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (const LogEntry* entry = m_log->entry(index.row()))
            m_console->setPath(entry->path);
    });
    column->addWidget(m_list, 1);
    return pane;
}

// The console decides what happens. If confirmWrite() holds nothing after its trySend(), there is
// nothing to ask and the method ends; otherwise the request waits in the console until the prompt
// is answered.
void ExplorerView::trySend()
{
    m_console->trySend();
    if (!m_console->confirmWrite())
        return;
    // The callbacks capture nothing and work on the view they are handed. A yes with no request
    // waiting any more takes the same path as a no and ends in cancelConfirmation().
    ConfirmPrompt::open(
        this,
        [](const ExplorerView& view) {
            return ConfirmPrompt{ApiConsole::confirmationTitle(), view.m_console->confirmationMessage(),
                                 L("Tühista", "Cancel"), L("Saada", "Send")};
        },
        [](ExplorerView& view, bool send) {
            // Only a request still waiting for the answer goes: a page made anew holds none.
            if (send && view.m_console->confirmWrite())
                view.m_console->confirm();
            else
                view.m_console->cancelConfirmation();
        });
}

// Brings the widgets in line with the console in one pass. It can run at any time and as often as
// needed, since text the user may be working in is replaced just when it differs.
void ExplorerView::refresh()
{
    // Without a store the widgets keep what they showed last.
    if (!m_store)
        return;
    const ApiConsole& c = *m_console;
    // The group is exclusive, so unchecking the current button has no effect by itself. Going from
    // button A to B, the false for A is ignored and the true for B then clears A, whichever comes
    // first in the list.
    for (QAbstractButton* button : m_methods->buttons())
        button->setChecked(button->text() == c.method());
    KitLook::setTip(m_methodBox, c.methodTip());
    // setText() moves the cursor to the end. Without the comparison, typing in the middle of the
    // path would throw the cursor out of place.
    if (m_path->text() != c.path())
        m_path->setText(c.path());
    KitLook::setTip(m_path, ApiConsole::pathTip());

    m_send->setEnabled(c.canSend());
    // An empty label makes room for the spinner, which lies centred in the same button.
    m_send->setText(c.running() ? QString() : L("Saada", "Send"));
    m_spinner->setVisible(c.running());
    KitLook::setTip(m_send, c.sendTip());

    // Hides the caption and the editor together. The text below is synchronised even while hidden,
    // so it is current when the body appears again.
    m_body->setVisible(c.changing());
    // setPlainText() also clears the undo history and resets the cursor, so it must not run for
    // text the user has just typed.
    if (m_bodyEdit->toPlainText() != c.bodyText())
        m_bodyEdit->setPlainText(c.bodyText());
    KitLook::setTip(m_bodyEdit, ApiConsole::bodyTip());

    // With no status the pill keeps its old text and colour but is hidden, so a stale code is not
    // seen.
    m_pill->setVisible(c.status().has_value());
    if (const std::optional<int> status = c.status()) {
        m_pill->setText(QStringLiteral("HTTP ") + QString::number(*status));
        m_pill->setColor(explorerStatusColor(*status));
        KitLook::setTip(m_pill, ApiConsole::statusTip(*status));
    }
    m_headers->setText(c.headersText());
    m_copy->setVisible(c.canCopyToPut());
    // Writing the same response again would lose the selection and scroll back to the top,
    // although the refresh may have been caused by something unrelated.
    if (m_response->toPlainText() != c.responseText())
        m_response->setPlainText(c.responseText());
}
