#include "ui/zadezavu/overview/OverviewView.h"

#include "foundation/kit/HorizontalPin.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Clock.h"
#include "ui/kit/chrome/InfoRow.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/chrome/StickyColumns.h"
#include "ui/kit/controls/AlertNotice.h"
#include "ui/kit/controls/FilePanel.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSymbol.h"
#include "ui/zadezavu/devices/FirmwareUpdateNote.h"
#include "ui/zadezavu/overview/AudioInterfacesCard.h"
#include "ui/zadezavu/overview/BaseStationNameField.h"
#include "ui/zadezavu/overview/OverviewDeviceTable.h"
#include "ui/zadezavu/overview/RFChannelCard.h"
#include "ui/zadezavu/setup/LoadSetupSheet.h"
#include "ui/zadezavu/tiles/BaseStationTemperatureView.h"
#include "ui/zadezavu/tiles/BatterySummary.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/overview/OverviewTexts.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/NetworkPorts.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationSetup.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"

#include <QBoxLayout>
#include <QColor>
#include <QCoroTask>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr double kOverviewCardGap = 16;
constexpr double kOverviewMinColumn = 380;
constexpr double kOverviewRFColumn = 260;
constexpr double kOverviewRFGap = 12;
constexpr double kOverviewInset = 40;
/// The audio interfaces card's columns and margins.
constexpr double kOverviewAudioCard = 22 + 150 + 3 * 140 + 12;

QCoro::Task<> identifyStationFromOverview(QPointer<StationWrites> writes)
{
    // The page neither waits for nor shows the outcome: the store reports it.
    if (writes)
        co_await writes->identifyBaseStation();
}

QLabel* overviewText(QWidget* parent, bool secondary = false)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    if (secondary)
        KitLook::followSecondary(label);
    return label;
}

void overviewColor(QLabel* label, const QColor& color)
{
    KitLook::setSignalColor(label, color);
}

QPixmap overviewDot(const QWidget* widget, const QColor& color)
{
    const int side = UIScale::px(widget, 8);
    const double ratio = widget->devicePixelRatioF();
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(0, 0, side, side));
    return pixmap;
}

QPixmap overviewSymbol(const QWidget* widget, const QString& name, const QColor& color, double sizePt = 12)
{
    const int side = UIScale::px(widget, sizePt);
    return SymbolGlyph::icon(name, color, side, widget->devicePixelRatioF()).pixmap(side, side);
}

/// A group box whose title is a symbol and a headline text.
QGroupBox* overviewCard(QWidget* parent, const QString& symbol, QLabel** title, QVBoxLayout** body)
{
    auto* card = new QGroupBox(parent);
    auto* column = new QVBoxLayout(card);
    UIScale::trackLayout(card, column, 8, QMarginsF(6, 6, 6, 6));
    auto* header = new QHBoxLayout;
    UIScale::trackLayout(card, header, 6);
    auto* icon = new QLabel(card);
    UIScale::track(icon, [icon, symbol] {
        SymbolGlyph::show(icon, symbol, QPalette::WindowText, UIScale::px(icon, 14));
    });
    header->addWidget(icon);
    *title = overviewText(card);
    UIScale::track(*title, [label = *title] { label->setFont(UIScale::font(label, 13, QFont::Bold)); });
    header->addWidget(*title);
    header->addStretch(1);
    column->addLayout(header);
    *body = column;
    return card;
}

} // namespace

OverviewView::OverviewView(StationWrites* writes, StationUsage* usage, StationState* connection,
                           StationManager* manager, QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_usage(usage)
    , m_connection(connection)
    , m_manager(manager)
{
    setObjectName(QStringLiteral("overviewPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("overviewTable"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    outer->addWidget(m_scroll);

    m_content = new QWidget(m_scroll);
    m_content->setMinimumWidth(UIScale::px(this, kMinPageWidth));
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pin = new HorizontalPin(this);
    StickyPin::install(m_content, m_pin);

    auto pinned = [&](QWidget* row, double spacePt) {
        auto* box = new QWidget;
        auto* boxColumn = new QVBoxLayout(box);
        UIScale::trackLayout(this, boxColumn, -1, QMarginsF(12, spacePt, 12, spacePt));
        boxColumn->addWidget(row);
        auto* wrapper = new PinnedToViewport(box, m_pin, m_content);
        m_pinnedRows.append(wrapper);
        column->addWidget(wrapper);
        return wrapper;
    };
    pinned(makeTitleRow(), 4);

    m_cards = new QWidget;
    m_cardsLayout = new QBoxLayout(QBoxLayout::LeftToRight, m_cards);
    m_cardsLayout->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, m_cardsLayout, kOverviewCardGap);
    auto* leftColumn = new QWidget(m_cards);
    m_leftColumn = leftColumn;
    UIScale::track(leftColumn, [leftColumn] {
        leftColumn->setMinimumWidth(UIScale::px(leftColumn, kOverviewMinColumn));
    });
    auto* leftLayout = new QVBoxLayout(leftColumn);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, leftLayout, 12);
    leftLayout->addWidget(makeStationCard());
    leftLayout->addWidget(makeStatusCard());
    m_cardsLayout->addWidget(leftColumn, 1, Qt::AlignTop);
    m_audioCard = makeAudioCard();
    m_audioCard->setParent(m_cards);
    m_cardsLayout->addWidget(m_audioCard, 0, Qt::AlignTop);
    pinned(m_cards, 6);

    m_rfGrid = new QWidget;
    m_rfLayout = new QGridLayout(m_rfGrid);
    m_rfLayout->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, m_rfLayout, kOverviewRFGap);
    m_rfRow = pinned(m_rfGrid, 6);

    m_table = new OverviewDeviceTable(writes, manager, m_pin, m_content);
    column->addWidget(m_table);
    column->addStretch(1);
    m_scroll->setWidget(m_content);
    new HorizontalPinReader(m_scroll, m_pin);
    m_scroll->viewport()->installEventFilter(this);
    connect(m_pin, &HorizontalPin::widthChanged, this, [this] {
        placeCards();
        placeRFCards();
    });

    if (m_store) {
        StationChanges::hear(
            *m_store,
            {ResourcePaths::kPaired, ResourcePaths::kIdentity, ResourcePaths::kSite,
             ResourcePaths::kFirmwareState, ResourcePaths::kSscVersion, ResourcePaths::kNetwork,
             ResourcePaths::kPairing, ResourcePaths::kPendingActions, ResourcePaths::kChannels,
             ResourcePaths::kUsagemark},
            {StationFact::DeviceOrder, StationFact::Host, StationFact::Offline}, this, [this] { refresh(); });
        StationChanges::hear(*m_store, StationFact::LiveUpdates, this, [this] { refreshStatus(); });
        StationChanges::hear(*m_store, StationFact::Control, this, [this] { refreshStatus(); });
    }
    refresh();
    placeCards();
    UIScale::track(this, [this] {
        // Fixed sizes follow the interface scale.
        m_content->setMinimumWidth(UIScale::px(this, kMinPageWidth));
        m_leftColumn->setMinimumWidth(UIScale::px(this, kOverviewMinColumn));
        m_audioCard->setMinimumWidth(UIScale::px(this, kOverviewAudioCard));
        m_pin->setViewport(m_scroll->viewport()->width() - UIScale::px(this, kOverviewInset));
        m_rfColumns = 0;
        placeCards();
        placeRFCards();
        // The status lines' dots and symbols are drawn at the new size.
        refreshStatus();
    });
}

OverviewView::~OverviewView()
{
    if (m_loadSheet)
        m_loadSheet->deleteLater();
}

QWidget* OverviewView::makeTitleRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, layout, 10);
    m_title = overviewText(row);
    layout->addWidget(m_title);
    auto* gap = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    layout->addSpacerItem(gap);
    m_saveButton = new QPushButton(row);
    m_saveButton->setObjectName(QStringLiteral("saveSetup"));
    connect(m_saveButton, &QPushButton::clicked, this, &OverviewView::saveSetup);
    layout->addWidget(m_saveButton);
    m_openButton = new QPushButton(row);
    m_openButton->setObjectName(QStringLiteral("openSetup"));
    connect(m_openButton, &QPushButton::clicked, this, &OverviewView::openSetup);
    UIScale::track(row, [this, row, layout, gap] {
        m_title->setFont(UIScale::font(row, 20, QFont::Bold));
        gap->changeSize(UIScale::px(row, 8), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        layout->invalidate();
        // Drawn in the buttons' text colour of the look in force.
        const int side = UIScale::px(row, 12);
        m_saveButton->setIcon(
            QIcon::fromTheme(QStringLiteral("document-save"),
                             SymbolGlyph::icon(QStringLiteral("arrow.down.circle"), QPalette::ButtonText)));
        m_openButton->setIcon(SymbolGlyph::icon(QStringLiteral("folder"), QPalette::ButtonText));
        m_saveButton->setIconSize(QSize(side, side));
        m_openButton->setIconSize(QSize(side, side));
    });
    layout->addWidget(m_openButton);
    layout->addStretch(1);
    m_battery = new BatterySummary(AppSettings::shared(), m_manager ? &m_manager->app() : nullptr, row);
    layout->addWidget(m_battery);
    return row;
}

QWidget* OverviewView::makeStationCard()
{
    QLabel* title = nullptr;
    QVBoxLayout* body = nullptr;
    QGroupBox* card = overviewCard(nullptr, QStringLiteral("server.rack"), &title, &body);
    card->setObjectName(QStringLiteral("stationCard"));
    m_cardTitles.append(title);
    auto* grid = new QGridLayout;
    UIScale::trackLayout(card, grid, -1, QMarginsF(6, 6, 6, 6));
    UIScale::track(grid, card, [card, grid] {
        grid->setHorizontalSpacing(UIScale::px(card, 14));
        grid->setVerticalSpacing(UIScale::px(card, 6));
    });
    grid->setColumnStretch(1, 1);

    m_nameCaption = overviewText(card, true);
    grid->addWidget(m_nameCaption, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    m_nameField = new BaseStationNameField(m_writes, card);
    grid->addWidget(m_nameField, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    const QList<std::pair<const char*, const char*>> rows{
        {"Location", "Asukoht"},           {"Product", "Toode"},
        {"Serial number", "Seerianumber"}, {"Hardware", "Riistvara"},
        {"Firmware", "Püsivara"},          {"Dante / AoIP", "Dante / AoIP"},
        {"API schema", "API skeem"},       {"Control network", "Control võrk"},
    };
    for (const auto& [english, estonian] : rows) {
        InfoValue info{QString::fromUtf8(english), QString::fromUtf8(estonian), nullptr, nullptr};
        info.value = InfoRow::add(grid, info.english, QString());
        info.label = qobject_cast<QLabel*>(grid->itemAtPosition(grid->rowCount() - 1, 0)->widget());
        m_info.append(info);
    }
    const int temperatureRow = grid->rowCount();
    m_temperatureCaption = overviewText(card, true);
    grid->addWidget(m_temperatureCaption, temperatureRow, 0, Qt::AlignRight | Qt::AlignVCenter);
    // The station's own temperature view: it follows the resource itself.
    m_temperature = new BaseStationTemperatureView(m_store, card);
    grid->addWidget(m_temperature, temperatureRow, 1);
    body->addLayout(grid);
    m_firmwareNote = new FirmwareUpdateNote(m_store, m_manager, true, card);
    body->addWidget(m_firmwareNote);

    auto* identifyRow = new QHBoxLayout;
    identifyRow->addStretch(1);
    m_identify = new QPushButton(card);
    m_identify->setObjectName(QStringLiteral("identifyStation"));
    connect(m_identify, &QPushButton::clicked, this, [this] { identifyStationFromOverview(m_writes); });
    identifyRow->addWidget(m_identify);
    body->addLayout(identifyRow);
    return card;
}

QWidget* OverviewView::makeStatusCard()
{
    QLabel* title = nullptr;
    QVBoxLayout* body = nullptr;
    QGroupBox* card = overviewCard(nullptr, QStringLiteral("info.circle"), &title, &body);
    card->setObjectName(QStringLiteral("statusCard"));
    m_cardTitles.append(title);
    auto* rows = new QVBoxLayout;
    UIScale::trackLayout(card, rows, 8, QMarginsF(6, 6, 6, 6));
    auto line = [&](QLabel** icon, QLabel** text) {
        auto* row = new QWidget(card);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        UIScale::trackLayout(card, layout, 6);
        *icon = new QLabel(row);
        layout->addWidget(*icon);
        *text = overviewText(row);
        layout->addWidget(*text);
        layout->addStretch(1);
        rows->addWidget(row);
        return row;
    };
    line(&m_liveDot, &m_live);
    line(&m_otherUserIcon, &m_otherUser);
    line(&m_pairingIcon, &m_pairing);
    QLabel* hourglass = nullptr;
    m_pendingRow = line(&hourglass, &m_pending);
    UIScale::track(hourglass, [hourglass] {
        hourglass->setPixmap(overviewSymbol(hourglass, QStringLiteral("hourglass"), KitColors::orange()));
    });
    m_rejected = overviewText(card, true);
    UIScale::track(m_rejected, [label = m_rejected] { label->setFont(UIScale::font(label, 10)); });
    m_rejected->setWordWrap(true);
    rows->addWidget(m_rejected);
    body->addLayout(rows);
    return card;
}

QWidget* OverviewView::makeAudioCard()
{
    QLabel* title = nullptr;
    QVBoxLayout* body = nullptr;
    QGroupBox* card = overviewCard(nullptr, QStringLiteral("waveform"), &title, &body);
    card->setObjectName(QStringLiteral("audioInterfacesCard"));
    m_audioTitle = title;
    body->addWidget(new AudioInterfacesCard(m_writes, card));
    body->addStretch(1);
    UIScale::track(card, [card] { card->setMinimumWidth(UIScale::px(card, kOverviewAudioCard)); });
    return card;
}

QString OverviewView::stationValue(const QString& englishLabel) const
{
    if (englishLabel == u"Name")
        return m_nameField->nameLabel()->text();
    if (englishLabel == u"Temperature")
        return m_temperature->valueLabel()->text();
    for (const InfoValue& info : m_info)
        if (info.english == englishLabel)
            return info.value->text();
    return {};
}

QList<RFChannelCard*> OverviewView::rfCards() const
{
    QList<RFChannelCard*> cards;
    for (qint64 id : m_rfOrder)
        cards.append(m_rfCards.value(id));
    return cards;
}

bool OverviewView::cardsSideBySide() const
{
    return m_cardsLayout->direction() == QBoxLayout::LeftToRight;
}

void OverviewView::refresh()
{
    m_title->setText(L("Ülevaade", "Overview"));
    m_saveButton->setText(L("Salvesta baasjaama seadistus…", "Save base station setup…"));
    KitLook::setTip(
        m_saveButton,
        L("Salvestab seadmed, audio marsruutimise ja RF-seaded .zadezavu faili (varukoopia või "
          "hilisemaks laadimiseks)",
          "Saves devices, audio routing and RF settings to a .zadezavu file (backup or to load later)"));
    m_openButton->setText(L("Ava baasjaama seadistus…", "Open base station setup…"));
    KitLook::setTip(m_openButton, L("Vali .zadezavu fail ja laadi see sellele baasjaamale – enne rakendamist "
                                    "näed kokkuvõtet",
                                    "Pick a .zadezavu file and load it onto this base station – you see a "
                                    "summary before anything is applied"));
    m_battery->setDevices(m_store ? m_store->devices() : QList<MobileDevice>());
    refreshStation();
    refreshStatus();
    refreshRFCards();
}

void OverviewView::refreshStation()
{
    m_cardTitles.value(0)->setText(L("Baasjaam", "Base Station"));
    m_nameCaption->setText(L("Nimi", "Name"));
    m_temperatureCaption->setText(L("Temperatuur", "Temperature"));
    const auto resource = [this](const QString& path) {
        return m_store ? m_store->resource(path) : std::nullopt;
    };
    const std::optional<JSONValue> identity = resource(ResourcePaths::kIdentity);
    const std::optional<JSONValue> site = resource(ResourcePaths::kSite);
    const std::optional<JSONValue> firmware = resource(ResourcePaths::kFirmwareState);
    const QStringList values{
        OverviewTexts::memberText(site, "location"),
        OverviewTexts::memberText(identity, "product"),
        OverviewTexts::memberText(identity, "serial"),
        OverviewTexts::memberText(identity, "hardwareRevision"),
        OverviewTexts::memberText(firmware, "deviceVersion"),
        OverviewTexts::aoIpVersion(firmware),
        m_store ? StationIdentity::apiSchema(*m_store) : QString(QChar(0x2013)),
        m_store ? NetworkPorts::controlSummary(*m_store) : QString(QChar(0x2013)),
    };
    for (qsizetype i = 0; i < m_info.size(); ++i) {
        m_info[i].label->setText(L(m_info[i].estonian, m_info[i].english));
        m_info[i].value->setText(values.value(i));
    }

    m_identify->setText(L("Identifitseeri (LED vilgub)", "Identify (LED blinks)"));
    KitLook::setTip(m_identify,
                    L("Paneb baasjaama esipaneeli LED-i mõneks sekundiks vilkuma, et õige seade "
                      "riiulis üles leida",
                      "Makes the base station front LED blink for a few seconds so you can find it "
                      "in the rack"));
    if (m_audioTitle)
        m_audioTitle->setText(L("Audio liidesed", "Audio Interfaces"));
}

void OverviewView::refreshStatus()
{
    m_cardTitles.value(1)->setText(L("Olek", "Status"));
    const bool live = m_store && StationNotices::liveUpdates(*m_store);
    m_liveDot->setPixmap(overviewDot(this, live ? KitColors::green() : KitColors::orange()));
    m_live->setText(live ? L("Reaalajas uuendused töötavad", "Live updates are working")
                         : L("Reaalajas uuendused puuduvad", "No live updates"));
    const QString refreshKey = QKeySequence(Qt::CTRL | Qt::Key_R).toString(QKeySequence::NativeText);
    KitLook::setTip(m_live,
                    live ? L("Baasjaam saadab muudatused kohe – vaade on ajakohane",
                             "The base station pushes changes instantly – the view is up to date")
                         : L("Baasjaam ei saada muudatusi – vaade võib olla vananenud; kontrolli "
                             "võrguühendust või värskenda (",
                             "The base station is not pushing changes – the view may be stale; check the "
                             "network or refresh (") +
                               refreshKey + u')');

    const std::optional<QString> other = m_store ? m_usage->otherUser() : std::nullopt;
    if (other) {
        m_otherUserIcon->setPixmap(
            overviewSymbol(this, QStringLiteral("person.2.fill"), KitColors::orange()));
        m_otherUser->setText(L("Kasutusel: ", "In use by: ") + *other);
        overviewColor(m_otherUser, KitColors::orange());
        KitLook::setTip(m_otherUser,
                        L("Baasjaama juhib praegu ", "The base station is currently controlled by ") +
                            *other +
                            L(" (nt WebUI või teine arvuti) – muudatused võivad üksteist üle kirjutada",
                              " (e.g. WebUI or another computer) – changes may overwrite each other"));
    } else {
        m_otherUserIcon->setPixmap(
            overviewSymbol(this, QStringLiteral("checkmark.circle"), KitColors::green()));
        m_otherUser->setText(L("Keegi teine baasjaama ei muuda", "Nobody else is editing the base station"));
        overviewColor(m_otherUser, KitColors::green());
        KitLook::setTip(m_otherUser,
                        L("Ükski teine klient (WebUI, teine arvuti) ei ole baasjaama kasutusse märkinud",
                          "No other client (WebUI, another computer) has marked the base station "
                          "as in use"));
    }

    const bool pairing = m_store && StationFacts::pairingEnabled(*m_store);
    // Off, it is in the secondary colour of the look in force.
    if (pairing) {
        SymbolGlyph::show(m_pairingIcon, QStringLiteral("link"), KitColors::orange(), UIScale::px(this, 12));
        overviewColor(m_pairing, KitColors::orange());
    } else {
        SymbolGlyph::show(m_pairingIcon, QStringLiteral("link"), QPalette::PlaceholderText,
                          UIScale::px(this, 12));
        KitLook::followSecondary(m_pairing);
    }
    m_pairing->setText(pairing ? L("Sidumisrežiim SEES", "Pairing mode ON")
                               : L("Sidumisrežiim väljas", "Pairing mode off"));
    KitLook::setTip(m_pairing, pairing
                                   ? L("Sidumisrežiim on SEES – uued mobiilseadmed saavad end siduda; lülita "
                                       "välja, kui sidumine on tehtud",
                                       "Pairing mode is ON – new mobile devices can pair; turn it off when "
                                       "pairing is done")
                                   : L("Sidumisrežiim on väljas – uusi seadmeid ei seota",
                                       "Pairing mode is off – no new devices can pair"));

    const std::optional<JSONValue> pending =
        m_store ? m_store->resource(ResourcePaths::kPendingActions) : std::nullopt;
    const qint64 count = pending ? OverviewTexts::pendingCount(*pending) : 0;
    m_pendingRow->setVisible(count >= 1);
    m_pending->setText(L("Ootel audiotoiminguid: ", "Pending audio actions: ") + QString::number(count));
    KitLook::setTip(m_pending,
                    L("Baasjaam pole veel kõiki audio muudatusi rakendanud – oota hetk; kui arv ei "
                      "vähene, kontrolli seadmete ühendust",
                      "The base station has not applied all audio changes yet – wait a moment; if the "
                      "count stays, check the device connections"));

    const QStringList rejected = m_store ? m_connection->rejectedSubscriptions() : QStringList();
    m_rejected->setVisible(!rejected.isEmpty());
    m_rejected->setText(L("Ei saanud tellida: ", "Could not subscribe: ") +
                        rejected.join(QStringLiteral(", ")));
}

void OverviewView::refreshRFCards()
{
    const QList<RFChannel> channels = m_store ? m_store->rfChannels() : QList<RFChannel>();
    QList<qint64> order;
    QHash<qint64, RFChannelCard*> keep;
    for (const RFChannel& channel : channels) {
        RFChannelCard* card = m_rfCards.take(channel.id);
        if (card)
            card->setChannel(channel);
        else
            card = new RFChannelCard(m_writes, m_manager, channel, m_rfGrid);
        keep.insert(channel.id, card);
        order.append(channel.id);
    }
    for (RFChannelCard* gone : std::as_const(m_rfCards))
        gone->deleteLater();
    m_rfCards = keep;
    m_rfRow->setVisible(!channels.isEmpty());
    if (order != m_rfOrder) {
        m_rfOrder = order;
        m_rfColumns = 0; // place them again
    }
    placeRFCards();
}

void OverviewView::placeRFCards()
{
    const double gap = UIScale::px(this, kOverviewRFGap);
    const double width = m_pin->width() - UIScale::px(this, 24);
    const int columns = std::max(1, int((width + gap) / (UIScale::px(this, kOverviewRFColumn) + gap)));
    if (columns == m_rfColumns)
        return;
    m_rfColumns = columns;
    for (RFChannelCard* card : std::as_const(m_rfCards))
        m_rfLayout->removeWidget(card);
    for (int c = 0; c < m_rfLayout->columnCount(); ++c)
        m_rfLayout->setColumnStretch(c, 0);
    for (qsizetype i = 0; i < m_rfOrder.size(); ++i)
        if (RFChannelCard* card = m_rfCards.value(m_rfOrder.at(i)))
            m_rfLayout->addWidget(card, int(i / columns), int(i % columns));
    for (int c = 0; c < columns; ++c)
        m_rfLayout->setColumnStretch(c, 1);
}

void OverviewView::placeCards()
{
    // Side by side while the two columns fit the visible width, else one column.
    const int need = UIScale::px(this, kOverviewMinColumn + kOverviewCardGap + 24) +
                     std::max(m_audioCard->sizeHint().width(), m_audioCard->minimumWidth());
    m_cardsLayout->setDirection(m_pin->width() >= need ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void OverviewView::saveSetup()
{
    if (!m_store)
        return;
    const QString proposed = OverviewTexts::setupFileName(StationIdentity::displayName(*m_store),
                                                          Clock::shared().now().toUTC().date());
    FilePanel::open(
        this,
        [proposed] {
            return FilePanel{FilePanel::Kind::save,
                             L("Salvesta baasjaama seadistus (seadmed, audio, RF)",
                               "Save the base station setup (devices, audio, RF)"),
                             QStringList{QStringLiteral("JSON (*.zadezavu *.json)"),
                                         L("Kõik failid", "All files") + QStringLiteral(" (*)")},
                             QStringLiteral("zadezavu"), proposed};
        },
        [](OverviewView& view, const QStringList& files) {
            if (!files.isEmpty() && !files.first().isEmpty())
                view.writeSetup(files.first());
        });
}

void OverviewView::writeSetup(const QString& path)
{
    if (!m_store)
        return;
    const std::expected<QByteArray, QString> bytes = StationSetup::exportSetup(*m_store);
    const std::expected<void, QString> written =
        bytes ? SetupFile::write(*bytes, path) : std::expected<void, QString>(std::unexpected(bytes.error()));
    if (!written)
        m_writes->path().setLastError(L("Salvestamine ebaõnnestus: ", "Saving failed: ") + written.error());
    else
        m_writes->path().setLastError(std::nullopt);
}

void OverviewView::openSetup()
{
    FilePanel::open(
        this,
        [] {
            return FilePanel{
                FilePanel::Kind::open,
                L("Vali Corvaneth Airi seadistusfail (.zadezavu) või offline baasjaama fail",
                  "Choose a Corvaneth Air setup file (.zadezavu) or an offline base station file"),
                SetupFile::openNameFilters()};
        },
        [](OverviewView& view, const QStringList& files) {
            if (!files.isEmpty() && !files.first().isEmpty())
                view.readSetup(files.first());
        });
}

void OverviewView::readSetup(const QString& path)
{
    QFile file(path);
    std::expected<SetupFile, SetupFile::Problem> loaded =
        std::unexpected(SetupFile::Problem::unreadable(QString()));
    if (file.open(QIODevice::ReadOnly))
        loaded = SetupFile::load(file.readAll(), QFileInfo(path).fileName());
    else
        loaded = std::unexpected(SetupFile::Problem::unreadable(file.errorString()));
    if (!loaded) {
        const SetupFile::Problem problem = loaded.error();
        AlertNotice::show(this, [problem] { return AlertNotice{problem.title(), problem.message()}; });
        return;
    }
    openLoadSheet(*loaded);
}

void OverviewView::openLoadSheet(const SetupFile& file)
{
    if (m_loadSheet)
        m_loadSheet->close();
    m_loadedSetup = file;
    auto* sheet = new LoadSetupSheet(file, std::nullopt, m_writes.data(), m_connection, window());
    connect(sheet, &QDialog::finished, this, [this, sheet = QPointer<QDialog>(sheet)] {
        if (m_loadSheet == sheet)
            m_loadedSetup.reset();
    });
    m_loadSheet = sheet;
    SheetOverlay::present(sheet, window());
}

bool OverviewView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        m_pin->setViewport(m_scroll->viewport()->width() - UIScale::px(this, kOverviewInset));
    return QWidget::eventFilter(watched, event);
}

void OverviewView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}
