#include "ui/zadezavu/overview/DanteNetworkSheet.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/scale/KitPoints.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DanteNetworkSheet::DanteNetworkSheet(ZadezavuStore* store, QWidget* parent)
    : QDialog(parent)
    , m_store(store)
{
    setObjectName(QStringLiteral("danteNetworkSheet"));
    setWindowModality(Qt::WindowModal);
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(L("Dante IP", "Dante IP"), this);
    title->setFont(UIScale::font(this, 15, QFont::Bold));
    column->addWidget(title);
    auto* text =
        new QLabel(L("Dante Primary/Secondary pordi Auto IP või Fixed IP (aadress, mask, gateway).",
                     "Auto IP or Fixed IP (address, mask, gateway) for the Dante Primary/Secondary port."),
                   this);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(L("Sulge", "Close"), QDialogButtonBox::RejectRole);
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    resize(KitPoints::px(this, 420), sizeHint().height());
}
