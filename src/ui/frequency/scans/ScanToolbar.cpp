#include "ui/frequency/scans/ScanToolbar.h"

#include "coordination/rfconfig/RFAntennaModel.h"
#include "coordination/scans/FrequencyScanModel.h"
#include "coordination/scans/ScanToolbarTexts.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitMetrics.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace {

const char* const kAntennaIds[] = {"a", "b", "c", "d"};

std::optional<Antenna> antennaOf(const FrequencyScanModel& model, const QString& id)
{
    if (const ZadezavuStore* store = model.store()) {
        for (const Antenna& a : store->antennas()) {
            if (a.id == id)
                return a;
        }
    }
    return std::nullopt;
}

QToolButton* stepButton(const QString& text, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setAutoRepeat(false);
    return b;
}

} // namespace

ScanToolbar::ScanToolbar(FrequencyScanModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    UIScale::track(this, [this, row] { row->setSpacing(UIScale::px(this, 10)); });

    row->addWidget(new QLabel(L("Antenn:", "Antenna:"), this));
    auto* segments = new QHBoxLayout;
    segments->setSpacing(2);
    for (int i = 0; i < 4; ++i) {
        auto* s = new QToolButton(this);
        s->setObjectName(QStringLiteral("antenna_") + QLatin1String(kAntennaIds[i]));
        s->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        s->setAutoRaise(true);
        const QString id = QLatin1String(kAntennaIds[i]);
        connect(s, &QToolButton::clicked, this, [this, id] { m_model.setAntennaId(id); });
        segments->addWidget(s);
        m_segments[i] = s;
    }
    row->addLayout(segments);

    m_switch = new QCheckBox(this);
    connect(m_switch, &QCheckBox::toggled, this, &ScanToolbar::switchToggled);
    row->addWidget(m_switch);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    row->addWidget(divider);

    // A stepper: − label +; every step sends the settings once.
    const auto stepper = [this, row](QToolButton*& down, QWidget*& label, QToolButton*& up) {
        down = stepButton(QStringLiteral("−"), this);
        auto* text = new QLabel(this);
        text->setTextFormat(Qt::PlainText);
        label = text;
        up = stepButton(QStringLiteral("+"), this);
        auto* box = new QHBoxLayout;
        box->setSpacing(2);
        box->addWidget(text);
        box->addWidget(down);
        box->addWidget(up);
        row->addLayout(box);
    };
    stepper(m_refDown, m_refLabel, m_refUp);
    connect(m_refDown, &QToolButton::clicked, this, [this] { m_model.stepRefLevel(-1); });
    connect(m_refUp, &QToolButton::clicked, this, [this] { m_model.stepRefLevel(1); });

    m_overload = new QPushButton(this);
    QPalette orange = m_overload->palette();
    orange.setColor(QPalette::ButtonText, KitColors::orange());
    m_overload->setPalette(orange);
    connect(m_overload, &QPushButton::clicked, this, [this] { m_model.raiseForOverload(); });
    row->addWidget(m_overload);

    stepper(m_sweepDown, m_sweepLabel, m_sweepUp);
    connect(m_sweepDown, &QToolButton::clicked, this, [this] { m_model.stepSweepTime(-1); });
    connect(m_sweepUp, &QToolButton::clicked, this, [this] { m_model.stepSweepTime(1); });

    row->addWidget(new QLabel(QStringLiteral("ResBW"), this));
    m_rbw = new QComboBox(this);
    m_rbw->addItem(QStringLiteral("40 kHz"), QStringLiteral("40kHz"));
    m_rbw->addItem(QStringLiteral("200 kHz"), QStringLiteral("200kHz"));
    connect(m_rbw, &QComboBox::activated, this,
            [this](int index) { m_model.chooseRbw(m_rbw->itemData(index).toString()); });
    row->addWidget(m_rbw);

    m_reset = new QPushButton(QStringLiteral("Reset"), this);
    ShellTip::set(m_reset, ScanToolbarTexts::resetTip());
    connect(m_reset, &QPushButton::clicked, this, [this] { m_model.reset(); });
    row->addWidget(m_reset);
    m_saveCSV = new QPushButton(QStringLiteral("Save .csv"), this);
    connect(m_saveCSV, &QPushButton::clicked, this, [this] { m_model.saveCSV(); });
    row->addWidget(m_saveCSV);
    row->addStretch(1);

    UIScale::track(this, [this] {
        m_rbw->setFixedWidth(UIScale::px(this, 150));
        QFont digits = KitMetrics::font(this, 1.0);
        digits.setStyleHint(QFont::Monospace);
        m_refLabel->setFont(digits);
        m_sweepLabel->setFont(digits);
        const int icon = UIScale::px(this, 12);
        m_overload->setIcon(SymbolGlyph::icon(QStringLiteral("exclamationmark.triangle.fill"),
                                              KitColors::orange(), icon, devicePixelRatioF()));
        restyleSegments();
    });
    connect(&m_model, &FrequencyScanModel::changed, this, &ScanToolbar::sync);
    sync();
}

void ScanToolbar::sync()
{
    m_syncing = true;
    const QString selected = m_model.antennaId();
    for (int i = 0; i < 4; ++i) {
        const QString id = QLatin1String(kAntennaIds[i]);
        const std::optional<Antenna> a = antennaOf(m_model, id);
        const bool connected = ScanToolbarTexts::connected(a);
        const bool scanning = ScanToolbarTexts::anyBindingScans(a);
        QToolButton* s = m_segments[i];
        s->setText(id.toUpper());
        s->setEnabled(connected);
        s->setProperty("scanning", scanning);
        s->setProperty("selected", id == selected);
        ShellTip::set(s, ScanToolbarTexts::segmentTip(id, connected, scanning, id == selected));
    }
    restyleSegments();

    const std::optional<Antenna> antenna = m_model.antenna();
    const ZadezavuStore* store = m_model.store();
    const std::optional<QString> locked = store ? store->readOnlyReason() : std::nullopt;
    m_switch->setChecked(antenna && antenna->binding() == QLatin1String("Scan"));
    m_switch->setEnabled(ScanToolbarTexts::connected(antenna) && !locked);
    ShellTip::set(m_switch, locked ? L("Muutmine on lukus: ", "Editing is locked: ") + *locked
                                   : ScanToolbarTexts::scanToggleTip(selected, antenna));

    const double ref = m_model.refLevel();
    static_cast<QLabel*>(m_refLabel)->setText(ScanToolbarTexts::refLevelLabel(ref));
    m_refDown->setEnabled(ref > ScanToolbarTexts::kRefLevelMin);
    m_refUp->setEnabled(ref < ScanToolbarTexts::kRefLevelMax);
    for (QWidget* w : {m_refLabel, static_cast<QWidget*>(m_refDown), static_cast<QWidget*>(m_refUp)})
        ShellTip::set(w, ScanToolbarTexts::refLevelTip(ref));
    const double sweep = m_model.sweepTime();
    static_cast<QLabel*>(m_sweepLabel)->setText(ScanToolbarTexts::sweepTimeLabel(sweep));
    m_sweepDown->setEnabled(sweep > ScanToolbarTexts::kSweepTimeMin);
    m_sweepUp->setEnabled(sweep < ScanToolbarTexts::kSweepTimeMax);
    for (QWidget* w : {m_sweepLabel, static_cast<QWidget*>(m_sweepDown), static_cast<QWidget*>(m_sweepUp)})
        ShellTip::set(w, ScanToolbarTexts::sweepTimeTip(sweep));
    m_rbw->setCurrentIndex(m_model.rbw() == QLatin1String("40kHz") ? 0 : 1);
    ShellTip::set(m_rbw, ScanToolbarTexts::rbwTip(m_model.rbw()));

    const std::optional<double> target = ScanToolbarTexts::overloadTarget(m_model.result().state, ref);
    m_overload->setVisible(target.has_value());
    if (target) {
        m_overload->setText(ScanToolbarTexts::overloadText(*target));
        ShellTip::set(m_overload, ScanToolbarTexts::overloadTip(ref, *target));
    }
    m_saveCSV->setEnabled(m_model.hasSweep());
    ShellTip::set(m_saveCSV, ScanToolbarTexts::saveCSVTip(m_model.hasSweep()));
    m_syncing = false;
}

void ScanToolbar::restyleSegments()
{
    for (QToolButton* s : m_segments) {
        if (!s)
            continue;
        const bool scanning = s->property("scanning").toBool();
        const bool selected = s->property("selected").toBool();
        const int radius = UIScale::px(s, 5);
        const int pad = UIScale::px(s, 6);
        QString background = QStringLiteral("transparent");
        QString text = QStringLiteral("palette(window-text)");
        QString border = QStringLiteral("none");
        if (scanning) {
            QColor o = KitColors::orange();
            o.setAlphaF(selected ? 1.0f : 0.7f);
            background = o.name(QColor::HexArgb);
            text = QStringLiteral("white");
            if (selected)
                border = QStringLiteral("%1px solid palette(window-text)").arg(qMax(1, UIScale::px(s, 1.5)));
        } else if (selected) {
            background = QStringLiteral("palette(highlight)");
            text = QStringLiteral("white");
        } else if (!s->isEnabled()) {
            text = QStringLiteral("palette(placeholder-text)");
        }
        s->setStyleSheet(
            QStringLiteral("QToolButton { background: %1; color: %2; border: %3; border-radius: %4px;"
                           " padding: 2px %5px; min-width: %6px; min-height: %7px; font-weight: %8; }")
                .arg(background, text, border)
                .arg(radius)
                .arg(pad)
                .arg(UIScale::px(s, 34))
                .arg(UIScale::px(s, 22))
                .arg(selected ? QStringLiteral("bold") : QStringLiteral("normal")));
        const int icon = UIScale::px(s, 10);
        s->setIcon(scanning ? SymbolGlyph::icon(QStringLiteral("dot.radiowaves.left.and.right"),
                                                QColor(Qt::white), icon, s->devicePixelRatioF())
                            : QIcon());
    }
}

void ScanToolbar::switchToggled(bool on)
{
    if (m_syncing)
        return;
    // The switch follows the station's record: put it back until the binding changes.
    m_syncing = true;
    m_switch->setChecked(!on);
    m_syncing = false;
    const std::optional<Antenna> antenna = m_model.antenna();
    ZadezavuStore* store = m_model.store();
    if (!antenna || !store)
        return;
    if (!on) {
        store->setAntennaScan(*antenna, false);
        return;
    }
    ConfirmPrompt prompt;
    prompt.title = RFAntennaModel::scanTitle(*antenna);
    prompt.message = store->scanWarning(*antenna);
    prompt.cancelText = L("Tühista", "Cancel");
    prompt.confirmText = RFAntennaModel::scanButton(); // Return starts it, as on the RF page
    const QPointer<ScanToolbar> self(this);
    const QPointer<ZadezavuStore> station(store);
    const bool confirmed = ConfirmPrompt::ask(this, prompt);
    if (self && confirmed && station)
        station->setAntennaScan(*antenna, true);
}
