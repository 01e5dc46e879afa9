#include "ui/frequency/wizard/CoordDeployStep.h"

#include "coordination/screen/CoordPlanTexts.h"
#include "coordination/screen/CoordinationModel.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* deployStepText(const QString& text, QWidget* parent, bool secondary)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (secondary)
        label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

CoordDeployStep::CoordDeployStep(CoordinationModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("deploySummary"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    connect(&m_model, &CoordinationModel::changed, this, &CoordDeployStep::sync);
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, &CoordDeployStep::sync);
    sync();
}

void CoordDeployStep::sync()
{
    // Rebuilt only when what it lists changes; the bank row's state in place.
    QStringList parts;
    for (const CoordDeployItem& item : m_model.deployItems())
        parts << CoordPlanTexts::deployLine(item);
    const bool bank = m_model.offersBank();
    parts << QString::number(bank);
    if (bank) {
        for (const qint64 kHz : m_model.bankPlan().frequencies)
            parts << QString::number(kHz);
    }
    const QString key = parts.join(u'\n');
    if (key != m_key || !m_content) {
        m_key = key;
        rebuild();
    }
    if (m_bank) {
        m_bank->setCurrentIndex(m_bank->findData(m_model.userBank()));
        m_write->setEnabled(m_model.canWriteBank());
        const QString n = QString::number(m_model.bankPlan().frequencies.size());
        ShellTip::set(m_write,
                      L(QStringLiteral("Kirjutab ") + n +
                            QStringLiteral(" sagedust valitud U-panga kanalitesse 00… kõigis Digital 6000 "
                                           "vastuvõtjates (mõlemad RX). Kanalite praegust sagedust see "
                                           "ei muuda."),
                        QStringLiteral("Writes ") + n +
                            QStringLiteral(" frequencies into the selected U bank, channels 00…, on all "
                                           "Digital 6000 receivers (both RX). It does not change the "
                                           "channels' current frequency.")));
    }
}

void CoordDeployStep::rebuild()
{
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_bank = nullptr;
    m_write = nullptr;
    m_content = new QWidget(this);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* lines = nullptr;
    QScrollArea* scroll = nullptr;
    QWidget* list = nullptr;
    QHBoxLayout* row = nullptr;

    const QList<CoordDeployItem> items = m_model.deployItems();
    if (items.isEmpty()) {
        column->addWidget(
            deployStepText(L("Saata pole midagi – arvuta enne sagedused (samm 3) või seadmed pole "
                             "Online.",
                             "Nothing to send – calculate frequencies first (step 3) or the "
                             "devices are not online."),
                           m_content, true));
    } else {
        const QString n = QString::number(items.size());
        auto* headline = deployStepText(L(QStringLiteral("Saadetakse ") + n + QStringLiteral(" sagedust:"),
                                          QStringLiteral("Sending ") + n + QStringLiteral(" frequencies:")),
                                        m_content, false);
        headline->setObjectName(QStringLiteral("deployHeadline"));
        UIScale::followText(headline, 1.0, QFont::DemiBold);
        column->addWidget(headline);
        scroll = new QScrollArea(m_content);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list = new QWidget(scroll);
        lines = new QVBoxLayout(list);
        lines->setContentsMargins(0, 0, 0, 0);
        for (const CoordDeployItem& item : items) {
            QLabel* line = deployStepText(CoordPlanTexts::deployLine(item), list, false);
            line->setWordWrap(false);
            UIScale::followText(line, 12.0 / 13.0);
            lines->addWidget(line);
        }
        lines->addStretch(1);
        scroll->setWidget(list);
        column->addWidget(scroll);
        QLabel* caption =
            deployStepText(L("Pärast saatmist tee saatjatega IR-sünk, et need võtaksid uue sageduse.",
                             "After sending, IR-sync the transmitters so they pick up the new "
                             "frequency."),
                           m_content, true);
        UIScale::followText(caption, UIScale::kCaption);
        column->addWidget(caption);
    }

    if (m_model.offersBank()) {
        auto* divider = new QFrame(m_content);
        divider->setFrameShape(QFrame::HLine);
        divider->setFrameShadow(QFrame::Sunken);
        column->addWidget(divider);
        auto* bankRow = new QWidget(m_content);
        bankRow->setObjectName(QStringLiteral("bankRow"));
        row = new QHBoxLayout(bankRow);
        row->setContentsMargins(0, 0, 0, 0);
        QLabel* title = deployStepText(
            L("Digital 6000 sagedusplaan kasutaja panka:", "Digital 6000 frequency plan to a user bank:"),
            bankRow, false);
        title->setWordWrap(false);
        row->addWidget(title);
        m_bank = new QComboBox(bankRow);
        m_bank->setObjectName(QStringLiteral("userBank"));
        for (int i = 1; i <= 6; ++i)
            m_bank->addItem(QStringLiteral("U%1").arg(i), QStringLiteral("u%1").arg(i));
        connect(m_bank, &QComboBox::activated, this,
                [this](int index) { m_model.setUserBank(m_bank->itemData(index).toString()); });
        row->addWidget(m_bank);
        m_write = new QPushButton(L("Kirjuta panka…", "Write to bank…"), bankRow);
        m_write->setObjectName(QStringLiteral("writeBank"));
        connect(m_write, &QPushButton::clicked, this, [this] { m_model.requestBankWrite(); });
        row->addWidget(m_write);
        row->addStretch(1);
        column->addWidget(bankRow);
    }
    // Rebuilt only when what it lists changes: its sizes follow the scale by themselves.
    QComboBox* bank = m_bank;
    UIScale::track(m_content, [content = m_content, column, lines, scroll, list, row, bank] {
        column->setSpacing(UIScale::px(content, 4));
        if (lines) {
            lines->setSpacing(UIScale::px(content, 2));
            scroll->setMaximumHeight(std::min(UIScale::px(content, 160), list->sizeHint().height() + 2));
        }
        if (row) {
            row->setSpacing(UIScale::px(content, 8));
            bank->setFixedWidth(UIScale::px(content, 70));
        }
    });
    m_column->addWidget(m_content);
}
