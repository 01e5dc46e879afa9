#include "ui/main/connect/AddStationSheet.h"

#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/connect/ConnectForm.h"
#include "zadezavu/shell/window/ConnectFormModel.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

AddStationSheet::AddStationSheet(StationManager& manager, StationDiscovery& discovery, QWidget* parent)
    : QDialog(parent)
    , m_manager(&manager)
    , m_store(StationManager::makeStore())
{
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ConnectForm::Options options;
    options.forgetLastHost = true;
    options.showOfflineOption = false;
    options.onDuplicate = [this] { reject(); };
    m_form = new ConnectForm(&manager, m_store, options, discovery, this);
    layout->addWidget(m_form, 1);
    auto* row = new QHBoxLayout;
    m_cancel = new QPushButton(this);
    m_cancel->setAutoDefault(false);
    // The sheet stays open while the page beneath is made anew in another language: its words follow.
    KitText::followLanguage(this, [this] {
        const ConnectFormModel::Texts texts = ConnectFormModel::texts();
        setWindowTitle(texts.sheetTitle);
        m_form->setTitle(texts.sheetTitle);
        m_cancel->setText(texts.cancel.label);
        KitLook::setTip(m_cancel, texts.cancel.tip);
    });
    row->addStretch(1);
    row->addWidget(m_cancel);
    layout->addLayout(row);
    connect(m_cancel, &QPushButton::clicked, this, &AddStationSheet::reject);
    UIScale::track(this, [this, row] {
        const int pad = UIScale::px(this, 12);
        row->setContentsMargins(pad, pad, pad, pad);
        resize(UIScale::px(this, 560), UIScale::px(this, 620));
    });
    UIScaleController::shared().addRoot(this, true);

    // Once the station is read the duplicate check has run, so the serial counts too.
    connect(m_form->model(), &ConnectFormModel::connectFinished, this, [this] {
        if (m_manager)
            ConnectFormModel::finishAddStation(*m_manager, m_store);
        accept();
    });
}

AddStationSheet::~AddStationSheet() = default;

void AddStationSheet::reject()
{
    WriteTab::of(m_store).connection->disconnect();
    QDialog::reject();
}
