/*
 * Shows the receivers the manager has found, those in use but not found, and the typed addresses,
 * and lets the user add or remove them. The model decides each row's state and does the adding;
 * the manager does the searching and keeps the typed addresses. There is one way to update the
 * contents: a click or a signal from the manager ends in refresh, which throws away the rows and
 * chips and makes them again. The widgets therefore hold no state worth keeping, and check marks
 * live in the model. While shown, the sheet also counts as a viewer of the manager, with one start
 * matched by one stop.
 */
#include "ui/families/d6000/D6KAddReceiversSheet.h"

#include "ui/shell/ShellSlots.h"

#include "foundation/data/TextBlanks.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "session/OtherDeviceRemoval.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The size is passed on as a share of 13, so 12 points becomes about 0.92 and 15 about 1.15. Plain
// text is forced because names, errors and firmware texts come from devices, and Qt would
// otherwise render anything that looks like markup. Without a colour the label keeps the palette
// it inherits.
QLabel* d6kSheetLabel(QWidget* parent, double points, QFont::Weight weight,
                      const std::optional<QColor>& color)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, points / 13.0, weight);
    if (color) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, *color);
        label->setPalette(palette);
    }
    return label;
}

QFrame* d6kDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

// Empties a layout that is about to be filled again. Deleting an item does not delete its widget,
// so both are dealt with. The widget goes by deleteLater because refresh often runs inside a
// signal of a button or check box in that very row, and deleting the sender there would crash;
// hiding it at once keeps the old row from showing beside the new one. Stretches have no widget
// and only lose their item.
void d6kClear(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

} // namespace

D6KAddReceiversSheet::D6KAddReceiversSheet(D6000Manager& manager, QWidget* parent)
    : QDialog(parent)
    , m_manager(manager)
    , m_model(manager)
{
    setObjectName(QStringLiteral("d6kAddReceiversSheet"));
    const QColor secondary = KitColors::secondary(palette());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header.
    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    m_title = d6kSheetLabel(header, 15, QFont::Bold, std::nullopt);
    m_searching = d6kSheetLabel(header, 12, QFont::Normal, secondary);
    m_refresh = new QToolButton(header);
    SymbolButton::set(m_refresh, QStringLiteral("arrow.clockwise"), 16);
    connect(m_refresh, &QToolButton::clicked, this, [this] { m_manager.refresh(); });
    headerRow->addWidget(m_title);
    headerRow->addWidget(m_searching);
    headerRow->addStretch(1);
    headerRow->addWidget(m_refresh);
    column->addWidget(header);
    column->addWidget(d6kDivider(this));

    // The list and the missing receivers.
    auto* scroll = new QScrollArea(this);
    // Lets the list take the width of the viewport, which the word-wrapped note needs to break its
    // lines to fit.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* listBox = new QWidget(scroll);
    auto* listColumn = new QVBoxLayout(listBox);
    m_listNote = d6kSheetLabel(listBox, 12, QFont::Normal, secondary);
    m_listNote->setWordWrap(true);
    m_rows = new QWidget(listBox);
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_missingHeading = d6kSheetLabel(listBox, 10, QFont::Normal, secondary);
    m_missing = new QWidget(listBox);
    m_missingLayout = new QVBoxLayout(m_missing);
    m_missingLayout->setContentsMargins(0, 0, 0, 0);
    listColumn->addWidget(m_listNote);
    listColumn->addWidget(m_rows);
    listColumn->addWidget(m_missingHeading);
    listColumn->addWidget(m_missing);
    // Takes the spare height below the rows, so a short list stays at the top instead of spreading
    // out.
    listColumn->addStretch(1);
    scroll->setWidget(listBox);
    column->addWidget(scroll, 1);
    column->addWidget(d6kDivider(this));

    // Typed addresses.
    auto* manual = new QWidget(this);
    auto* manualColumn = new QVBoxLayout(manual);
    auto* ipRow = new QHBoxLayout;
    m_ip = new QLineEdit(manual);
    m_addIP = new QPushButton(manual);
    connect(m_ip, &QLineEdit::returnPressed, this, &D6KAddReceiversSheet::submitIP);
    connect(m_addIP, &QPushButton::clicked, this, &D6KAddReceiversSheet::submitIP);
    // The button follows the text without its outer spaces and tabs, so typing only blanks leaves
    // it disabled. The signal does not fire for the empty field at the start, hence the explicit
    // disabling that follows.
    connect(m_ip, &QLineEdit::textChanged, this,
            [this] { m_addIP->setEnabled(!TextBlanks::spacesAndTabsTrimmed(m_ip->text()).isEmpty()); });
    m_addIP->setEnabled(false);
    ipRow->addWidget(m_ip);
    ipRow->addWidget(m_addIP);
    ipRow->addStretch(1);
    manualColumn->addLayout(ipRow);
    m_chips = new QWidget(manual);
    m_chipsLayout = new QHBoxLayout(m_chips);
    m_chipsLayout->setContentsMargins(0, 0, 0, 0);
    manualColumn->addWidget(m_chips);
    column->addWidget(manual);
    column->addWidget(d6kDivider(this));

    // Footer.
    auto* footer = new QWidget(this);
    auto* footerRow = new QHBoxLayout(footer);
    m_addAll = new QPushButton(footer);
    // The list is read again at the click rather than kept from the last refresh, so it is the
    // model's present answer that gets added. The refresh after it shows the new row states at
    // once, without waiting for a signal.
    connect(m_addAll, &QPushButton::clicked, this, [this] {
        m_model.add(D6KAddReceiversModel::ids(m_model.addableAll()));
        refresh();
    });
    m_addSelected = new QPushButton(footer);
    connect(m_addSelected, &QPushButton::clicked, this, [this] {
        m_model.add(D6KAddReceiversModel::ids(m_model.checkedAddable()));
        refresh();
    });
    m_done = new QPushButton(footer);
    // Keeps Done from becoming the dialog's default button, so Return in the address field does
    // not close the sheet through it.
    m_done->setAutoDefault(false);
    connect(m_done, &QPushButton::clicked, this, &QDialog::reject);
    footerRow->addWidget(m_addAll);
    footerRow->addStretch(1);
    footerRow->addWidget(m_addSelected);
    footerRow->addWidget(m_done);
    column->addWidget(footer);

    // The closure can run again when the scale changes, long after the constructor has returned.
    // It therefore copies the pointers to the local layouts; capturing them by reference would
    // leave it reading dead stack variables.
    UIScale::track(this, [=, this] {
        const int p16 = UIScale::px(this, 16);
        const int p10 = UIScale::px(this, 10);
        headerRow->setContentsMargins(p16, p16, p16, p16);
        headerRow->setSpacing(p10);
        listColumn->setContentsMargins(p16, p16, p16, p16);
        listColumn->setSpacing(UIScale::px(this, 6));
        m_rowsLayout->setSpacing(UIScale::px(this, 6));
        manualColumn->setContentsMargins(p16, p10, p16, p10);
        m_ip->setFixedWidth(UIScale::px(this, 240));
        footerRow->setContentsMargins(p16, p16, p16, p16);
        footerRow->setSpacing(p10);
        setMinimumSize(UIScale::px(this, 620), UIScale::px(this, 460));
        resize(UIScale::px(this, 660), UIScale::px(this, 540));
    });

    // The model must take in the new order before refresh asks it for rows, which is why this
    // signal has its own handler and is not in the list below.
    connect(&m_manager, &D6000Manager::candidatesChanged, this, [this] {
        m_model.syncOrder(D6KAddReceiversModel::ids(m_manager.candidates()));
        refresh();
    });
    using Signal = void (D6000Manager::*)();
    // These signals need nothing but a redraw, so they share one connection loop. The pointer type
    // fits only signals without arguments; one that carries a value needs a connect of its own.
    for (Signal signal :
         std::initializer_list<Signal>{&D6000Manager::selectedIdsChanged, &D6000Manager::removedIdsChanged,
                                       &D6000Manager::manualIPsChanged, &D6000Manager::busyChanged,
                                       &D6000Manager::browsingChanged, &D6000Manager::receiversChanged})
        connect(&m_manager, signal, this, &D6KAddReceiversSheet::refresh);
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, &D6KAddReceiversSheet::refresh);
    // The model is told first because applyTexts ends in the first refresh, which reads its rows.
    // Both must stay at the end of the constructor: refresh uses nearly every label, button and
    // layout made above.
    m_model.appear();
    applyTexts();
}

// Sets the texts of the lasting widgets, at the start and again on each language change. Texts
// within rows and chips are set where those are made.
void D6KAddReceiversSheet::applyTexts()
{
    setWindowTitle(L("Lisa Digital 6000 vastuvõtjaid", "Add Digital 6000 receivers"));
    m_title->setText(L("Lisa Digital 6000 vastuvõtjaid", "Add Digital 6000 receivers"));
    m_searching->setText(L("Otsin võrgust…", "Searching the network…"));
    ShellTip::set(m_refresh, L("Otsi uuesti (DNS-SD _ssc._udp)", "Search again (DNS-SD _ssc._udp)"));
    m_missingHeading->setText(L("Kasutusel, aga praegu ei leitud:", "In use but not found now:"));
    m_ip->setPlaceholderText(L("IP-aadress, nt 192.168.1.50", "IP address, e.g. 192.168.1.50"));
    ShellTip::set(m_ip,
                  L("Lisa vastuvõtja IP-aadressi järgi, kui automaatne otsing seda ei leia (UDP port 45)",
                    "Add a receiver by IP address if discovery doesn’t find it (UDP port 45)"));
    m_addIP->setText(L("Lisa IP", "Add IP"));
    ShellTip::set(m_addIP, L("Lisab aadressi otsingusse; leitud vastuvõtja ilmub nimekirja",
                             "Adds the address to discovery; the receiver appears in the list when found"));
    m_addAll->setText(L("Lisa kõik", "Add all"));
    ShellTip::set(
        m_addAll,
        L("Lisa kõik leitud vastuvõtjad, mis pole veel kasutusel (eemaldatuks märgitud jäetakse vahele)",
          "Add all receivers found that are not in use yet (ones you removed are skipped)"));
    ShellTip::set(m_addSelected, L("Lisa märgitud vastuvõtjad", "Add the marked receivers"));
    m_done->setText(L("Valmis", "Done"));
    ShellTip::set(m_done, L("Sulge aken (Esc)", "Close the window (Esc)"));
    // The rows, the missing receivers and the typed addresses are made again in it.
    refresh();
}

void D6KAddReceiversSheet::changeEvent(QEvent* event)
{
    // Language changes can arrive while the constructor is still at work. m_done is the last of
    // the widgets applyTexts touches to be made, so once it is set the others exist as well.
    if (event->type() == QEvent::LanguageChange && m_done)
        applyTexts();
    QDialog::changeEvent(event);
}

D6KAddReceiversSheet::~D6KAddReceiversSheet()
{
    // Its stop is the manager's news; a sheet that goes hears none of it.
    disconnect(&m_manager, nullptr, this, nullptr);
    // Covers a sheet destroyed while still shown. When the base class hides the window later in
    // destruction, this class's hideEvent is no longer reached, so the stop has to come from here.
    // After an ordinary hide the flag is already false and no second stop is sent.
    if (m_viewing)
        m_manager.stop();
}

void D6KAddReceiversSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt can send further show events, for example when a minimised window is restored, so the
    // flag lets only the first one count until the next hide.
    if (!m_viewing) {
        m_viewing = true;
        // Runs once control is back in the event loop, so nothing that start sets off lands in the
        // middle of the show event. The manager is the timer's context and the closure does not
        // hold the sheet: the call still comes if the sheet is gone by then, but not if the
        // manager is.
        QTimer::singleShot(0, &m_manager, [manager = &m_manager] { manager->start(); });
    }
}

void D6KAddReceiversSheet::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (m_viewing) {
        m_viewing = false;
        // Queued in the same way as the start, so a quick show and hide still reach the manager in
        // that order.
        QTimer::singleShot(0, &m_manager, [manager = &m_manager] { manager->stop(); });
    }
}

// Clears the field only when the manager accepts the address; otherwise the text stays for the
// user to correct. Return leads here even while the button is disabled, so blank text can reach
// addManual too. The new chip is not made here but by the refresh that manualIPsChanged brings.
void D6KAddReceiversSheet::submitIP()
{
    if (m_manager.addManual(m_ip->text()))
        m_ip->clear();
}

QWidget* D6KAddReceiversSheet::row(const QString& id) const
{
    // Rows cleared by refresh remain children of m_rows until the event loop deletes them, so for
    // a while two can carry the same id. The old one is hidden, and the test for that skips it.
    for (QWidget* w : m_rows->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->property("candidateId").toString() == id && !w->isHidden())
            return w;
    return nullptr;
}

// Reads the layout rather than the children, which gives the order on screen and leaves out
// cleared rows, since those have already been taken from the layout.
QStringList D6KAddReceiversSheet::shownRows() const
{
    QStringList ids;
    for (int i = 0; i < m_rowsLayout->count(); ++i)
        if (QWidget* w = m_rowsLayout->itemAt(i)->widget())
            ids.append(w->property("candidateId").toString());
    return ids;
}

QStringList D6KAddReceiversSheet::shownMissing() const
{
    QStringList ids;
    for (int i = 0; i < m_missingLayout->count(); ++i)
        if (QWidget* w = m_missingLayout->itemAt(i)->widget())
            ids.append(w->property("missingId").toString());
    return ids;
}

// Builds one row from the candidate and the model's state for it. An addable row has a live check
// box and an Add button; one in use has a mark and a text instead; any other state leaves the
// action column empty and the check box disabled. The row is a snapshot: a change of state shows
// only when refresh makes a new one.
QWidget* D6KAddReceiversSheet::makeRow(const D6KCandidate& c)
{
    using State = D6KAddReceiversModel::RowState;
    const State state = m_model.state(c);
    const QColor secondary = KitColors::secondary(palette());
    auto* row = new QFrame(m_rows);
    row->setProperty("candidateId", c.id);
    row->setObjectName(QStringLiteral("d6kCandidateRow"));
    row->setStyleSheet(QStringLiteral("#d6kCandidateRow { background: %1; border-radius: 6px; }")
                           .arg(KitColors::withAlpha(secondary, 0.06).name(QColor::HexArgb)));
    auto* line = new QHBoxLayout(row);
    UIScale::trackLayout(row, line, 8, QMarginsF(8, 4, 8, 4));

    auto* check = new QCheckBox(row);
    check->setObjectName(QStringLiteral("check"));
    const bool inUse = state == State::alreadyAdded || state == State::added;
    // Must come before toggled is connected. Setting a mark with the handler in place would call
    // refresh, which makes this row again and sets the mark again, without end.
    check->setChecked(m_model.isChecked(c.id));
    check->setEnabled(state == State::addable);
    // Full transparency instead of hiding: a hidden check box would give up its place in the
    // layout, and the names of rows in use would shift left of the others.
    if (inUse) {
        auto* hidden = new QGraphicsOpacityEffect(check);
        hidden->setOpacity(0);
        check->setGraphicsEffect(hidden);
    }
    ShellTip::set(check, L("Märgi, et lisada koos teistega („Lisa valitud“)",
                           "Mark to add together with others (“Add selected”)"));
    // The id is copied because c refers to an element of refresh's local list, which is gone by
    // the time the user clicks.
    connect(check, &QCheckBox::toggled, this, [this, id = c.id](bool on) {
        m_model.setChecked(id, on);
        refresh();
    });
    line->addWidget(check);

    auto* names = new QVBoxLayout;
    UIScale::trackLayout(row, names, 1);
    auto* name = d6kSheetLabel(row, 12, QFont::Normal, std::nullopt);
    name->setText(c.name);
    names->addWidget(name);
    auto* sub = new QHBoxLayout;
    UIScale::trackLayout(row, sub, 6);
    auto* product = d6kSheetLabel(row, 10, QFont::Normal, secondary);
    product->setText(c.product.isEmpty() ? QStringLiteral("EM 6000") : c.product);
    sub->addWidget(product);
    if (m_model.removedBadge(c)) {
        auto* removed = d6kSheetLabel(row, 10, QFont::Bold, KitColors::orange());
        removed->setObjectName(QStringLiteral("removedBadge"));
        removed->setText(L("eemaldatud", "removed"));
        ShellTip::set(removed, L("Eemaldasid selle vastuvõtja – otsing ei lisa seda ise tagasi. „Lisa“ võtab "
                                 "selle uuesti kasutusse.",
                                 "You removed this receiver – discovery won’t add it back by itself. “Add” "
                                 "puts it back in use."));
        sub->addWidget(removed);
    }
    sub->addStretch(1);
    names->addLayout(sub);
    line->addLayout(names);
    line->addStretch(1);

    // An error takes the place of the address and firmware, so a row shows either the one or the
    // other.
    if (c.error) {
        auto* error = d6kSheetLabel(row, 10, QFont::Normal, KitColors::orange());
        error->setText(*c.error);
        line->addWidget(error);
    } else {
        auto* host = d6kSheetLabel(row, 10, QFont::Normal, secondary);
        KitText::followDigits(host, 10.0 / 13.0);
        host->setText(c.host);
        auto* firmware = d6kSheetLabel(row, 10, QFont::Normal, secondary);
        firmware->setText(c.firmware);
        line->addWidget(host);
        line->addWidget(firmware);
    }

    auto* action = new QWidget(row);
    // The common minimum width lines up the action column from row to row, whether it holds a
    // button, a mark with text or nothing.
    UIScale::track(action, [action] { action->setMinimumWidth(UIScale::px(action, 110)); });
    auto* actionRow = new QHBoxLayout(action);
    actionRow->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(action, actionRow, 3);
    actionRow->addStretch(1);
    if (inUse) {
        const bool old = state == State::alreadyAdded;
        auto* mark = new QLabel(action);
        UIScale::track(mark, [mark, old, secondary] {
            const int px = UIScale::px(mark, 12);
            mark->setPixmap(
                SymbolGlyph::icon(old ? QStringLiteral("checkmark") : QStringLiteral("checkmark.circle.fill"),
                                  old ? secondary : KitColors::green(), px, mark->devicePixelRatioF())
                    .pixmap(px, px));
        });
        auto* text = d6kSheetLabel(action, 12, old ? QFont::Normal : QFont::Bold,
                                   old ? secondary : KitColors::green());
        text->setObjectName(QStringLiteral("rowAction"));
        text->setText(old ? L("Juba lisatud", "Already added") : L("Lisatud", "Added"));
        if (old)
            ShellTip::set(text, L("See vastuvõtja on juba kasutusel", "This receiver is already in use"));
        actionRow->addWidget(mark);
        actionRow->addWidget(text);
    } else if (state == State::addable) {
        auto* add = new QPushButton(L("Lisa", "Add"), action);
        add->setObjectName(QStringLiteral("rowAction"));
        add->setAutoDefault(false);
        ShellTip::set(add, L("Lisa see vastuvõtja Digital 6000 vaatesse",
                             "Add this receiver to the Digital 6000 view"));
        connect(add, &QPushButton::clicked, this, [this, id = c.id] {
            m_model.add({id});
            refresh();
        });
        actionRow->addWidget(add);
    }
    line->addWidget(action);
    // Only alreadyAdded rows are faded; those in the added state keep full strength with a green
    // mark, so they stand out.
    if (state == State::alreadyAdded) {
        auto* half = new QGraphicsOpacityEffect(row);
        half->setOpacity(0.5);
        row->setGraphicsEffect(half);
    }
    return row;
}

// Brings everything that varies in line with the model and the manager, and can be called at any
// time after construction. With discovery unavailable the found rows are left out and the note
// says why, but the missing receivers and typed addresses are still listed and can be removed.
void D6KAddReceiversSheet::refresh()
{
    const bool available = D6KAddReceiversModel::discoveryAvailable();
    m_searching->setVisible(available && (m_manager.busy() || m_manager.browsing()));
    m_refresh->setEnabled(available);

    d6kClear(m_rowsLayout);
    const QList<D6KCandidate> rows = m_model.rows();
    if (!available) {
        m_listNote->setText(
            L("Digital 6000 on Offline – otsing on peatatud. Vali päises View only või Online.",
              "Digital 6000 is offline – discovery is stopped. Choose View only or Online in the header."));
    } else if (rows.isEmpty()) {
        m_listNote->setText(
            L("Otsin… EM 6000 peab olema sisse lülitatud ja samas võrgus kui see Mac. Vajadusel lisa "
              "IP-aadressi järgi.",
              "Searching… The EM 6000 must be switched on and on the same network as this Mac. If "
              "needed, add one by IP address."));
    }
    // With discovery available, three rows hide the note and no rows show the searching text.
    // Without it the note shows even if the model has three rows. When hidden, the note merely
    // keeps its last text.
    m_listNote->setVisible(!available || rows.isEmpty());
    if (available)
        for (const D6KCandidate& c : rows)
            m_rowsLayout->addWidget(makeRow(c));

    d6kClear(m_missingLayout);
    const QStringList missing = m_model.missing();
    m_missingHeading->setVisible(!missing.isEmpty());
    for (const QString& id : missing) {
        auto* row = new QWidget(m_missing);
        row->setProperty("missingId", id);
        auto* line = new QHBoxLayout(row);
        UIScale::trackLayout(row, line, -1, QMarginsF(8, 0, 8, 0));
        auto* mark = new QLabel(row);
        UIScale::track(mark, [mark, ink = KitColors::secondary(palette())] {
            const int px = UIScale::px(mark, 12);
            mark->setPixmap(
                SymbolGlyph::icon(QStringLiteral("questionmark.circle"), ink, px, mark->devicePixelRatioF())
                    .pixmap(px, px));
        });
        auto* name = d6kSheetLabel(row, 12, QFont::Normal, std::nullopt);
        name->setText(m_model.missingName(id));
        auto* remove = new QPushButton(L("Eemalda…", "Remove…"), row);
        remove->setFlat(true);
        remove->setAutoDefault(false);
        ShellTip::set(
            remove,
            L("Eemalda see vastuvõtja programmi nimekirjast (küsib kinnitust; seadet ei muudeta)",
              "Remove this receiver from the app’s list (asks for confirmation; the device is not changed)"));
        // The click only asks for the removal sheet, and does nothing when no request can be built
        // or no sheet is installed. The row stays until a signal from the manager brings a
        // refresh, so a cancelled confirmation needs nothing undone.
        connect(remove, &QPushButton::clicked, this, [this, id] {
            if (const std::optional<OtherDeviceRemoval> request =
                    OtherDeviceRemoval::build(OtherSystemKind::d6000, {id}))
                if (ShellSlots::shared().removalSheet)
                    ShellSlots::shared().removalSheet(*request, window());
        });
        line->addWidget(mark);
        line->addWidget(name);
        line->addStretch(1);
        line->addWidget(remove);
        m_missingLayout->addWidget(row);
    }

    d6kClear(m_chipsLayout);
    m_chips->setVisible(!m_manager.manualIPs().isEmpty());
    for (const QString& address : m_manager.manualIPs()) {
        auto* chip = new QFrame(m_chips);
        chip->setObjectName(QStringLiteral("d6kManualChip"));
        chip->setProperty("address", address);
        chip->setStyleSheet(
            QStringLiteral("#d6kManualChip { background: %1; border-radius: %2px; }")
                .arg(KitColors::withAlpha(KitColors::secondary(palette()), 0.12).name(QColor::HexArgb))
                .arg(UIScale::px(this, 9)));
        auto* line = new QHBoxLayout(chip);
        UIScale::trackLayout(chip, line, 3, QMarginsF(6, 2, 6, 2));
        auto* text = d6kSheetLabel(chip, 10, QFont::Normal, std::nullopt);
        KitText::followDigits(text, 10.0 / 13.0);
        text->setText(address);
        auto* x = new QToolButton(chip);
        x->setAutoRaise(true);
        UIScale::track(x, [x] {
            x->setIcon(SymbolGlyph::icon(QStringLiteral("xmark"), x->palette().color(QPalette::ButtonText),
                                         UIScale::px(x, 10)));
        });
        ShellTip::set(x, L("Eemaldab aadressi ", "Removes ") + address +
                             L(" käsitsi lisatud nimekirjast", " from the manually added list"));
        // No refresh is needed here: manualIPsChanged brings it. The address is copied into the
        // closure, which outlives the loop.
        connect(x, &QToolButton::clicked, this, [this, address] { m_manager.removeManual(address); });
        line->addWidget(text);
        line->addWidget(x);
        m_chipsLayout->addWidget(chip);
    }
    // d6kClear removed the previous stretch along with the chips, so one is added on each refresh
    // and they do not pile up. It keeps the chips to the left.
    m_chipsLayout->addStretch(1);

    // Counts the same list that the button adds, not the bare check marks, so the label agrees
    // with what a click does. Two entries give “Add selected (2)”; none gives “(0)” and a disabled
    // button.
    const qsizetype checked = m_model.checkedAddable().size();
    m_addAll->setEnabled(available && !m_model.addableAll().isEmpty());
    m_addSelected->setText(L("Lisa valitud (", "Add selected (") + QString::number(checked) + u')');
    m_addSelected->setEnabled(available && checked > 0);
}
