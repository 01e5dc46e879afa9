#include "ui/frequency/wizard/CoordScanStep.h"

#include "coordination/scans/ScanLibrary.h"
#include "coordination/screen/CoordinationModel.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/families/FamilyScanCard.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"
#include "zadezavu/store/StationIdentity.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QUuid>
#include <QVBoxLayout>

namespace {

/// A titled box whose column fills its width.
QGroupBox* coordCard(const QString& title, QWidget* parent, QVBoxLayout** column)
{
    auto* box = new QGroupBox(title, parent);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(box);
    UIScale::track(box, [box, layout] {
        layout->setSpacing(UIScale::px(box, 6));
        layout->setContentsMargins(UIScale::px(box, 8), UIScale::px(box, 4), UIScale::px(box, 8),
                                   UIScale::px(box, 8));
    });
    *column = layout;
    return box;
}

QLabel* coordCaption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    UIScale::followText(label, UIScale::kCaption);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

CoordScanStep::CoordScanStep(CoordinationModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("coordScanStep"));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    if (!StationIdentity::isOffline(m_model.store())) {
        const FamilyViewRegistry& registry = FamilyViewRegistry::shared();
        for (const OtherSystemKind kind : registry.scanKinds()) {
            const auto& make = registry.views(kind)->scans->card;
            FamilyScanCard* card = make ? make(this) : nullptr;
            if (!card)
                continue;
            connect(card, &FamilyScanCard::liveScan, &m_model, &CoordinationModel::setLiveScan);
            connect(card, &FamilyScanCard::finished, &m_model,
                    [this](const QString& id) { m_model.setDeviceScanSelected(id, true); });
            m_familyCards.append(card);
        }
    }
    sync();
}

QString CoordScanStep::structureKey() const
{
    QStringList parts{m_model.zadezavuScanName(), QString::number(m_model.zadezavuScan().size()),
                      QString::number(StationIdentity::isOffline(m_model.store()))};
    parts << m_model.liveCardAntennas().join(u',');
    for (const StoredScan& s : ScanLibrary::shared().scans())
        parts << s.idText() + s.name + s.source + s.rangeText();
    for (const FamilyDeviceScan& scan : m_model.deviceScans())
        parts << scan.kind.rawValue() + scan.result.id + scan.result.receiverName;
    parts << m_model.externalSummary() << QString::number(m_model.hasCoordinatedExternal())
          << QString::number(m_model.outcome().has_value());
    return parts.join(u'\n');
}

void CoordScanStep::sync()
{
    const QString key = structureKey();
    if (key != m_key || !m_cards) {
        m_key = key;
        rebuild();
        return;
    }
    for (QCheckBox* box : m_cards->findChildren<QCheckBox*>()) {
        const QSignalBlocker block(box);
        const QString kind = box->property("source").toString();
        const QString id = box->property("sourceId").toString();
        if (kind == u"zadezavu")
            box->setChecked(m_model.useZadezavu());
        else if (kind == u"live")
            box->setChecked(m_model.useLiveZadezavu().contains(id));
        else if (kind == u"library")
            box->setChecked(m_model.libSelection().contains(QUuid::fromString(id)));
        else if (kind == u"device")
            box->setChecked(m_model.deviceScanSelection().contains(id));
    }
}

void CoordScanStep::rebuild()
{
    // The old boxes go from the event loop: one of them may be delivering
    // the click that led here.
    if (m_cards) {
        m_cards->hide();
        m_cards->deleteLater();
    }
    m_cards = new QWidget(this);
    auto* row = new QHBoxLayout(m_cards);
    row->setContentsMargins(0, 0, 0, 0);
    UIScale::track(m_cards, [cards = m_cards, row] { row->setSpacing(UIScale::px(cards, 12)); });
    row->setAlignment(Qt::AlignTop);
    for (FamilyScanCard* card : std::as_const(m_familyCards)) {
        // Moved into the new row, the old one about to go.
        if (!card)
            continue;
        row->addWidget(card, 1, Qt::AlignTop);
        card->setVisible(true);
    }
    if (!m_model.embedded())
        row->addWidget(zadezavuLiveCard(m_cards), 1, Qt::AlignTop);
    row->addWidget(earlierScansCard(m_cards), 1, Qt::AlignTop);
    if (!StationIdentity::isOffline(m_model.store()))
        row->addWidget(externalCard(m_cards), 1, Qt::AlignTop);
    m_row->addWidget(m_cards);
}

QWidget* CoordScanStep::zadezavuLiveCard(QWidget* parent)
{
    QVBoxLayout* column = nullptr;
    QGroupBox* box = coordCard(QStringLiteral("Zadezavu"), parent, &column);
    box->setObjectName(QStringLiteral("zadezavuLiveCard"));
    const QStringList antennas = m_model.liveCardAntennas();
    for (const QString& id : antennas) {
        auto* check = new QCheckBox(L("Antenn ", "Antenna ") + id.toUpper() + L(" (elav)", " (live)"), box);
        check->setProperty("source", QStringLiteral("live"));
        check->setProperty("sourceId", id);
        check->setChecked(m_model.useLiveZadezavu().contains(id));
        connect(check, &QCheckBox::toggled, this,
                [this, id](bool on) { m_model.setLiveZadezavuUsed(id, on); });
        column->addWidget(check);
    }
    if (antennas.isEmpty())
        column->addWidget(coordCaption(L("Ükski antenn ei skaneeri. Programm ei pane antenni ise skaneerima "
                                         "(see võib teha tööd) – lülita "
                                         "antenn skaneerima RF Configuration vaates.",
                                         "No antenna is scanning. The app does not switch an antenna to "
                                         "scanning by itself (it may be in "
                                         "use) – switch one to scanning in RF Configuration."),
                                       box));
    return box;
}

QWidget* CoordScanStep::earlierScansCard(QWidget* parent)
{
    QVBoxLayout* column = nullptr;
    QGroupBox* box = coordCard(L("Varasemad skaneeringud", "Earlier scans"), parent, &column);
    box->setObjectName(QStringLiteral("earlierScansCard"));

    auto* scroll = new QScrollArea(box);
    scroll->setObjectName(QStringLiteral("sourcesRow"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto* strip = new QWidget(scroll);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(L("Skaneeringud:", "Scans:"), strip);
    title->setForegroundRole(QPalette::PlaceholderText);
    row->addWidget(title);

    auto* zadezavu = new QCheckBox(m_model.zadezavuScanName(), strip);
    zadezavu->setProperty("source", QStringLiteral("zadezavu"));
    zadezavu->setChecked(m_model.useZadezavu());
    zadezavu->setEnabled(!m_model.zadezavuScan().isEmpty());
    ShellTip::set(zadezavu, m_model.zadezavuScan().isEmpty()
                                ? L("Frequency Scan vaates pole praegu mõõtmisi",
                                    "There are no measurements in the Frequency Scan view right now")
                                : L("Kasuta praegust Zadezavu skaneeringut (Peak)",
                                    "Use the current Zadezavu scan (Peak)"));
    connect(zadezavu, &QCheckBox::toggled, this, [this](bool on) { m_model.setUseZadezavu(on); });
    row->addWidget(zadezavu);

    for (const StoredScan& s : ScanLibrary::shared().scans()) {
        auto* check = new QCheckBox(s.name, strip);
        check->setProperty("source", QStringLiteral("library"));
        check->setProperty("sourceId", s.id.toString());
        check->setChecked(m_model.libSelection().contains(s.id));
        ShellTip::set(check, s.source + QStringLiteral(" · ") + s.rangeText());
        const QUuid id = s.id;
        connect(check, &QCheckBox::toggled, this, [this, id](bool on) { m_model.setLibSelected(id, on); });
        row->addWidget(check);
    }
    for (const FamilyDeviceScan& scan : m_model.deviceScans()) {
        const FamilyViews* family = FamilyViewRegistry::shared().views(scan.kind);
        const FamilyScanViews* views = family && family->scans ? &*family->scans : nullptr;
        const DeviceScanResult& r = scan.result;
        auto* check =
            new QCheckBox(views && views->sourceLabel ? views->sourceLabel(r) : r.receiverName, strip);
        check->setProperty("source", QStringLiteral("device"));
        check->setProperty("sourceId", r.id);
        check->setChecked(m_model.deviceScanSelection().contains(r.id));
        ShellTip::set(check, views && views->sourceTip
                                 ? views->sourceTip(r)
                                 : QLocale().toString(r.date.toLocalTime(), QLocale::ShortFormat));
        const QString id = r.id;
        connect(check, &QCheckBox::toggled, this,
                [this, id](bool on) { m_model.setDeviceScanSelected(id, on); });
        row->addWidget(check);
    }
    row->addStretch(1);
    scroll->setWidget(strip);
    UIScale::track(strip, [strip, row, scroll] {
        row->setSpacing(UIScale::px(strip, 12));
        scroll->setMinimumHeight(strip->sizeHint().height() + UIScale::px(strip, 4));
    });
    column->addWidget(scroll);

    auto* import = new QPushButton(L("Too sisse fail…", "Import file…"), box);
    import->setObjectName(QStringLiteral("importScan"));
    ShellTip::set(import,
                  L("Lisa varasem skaneering failist (WSM CSV, Corvaneth Air CSV) – see salvestub teeki",
                    "Add an earlier scan from a file (WSM CSV, Corvaneth Air CSV) – it is saved to the "
                    "library"));
    connect(import, &QPushButton::clicked, &m_model, &CoordinationModel::importRequested);
    column->addWidget(import, 0, Qt::AlignLeft);
    return box;
}

QWidget* CoordScanStep::externalCard(QWidget* parent)
{
    QVBoxLayout* column = nullptr;
    QGroupBox* box = coordCard(L("Välised seadmed", "External devices"), parent, &column);
    box->setObjectName(QStringLiteral("externalCard"));
    column->addWidget(coordCaption(m_model.externalSummary(), box));
    auto* buttons = new QHBoxLayout;
    auto* manage = new QPushButton(L("Halda…", "Manage…"), box);
    manage->setObjectName(QStringLiteral("manageExternal"));
    connect(manage, &QPushButton::clicked, &m_model, &CoordinationModel::externalRequested);
    buttons->addWidget(manage);
    if (m_model.hasCoordinatedExternal()) {
        auto* confirm = new QPushButton(L("Kinnita väliste sagedused", "Confirm external frequencies"), box);
        confirm->setObjectName(QStringLiteral("confirmExternal"));
        confirm->setEnabled(m_model.outcome().has_value());
        ShellTip::set(confirm,
                      L("Salvestab arvutatud sagedused koordineeritavatele välistele gruppidele (eksport "
                        "Halda… aknas)",
                        "Saves the calculated frequencies to the coordinated external groups (export in "
                        "the Manage… window)"));
        connect(confirm, &QPushButton::clicked, this, [this] { m_model.confirmExternal(); });
        buttons->addWidget(confirm);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    return box;
}
