#include "ui/frequency/hub/HubSystemsBar.h"

#include "coordination/external/ExternalDevices.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "ui/kit/chrome/FlowRowLayout.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

using SystemsSwitch = HubSpectrumModel::Switch;

} // namespace

// ---- chip ----------------------------------------------------------------------------------

HubSystemChip::HubSystemChip(const QColor& color, QWidget* parent)
    : QAbstractButton(parent)
    , m_color(color)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    UIScale::followText(this, UIScale::kCaption);
}

void HubSystemChip::setColor(const QColor& color)
{
    m_color = color;
    update();
}

QSize HubSystemChip::sizeHint() const
{
    const QFontMetrics fm(font());
    const int w = UIScale::px(this, 7 + 12 + 5 + 7) + fm.horizontalAdvance(text());
    const int h = std::max(UIScale::px(this, 10), fm.height()) + UIScale::px(this, 6);
    return {w, h};
}

void HubSystemChip::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const bool on = isChecked();
    p.setOpacity(on ? 1.0 : 0.6);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor capsule = KitLook::secondary(this);
    capsule.setAlphaF(on ? 0.12f : 0.04f);
    p.setPen(Qt::NoPen);
    p.setBrush(capsule);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);

    const double left = UIScale::pt(this, 7);
    const QRectF swatch(left, (height() - UIScale::pt(this, 10)) / 2.0, UIScale::pt(this, 12),
                        UIScale::pt(this, 10));
    p.setPen(QPen(m_color, UIScale::pt(this, 1.5)));
    p.setBrush(on ? QBrush(m_color) : Qt::NoBrush);
    p.drawRoundedRect(swatch, UIScale::pt(this, 2), UIScale::pt(this, 2));

    p.setPen(palette().color(QPalette::WindowText));
    const QRectF textBox(swatch.right() + UIScale::pt(this, 5), 0, width(), height());
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, text());
}

// ---- bar -----------------------------------------------------------------------------------

HubSystemsBar::HubSystemsBar(HubSpectrumModel& model, std::function<void()> openExternal, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    // The chips go on in a second line where the page is narrower than all
    // of them: with every family on they are wider than the page's least width.
    auto* row = new FlowRowLayout(this);
    row->setGaps(6, 6);
    row->setRowAlignment(Qt::AlignVCenter);
    m_show = new QLabel(this);
    UIScale::followText(m_show, UIScale::kCaption);
    KitLook::followSecondary(m_show);
    row->addWidget(m_show);

    const auto addChip = [this, row](SystemsSwitch which, const QColor& color) {
        auto* chip = new HubSystemChip(color, this);
        chip->setObjectName(HubSpectrumModel::key(which));
        connect(chip, &QAbstractButton::clicked, this,
                [this, which] { m_model.setShown(which, !m_model.isShown(which)); });
        m_chips.insert(int(which), chip);
        row->addWidget(chip);
    };
    addChip(SystemsSwitch::zadezavu, KitLook::accent(this));
    for (const OtherSystemKind kind : FamilyRegistry::shared().spectrumKinds()) {
        auto* chip = new HubSystemChip(FamilyRegistry::shared().descriptor(kind)->carrierColor(), this);
        chip->setObjectName(HubSpectrumModel::familyKey(kind));
        connect(chip, &QAbstractButton::clicked, this,
                [this, kind] { m_model.setFamilyShown(kind, !m_model.isFamilyShown(kind)); });
        m_familyChips.insert(kind, chip);
        row->addWidget(chip);
    }
    addChip(SystemsSwitch::external, ExternalDevices::color());

    m_external = new QPushButton(this);
    m_external->setObjectName(QStringLiteral("hubExternalDevices"));
    UIScale::followText(m_external, UIScale::kCaption);
    SymbolButton::set(m_external, QStringLiteral("person.2.wave.2"), 12);
    connect(m_external, &QPushButton::clicked, this, [openExternal = std::move(openExternal)] {
        if (openExternal)
            openExternal();
    });
    row->addWidget(m_external);

    KitLook::followPalette(this, [this] {
        if (HubSystemChip* zadezavu = m_chips.value(int(SystemsSwitch::zadezavu)))
            zadezavu->setColor(KitLook::accent(this));
    });
    connect(&m_model, &HubSpectrumModel::changed, this, &HubSystemsBar::sync);
    // A family switched on or off shows or hides its chip at once.
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, &HubSystemsBar::sync);
    sync();
}

HubSystemChip* HubSystemsBar::chip(SystemsSwitch which) const
{
    HubSystemChip* c = m_chips.value(int(which));
    return c && !c->isHidden() ? c : nullptr;
}

HubSystemChip* HubSystemsBar::familyChip(OtherSystemKind kind) const
{
    HubSystemChip* c = m_familyChips.value(kind);
    return c && !c->isHidden() ? c : nullptr;
}

void HubSystemsBar::sync()
{
    m_show->setText(L("Näita:", "Show:"));
    const auto set = [this](SystemsSwitch which, const QString& title, const QString& tip) {
        HubSystemChip* c = m_chips.value(int(which));
        c->setText(title);
        c->setChecked(m_model.isShown(which));
        KitLook::setTip(c, tip);
        c->updateGeometry();
    };
    set(SystemsSwitch::zadezavu,
        QStringLiteral("Zadezavu (") + QString::number(m_model.liveStations().size()) + u')',
        L("Ühendatud Zadezavu baasjaamade RF-kanalid (offline simulaatorid ei ole siin)",
          "RF Channels of connected Zadezavu base stations (offline simulators are not shown here)"));
    for (auto it = m_familyChips.cbegin(); it != m_familyChips.cend(); ++it) {
        HubSystemChip* c = it.value();
        c->setText(FamilyRegistry::shared().descriptor(it.key())->chipName());
        c->setChecked(m_model.isFamilyShown(it.key()));
        KitLook::setTip(c, L("Klõps näitab / peidab", "Click to show / hide"));
        c->updateGeometry();
        c->setVisible(OtherSystems::shared().isEnabled(it.key()));
    }
    const ExternalDevices& ext = ExternalDevices::shared();
    const QString project = ext.active() ? ext.active()->name : QString();
    set(SystemsSwitch::external,
        L("Välised (", "External (") + QString::number(ext.enabledGroups().size()) + u')',
        L(QStringLiteral("Käsitsi lisatud seadmed – projekt „") + project + QStringLiteral("“"),
          QStringLiteral("Manually added devices – project “") + project + QStringLiteral("”")));

    m_external->setText(L("Välised seadmed…", "External devices…"));
    KitLook::setTip(m_external,
                    L("Lisa teiste tiimide mikrofonid, IEM-id, intercom, TV jm (projektide kaupa)",
                      "Add other teams' microphones, IEMs, intercom, TV etc. (per project)"));
}
