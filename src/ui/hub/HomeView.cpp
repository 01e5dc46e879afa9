#include "ui/hub/HomeView.h"

#include "foundation/families/FamilyLabels.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "session/HubWatch.h"
#include "session/SessionManager.h"
#include "session/SystemCounts.h"
#include "shell/AppModel.h"
#include "ui/hub/CountDot.h"
#include "ui/hub/HubStyle.h"
#include "ui/hub/RecentSessionsList.h"
#include "ui/kit/chrome/AdaptiveGridLayout.h"
#include "ui/kit/chrome/CaptionCapsule.h"
#include "ui/kit/chrome/MeasuredLabel.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSymbol.h"
#include "ui/shell/ShellTip.h"
#include "zadezavu/stations/StationTabs.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"

#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr double kActionHeight = 112;

/// A card's title: on one line where the column has room for it, on as many as it needs where a
/// narrow column beside the access capsule has not (a wrapped QLabel alone asks for a quarter line).
class CardTitle final : public MeasuredLabel
{
public:
    CardTitle(const QString& text, QWidget* parent)
        : MeasuredLabel(text, parent)
    {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        UIScale::followText(this, HubStyle::kHeadline, QFont::DemiBold);
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        TextMeasures* kept = measures();
        if (kept && kept->hint.isValid())
            return kept->hint;
        // The width at which the label lays the text out on one line: the advance can fall a fraction short.
        const int oneLine = heightForWidth(QWIDGETSIZE_MAX);
        const QMargins m = contentsMargins();
        int line = fontMetrics().horizontalAdvance(text()) + m.left() + m.right() + 2 * margin();
        for (int more = 0; more < 4 && heightForWidth(line) > oneLine; ++more)
            ++line;
        const QSize hint(line, oneLine);
        if (kept)
            kept->hint = hint;
        return hint;
    }
};

/// A filled circle in a count's colour.
class StatusDotView : public QWidget
{
public:
    explicit StatusDotView(QWidget* parent)
        : QWidget(parent)
    {
        UIScale::track(this, [this] { setFixedSize(UIScale::px(this, 7), UIScale::px(this, 7)); });
    }
    /// Drawn in the look in force.
    void setColor(SystemCountColor color)
    {
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(HubStyle::color(m_color, palette()));
        p.drawEllipse(QRectF(rect()));
    }

private:
    SystemCountColor m_color = SystemCountColor::secondary;
};

/// What a widget of the page is drawn on: the nearest enclosing widget that
/// fills its background (a window always does).
QColor backdropOf(const QWidget* widget)
{
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    }
    return widget->palette().color(QPalette::Window);
}

/// A rounded frame of the page (a card, a start action) filled and outlined
/// on the plain backdrop. The cards of one grid share a size, and the start
/// actions theirs, so the frame with the backdrop around its corners is
/// drawn once as a picture and copied to each: the same pixels, without
/// rasterising the antialiased rim again. Under a zoom, or on a screen of
/// another pixel ratio than one, it is drawn in place.
void paintFrame(QPainter& p, const QWidget* widget, double radius, const QPen& pen, const QBrush& fill)
{
    const QRectF r = QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const auto draw = [&r, radius, &pen, &fill](QPainter& on) {
        on.setRenderHint(QPainter::Antialiasing);
        on.setPen(pen);
        on.setBrush(fill);
        on.drawRoundedRect(r, radius, radius);
    };
    // The picture holds the same pixels only where the painter maps whole
    // pixels one to one and blends as usual over an opaque backdrop.
    const QTransform& device = p.deviceTransform();
    const QColor behind = backdropOf(widget);
    if (device.type() > QTransform::TxTranslate || device.dx() != std::floor(device.dx()) ||
        device.dy() != std::floor(device.dy()) || p.opacity() != 1.0 ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver || behind.alpha() != 255) {
        draw(p);
        return;
    }
    const QString key =
        QStringLiteral("HomeFrame|%1x%2|%3|%4|%5|%6|%7")
            .arg(QString::number(widget->width()), QString::number(widget->height()), QString::number(radius),
                 QString::number(fill.color().rgba(), 16),
                 pen.style() == Qt::NoPen ? QStringLiteral("-") : QString::number(pen.color().rgba(), 16),
                 QString::number(pen.widthF()), QString::number(behind.rgba(), 16));
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(widget->size());
        picture.fill(behind);
        QPainter on(&picture);
        draw(on);
        on.end();
        QPixmapCache::insert(key, picture);
    }
    p.drawPixmap(0, 0, picture);
}

/// A turned-off system's card drawn at three quarters: laid over the card
/// and its controls, it paints the colour behind the card at a quarter,
/// which over a plain backdrop is the same picture as the whole card drawn
/// at 0.75 opacity, without rendering the card into a picture of its own
/// on every paint. Takes no clicks.
class DimVeil final : public QWidget
{
public:
    static constexpr double kCover = 0.25;

    explicit DimVeil(QWidget* card)
        : QWidget(card)
    {
        setObjectName(QStringLiteral("dimVeil"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(card->rect());
        card->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent()) {
            if (event->type() == QEvent::Resize)
                setGeometry(parentWidget()->rect());
            else if (event->type() == QEvent::ChildAdded)
                raise(); // stays above the controls added after it
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), KitColors::withAlpha(backdrop(), kCover));
    }

private:
    [[nodiscard]] QColor backdrop() const { return backdropOf(parentWidget()); }
};

QPushButton* cardButton(const QString& text, const QString& tip, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    ShellTip::set(button, tip);
    return button;
}

} // namespace

// ---- HomeAction ----------------------------------------------------------------------------------

HomeAction::HomeAction(const QString& icon, const QString& title, const QString& text, bool prominent,
                       std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , m_prominent(prominent)
{
    setCursor(Qt::PointingHandCursor);
    setText(title);
    ShellTip::set(this, text);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    const QColor white(Qt::white);
    auto* row = new QHBoxLayout(this);
    auto* symbol = prominent ? new ShellSymbol(icon, white, 20, this)
                             : new ShellSymbol(icon, HubStyle::accent, 20, this);
    row->addWidget(symbol, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    UIScale::track(this, [this, row, symbol, texts] {
        const int pad = UIScale::px(this, 14);
        row->setContentsMargins(pad, pad, pad, pad);
        row->setSpacing(UIScale::px(this, 12));
        symbol->setFixedWidth(UIScale::px(this, 26));
        texts->setSpacing(UIScale::px(this, 3));
        setFixedHeight(UIScale::px(this, kActionHeight));
    });
    QLabel* titleLabel = HubStyle::label(title, HubStyle::kHeadline, QFont::DemiBold, false, this);
    QLabel* textLabel = HubStyle::label(text, HubStyle::kCallout, QFont::Normal, !prominent, this);
    titleLabel->setWordWrap(true);
    textLabel->setWordWrap(true);
    if (prominent) {
        for (auto [label, alpha] : {std::pair{titleLabel, 1.0}, std::pair{textLabel, 0.85}}) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, KitColors::withAlpha(white, alpha));
            label->setPalette(palette);
        }
    }
    titleLabel->setObjectName(QStringLiteral("actionTitle"));
    textLabel->setObjectName(QStringLiteral("actionText"));
    texts->addWidget(titleLabel);
    texts->addWidget(textLabel);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize HomeAction::sizeHint() const
{
    return {UIScale::px(this, 230), UIScale::px(this, kActionHeight)};
}

void HomeAction::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = UIScale::pt(this, 12);
    const QColor text = palette().color(QPalette::WindowText);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = m_prominent ? HubStyle::accent(palette()) : KitColors::withAlpha(text, 0.05);
    if (isDown())
        fill = fill.darker(110);
    paintFrame(p, this, radius, m_prominent ? QPen(Qt::NoPen) : QPen(KitColors::withAlpha(text, 0.08), 1),
               fill);
    if (hasFocus()) {
        p.setPen(QPen(HubStyle::accent(palette()), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius, radius);
    }
}

// ---- SystemCardFrame -------------------------------------------------------------------------------

SystemCardFrame::SystemCardFrame(const QString& icon, const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
{
    auto* column = new QVBoxLayout(this);
    auto* titleRow = new QHBoxLayout;
    m_symbol = new ShellSymbol(icon, HubStyle::accent, 18, this);
    titleRow->addWidget(m_symbol);
    auto* titleLabel = new CardTitle(title, this);
    titleLabel->setObjectName(QStringLiteral("cardTitle"));
    titleRow->addWidget(titleLabel);
    titleRow->addStretch(1);
    m_access =
        new CaptionCapsule({},
                           {.base = [](const QPalette& pal) { return pal.color(QPalette::WindowText); },
                            .alpha = 0.08,
                            .sidePad = 7,
                            .weight = QFont::Medium},
                           this);
    m_access->setObjectName(QStringLiteral("accessCapsule"));
    ShellTip::set(
        m_access,
        L("Ligipääs: Offline = võrku ei kasutata · Ainult vaatamine = tasemed ja olek uuenevad, seadmetesse "
          "ei saadeta midagi · Online = saab muuta. Muuda süsteemi lehe ülaosas (Open).",
          "Access: Offline = no network · View only = levels and status update, nothing is sent to the "
          "devices · Online = changes allowed. Change it at the top of the system page (Open)."));
    m_access->hide();
    titleRow->addWidget(m_access);
    column->addLayout(titleRow);

    auto* statusRow = new QHBoxLayout;
    auto* dot = new StatusDotView(this);
    m_dot = dot;
    statusRow->addWidget(dot);
    m_status = HubStyle::label({}, HubStyle::kCallout, QFont::Normal, true, this);
    m_status->setObjectName(QStringLiteral("cardStatus"));
    statusRow->addWidget(m_status, 1);
    column->addLayout(statusRow);

    m_buttons = new QHBoxLayout;
    m_buttons->addStretch(1);
    column->addLayout(m_buttons);
    UIScale::track(this, [this, column, titleRow, statusRow] {
        const int pad = UIScale::px(this, 14);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(this, 10));
        titleRow->setSpacing(UIScale::px(this, 10));
        m_symbol->setFixedWidth(UIScale::px(this, 24));
        statusRow->setSpacing(UIScale::px(this, 6));
        m_buttons->setSpacing(UIScale::px(this, 8));
    });
    // As high as its row: a fixed height would be the one-line title's, cutting a wrapped one.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void SystemCardFrame::setCard(const HubRules::Card& card)
{
    m_card = card;
    m_status->setText(card.status);
    static_cast<StatusDotView*>(m_dot)->setColor(card.color);
    m_access->setVisible(card.access.has_value());
    m_access->setText(card.access.value_or(QString()));
    m_symbol->setSymbol(m_icon, card.enabled ? ShellSymbol::Ink(HubStyle::accent)
                                             : ShellSymbol::Ink(KitColors::secondary));
    if (!card.enabled && !m_veil)
        m_veil = new DimVeil(this);
    if (m_veil) {
        m_veil->setVisible(!card.enabled);
        m_veil->raise();
    }
}

void SystemCardFrame::addButton(QPushButton* button)
{
    m_buttons->insertWidget(m_buttons->count() - 1, button);
}

QString SystemCardFrame::statusText() const
{
    return m_card.status;
}

QString SystemCardFrame::accessText() const
{
    return m_card.access.value_or(QString());
}

bool SystemCardFrame::isDimmed() const
{
    return m_veil && !m_veil->isHidden();
}

void SystemCardFrame::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = UIScale::pt(this, 12);
    const QColor text = palette().color(QPalette::WindowText);
    paintFrame(p, this, radius, QPen(KitColors::withAlpha(text, 0.08), 1), KitColors::withAlpha(text, 0.05));
}

// ---- HomeView ------------------------------------------------------------------------------------

HomeView::HomeView(const ShellContext& context, WorkCommands commands, QWidget* parent)
    : QScrollArea(parent)
    , m_context(context)
    , m_commands(std::move(commands))
{
    setObjectName(QStringLiteral("homeView"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(page);
    auto* column = new QVBoxLayout(content);
    UIScale::track(content, [this, content, column] {
        content->setMaximumWidth(UIScale::px(this, 1100));
        const int pad = UIScale::px(this, 28);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(this, 28));
    });
    column->addWidget(header(content));
    column->addWidget(startSection(content));
    column->addWidget(systemsSection(content));
    column->addStretch(1);
    outer->addWidget(content, 1);
    setWidget(page);
    viewport()->setAutoFillBackground(false);

    auto* watch = new HubWatch(this);
    watch->watchFamilies(FamilyRegistry::shared().kinds());
    watch->watchStations(context.tabs());
    SessionManager& sessions = SessionManager::shared();
    connect(&sessions, &SessionManager::currentChanged, watch, &HubWatch::poke);
    connect(watch, &HubWatch::changed, this, &HomeView::refresh);
    refresh();
}

QWidget* HomeView::header(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new ShellSymbol(QStringLiteral("waveform.path"), HubStyle::accent, 34, box));
    auto* titles = new QVBoxLayout;
    titles->addWidget(
        HubStyle::label(QStringLiteral("Corvaneth Air"), HubStyle::kLargeTitle, QFont::Bold, false, box));
    titles->addWidget(
        HubStyle::label(L("Juhtmevabade süsteemide jälgimine, seadistamine ja sageduste planeerimine",
                          "Monitor and configure wireless systems and plan frequencies"),
                        HubStyle::kBody, QFont::Normal, true, box));
    row->addLayout(titles);
    row->addStretch(1);

    auto* session = new QVBoxLayout;
    auto* titleRow = new QHBoxLayout;
    titleRow->addStretch(1);
    titleRow->addWidget(new ShellSymbol(QStringLiteral("doc.text"), KitColors::secondary, 14, box));
    m_sessionTitle = HubStyle::label({}, HubStyle::kHeadline, QFont::DemiBold, false, box);
    m_sessionTitle->setObjectName(QStringLiteral("sessionTitle"));
    titleRow->addWidget(m_sessionTitle);
    session->addLayout(titleRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    UIScale::track(box, [this, row, titles, session, titleRow, buttons] {
        row->setSpacing(UIScale::px(this, 14));
        titles->setSpacing(UIScale::px(this, 2));
        session->setSpacing(UIScale::px(this, 6));
        titleRow->setSpacing(UIScale::px(this, 6));
        buttons->setSpacing(UIScale::px(this, 8));
    });
    // The shortcuts named in the help are the menu's, in this desktop's own words.
    const QString newKeys = QKeySequence(Qt::CTRL | Qt::Key_N).toString(QKeySequence::NativeText);
    const QString saveKeys = QKeySequence(Qt::CTRL | Qt::Key_S).toString(QKeySequence::NativeText);
    QPushButton* fresh = cardButton(L("Uus", "New"),
                                    L("Alusta tühjalt (", "Start empty (") + newKeys +
                                        L(") – küsib enne, kas salvestada praegune töö",
                                          ") – asks first whether to save the current work"),
                                    box);
    fresh->setObjectName(QStringLiteral("newWork"));
    connect(fresh, &QPushButton::clicked, this, [this] { m_commands.newWork(); });
    QPushButton* save =
        cardButton(L("Salvesta töö…", "Save work…"),
                   L("Kogu töö ühte faili (.cvair, ", "All your work in one file (.cvair, ") + saveKeys +
                       L("): kõigi süsteemide seadmed, offline-seadmed ja planeering. Üksiku Zadezavu "
                         "baasjaama seadistus "
                         "(.zadezavu) on baasjaama Overview lehel.",
                         "): devices of all systems, offline devices and the plan. A single Zadezavu base "
                         "station's setup "
                         "(.zadezavu) is on the base station's Overview page."),
                   box);
    save->setObjectName(QStringLiteral("saveWork"));
    connect(save, &QPushButton::clicked, this, [this] { m_commands.save(); });
    buttons->addWidget(fresh);
    buttons->addWidget(save);
    session->addLayout(buttons);
    row->addLayout(session);
    return box;
}

QWidget* HomeView::startSection(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::track(box, [this, column] { column->setSpacing(UIScale::px(this, 10)); });
    column->addWidget(
        HubStyle::label(L("Alusta", "Get started"), HubStyle::kTitle3, QFont::Bold, false, box));
    auto* gridBox = new QWidget(box);
    auto* grid = new AdaptiveGridLayout(gridBox);
    grid->setColumns(230, std::nullopt, 12, 12);
    AppModel* app = &m_context.app();
    const std::function<void()> openWork = m_commands.openWork;
    const struct
    {
        const char* icon;
        QString title;
        QString text;
        bool prominent;
        std::function<void()> action;
    } actions[] = {
        {"magnifyingglass", L("Otsi võrgust seadmeid", "Find devices on the network"),
         L("Otsib korraga kõiki toetatud süsteeme ja lisab valitud seadmed",
           "Searches all supported systems at once and adds the devices you pick"),
         true, [app] { app->setShowNetworkSearch(true); }},
        {"folder", L("Ava töö…", "Open work…"),
         L("Kogu töö (.cvair) või ühe Zadezavu baasjaama seadistus (.zadezavu)",
           "All your work (.cvair) or one Zadezavu base station's setup (.zadezavu)"),
         false, openWork},
        {"shippingbox", L("Planeeri ilma võrguta", "Plan without a network"),
         L("Offline seadmed: valmista etendus ette ja sünkroniseeri hiljem",
           "Offline devices: prepare a show and sync it later"),
         false, [app] { app->setShowPlanned(true); }},
        {"bubble.left.and.exclamationmark.bubble.right", L("Saada tagasisidet", "Send feedback"),
         L("Probleem või ettepanek? Loeme iga kirja ja vastame programmis",
           "A problem or an idea? We read every message and reply in the app"),
         false, [app] { app->requestFeedback(); }},
    };
    for (const auto& a : actions) {
        auto* action =
            new HomeAction(QString::fromLatin1(a.icon), a.title, a.text, a.prominent, a.action, gridBox);
        m_actions.append(action);
        grid->addWidget(action);
    }
    column->addWidget(gridBox);
    column->addWidget(new RecentSessionsList(m_commands.open, box));
    return box;
}

QWidget* HomeView::systemsSection(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::track(box, [this, column] { column->setSpacing(UIScale::px(this, 10)); });
    // The heading row also leads to the combined Sennheiser page, which has no
    // sidebar row of its own, as that page's headers lead to the families' pages.
    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    heading->addWidget(
        HubStyle::label(L("Süsteemid", "Systems"), HubStyle::kTitle3, QFont::Bold, false, box));
    heading->addStretch(1);
    // Named by the families the page combines: the firmware notice's "Open
    // Sennheiser page" opens the maker's website instead.
    QStringList combined;
    for (const OtherSystemKind kind : FamilyLabels::wsm())
        combined.append(kind.title());
    auto* openSennheiser = new QPushButton(combined.join(QStringLiteral(" · ")) + L(" leht", " page"), box);
    openSennheiser->setObjectName(QStringLiteral("openSennheiser"));
    openSennheiser->setFlat(true);
    ShellTip::set(openSennheiser, HubPage(HubPage::sennheiser).hint());
    AppModel* app = &m_context.app();
    connect(openSennheiser, &QPushButton::clicked, this, [app] { app->setHubPage(HubPage::sennheiser); });
    heading->addWidget(openSennheiser);
    column->addLayout(heading);
    QLabel* about = HubStyle::label(
        L("Iga süsteemi saab kasutada eraldi või koos teistega. Välja lülitatud süsteemid ei suhtle võrguga.",
          "Each system works on its own or together with the others. Systems that are turned off do not use "
          "the "
          "network."),
        HubStyle::kCallout, QFont::Normal, true, box);
    about->setWordWrap(true);
    column->addWidget(about);
    auto* gridBox = new QWidget(box);
    auto* grid = new AdaptiveGridLayout(gridBox);
    grid->setColumns(304, std::nullopt, 12, 12);

    m_zadezavu = new SystemCardFrame(QStringLiteral("antenna.radiowaves.left.and.right"),
                                     QStringLiteral("Sennheiser Zadezavu"), gridBox);
    m_zadezavu->setObjectName(QStringLiteral("card_zadezavu"));
    m_openStation = new QPushButton(L("Ava", "Open"), m_zadezavu);
    m_openStation->setObjectName(QStringLiteral("openStation"));
    StationTabs* tabs = &m_context.tabs();
    connect(m_openStation, &QPushButton::clicked, this, [tabs] {
        const QList<ReadTab> listed = tabs->listedTabs();
        if (!listed.isEmpty())
            tabs->activate(*listed.first().read);
    });
    m_zadezavu->addButton(m_openStation);
    QPushButton* connectStation =
        cardButton(L("Ühenda baasjaamaga…", "Connect to base station…"),
                   L("Sisesta baasjaama IP-aadress ja parool või otsi see võrgust",
                     "Enter the base station IP address and password or find it on the network"),
                   m_zadezavu);
    connectStation->setObjectName(QStringLiteral("connectStation"));
    connect(connectStation, &QPushButton::clicked, this, [tabs] { tabs->openConnect(QString()); });
    m_zadezavu->addButton(connectStation);
    grid->addWidget(m_zadezavu);

    for (const OtherSystemKind kind : FamilyRegistry::shared().kinds()) {
        FamilyCard card{kind};
        card.frame = new SystemCardFrame(FamilyLabels::icon(kind), FamilyLabels::fullTitle(kind), gridBox);
        card.frame->setObjectName(QStringLiteral("card_") + kind.rawValue());
        const QString title = kind.title();
        card.open = cardButton(
            L("Ava", "Open"),
            L("Avab ", "Opens the ") + title +
                L(" vaate – seal saab seadmeid lisada ja jälgida", " view – add and monitor devices there"),
            card.frame);
        card.open->setObjectName(QStringLiteral("open"));
        connect(card.open, &QPushButton::clicked, this, [app, kind] { app->setOtherSystem(kind); });
        card.turnOn =
            cardButton(L("Lülita sisse", "Turn on"),
                       L("Lülitab ", "Turns ") + title +
                           L(" sisse (ainult vaatamine) ja avab selle", " on (view only) and opens it"),
                       card.frame);
        card.turnOn->setObjectName(QStringLiteral("turnOn"));
        connect(card.turnOn, &QPushButton::clicked, this, [app, kind] {
            HubRules::turnOn(kind);
            app->setOtherSystem(kind);
        });
        card.frame->addButton(card.open);
        card.frame->addButton(card.turnOn);
        grid->addWidget(card.frame);
        m_families.append(card);
    }
    column->addWidget(gridBox);
    return box;
}

QList<SystemCardFrame*> HomeView::cards() const
{
    QList<SystemCardFrame*> out{m_zadezavu};
    for (const FamilyCard& card : m_families)
        out.append(card.frame);
    return out;
}

SystemCardFrame* HomeView::card(OtherSystemKind kind) const
{
    for (const FamilyCard& card : m_families) {
        if (card.kind == kind)
            return card.frame;
    }
    return nullptr;
}

void HomeView::refresh()
{
    ++m_refreshes;
    m_sessionTitle->setText(SessionManager::shared().title());
    refreshZadezavu();
    for (const FamilyCard& card : m_families)
        refreshFamily(card.kind);
}

void HomeView::refreshZadezavu()
{
    const QList<ReadTab> listed = m_context.tabs().listedTabs();
    m_zadezavu->setCard(HubRules::zadezavuCard(listed, SystemCounts::sinceStartMs()));
    m_openStation->setVisible(!listed.isEmpty());
    if (!listed.isEmpty())
        ShellTip::set(m_openStation, L("Avab baasjaama ", "Opens base station ") +
                                         StationIdentity::displayName(*listed.first().read));
}

void HomeView::refreshFamily(OtherSystemKind kind)
{
    for (const FamilyCard& card : m_families) {
        if (card.kind != kind)
            continue;
        const HubRules::Card state = HubRules::familyCard(kind, SystemCounts::sinceStartMs());
        card.frame->setCard(state);
        card.open->setVisible(state.enabled);
        card.turnOn->setVisible(!state.enabled);
    }
}
