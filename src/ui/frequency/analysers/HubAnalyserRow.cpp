#include "ui/frequency/analysers/HubAnalyserRow.h"

#include "coordination/scans/ScanResult.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitMetrics.h"
#include "ui/kit/scale/KitPoints.h"
#include "ui/kit/scale/UIScale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <cmath>

HubAnalyserRow::IdleRow HubAnalyserRow::idleRow(QWidget* parent, const QString& connectName)
{
    IdleRow idle;
    idle.widget = new QWidget(parent);
    auto* row = idle.layout = new QHBoxLayout(idle.widget);
    row->setContentsMargins(0, 0, 0, 0);
    idle.connect = new QPushButton(idle.widget);
    idle.connect->setObjectName(connectName);
    SymbolButton::set(idle.connect, QStringLiteral("bolt.horizontal"));
    row->addWidget(idle.connect);
    idle.message = messageLabel(idle.widget);
    row->addWidget(idle.message, 1);
    // Takes the room the hidden message leaves, so the button keeps its size.
    row->addStretch(0);
    return idle;
}

void HubAnalyserRow::addHead(QHBoxLayout* row, QWidget* parent, const QString& name)
{
    auto* symbol = new QLabel(parent);
    UIScale::track(symbol, [symbol] {
        const int size = UIScale::px(symbol, 14);
        SymbolGlyph::show(symbol, QStringLiteral("cable.connector"), QPalette::PlaceholderText, size);
    });
    row->addWidget(symbol);
    auto* title = new QLabel(name, parent);
    KitMetrics::follow(title, 1.0, QFont::DemiBold);
    row->addWidget(title);
}

QLabel* HubAnalyserRow::messageLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    KitMetrics::follow(label, KitMetrics::kCaption);
    KitPoints::setSignalColor(label, KitColors::orange());
    // Two lines at most.
    UIScale::track(label, [label] { label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 2); });
    return label;
}

QLabel* HubAnalyserRow::captionLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    KitMetrics::follow(label, KitMetrics::kCaption);
    KitPoints::followSecondary(label);
    return label;
}

QProgressBar* HubAnalyserRow::progressBar(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 1000);
    bar->setTextVisible(false);
    UIScale::track(bar, [bar] { bar->setFixedWidth(UIScale::px(bar, 80)); });
    return bar;
}

void HubAnalyserRow::setProgress(QProgressBar* bar, double progress)
{
    bar->setValue(std::isfinite(progress) ? int(std::clamp(progress, 0.0, 1.0) * 1000.0) : 0);
}

bool HubAnalyserRow::hasResult(const ScanResult& result)
{
    return !result.rms.isEmpty() || !result.peak.isEmpty();
}

QString HubAnalyserRow::sweepsText(int sweeps)
{
    return QString::number(sweeps) + L(" pühkimist", " sweeps");
}
