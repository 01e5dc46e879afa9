#include "ui/frequency/scans/ScanToolbar.h"

#include "coordination/rfconfig/RFAntennaModel.h"
#include "coordination/scans/FrequencyScanModel.h"
#include "coordination/scans/ScanToolbarTexts.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/RFWrites.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

namespace {

const char* const kAntennaIds[] = {"a", "b", "c", "d"};

std::optional<Antenna> antennaOf(const FrequencyScanModel& model, const QString& id)
{
    if (const StationRead* store = model.store()) {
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

/// The toolbar's groups side by side, each centred on its row's height; a
/// group that would run past the right edge starts the next row, so a
/// narrow page gets two or three rows instead of cut labels. A group never
/// gets less than its ideal width.
class ScanToolbarFlow : public QLayout
{
public:
    explicit ScanToolbarFlow(QWidget* parent)
        : QLayout(parent)
    {
    }
    ~ScanToolbarFlow() override
    {
        while (QLayoutItem* item = ScanToolbarFlow::takeAt(0))
            delete item;
    }
    ScanToolbarFlow(const ScanToolbarFlow&) = delete;
    ScanToolbarFlow& operator=(const ScanToolbarFlow&) = delete;

    void setRowGap(int px)
    {
        m_rowGap = px;
        invalidate();
    }

    void addItem(QLayoutItem* item) override { m_items.append(item); }
    [[nodiscard]] int count() const override { return int(m_items.size()); }
    [[nodiscard]] QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override
    {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override
    {
        return arrange(QRect(0, 0, width, 0), false);
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        int width = 0;
        int height = 0;
        int shown = 0;
        for (const QLayoutItem* item : m_items) {
            if (item->isEmpty())
                continue;
            width += item->sizeHint().width();
            height = std::max(height, item->sizeHint().height());
            ++shown;
        }
        return QSize(width + std::max(0, shown - 1) * spacing(), height) + margins();
    }
    [[nodiscard]] QSize minimumSize() const override
    {
        QSize least;
        for (const QLayoutItem* item : m_items) {
            if (!item->isEmpty())
                least = least.expandedTo(item->sizeHint());
        }
        return least + margins();
    }
    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }

private:
    [[nodiscard]] QSize margins() const
    {
        const QMargins m = contentsMargins();
        return {m.left() + m.right(), m.top() + m.bottom()};
    }

    /// Places the groups in `rect` (only measures unless `apply`); the height used.
    int arrange(const QRect& rect, bool apply) const
    {
        const QRect area = rect.marginsRemoved(contentsMargins());
        const int gap = spacing();
        int y = area.top();
        QList<QLayoutItem*> row;
        int rowWidth = 0;
        const auto finish = [&] {
            int height = 0;
            for (const QLayoutItem* item : row)
                height = std::max(height, item->sizeHint().height());
            if (apply) {
                int x = area.left();
                for (QLayoutItem* item : row) {
                    const QSize size = item->sizeHint();
                    item->setGeometry(QRect(QPoint(x, y + (height - size.height()) / 2), size));
                    x += size.width() + gap;
                }
            }
            y += height + m_rowGap;
            row.clear();
            rowWidth = 0;
        };
        for (QLayoutItem* item : m_items) {
            if (item->isEmpty())
                continue;
            const int width = item->sizeHint().width();
            if (!row.isEmpty() && rowWidth + gap + width > area.width())
                finish();
            rowWidth += (row.isEmpty() ? 0 : gap) + width;
            row.append(item);
        }
        if (!row.isEmpty())
            finish();
        const QMargins m = contentsMargins();
        return y == area.top() ? m.top() + m.bottom() : y - m_rowGap - area.top() + m.top() + m.bottom();
    }

    QList<QLayoutItem*> m_items;
    int m_rowGap = 0;
};

} // namespace

ScanToolbar::ScanToolbar(FrequencyScanModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    // Groups that stay whole when the row wraps: the antenna choice with its
    // switch, each stepper, the overload button, ResBW, and the two buttons.
    auto* flow = new ScanToolbarFlow(this);
    flow->setContentsMargins(0, 0, 0, 0);
    QList<QHBoxLayout*> groups; // 10 apart inside, like the whole row
    const auto group = [this, flow](QList<QHBoxLayout*>* spaced) {
        auto* box = new QWidget(this);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        flow->addWidget(box);
        if (spaced)
            spaced->append(row);
        return row;
    };

    QHBoxLayout* antennas = group(&groups);
    antennas->addWidget(new QLabel(L("Antenn:", "Antenna:"), this));
    auto* segments = new QHBoxLayout;
    UIScale::trackLayout(this, segments, 2);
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
    antennas->addLayout(segments);

    m_switch = new QCheckBox(this);
    connect(m_switch, &QCheckBox::toggled, this, &ScanToolbar::switchToggled);
    antennas->addWidget(m_switch);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    antennas->addWidget(divider);

    // A stepper: label − +; every step sends the settings once.
    const auto stepper = [this, &group](QToolButton*& down, QWidget*& label, QToolButton*& up) {
        down = stepButton(QStringLiteral("−"), this);
        auto* text = new QLabel(this);
        text->setTextFormat(Qt::PlainText);
        label = text;
        up = stepButton(QStringLiteral("+"), this);
        QHBoxLayout* box = group(nullptr);
        UIScale::trackLayout(this, box, 2);
        box->addWidget(text);
        box->addWidget(down);
        box->addWidget(up);
    };
    stepper(m_refDown, m_refLabel, m_refUp);
    connect(m_refDown, &QToolButton::clicked, this, [this] { m_model.stepRefLevel(-1); });
    connect(m_refUp, &QToolButton::clicked, this, [this] { m_model.stepRefLevel(1); });

    m_overload = new QPushButton(this);
    QPalette orange = m_overload->palette();
    orange.setColor(QPalette::ButtonText, KitColors::orange());
    m_overload->setPalette(orange);
    connect(m_overload, &QPushButton::clicked, this, [this] { m_model.raiseForOverload(); });
    flow->addWidget(m_overload);

    stepper(m_sweepDown, m_sweepLabel, m_sweepUp);
    connect(m_sweepDown, &QToolButton::clicked, this, [this] { m_model.stepSweepTime(-1); });
    connect(m_sweepUp, &QToolButton::clicked, this, [this] { m_model.stepSweepTime(1); });

    QHBoxLayout* rbw = group(&groups);
    rbw->addWidget(new QLabel(QStringLiteral("ResBW"), this));
    m_rbw = new QComboBox(this);
    m_rbw->addItem(QStringLiteral("40 kHz"), QStringLiteral("40kHz"));
    m_rbw->addItem(QStringLiteral("200 kHz"), QStringLiteral("200kHz"));
    connect(m_rbw, &QComboBox::activated, this,
            [this](int index) { m_model.chooseRbw(m_rbw->itemData(index).toString()); });
    rbw->addWidget(m_rbw);

    m_reset = new QPushButton(QStringLiteral("Reset"), this);
    ShellTip::set(m_reset, ScanToolbarTexts::resetTip());
    connect(m_reset, &QPushButton::clicked, this, [this] { m_model.reset(); });
    flow->addWidget(m_reset);
    m_saveCSV = new QPushButton(QStringLiteral("Save .csv"), this);
    connect(m_saveCSV, &QPushButton::clicked, this, [this] { m_model.saveCSV(); });
    flow->addWidget(m_saveCSV);
    UIScale::track(this, [this, flow, groups] {
        const int gap = UIScale::px(this, 10);
        flow->setSpacing(gap);
        flow->setRowGap(UIScale::px(this, 6));
        for (QHBoxLayout* row : groups)
            row->setSpacing(gap);
    });

    UIScale::track(this, [this] {
        m_rbw->setFixedWidth(UIScale::px(this, 150));
        const QFont digits = KitText::steadyDigits(UIScale::textFont(this, 1.0));
        m_refLabel->setFont(digits);
        m_sweepLabel->setFont(digits);
        const int icon = UIScale::px(this, 12);
        m_overload->setIcon(SymbolGlyph::icon(QStringLiteral("exclamationmark.triangle.fill"),
                                              KitColors::orange(), icon, devicePixelRatioF()));
        restyleSegments();
    });
    connect(&m_model, &FrequencyScanModel::changed, this, &ScanToolbar::sync);
    // A style sheet takes the palette's colours when it is set: set again in a new look.
    KitLook::followPalette(this, [this] { restyleSegments(); });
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
    const StationRead* store = m_model.store();
    const std::optional<QString> locked = store ? StationNotices::readOnlyReason(*store) : std::nullopt;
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
        // A style sheet keeps the font a widget had when it was set: the body text is given again.
        s->setFont(UIScale::textFont(s, 1.0));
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
    StationWrites* writes = m_model.writes();
    if (!antenna || !writes)
        return;
    if (!on) {
        writes->rf().setAntennaScan(*antenna, false);
        return;
    }
    // The station's writes outlive the page; the answer finds them gone when the station went.
    const QPointer<StationWrites> station(writes);
    ConfirmPrompt::open(
        this,
        [antenna = *antenna, station](const ScanToolbar&) {
            ConfirmPrompt prompt;
            prompt.title = RFAntennaModel::scanTitle(antenna);
            prompt.message = station ? StationFacts::scanWarning(station->read(), antenna) : QString();
            prompt.cancelText = L("Tühista", "Cancel");
            prompt.confirmText = RFAntennaModel::scanButton(); // Return starts it, as on the RF page
            return prompt;
        },
        [antenna = *antenna, station](ScanToolbar&, bool yes) {
            if (yes && station)
                station->rf().setAntennaScan(antenna, true);
        });
}
