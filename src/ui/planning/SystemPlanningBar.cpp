/*
 * Shows the planning state of one system kind as a strip with a chip, action buttons and a waiting
 * capsule. PlanningBarModel supplies the counts, texts and flags; its `changed` signal runs
 * refresh(), which updates the chip, the rack button and the capsule. Clicks don't alter the bar:
 * they open a wizard or sheet for the model's kind on the window the bar is in at that moment.
 */
#include "ui/planning/SystemPlanningBar.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/AdaptiveHeader.h"
#include "ui/kit/chrome/FlowRowLayout.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/planning/AddDevicesWizard.h"
#include "ui/shell/ShellSlots.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// The same values as PlanningText::kPlannedMark; change both together to keep one colour for
// planned devices.
const QColor kOfflinePurple{175, 82, 222};

/// The waiting element: a dot and its text on a capsule of the dot's colour.
class WaitingCapsule final : public QAbstractButton
{
public:
    explicit WaitingCapsule(QWidget* parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("planningWaiting"));
        setCursor(Qt::PointingHandCursor);
        UIScale::followText(this, 1.0);
    }

    // Setting the colour only schedules a repaint, because the size doesn't depend on it.
    void setDot(const QColor& color)
    {
        m_dot = color;
        update();
    }
    [[nodiscard]] QColor dot() const { return m_dot; }

    // Adds up what paintEvent draws: 10 points of margin on both sides, a dot of 8, a gap of 5 and
    // the text. With one pixel to the point, a text 60 wide and 16 high gives 20 + 8 + 5 + 60 = 93
    // by 16 + 6 = 22. A change to the drawing must be made here too.
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        const int w = UIScale::px(this, 10) * 2 + UIScale::px(this, 8) + UIScale::px(this, 5) +
                      metrics.horizontalAdvance(text());
        const int h = std::max(metrics.height(), UIScale::px(this, 8)) + UIScale::px(this, 3) * 2;
        return {w, h};
    }
    // The minimum equals the hint, so a layout that respects it doesn't squeeze the text.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_dot;
        // The ground is the dot's own colour, thinned, and a little stronger under the pointer.
        fill.setAlphaF(underMouse() ? 0.26 : 0.16);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        // Half a pixel comes off every side, so the smoothed edge isn't clipped at the widget's
        // border. A radius of half the height then makes the ends full half circles.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        const int side = UIScale::px(this, 8);
        const int left = UIScale::px(this, 10);
        p.setBrush(m_dot);
        // Centres the dot vertically: in a height of 22 a dot of 8 starts at 7.
        p.drawEllipse(QRectF(left, (height() - side) / 2.0, side, side));
        p.setPen(palette().color(QPalette::WindowText));
        // Repeats the margin, dot and gap of sizeHint, which leaves the right margin free behind
        // the text.
        const int textLeft = left + side + UIScale::px(this, 5);
        p.drawText(QRect(textLeft, 0, width() - textLeft, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   text());
    }

private:
    QColor m_dot = KitLook::kGreen;
};

// Makes a button of fixed size policy, so it keeps its size hint instead of stretching or
// shrinking. The icon is made again in the tracked callback, which keeps it in proportion to the
// text as the scale changes.
QPushButton* planningButton(const QString& text, const QString& symbol, const QString& objectName,
                            QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    UIScale::track(button, [button, symbol] {
        const int side = UIScale::px(button, 13);
        button->setIconSize(QSize(side, side));
        button->setIcon(SymbolGlyph::icon(symbol, QPalette::ButtonText));
    });
    return button;
}

} // namespace

// The model is a child of the bar and lives until the base destructor deletes the children, after
// the bar's own destructor body has run.
SystemPlanningBar::SystemPlanningBar(OtherSystemKind kind, QWidget* parent)
    : QWidget(parent)
    , m_model(new PlanningBarModel(kind, this))
{
    setObjectName(QStringLiteral("systemPlanningBar"));

    // The chip and buttons go on in a second row where a long language and
    // a large scale leave too little room, rather than being cut or pushing
    // the sidebar narrower.
    auto* title = new QWidget;
    auto* left = new FlowRowLayout(title);
    left->setContentsMargins(0, 0, 0, 0);
    left->setGaps(10, 6);
    left->setRowAlignment(Qt::AlignVCenter);

    m_chip = new QWidget(title);
    m_chip->setObjectName(QStringLiteral("planningChip"));
    auto* chip = new QHBoxLayout(m_chip);
    chip->setContentsMargins(0, 0, 0, 0);
    UIScale::track(m_chip, [this, chip] { chip->setSpacing(UIScale::px(m_chip, 4)); });
    auto* diamond = new QLabel(m_chip);
    UIScale::track(diamond, [diamond] {
        SymbolGlyph::show(diamond, QStringLiteral("diamond.fill"), kOfflinePurple, UIScale::px(diamond, 8));
    });
    chip->addWidget(diamond);
    m_chipText = new QLabel(m_chip);
    m_chipText->setTextFormat(Qt::PlainText);
    UIScale::followText(m_chipText, UIScale::kCallout);
    chip->addWidget(m_chipText);
    KitLook::setTip(m_chip,
                    L("Planeeritud seadmed, mida veel võrgus pole – vali kast, et muuta nime ja sagedust",
                      "Planned devices that are not on the network yet – select a tile to edit its name "
                      "and frequency"));
    left->addWidget(m_chip);

    QPushButton* plan = planningButton(L("Planeeri offline-seadmeid…", "Plan offline devices…"),
                                       QStringLiteral("shippingbox"), QStringLiteral("planningPlan"), title);
    KitLook::setTip(plan,
                    L("Lisa seadmed, mida veel võrgus pole: vali mudelid, paigutus ja omadused (nimed, "
                      "sagedused)",
                      "Add devices that are not on the network yet: choose models, allocation and properties "
                      "(names, frequencies)"));
    // open() returns at once, so the wizard has to live on the heap and delete itself on closing.
    // Its parent is the window, not the bar, so it can outlast the bar.
    connect(plan, &QPushButton::clicked, this, [this] {
        auto* wizard = new AddDevicesWizard({m_model->kind()}, {}, {}, 0, window());
        wizard->setAttribute(Qt::WA_DeleteOnClose);
        wizard->open();
    });
    left->addWidget(plan);

    QPushButton* import =
        planningButton(L("Impordi sagedused (plenqo)…", "Import frequencies (plenqo)…"),
                       QStringLiteral("square.and.arrow.down"), QStringLiteral("planningImport"), title);
    KitLook::setTip(import,
                    L("plenqoi CSV-failist: kanalite nimed ja sagedused selle süsteemi seadmetele",
                      "From an plenqo CSV file: channel names and frequencies for this system's devices"));
    connect(import, &QPushButton::clicked, this,
            [this] { presentPlenqoImportSheet(m_model->kind(), window()); });
    left->addWidget(import);

    m_rack = planningButton(L("Järjesta riiuli järgi…", "Sort by rack…"), QStringLiteral("list.number"),
                            QStringLiteral("planningRack"), title);
    KitLook::setTip(m_rack,
                    L("Võrgus olevad seadmed vilguvad ükshaaval – vajuta „See on järgmine“ riiuli "
                      "järjekorras (vähemalt 2 seadet võrgus)",
                      "Devices on the network blink one at a time – press “This is next” in rack order "
                      "(at least 2 devices online)"));
    connect(m_rack, &QPushButton::clicked, this,
            [this] { presentRackOrderSheet({m_model->kind()}, window()); });
    // Whether the kind has a rack is asked once, here; refresh() changes only whether the button
    // is enabled.
    m_rack->setVisible(m_model->hasRack());
    left->addWidget(m_rack);

    auto* waiting = new WaitingCapsule(nullptr);
    // refresh() casts this pointer back to WaitingCapsule, so nothing but a WaitingCapsule may be
    // stored in it.
    m_waiting = waiting;
    KitLook::setTip(waiting,
                    L("Võrgust leitud, veel lisamata seadmed – seo need offline seadmetega või lisa",
                      "Devices found on the network, not added yet – bind them to offline devices or add "
                      "them"));
    // The empty braces open the sheet with no particular devices passed in.
    connect(waiting, &QAbstractButton::clicked, this,
            [this] { presentBindDevicesSheet(m_model->kind(), {}, window()); });

    auto* header = new AdaptiveHeader(title, waiting, this);
    auto* column = new QVBoxLayout(this);
    column->addWidget(header);
    UIScale::track(this, [this, column] {
        column->setContentsMargins(UIScale::px(this, 14), UIScale::px(this, 6), UIScale::px(this, 14),
                                   UIScale::px(this, 6));
    });

    // Connected first, then called once, so the bar shows the present state without waiting for a
    // change.
    connect(m_model, &PlanningBarModel::changed, this, &SystemPlanningBar::refresh);
    refresh();
}

SystemPlanningBar::~SystemPlanningBar()
{
    // The page around it stops its family while its children go, and the
    // family's change reaches the model before the model goes: the bar is
    // gone by then.
    disconnect(m_model, nullptr, this, nullptr);
}

void SystemPlanningBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Thins the text colour rather than using a fixed grey, so the strip turns slightly darker on
    // a light palette and slightly lighter on a dark one.
    QColor shade = palette().color(QPalette::WindowText);
    shade.setAlphaF(0.035);
    p.fillRect(rect(), shade);
}

// Brings the chip, rack button and capsule in line with the model. Texts are fetched only for
// parts that are shown; a hidden part keeps its old text until it appears again.
void SystemPlanningBar::refresh()
{
    const int offline = m_model->offlineCount();
    m_chip->setVisible(offline >= 1);
    if (offline >= 1)
        m_chipText->setText(m_model->chipText());
    m_rack->setEnabled(m_model->rackEnabled());

    auto* waiting = static_cast<WaitingCapsule*>(m_waiting);
    const PlanningBarModel::Waiting state = m_model->waiting();
    waiting->setVisible(state != PlanningBarModel::Waiting::hidden);
    if (state != PlanningBarModel::Waiting::hidden) {
        waiting->setText(m_model->waitingText());
        // Green marks the `waiting` state; any other visible state gets the quieter secondary
        // colour, on the dot and so on the ground as well.
        waiting->setDot(state == PlanningBarModel::Waiting::waiting ? KitLook::kGreen
                                                                    : KitLook::secondary(this));
        // sizeHint depends on the text, so the layout must ask for it again; without that, a
        // longer text could be cut off.
        waiting->updateGeometry();
    }
}
