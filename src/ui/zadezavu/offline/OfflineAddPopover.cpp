#include "ui/zadezavu/offline/OfflineAddPopover.h"

#include "foundation/settings/AppLanguage.h"
#include "platform/SharedInstance.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitPoints.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/shell/devices/MobileDevicesModel.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

/// Adds one planned device and, when the station took it, tells the table.
QCoro::Task<> offlineAddDevice(QPointer<ZadezavuStore> store, QString type, QString name, QString serial,
                               QPointer<QLabel> result)
{
    if (!store)
        co_return;
    QSet<qint64> before;
    for (const MobileDevice& device : store->devices())
        before.insert(device.id);
    const ZadezavuStore::Outcome added = co_await store->addOfflineDevice(type, name, serial);
    if (!store)
        co_return;
    if (!added) {
        if (result) {
            result->setText(added.error().text);
            result->show();
        }
        co_return;
    }
    // The table finds the new rows by the names they were added under.
    QStringList names;
    for (const MobileDevice& device : store->devices())
        if (!before.contains(device.id))
            names.append(MobileDevicesRules::displayKey(device));
    if (!names.isEmpty())
        OfflineDevicesAdded::shared().post(store->id(), names);
    if (result) {
        result->setText(L("Lisatud.", "Added."));
        result->show();
    }
}

} // namespace

OfflineAddPopover& OfflineAddPopover::shared()
{
    return SharedInstance<OfflineAddPopover>::get();
}

void OfflineAddPopover::toggle(QWidget* anchor, ZadezavuStore* store, StationManager*)
{
    if (m_popover) {
        m_popover->close();
        return;
    }
    if (!anchor || !anchor->window() || !store)
        return;
    auto* popover = new QFrame(anchor, Qt::Popup);
    popover->setObjectName(QStringLiteral("offlineAddPopover"));
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setFrameShape(QFrame::StyledPanel);
    popover->setFont(anchor->font());
    auto* column = new QVBoxLayout(popover);
    const int pad = KitPoints::px(anchor, 14);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(KitPoints::px(anchor, 8));
    auto* title = new QLabel(L("Lisa offline-seade", "Add offline device"), popover);
    title->setFont(UIScale::font(anchor, 13, QFont::DemiBold));
    column->addWidget(title);

    auto* form = new QFormLayout;
    auto* type = new QComboBox(popover);
    type->setObjectName(QStringLiteral("type"));
    type->addItems({QStringLiteral("SEK"), QStringLiteral("SKM")});
    form->addRow(L("Tüüp", "Type"), type);
    auto* name = new QLineEdit(popover);
    name->setObjectName(QStringLiteral("name"));
    form->addRow(L("Nimi", "Name"), name);
    auto* serial = new QLineEdit(popover);
    serial->setObjectName(QStringLiteral("serial"));
    form->addRow(L("Seerianumber", "Serial number"), serial);
    column->addLayout(form);

    auto* result = new QLabel(popover);
    result->setTextFormat(Qt::PlainText);
    result->setWordWrap(true);
    result->hide();
    column->addWidget(result);

    auto* add = new QPushButton(L("Lisa", "Add"), popover);
    add->setObjectName(QStringLiteral("add"));
    add->setDefault(true);
    column->addWidget(add, 0, Qt::AlignRight);
    QPointer<ZadezavuStore> target(store);
    QObject::connect(add, &QPushButton::clicked, popover, [=] {
        offlineAddDevice(target, type->currentText(), name->text(), serial->text(), result);
        name->clear();
        serial->clear();
        name->setFocus();
    });

    m_popover = popover;
    popover->adjustSize();
    popover->move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    popover->show();
    name->setFocus();
}
