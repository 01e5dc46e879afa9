#include "ui/zadezavu/maintenance/NewStationChoiceView.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/InfoRow.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/maintenance/AppSheetPresenter.h"
#include "ui/zadezavu/maintenance/BaseStationResetView.h"
#include "ui/zadezavu/maintenance/MaintenanceHeader.h"
#include "ui/zadezavu/maintenance/MaintenancePrompts.h"
#include "ui/zadezavu/setup/LoadSetupSheet.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/maintenance/ResetPageRules.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

NewStationChoiceView::NewStationChoiceView(WriteTab tab, std::function<void()> onClose,
                                           MaintenanceWindow& window, QWidget* parent)
    : QWidget(parent)
    , m_tab(std::move(tab))
    , m_onClose(std::move(onClose))
    , m_window(window)
{
    setObjectName(QStringLiteral("newStationChoice"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    outer->addWidget(m_stack);

    m_chooser = new QWidget(m_stack);
    UIScale::track(m_chooser, [this] { m_chooser->setFixedWidth(UIScale::px(m_chooser, 560)); });
    auto* column = new QVBoxLayout(m_chooser);
    UIScale::trackLayout(this, column, 14, QMarginsF(20, 20, 20, 20));

    QLabel* title = MaintenanceHeader::add(
        column, this, m_chooser, QStringLiteral("network"),
        [](const QWidget* icon) { return KitLook::accent(icon); },
        [] { return L("Uus baasjaam lisatud", "New base station added"); },
        [this] {
            auto* question = new QLabel(m_chooser);
            MaintenanceWords::text(question, [] {
                return L("Mida teha selle baasjaama praeguste seadetega?",
                         "What should happen to this base station's current settings?");
            });
            KitLook::followSecondary(question);
            return question;
        });
    title->setObjectName(QStringLiteral("title"));

    auto* now = new QGroupBox(m_chooser);
    MaintenanceWords::title(now, [] { return L("Baasjaamas praegu", "Currently on the base station"); });
    auto* grid = new QGridLayout(now);
    UIScale::trackLayout(this, grid, -1, QMarginsF(4, 4, 4, 4));
    UIScale::track(grid, this, [this, grid] {
        grid->setHorizontalSpacing(UIScale::px(this, 14));
        grid->setVerticalSpacing(UIScale::px(this, 5));
    });
    m_name = InfoRow::add(grid, QString(), QString());
    MaintenanceWords::text(qobject_cast<QLabel*>(grid->itemAtPosition(grid->rowCount() - 1, 0)->widget()),
                           [] { return L("Nimi", "Name"); });
    m_host = InfoRow::add(grid, QString(), QString());
    MaintenanceWords::text(qobject_cast<QLabel*>(grid->itemAtPosition(grid->rowCount() - 1, 0)->widget()),
                           [] { return L("IP-aadress", "IP address"); });
    m_devices = InfoRow::add(grid, QStringLiteral("Mobile Devices"), QString());
    m_links = InfoRow::add(grid, QStringLiteral("Audio Links"), QString());
    m_channels = InfoRow::add(grid, QStringLiteral("RF Channels"), QString());
    m_channels->setObjectName(QStringLiteral("rfChannels"));
    grid->setColumnStretch(1, 1);
    column->addWidget(now);

    m_choices = new QButtonGroup(this);
    auto* choices = new QVBoxLayout;
    const QList<MaintenanceWords::Words> texts{
        [] { return L("Kasuta baasjaama praeguseid seadeid", "Use the base station's current settings"); },
        [] {
            return L("Alusta puhtalt (lähtesta lingid, marsruutimine ja seadmete seaded)",
                     "Start clean (reset links, routing and device settings)");
        },
        [] { return L("Laadi seadistusfail…", "Load a setup file…"); }};
    for (int i = 0; i < texts.size(); ++i) {
        auto* radio = new QRadioButton(m_chooser);
        radio->setObjectName(QStringLiteral("choice%1").arg(i));
        MaintenanceWords::text(radio, texts.at(i));
        MaintenanceWords::tip(radio, [] {
            return L("Vaikimisi jääb kõik baasjaamas nii, nagu on",
                     "By default everything on the base station stays as it is");
        });
        m_choices->addButton(radio, i);
        choices->addWidget(radio);
    }
    m_choices->button(0)->setChecked(true);
    connect(m_choices, &QButtonGroup::idClicked, this, [this] { refresh(); });
    column->addLayout(choices);

    m_lock = new QLabel(m_chooser);
    m_lock->setObjectName(QStringLiteral("lock"));
    m_lock->setWordWrap(true);
    m_lock->setTextFormat(Qt::PlainText);
    KitLook::setSignalColor(m_lock, KitColors::orange());
    column->addWidget(m_lock);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_continue = new QPushButton(m_chooser);
    MaintenanceWords::text(m_continue, [] { return L("Jätka", "Continue"); });
    m_continue->setObjectName(QStringLiteral("continue"));
    m_continue->setDefault(true);
    connect(m_continue, &QPushButton::clicked, this, &NewStationChoiceView::proceed);
    buttons->addWidget(m_continue);
    column->addLayout(buttons);
    m_stack->addWidget(m_chooser);

    // No Cancel here: Esc does what keeping the settings does.
    m_window.setEscape([this] {
        if (m_stack->currentWidget() == m_chooser)
            m_onClose();
    });
    QList<StationFact> facts = StationIdentity::nameFacts();
    facts << StationFact::ReadOnlyReason << StationFact::Host;
    StationChanges::hear(
        *m_tab.read,
        {ResourcePaths::kPaired, ResourcePaths::kLinks, ResourcePaths::kChannels, ResourcePaths::kSite},
        facts, this, [this] { refresh(); });
    KitText::followLanguage(this, [this] { refresh(); });
}

int NewStationChoiceView::choice() const
{
    return m_choices->checkedId();
}

void NewStationChoiceView::setChoice(int choice)
{
    if (QAbstractButton* button = m_choices->button(choice))
        button->setChecked(true);
    refresh();
}

void NewStationChoiceView::refresh()
{
    m_name->setText(StationIdentity::displayName(*m_tab.read));
    m_host->setText(StationIdentity::host(*m_tab.read));
    m_devices->setText(QString::number(m_tab.read.get()->devices().size()));
    m_links->setText(QString::number(m_tab.read.get()->audioLinks().size()));
    m_channels->setText(ResetPageRules::frequencies(m_tab.read.get()->rfChannels()));
    const std::optional<QString> reason = StationNotices::readOnlyReason(*m_tab.read);
    for (QAbstractButton* button : m_choices->buttons())
        button->setEnabled(!reason);
    m_lock->setVisible(reason.has_value());
    if (reason)
        m_lock->setText(L("Muutmine on lukus (", "Editing is locked (") + *reason +
                        L(") – praegu saab ainult praeguseid seadeid kasutada.",
                          ") – only the current settings can be used for now."));
    KitLook::setTip(m_continue, ResetPageRules::continueTip(reason ? 0 : choice()));
}

void NewStationChoiceView::proceed()
{
    if (StationNotices::readOnlyReason(*m_tab.read) || choice() == 0) {
        m_onClose();
        return;
    }
    if (choice() == 1) {
        showReset(true);
        return;
    }
    // Cancelled, the chooser stays, on this choice.
    MaintenancePrompts::pickSetupFile(this, [](NewStationChoiceView& view, const SetupFile& file) {
        auto* sheet =
            new LoadSetupSheet(file, std::nullopt, view.m_tab.writes, view.m_tab.connection, &view.m_window);
        // However the sheet ends, the new-station window ends with it.
        connect(sheet, &QDialog::finished, &view, [close = view.m_onClose] { close(); });
        SheetOverlay::present(sheet, &view.m_window);
    });
}

void NewStationChoiceView::showReset(bool shown)
{
    if (!shown) {
        QWidget* page = m_stack->currentWidget();
        m_stack->setCurrentWidget(m_chooser);
        if (page != m_chooser)
            page->deleteLater();
        m_window.setEscape([this] { m_onClose(); });
        m_window.adjustSize();
        return;
    }
    BaseStationResetView::Setup setup;
    setup.embeddedTitle = [] { return L("Alusta puhtalt", "Start clean"); };
    setup.onBack = [this] { showReset(false); };
    setup.confirmWithCheckbox = true;
    setup.options.deviceSettings = true;
    auto* page = new BaseStationResetView(m_tab, m_onClose, std::move(setup), m_stack);
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
    m_window.setEscape([page] { page->cancel(); });
    m_window.adjustSize();
}
