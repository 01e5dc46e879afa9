#include "ui/zadezavu/bulk/CommonSettingsSheet.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/scale/KitPoints.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/bulk/BulkEditView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CommonSettingsSheet::CommonSettingsSheet(ZadezavuStore* store, CommonSettingsRequest request, QWidget* parent)
    : QDialog(parent)
    , m_request(std::move(request))
{
    setObjectName(QStringLiteral("commonSettingsSheet"));
    // Scaled before its sizes are taken, which read the interface scale.
    UIScaleController::shared().addRoot(this, true);
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(KitPoints::px(this, 520));
    auto* column = new QVBoxLayout(this);
    const int pad = KitPoints::px(this, 16);
    column->setContentsMargins(pad, pad, pad, pad);
    m_title = new QLabel(L("Ühised seaded: ", "Common settings: ") + m_request.title, this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(UIScale::font(this, 15, QFont::Bold));
    column->addWidget(m_title);
    if (m_request.scopeNote) {
        auto* note = new QLabel(*m_request.scopeNote, this);
        note->setTextFormat(Qt::PlainText);
        QPalette pal = note->palette();
        pal.setColor(QPalette::WindowText, KitPoints::secondary(this));
        note->setPalette(pal);
        column->addWidget(note);
    }
    m_editor = new BulkEditView(store, m_request.ids, this);
    column->addWidget(m_editor, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto* close = new QPushButton(L("Sulge", "Close"), this);
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(close);
    column->addLayout(bottom);
}

QString CommonSettingsSheet::title() const
{
    return m_title->text();
}
