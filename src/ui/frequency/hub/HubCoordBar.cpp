#include "ui/frequency/hub/HubCoordBar.h"

#include "coordination/hub/HubSpectrumModel.h"
#include "coordination/stores/BackupFrequencies.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/frequency/hub/lists/HubRowParts.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/chrome/AdaptiveHeader.h"
#include "ui/kit/chrome/FlowRowLayout.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QPushButton* coordBarButton(const QString& text, const QString& symbol, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    if (!symbol.isEmpty())
        SymbolButton::set(b, symbol, 12);
    return b;
}

} // namespace

HubCoordBar::HubCoordBar(HubSpectrumModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    UIScale::followText(this, UIScale::kCaption);
    // One row, the changes at its trailing edge, while it fits; in a window
    // too narrow for it the controls go on in a second line and the changes
    // below them, rather than widening the page past its room.
    auto* controls = new QWidget(this);
    auto* row = new FlowRowLayout(controls);
    row->setGaps(10, 6);
    row->setRowAlignment(Qt::AlignVCenter);

    m_calculate = coordBarButton(L("Arvuta", "Calculate"), QStringLiteral("wand.and.stars"), controls);
    connect(m_calculate, &QPushButton::clicked, this, [this] { m_model.compute(); });
    row->addWidget(m_calculate);
    m_computing = new ActivitySpinner(12, controls);
    row->addWidget(m_computing);

    m_viewOnly = new HubBadge(controls);
    m_viewOnly->set(
        QStringLiteral("eye"), KitColors::orange(),
        L("kõik View only – Arvuta ei muuda midagi", "all View only – Calculate changes nothing"));
    row->addWidget(m_viewOnly);
    m_conflicts = new HubBadge(controls);
    row->addWidget(m_conflicts);
    m_notFit = new HubBadge(controls);
    row->addWidget(m_notFit);

    m_backups = coordBarButton(L("Varud", "Backups"), QStringLiteral("lifepreserver"), controls);
    connect(m_backups, &QPushButton::clicked, this, [this] { m_model.computeBackups(); });
    row->addWidget(m_backups);
    m_count = new HubStepper(0, 8, controls);
    connect(m_count, &HubStepper::stepped, this,
            [](int value) { BackupFrequencies::shared().setCountPerSystem(value); });
    row->addWidget(m_count);
    m_computingBackups = new ActivitySpinner(12, controls);
    row->addWidget(m_computingBackups);

    m_imd = new QCheckBox(QStringLiteral("IMD"), controls);
    connect(m_imd, &QCheckBox::toggled, this,
            [this](bool on) { m_model.setShown(HubSpectrumModel::Switch::imd, on); });
    row->addWidget(m_imd);
    m_draw = new QPushButton(L("Joonista välistus", "Draw exclusion"), controls);
    m_draw->setCheckable(true);
    connect(m_draw, &QPushButton::toggled, this, [this](bool on) { m_model.setDrawExclusion(on); });
    row->addWidget(m_draw);

    auto* changes = new QWidget(this);
    auto* changesRow = new QHBoxLayout(changes);
    changesRow->setContentsMargins(0, 0, 0, 0);
    m_changes = new QLabel(changes);
    KitLook::followSecondary(m_changes);
    changesRow->addWidget(m_changes);
    m_discard = new QPushButton(L("Tühista", "Discard"), changes);
    connect(m_discard, &QPushButton::clicked, this, [this] { m_model.discard(); });
    changesRow->addWidget(m_discard);
    m_send =
        coordBarButton(L("Saada seadmetesse…", "Send to devices…"), QStringLiteral("paperplane"), changes);
    m_send->setDefault(true);
    connect(m_send, &QPushButton::clicked, this, &HubCoordBar::sendRequested);
    changesRow->addWidget(m_send);
    m_changesPart = changes;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new AdaptiveHeader(controls, changes, this));
    UIScale::track(this, [this, changesRow] { changesRow->setSpacing(UIScale::px(this, 10)); });
    connect(&m_model, &HubSpectrumModel::changed, this, &HubCoordBar::sync);
    connect(&BackupFrequencies::shared(), &BackupFrequencies::countPerSystemChanged, this,
            &HubCoordBar::sync);
    sync();
}

void HubCoordBar::sync()
{
    const HubCoordState& state = m_model.state();
    const bool channels = m_model.hasChannels();

    m_calculate->setEnabled(channels && !m_model.computing());
    KitLook::setTip(
        m_calculate,
        L("Leiab lukustamata kanalitele sagedused: skaneeringu välistused (v.a oma seadmed), "
          "käsitsi välistused, Zadezavu RF-kanalid, vahed ja IMD. Seadmetesse ei saadeta enne "
          "kinnitust.",
          "Finds frequencies for unlocked channels: scan exclusions (except own devices), manual "
          "exclusions, Zadezavu RF Channels, spacing and IMD. Nothing is sent to the devices before "
          "you confirm."));
    m_computing->setVisible(m_model.computing());

    m_viewOnly->setVisible(m_model.allViewOnly());
    KitLook::setTip(m_viewOnly, L("Süsteemid alustavad View only režiimis. Lülita süsteemi lehel Online, et "
                                  "koordineerimine saaks sagedusi muuta ja saata.",
                                  "Systems start in View only. Switch a system to Online on its page so "
                                  "coordination can change and send frequencies."));

    if (state.conflicts.isEmpty()) {
        m_conflicts->set(QStringLiteral("checkmark.circle.fill"), KitColors::green(),
                         L("konflikte pole", "no conflicts"));
        KitLook::setTip(m_conflicts, QString());
    } else {
        m_conflicts->set(QStringLiteral("exclamationmark.triangle.fill"), KitColors::red(),
                         QString::number(state.conflicts.size()) + L(" konfliktis", " in conflict"));
        QStringList lines;
        for (const HubConflict& c : state.conflicts)
            lines.append(c.name + QStringLiteral(": ") + c.warnings.join(QStringLiteral("; ")));
        KitLook::setTip(m_conflicts, lines.join(QLatin1Char('\n')));
    }

    m_notFit->setVisible(!state.notFit.isEmpty());
    if (!state.notFit.isEmpty()) {
        m_notFit->set(QStringLiteral("xmark.octagon.fill"), KitColors::orange(),
                      QString::number(state.notFit.size()) + L(" ei mahu", " don't fit"));
        KitLook::setTip(m_notFit, L("Sobivat sagedust ei leitud: ", "No suitable frequency found: ") +
                                      state.notFit.join(QStringLiteral(", ")));
    }

    const qint64 count = BackupFrequencies::shared().countPerSystem();
    m_backups->setEnabled(channels && !m_model.computingBackups());
    KitLook::setTip(m_backups,
                    L(QStringLiteral("Arvutab igale süsteemile ") + QString::number(count) +
                          QStringLiteral(" varusagedust, mis sobivad praeguse plaani ja üksteisega "
                                         "(olemasolevad sobivad jäävad alles)"),
                      QStringLiteral("Calculates ") + QString::number(count) +
                          QStringLiteral(" backup frequencies per system that fit the current plan and each "
                                         "other (existing fitting ones are kept)")));
    m_count->setDisplay(int(std::clamp<qint64>(count, 0, 8)), QString::number(count));
    KitLook::setTip(m_count,
                    L("Varusageduste arv süsteemi kohta", "Number of backup frequencies per system"));
    m_computingBackups->setVisible(m_model.computingBackups());

    {
        const QSignalBlocker quiet(m_imd);
        m_imd->setChecked(m_model.isShown(HubSpectrumModel::Switch::imd));
    }
    KitLook::setTip(m_imd, L("Intermodulatsiooni produktid graafiku all (roosa: pikem = 3. järk, lühem = 5. "
                             "järk)",
                             "Intermodulation products at the bottom of the chart (pink: longer = 3rd order, "
                             "shorter = 5th order)"));
    {
        const QSignalBlocker quiet(m_draw);
        m_draw->setChecked(m_model.drawExclusion());
    }
    KitLook::setTip(m_draw, L("Sees: lohista graafikul ala, mida koordineerimine ei tohi kasutada (põhjuse "
                              "saad lisada nimekirjas). Väljas: lohistamine suumib.",
                              "On: drag an area on the chart that coordination must not use (add the reason "
                              "in the list). Off: dragging zooms."));

    const bool changes = !state.changes.isEmpty();
    m_changesPart->setVisible(changes);
    m_changes->setVisible(changes);
    m_discard->setVisible(changes);
    m_send->setVisible(changes);
    m_changes->setText(QString::number(state.changes.size()) + L(" muudatust", " changes"));
    m_send->setEnabled(!m_model.deploying());
}
