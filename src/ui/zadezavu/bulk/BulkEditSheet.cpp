#include "ui/zadezavu/bulk/BulkEditSheet.h"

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
#include "zadezavu/store/StationRead.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QLabel* bulkSheetText(const QString& text, QWidget* parent, double points, bool secondary)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(UIScale::font(parent, points));
    if (secondary) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, KitLook::secondary(parent));
        label->setPalette(pal);
    }
    return label;
}

} // namespace

void BulkEditSheet::present(StationRead* store, const QSet<qint64>& selection, QWidget* window,
                            QPointer<BulkEditSheet>& open)
{
    if (!store || open)
        return;
    auto* sheet = new BulkEditSheet(store, selection, window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    UIScaleController::shared().addRoot(sheet, true);
    open = sheet;
    SheetOverlay::present(sheet, window);
}

BulkEditSheet::BulkEditSheet(StationRead* store, const QSet<qint64>& selection, QWidget* parent)
    : QDialog(parent)
    , m_store(store)
    , m_selection(selection)
{
    setObjectName(QStringLiteral("bulkEditSheet"));
    // Scaled before its sizes are taken, which read the interface scale.
    UIScaleController::shared().addRoot(this, true);
    setWindowModality(Qt::WindowModal);
    setMinimumSize(UIScale::px(this, 820), UIScale::px(this, 600));
    resize(UIScale::px(this, 920), UIScale::px(this, 640));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    auto* devices = new QWidget(this);
    devices->setFixedWidth(UIScale::px(this, 260));
    auto* deviceColumn = new QVBoxLayout(devices);
    deviceColumn->setContentsMargins(0, 0, 0, 0);
    deviceColumn->setSpacing(0);
    const int margin = UIScale::px(this, 8);
    m_count = bulkSheetText(QString(), devices, 11, true);
    m_count->setObjectName(QStringLiteral("count"));
    m_count->setContentsMargins(margin, margin, margin, margin);
    deviceColumn->addWidget(m_count);
    m_list = new QListWidget(devices);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection); // Ctrl and Shift as everywhere
    m_list->setFrameShape(QFrame::NoFrame);
    deviceColumn->addWidget(m_list, 1);
    auto* quick = new QHBoxLayout;
    quick->setContentsMargins(margin, margin, margin, margin);
    quick->setSpacing(UIScale::px(this, 12));
    const QList<std::tuple<QString, QString, QString>> picks{
        {L("Vali kõik", "Select all"), QString(),
         L("Valib nimekirjas kõik seadmed", "Selects every device in the list")},
        {L("Kõik SEK", "All SEK"), QStringLiteral("SEK"),
         L("Valib ainult SEK-id (asendab praeguse valiku)",
           "Selects only the SEKs (replaces the current selection)")},
        {L("Kõik SKM", "All SKM"), QStringLiteral("SKM"),
         L("Valib ainult SKM-id (asendab praeguse valiku)",
           "Selects only the SKMs (replaces the current selection)")},
    };
    for (const auto& [title, type, tip] : picks) {
        auto* button = new LinkButton(title, devices);
        button->setFont(UIScale::font(this, 11));
        KitLook::setTip(button, tip);
        connect(button, &QAbstractButton::clicked, this, [this, type] {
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

    m_right = new QStackedWidget(this);
    m_hint = new QWidget(m_right);
    auto* hintColumn = new QVBoxLayout(m_hint);
    hintColumn->addStretch(1);
    auto* icon = new QLabel(m_hint);
    const int side = UIScale::px(this, 36);
    SymbolGlyph::show(icon, QStringLiteral("checklist"), QPalette::PlaceholderText, side);
    icon->setAlignment(Qt::AlignCenter);
    hintColumn->addWidget(icon);
    auto* hintTitle = bulkSheetText(L("Vali seadmed", "Select devices"), m_hint, 17, false);
    hintTitle->setObjectName(QStringLiteral("hintTitle"));
    hintTitle->setFont(UIScale::font(this, 17, QFont::Bold));
    hintTitle->setAlignment(Qt::AlignCenter);
    hintColumn->addWidget(hintTitle);
    auto* hintText = bulkSheetText(L("%1/%2-klõpsuga saad valida mitu.", "Use %1/%2-click to select several.")
                                       .arg(KeyNames::control(), KeyNames::shift()),
                                   m_hint, 13, true);
    hintText->setAlignment(Qt::AlignCenter);
    hintColumn->addWidget(hintText);
    hintColumn->addStretch(1);
    m_right->addWidget(m_hint);
    body->addWidget(m_right, 1);
    outer->addLayout(body, 1);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setForegroundRole(QPalette::Mid);
    outer->addWidget(line);
    auto* bottom = new QHBoxLayout;
    const int pad = UIScale::px(this, 12);
    bottom->setContentsMargins(pad, pad, pad, pad);
    bottom->addStretch(1);
    m_close = new QPushButton(L("Sulge", "Close"), this);
    m_close->setObjectName(QStringLiteral("close"));
    KitLook::setTip(m_close, L("Sulgeb akna; rakendamata muudatused jäävad saatmata (Esc)",
                               "Closes the window; changes not applied are not sent (Esc)"));
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(m_close);
    outer->addLayout(bottom);

    connect(m_list, &QListWidget::itemSelectionChanged, this, &BulkEditSheet::takeListSelection);
    if (m_store)
        m_store->changesOf({ResourcePaths::kPaired}, this, [this] { rebuildList(); });
    rebuildList();
}

void BulkEditSheet::setSelection(const QSet<qint64>& ids)
{
    m_selection = ids;
    m_syncing = true;
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        item->setSelected(m_selection.contains(item->data(Qt::UserRole).toLongLong()));
    }
    m_syncing = false;
    refresh();
}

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

void BulkEditSheet::rebuildList()
{
    m_syncing = true;
    m_list->clear();
    const QList<MobileDevice> devices = m_store ? m_store->devices() : QList<MobileDevice>();
    for (const MobileDevice& device : devices) {
        auto* item = new QListWidgetItem(m_list);
        item->setData(Qt::UserRole, device.id);
        auto* row = new QWidget(m_list);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(UIScale::px(this, 6), UIScale::px(this, 2), UIScale::px(this, 6),
                                 UIScale::px(this, 2));
        auto* dot = new StatusDot(row);
        dot->setConnected(device.hasRadioContact());
        line->addWidget(dot);
        line->addWidget(bulkSheetText(device.name(), row, 13, false), 1);
        line->addWidget(bulkSheetText(device.type(), row, 11, true));
        row->setAttribute(Qt::WA_TransparentForMouseEvents);
        item->setSizeHint(row->sizeHint());
        m_list->setItemWidget(item, row);
        item->setSelected(m_selection.contains(device.id));
    }
    m_syncing = false;
    refresh();
}

void BulkEditSheet::refresh()
{
    m_count->setText(DeviceActionTexts::bulkCountText(m_selection.size()));
    const QList<qint64> ids =
        DeviceActionTexts::editorIds(m_store ? m_store->devices() : QList<MobileDevice>(), m_selection);
    if (ids.isEmpty()) {
        // An editor ends with the last picked device; the next one starts fresh.
        if (m_editor) {
            m_right->removeWidget(m_editor);
            m_editor->deleteLater();
            m_editor = nullptr;
        }
        m_right->setCurrentWidget(m_hint);
        return;
    }
    if (!m_editor) {
        m_editor = new BulkEditView(m_store.data(), ids, m_right);
        m_right->addWidget(m_editor);
    } else if (m_editor->ids() != ids) {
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
