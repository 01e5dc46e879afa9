#include "ui/families/d6000/D6KSyncStatus.h"

#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/screen/D6KInspectorDraft.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

void d6kSetSymbol(QLabel* label, const QString& name, const QColor& color, double points)
{
    const int size = UIScale::px(label, points);
    label->setPixmap(SymbolGlyph::icon(name, color, size, label->devicePixelRatioF()).pixmap(size, size));
}

D6KSyncStatus::D6KSyncStatus(QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, column, 2);
    auto* head = new QHBoxLayout;
    UIScale::trackLayout(this, head, 4);
    auto* symbol = new QLabel(this);
    m_symbol = symbol;
    m_headline = new QLabel(this);
    m_headline->setTextFormat(Qt::PlainText);
    head->addWidget(symbol);
    head->addWidget(m_headline);
    head->addStretch(1);
    column->addLayout(head);
    m_lines = new QVBoxLayout;
    m_lines->setSpacing(0);
    column->addLayout(m_lines);
}

void D6KSyncStatus::setChannel(const D6KChannel& channel)
{
    auto* symbol = static_cast<QLabel*>(m_symbol);
    const QList<D6KSyncMismatch> mismatches = channel.syncMismatches();
    QStringList lines;
    QColor color = KitColors::secondary(palette());
    QString tip;
    if (!channel.hasTransmitter()) {
        m_headline->setText(QStringLiteral("–"));
        symbol->setVisible(false);
    } else if (!mismatches.isEmpty()) {
        color = KitColors::orange();
        m_headline->setText(L("Vajab sünkroniseerimist", "Sync needed"));
        d6kSetSymbol(symbol, QStringLiteral("arrow.triangle.2.circlepath"), color, 13);
        symbol->setVisible(true);
        for (const D6KSyncMismatch& m : mismatches)
            lines.append(D6KInspectorRules::mismatchLine(m));
        tip = channel.syncMismatchText();
    } else {
        color = KitColors::green();
        m_headline->setText(L("Kooskõlas", "In sync"));
        d6kSetSymbol(symbol, QStringLiteral("checkmark.circle"), color, 13);
        symbol->setVisible(true);
        tip = L("Saatja väärtused vastavad vastuvõtja sync settings-ile (võrreldakse ainult teadaolevaid "
                "väärtusi; „no sync“ jäetakse välja)",
                "The transmitter values match the receiver’s sync settings (only known values are compared; "
                "“no sync” items are skipped)");
    }
    QPalette palette = m_headline->palette();
    palette.setColor(QPalette::WindowText, KitColors::ink(color, palette));
    m_headline->setPalette(palette);
    ShellTip::set(this, tip);
    if (lines != m_lineTexts) {
        while (QLayoutItem* item = m_lines->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const QString& line : lines) {
            auto* label = new QLabel(line, this);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            KitLook::followInk(label, KitColors::secondary);
            UIScale::followText(label, UIScale::kCaption);
            m_lines->addWidget(label);
        }
        m_lineTexts = lines;
    }
}

QString D6KSyncStatus::text() const
{
    return m_headline->text();
}

QStringList D6KSyncStatus::lines() const
{
    return m_lineTexts;
}
