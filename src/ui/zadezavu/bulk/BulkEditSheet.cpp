/*
 * Builds a dialog with the station's devices listed on the left and, on the right, either a hint
 * page or the bulk editor. m_selection is the one record of what is picked; the list items only
 * mirror it, and m_syncing marks the times when code rather than the user changes them. User
 * clicks arrive through takeListSelection, quick picks through setSelection and store changes
 * through rebuildList. All three end in refresh, which updates the count and creates, retargets or
 * drops the editor.
 */
#include "ui/zadezavu/bulk/BulkEditSheet.h"

#include "ui/kit/chrome/PeerName.h"

#include "foundation/kit/KeyNames.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/LinkButton.h"
#include "ui/kit/glyphs/StatusDot.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/bulk/BulkEditView.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/devices/DeviceActionTexts.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

/// A text at a size in points that follows the interface scale: the sheet is
/// made before it sits in its scaled root, and stays open across a change.
QLabel* bulkSheetText(const QString& text, QWidget* parent, double points, bool secondary,
                      QFont::Weight weight = QFont::Normal)
{
    auto* label = new QLabel(text, parent);
    // Left to itself, QLabel guesses the format and would draw a text that looks like markup as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    UIScale::track(label, "font",
                   [label, points, weight] { label->setFont(UIScale::font(label, points, weight)); });
    if (secondary)
        KitLook::followSecondary(label);
    return label;
}

} // namespace

QSize BulkEditSheet::sizeHint() const
{
    // The size it sets itself, also where it is fitted to the screen.
    return {UIScale::px(this, 920), UIScale::px(this, 640)};
}

// The caller keeps `open`. As a QPointer it empties itself when the closed sheet is deleted, so a
// later call can show a new one, while a call made with a sheet still up does nothing.
void BulkEditSheet::present(StationWrites* writes, const QSet<qint64>& selection, QWidget* window,
                            QPointer<BulkEditSheet>& open)
{
    if (!writes || open)
        return;
    auto* sheet = new BulkEditSheet(writes, selection, window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    UIScaleController::shared().addRoot(sheet, true);
    open = sheet;
    SheetOverlay::present(sheet, window);
}

// With null writes the sheet still builds, with an empty list and the hint page. Ids in the given
// selection that the station does not list are kept in m_selection and counted.
BulkEditSheet::BulkEditSheet(StationWrites* writes, const QSet<qint64>& selection, QWidget* parent)
    : QDialog(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_selection(selection)
{
    setObjectName(QStringLiteral("bulkEditSheet"));
    // Scaled before its sizes are taken, which read the interface scale.
    UIScaleController::shared().addRoot(this, true);
    setWindowModality(Qt::WindowModal);
    // Its own size at every scale, so one left open across a scale change is as large as one made there.
    UIScale::track(this, "size", [this] {
        setMinimumSize(UIScale::px(this, 820), UIScale::px(this, 600));
        // Runs again on a scale change, so a size the user dragged the sheet to is then replaced
        // by the standard one.
        resize(sizeHint());
    });
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    auto* devices = new QWidget(this);
    UIScale::track(devices, "width", [devices] { devices->setFixedWidth(UIScale::px(devices, 260)); });
    auto* deviceColumn = new QVBoxLayout(devices);
    deviceColumn->setContentsMargins(0, 0, 0, 0);
    deviceColumn->setSpacing(0);
    m_count = bulkSheetText(QString(), devices, 11, true);
    m_count->setObjectName(QStringLiteral("count"));
    UIScale::track(m_count, "margins", [this] {
        const int margin = UIScale::px(m_count, 8);
        m_count->setContentsMargins(margin, margin, margin, margin);
    });
    deviceColumn->addWidget(m_count);
    m_list = new QListWidget(devices);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection); // Ctrl and Shift as everywhere
    m_list->setFrameShape(QFrame::NoFrame);
    deviceColumn->addWidget(m_list, 1);
    auto* quick = new QHBoxLayout;
    UIScale::trackLayout(devices, quick, 12, QMarginsF(8, 8, 8, 8));
    // The order is shared with the texts in applyTexts, which are matched by index: 0 is "Select
    // all" (the empty type), 1 is SEK, 2 is SKM. A new button needs an entry at the same place in
    // both.
    for (const QString& type : {QString(), QStringLiteral("SEK"), QStringLiteral("SKM")}) {
        auto* button = new LinkButton(QString(), devices);
        UIScale::track(button, "font", [button] { button->setFont(UIScale::font(button, 11)); });
        connect(button, &QAbstractButton::clicked, this, [this, type] {
            // The devices are read at the click, not when the button is made, so a quick pick
            // covers what the station lists at that moment.
            if (m_store)
                setSelection(DeviceActionTexts::quickPick(m_store->devices(), type));
        });
        m_quick.append(button);
        quick->addWidget(button);
    }
    quick->addStretch(1);
    deviceColumn->addLayout(quick);
    body->addWidget(devices);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    divider->setForegroundRole(QPalette::Mid);
    body->addWidget(divider);

    // Holds the hint page for good; refresh adds the editor as a second page while devices are
    // picked and takes it out again afterwards.
    m_right = new QStackedWidget(this);
    m_hint = new QWidget(m_right);
    auto* hintColumn = new QVBoxLayout(m_hint);
    hintColumn->addStretch(1);
    auto* icon = new QLabel(m_hint);
    UIScale::track(icon, "symbol", [icon] {
        SymbolGlyph::show(icon, QStringLiteral("checklist"), QPalette::PlaceholderText,
                          UIScale::px(icon, 36));
    });
    icon->setAlignment(Qt::AlignCenter);
    hintColumn->addWidget(icon);
    m_hintTitle = bulkSheetText(QString(), m_hint, 17, false, QFont::Bold);
    m_hintTitle->setObjectName(QStringLiteral("hintTitle"));
    m_hintTitle->setAlignment(Qt::AlignCenter);
    hintColumn->addWidget(m_hintTitle);
    m_hintText = bulkSheetText(QString(), m_hint, 13, true);
    m_hintText->setAlignment(Qt::AlignCenter);
    hintColumn->addWidget(m_hintText);
    hintColumn->addStretch(1);
    m_right->addWidget(m_hint);
    body->addWidget(m_right, 1);
    outer->addLayout(body, 1);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setForegroundRole(QPalette::Mid);
    outer->addWidget(line);
    auto* bottom = new QHBoxLayout;
    UIScale::trackLayout(this, bottom, -1, QMarginsF(12, 12, 12, 12));
    bottom->addStretch(1);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("close"));
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(m_close);
    outer->addLayout(bottom);

    // Needs the count, quick picks, hint labels and close button made above, as it writes to them
    // without checking.
    applyTexts();
    connect(m_list, &QListWidget::itemSelectionChanged, this, &BulkEditSheet::takeListSelection);
    // Picks survive the rebuild because they live in m_selection and not in the items, which are
    // thrown away.
    if (m_store)
        StationChanges::hear(*m_store, {ResourcePaths::kPaired}, this, [this] { rebuildList(); });
    rebuildList();
}

// Run once from the constructor and again on a language change, so it may only set texts and must
// not create widgets. The editor words itself in its own changeEvent.
void BulkEditSheet::applyTexts()
{
    const QList<std::pair<QString, QString>> picks{
        {L("Vali kõik", "Select all"),
         L("Valib nimekirjas kõik seadmed", "Selects every device in the list")},
        {L("Kõik SEK", "All SEK"), L("Valib ainult SEK-id (asendab praeguse valiku)",
                                     "Selects only the SEKs (replaces the current selection)")},
        {L("Kõik SKM", "All SKM"), L("Valib ainult SKM-id (asendab praeguse valiku)",
                                     "Selects only the SKMs (replaces the current selection)")},
    };
    // Both bounds are checked, so a list longer than the other leaves its surplus untouched
    // instead of reading past the end.
    for (qsizetype i = 0; i < picks.size() && i < m_quick.size(); ++i) {
        m_quick[i]->setText(picks[i].first);
        KitLook::setTip(m_quick[i], picks[i].second);
    }
    m_hintTitle->setText(L("Vali seadmed", "Select devices"));
    m_hintText->setText(L("%1/%2-klõpsuga saad valida mitu.", "Use %1/%2-click to select several.")
                            .arg(KeyNames::control(), KeyNames::shift()));
    m_close->setText(L("Sulge", "Close"));
    KitLook::setTip(m_close, L("Sulgeb akna; rakendamata muudatused jäävad saatmata (Esc)",
                               "Closes the window; changes not applied are not sent (Esc)"));
    m_count->setText(DeviceActionTexts::bulkCountText(m_selection.size()));
}

// m_close is the last widget made of those applyTexts writes to, so once it is set the others
// exist too. The event is passed on to QDialog in either case.
void BulkEditSheet::changeEvent(QEvent* event)
{
    // The sheet stays open over the page, which is made anew in the new language.
    if (event->type() == QEvent::LanguageChange && m_close)
        applyTexts();
    QDialog::changeEvent(event);
}

// Replaces the whole selection, including ids the list does not show. The list is brought in line
// under m_syncing, then refresh runs once for the final set instead of once per item.
void BulkEditSheet::setSelection(const QSet<qint64>& ids)
{
    m_selection = ids;
    m_syncing = true;
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        // Selecting an item emits itemSelectionChanged at once. Without the flag, setting {5, 7}
        // would select 5, then takeListSelection would find 7 listed but not yet selected, drop it
        // from m_selection, and the loop would never select it.
        item->setSelected(m_selection.contains(item->data(Qt::UserRole).toLongLong()));
    }
    m_syncing = false;
    refresh();
}

// Turns the list's state back into m_selection. With {3, 5, 9} picked and 3, 5 and 7 listed, a
// plain click on 7 gives {7, 9}: 3 and 5 are listed and no longer selected, while 9 is not listed
// and so could not have been unpicked by the user.
void BulkEditSheet::takeListSelection()
{
    if (m_syncing)
        return;
    // Ids of devices no longer listed stay picked (and counted).
    QSet<qint64> picked;
    QSet<qint64> listed;
    for (int i = 0; i < m_list->count(); ++i) {
        const qint64 id = m_list->item(i)->data(Qt::UserRole).toLongLong();
        listed.insert(id);
        if (m_list->item(i)->isSelected())
            picked.insert(id);
    }
    for (qint64 id : std::as_const(m_selection))
        if (!listed.contains(id))
            picked.insert(id);
    m_selection = picked;
    refresh();
}

// Makes the items anew in the store's order and selects those in m_selection. A picked device that
// vanishes and returns is therefore selected again.
void BulkEditSheet::rebuildList()
{
    // Covers clearing as well as filling: a half-filled list read by takeListSelection would lose
    // picks whose items exist but are not selected yet.
    m_syncing = true;
    m_list->clear();
    const QList<MobileDevice> devices = m_store ? m_store->devices() : QList<MobileDevice>();
    for (const MobileDevice& device : devices) {
        auto* item = new QListWidgetItem(m_list);
        item->setData(Qt::UserRole, device.id);
        auto* row = new QWidget(m_list);
        auto* line = new QHBoxLayout(row);
        auto* dot = new StatusDot(row);
        dot->setConnected(device.hasRadioContact());
        line->addWidget(dot);
        auto* name = new QLabel(row);
        PeerName::show(name, device.name());
        line->addWidget(name, 1);
        auto* type = new QLabel(device.type(), row);
        type->setTextFormat(Qt::PlainText);
        KitLook::followSecondary(type);
        line->addWidget(type);
        // Lets clicks fall through the row widget to the list beneath, which does the selecting;
        // otherwise the row would take them.
        row->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The item's height is the row's at the scale in force: its texts
        // take their fonts first, then it is measured.
        UIScale::track(row, [row, line, name, type, item] {
            line->setContentsMargins(UIScale::px(row, 6), UIScale::px(row, 2), UIScale::px(row, 6),
                                     UIScale::px(row, 2));
            name->setFont(UIScale::font(row, 13));
            type->setFont(UIScale::font(row, 11));
            item->setSizeHint(row->sizeHint());
        });
        m_list->setItemWidget(item, row);
        item->setSelected(m_selection.contains(device.id));
    }
    m_syncing = false;
    refresh();
}

// Safe to call repeatedly: with the same picks it keeps the present editor and its ticks. The
// count covers m_selection, while the editor gets the ids that editorIds makes of it and the
// store's devices.
void BulkEditSheet::refresh()
{
    m_count->setText(DeviceActionTexts::bulkCountText(m_selection.size()));
    const QList<qint64> ids =
        DeviceActionTexts::editorIds(m_store ? m_store->devices() : QList<MobileDevice>(), m_selection);
    if (ids.isEmpty()) {
        // An editor ends with the last picked device; the next one starts fresh.
        if (m_editor) {
            m_right->removeWidget(m_editor);
            // Deletion waits for the event loop, so m_editor is cleared by hand at once; otherwise
            // a pick made before then would reuse the outgoing editor, already taken from the
            // stack.
            m_editor->deleteLater();
            m_editor = nullptr;
        }
        m_right->setCurrentWidget(m_hint);
        return;
    }
    if (!m_editor) {
        m_editor = new BulkEditView(m_writes.data(), ids, m_right);
        m_right->addWidget(m_editor);
    } else if (m_editor->ids() != ids) {
        // Called only for a real change of ids, because setIds clears the result line. A store
        // change that leaves the picks alone, such as one following an apply, thus keeps the
        // summary on screen.
        m_editor->setIds(ids);
    }
    m_right->setCurrentWidget(m_editor);
}

QString BulkEditSheet::countText() const
{
    return m_count->text();
}

bool BulkEditSheet::showsHint() const
{
    return m_right->currentWidget() == m_hint;
}
