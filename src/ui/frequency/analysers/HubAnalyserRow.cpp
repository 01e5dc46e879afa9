/*
 * Builds and updates the row parts that analyser panels share: an idle row with the connect
 * button, a connected row, and the sweep controls. The work is split in pairs: a builder creates
 * the widgets and returns them in a small struct, and the matching sync function later sets texts,
 * visibility and enabled states. Nothing is kept here between calls, so the caller holds the
 * struct and passes it back. The pointers in it don't own anything; the widgets belong to their Qt
 * parents.
 */
#include "ui/frequency/analysers/HubAnalyserRow.h"

#include "ui/kit/chrome/PeerName.h"

#include "coordination/scans/ScanResult.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <cmath>

// The button has no text and the message is empty until syncConnection() has run, so call that
// before the row is first shown.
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

// Shows exactly one of the two rows. Texts are set at each call and not in the builder, so a
// changed language takes effect with the next sync.
void HubAnalyserRow::syncConnection(const IdleRow& idle, QWidget* connected, bool isConnected,
                                    const std::optional<QString>& message, const QString& connectTip)
{
    idle.widget->setVisible(!isConnected);
    connected->setVisible(isConnected);
    idle.connect->setText(L("Ühenda USB kaudu", "Connect via USB"));
    KitLook::setTip(idle.connect, connectTip);
    // Presence decides, not content: a message that is present but empty still takes its place in
    // the row.
    idle.message->setVisible(message.has_value());
    idle.message->setText(message.value_or(QString()));
}

HubAnalyserRow::ConnectedRow HubAnalyserRow::connectedRow(QWidget* parent, const QString& stepName)
{
    ConnectedRow on;
    on.widget = new QWidget(parent);
    on.layout = new QHBoxLayout(on.widget);
    on.layout->setContentsMargins(0, 0, 0, 0);
    on.model = captionLabel(on.widget);
    on.layout->addWidget(on.model);
    on.step = new QComboBox(on.widget);
    on.step->setObjectName(stepName);
    // The box is still empty here. With this policy its width follows the entries whenever they
    // are added, not just those present at the first show.
    on.step->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    on.layout->addWidget(on.step);
    return on;
}

// The order of creation is the order on screen, from left to right. The prefix keeps object names
// of different panels apart: "tiny" gives "tinyStop" and "tinyScan".
HubAnalyserRow::SweepControls HubAnalyserRow::addSweepControls(QHBoxLayout* row, QWidget* parent,
                                                               const QString& prefix)
{
    const auto button = [row, parent, &prefix](const char* name, const QString& symbol) {
        auto* b = new QPushButton(parent);
        b->setObjectName(prefix + QLatin1String(name));
        SymbolButton::set(b, symbol);
        row->addWidget(b);
        return b;
    };
    SweepControls c;
    c.stop = button("Stop", QStringLiteral("stop.fill"));
    // Reads the same in both languages, so it is set once; the texts of Scan and Reset peak come
    // from syncSweep().
    c.stop->setText(QStringLiteral("Stop"));
    c.progress = progressBar(parent);
    row->addWidget(c.progress);
    c.sweeps = captionLabel(parent);
    row->addWidget(c.sweeps);
    c.scan = button("Scan", QStringLiteral("play.fill"));
    c.resetPeak = button("ResetPeak", QStringLiteral("arrow.counterclockwise"));
    c.saveLibrary = button("SaveLibrary", QStringLiteral("tray.and.arrow.down"));
    return c;
}

// Stop, the bar and the sweep count swap places with Scan. Reset and save stay visible throughout
// and depend only on whether there are levels, so they can be used during a scan too.
void HubAnalyserRow::syncSweep(const SweepControls& c, bool scanning, double progress, int sweeps,
                               const ScanResult& result)
{
    c.stop->setVisible(scanning);
    c.progress->setVisible(scanning);
    setProgress(c.progress, progress);
    c.sweeps->setVisible(scanning);
    c.sweeps->setText(sweepsText(sweeps));
    c.scan->setVisible(!scanning);
    c.scan->setText(L("Skaneeri", "Scan"));
    const bool levels = hasResult(result);
    c.resetPeak->setText(L("Lähtesta tipp", "Reset peak"));
    c.resetPeak->setEnabled(levels);
    c.saveLibrary->setEnabled(levels);
}

// Returned without a text and outside any layout; the caller supplies both.
QPushButton* HubAnalyserRow::disconnectButton(QWidget* parent, const QString& name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    return b;
}

// The callback keeps plain pointers to the layouts, so they must live as long as the owner does.
void HubAnalyserRow::trackSpacing(QWidget* owner, const QList<QHBoxLayout*>& rows)
{
    UIScale::track(owner, [owner, rows] {
        for (QHBoxLayout* r : rows)
            r->setSpacing(UIScale::px(owner, 8));
    });
}

void HubAnalyserRow::addHead(QHBoxLayout* row, QWidget* parent, const QString& name)
{
    auto* symbol = new QLabel(parent);
    UIScale::track(symbol, [symbol] {
        const int size = UIScale::px(symbol, 14);
        // The glyph is drawn for one pixel size, so it has to be drawn again when the scale
        // changes.
        SymbolGlyph::show(symbol, QStringLiteral("cable.connector"), QPalette::PlaceholderText, size);
    });
    row->addWidget(symbol);
    auto* title = new QLabel(parent);
    PeerName::show(title, name);
    UIScale::followText(title, 1.0, QFont::DemiBold);
    row->addWidget(title);
}

QLabel* HubAnalyserRow::messageLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Plain text, so characters such as < in a message are shown as they are and not read as
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    UIScale::followText(label, UIScale::kCaption);
    KitLook::setSignalColor(label, KitColors::orange());
    // Two lines at most.
    UIScale::track(label, [label] { label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 2); });
    return label;
}

QLabel* HubAnalyserRow::captionLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, UIScale::kCaption);
    KitLook::followSecondary(label);
    return label;
}

QProgressBar* HubAnalyserRow::progressBar(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    // setProgress() multiplies by the same 1000; change both together.
    bar->setRange(0, 1000);
    bar->setTextVisible(false);
    UIScale::track(bar, [bar] { bar->setFixedWidth(UIScale::px(bar, 80)); });
    return bar;
}

void HubAnalyserRow::setProgress(QProgressBar* bar, double progress)
{
    // 0.375 gives 375 and 1.2 is held at 1000. The finite check comes first because clamp() lets
    // NaN through, and converting NaN to int is undefined.
    bar->setValue(std::isfinite(progress) ? int(std::clamp(progress, 0.0, 1.0) * 1000.0) : 0);
}

bool HubAnalyserRow::hasResult(const ScanResult& result)
{
    // Either trace alone is enough to allow a reset or a save.
    return !result.rms.isEmpty() || !result.peak.isEmpty();
}

QString HubAnalyserRow::sweepsText(int sweeps)
{
    return QString::number(sweeps) + L(" pühkimist", " sweeps");
}
