/*
 * Builds the chargers page once, in the constructor, and from then on only updates it through
 * refresh(). That method takes no arguments: it reads the access state, the count and the charger
 * list anew each time, so the signals of the manager and of OtherSystems and the scale callback
 * can all lead to it in any order. The widgets it writes to must therefore exist before it first
 * runs. The two sheets are opened on demand and held by guarded pointers, which also let
 * keepWork() carry open sheets over to a newly made page.
 */
#include "ui/families/sbc/SBCScreen.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/sbc/SBCManager.h"
#include "links/shure/sbc/SBCViewRules.h"
#include "session/SystemCounts.h"
#include "ui/families/TileManagerKeepAlive.h"
#include "ui/families/sbc/SBCSheets.h"
#include "ui/families/sbc/SBCTilesSection.h"
#include "ui/kit/chrome/AdaptiveHeader.h"
#include "ui/kit/chrome/BannerGap.h"
#include "ui/kit/chrome/CentredText.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/controls/SystemAccessPicker.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/KeptWork.h"
#include "ui/shell/ShellTip.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Both values go to SBCTilesSection when the page is built; the page does not change them
// afterwards.
constexpr int kSBCTileWidth = 320;
constexpr int kSBCTileSize = 2;

/// The banner's band: the accent at 8 %.
class SBCBannerBand final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The accent is looked up at each paint instead of being stored, so a repaint is enough to
        // follow a changed look.
        QPainter p(this);
        p.fillRect(rect(), KitColors::withAlpha(KitLook::accent(this), 0.08));
    }
};

/// A one-point line across the page in the secondary colour.
class SBCDivider final : public QWidget
{
public:
    explicit SBCDivider(QWidget* parent)
        : QWidget(parent)
    {
        // At a small scale one point could round to 0 pixels and the line would vanish; the lower
        // bound of 1 keeps it visible.
        UIScale::track(this, [this] { setFixedHeight(std::max(1, UIScale::px(this, 1))); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), KitColors::withAlpha(KitColors::secondary(palette()), 0.35));
    }
};

QToolButton* sbcHeaderButton(const QString& symbol, const QString& text, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    // A button made without text shows its symbol alone, so its tip is what explains it. With text
    // the style has to be set, because QToolButton shows only the icon by default.
    button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    SymbolButton::set(button, symbol);
    ShellTip::set(button, tip);
    return button;
}

QLabel* sbcScreenLabel(const QString& text, double relative, QFont::Weight weight, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // QLabel guesses the format by default and would render text that looks like markup; plain
    // text shows it literally.
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, relative, weight);
    return label;
}

} // namespace

SBCScreen::SBCScreen(SBCManager& manager, QWidget* parent)
    : QWidget(parent)
    , m_manager(manager)
{
    setObjectName(QStringLiteral("sbcScreen"));
    // Counts the page as a viewer of the family while it is shown. No pointer is kept, as nothing
    // here speaks to it again.
    new TileManagerKeepAlive(OtherSystemKind::sbc, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());

    m_banner = new SBCBannerBand(this);
    m_banner->setObjectName(QStringLiteral("sbcBanner"));
    auto* bannerRow = new QHBoxLayout(m_banner);
    m_bannerIcon = new QLabel(m_banner);
    m_bannerText = sbcScreenLabel(QString(), UIScale::kCallout, QFont::Normal, m_banner);
    m_bannerText->setWordWrap(true);
    bannerRow->addWidget(m_bannerIcon);
    bannerRow->addWidget(m_bannerText, 1);
    column->addWidget(m_banner);

    column->addWidget(new SBCDivider(this));

    m_content = new QStackedWidget(this);
    m_empty = buildEmptyState();
    // The first widget added to a QStackedWidget becomes the current one, so the empty state
    // stands until refresh() chooses.
    m_content->addWidget(m_empty);
    m_scroll = new QScrollArea(m_content);
    m_scroll->setObjectName(QStringLiteral("sbcScroll"));
    // Lets the holder follow the width of the viewport; otherwise it would keep the size of its
    // own hint.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // An always visible bar keeps the viewport's width the same whether or not the tiles overflow,
    // so they are not laid out anew when one more charger makes the page scroll.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent because setWidget() below takes ownership of it.
    auto* holder = new QWidget;
    auto* holderColumn = new QVBoxLayout(holder);
    m_tiles = new SBCTilesSection(m_manager, kSBCTileWidth, kSBCTileSize, holder);
    holderColumn->addWidget(m_tiles);
    // Takes up the spare height, so that a few tiles stay at the top instead of being spread over
    // the page.
    holderColumn->addStretch(1);
    m_scroll->setWidget(holder);
    m_content->addWidget(m_scroll);
    column->addWidget(m_content, 1);

    // Runs again at a change of scale. It ends in refresh() because the banner's symbol is drawn
    // there at a size in pixels, which margins and spacing alone would not renew.
    UIScale::track(this, [this, bannerRow, holderColumn] {
        bannerRow->setContentsMargins(UIScale::px(this, 20), UIScale::px(this, 6), UIScale::px(this, 20),
                                      UIScale::px(this, 6));
        bannerRow->setSpacing(UIScale::px(this, 6));
        const int pad = UIScale::px(this, 20);
        holderColumn->setContentsMargins(pad, pad, pad, pad);
        refresh();
    });

    // Several of these may fire for one change. That does no harm, since refresh() sets the
    // complete state and keeps nothing from the call before.
    connect(&m_manager, &SBCManager::chargersChanged, this, &SBCScreen::refresh);
    connect(&m_manager, &SBCManager::changed, this, &SBCScreen::refresh);
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, &SBCScreen::refresh);
    // The signals report later changes only; this call shows the state that already holds when the
    // page is made.
    refresh();
    // Comes last because the callbacks registered here can open sheets, which needs a finished
    // page.
    keepWork();
}

// Registers each sheet under a name with a function that returns the open dialog, or null when
// there is none, and one that opens it again. The page's key is made of the family's raw value, so
// the new page finds what the old one left.
void SBCScreen::keepWork()
{
    // A switch that makes the window anew opens the sheets open over the old
    // page again, in the new words, with what was typed into them.
    KeptWork::keepPage(this, {KeptWork::Page::familyPage, OtherSystemKind(OtherSystemKind::sbc).rawValue()},
                       {.sheets = {{QStringLiteral("add"),
                                    [this] { return static_cast<QDialog*>(m_add.data()); },
                                    {},
                                    [this](const QVariant&) {
                                        openAdd();
                                        // openAdd() has just set m_add, or left a sheet that was
                                        // already open, so the caller gets the dialog to restore
                                        // into.
                                        return static_cast<QDialog*>(m_add.data());
                                    }},
                                   {QStringLiteral("log"),
                                    [this] { return static_cast<QDialog*>(m_log.data()); },
                                    {},
                                    [this](const QVariant&) {
                                        openLog();
                                        return static_cast<QDialog*>(m_log.data());
                                    }}}});
}

// Sets m_count and m_refresh, which refresh() uses without a null check, so the header has to be
// built before the first refresh().
QWidget* SBCScreen::buildHeader()
{
    auto* title = new QWidget;
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    QLabel* name =
        sbcScreenLabel(L("Shure laadijad", "Shure chargers"), UIScale::kTitle2, QFont::Bold, title);
    // Keeps the title at the width of its text when the row gets wider or narrower.
    name->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    titleRow->addWidget(name);
    titleRow->addWidget(new SystemAccessPicker(OtherSystemKind::sbc, OtherSystems::shared(), title));
    m_count = sbcScreenLabel(QString(), 1.0, QFont::Normal, title);
    m_count->setObjectName(QStringLiteral("sbcCount"));
    KitLook::followSecondary(m_count);
    titleRow->addWidget(m_count);

    auto* controls = new QWidget;
    auto* controlRow = new QHBoxLayout(controls);
    controlRow->setContentsMargins(0, 0, 0, 0);
    m_chargers =
        sbcHeaderButton(QStringLiteral("plus"), L("Laadijad…", "Chargers…"),
                        L("Otsi võrgust SBRC / SBC840 / SBC220 / SBC240 laadijaid, lisa IP järgi või "
                          "lisa simulaator",
                          "Find SBRC / SBC840 / SBC220 / SBC240 chargers, add by IP or add a simulator"),
                        controls);
    m_chargers->setObjectName(QStringLiteral("sbcChargers"));
    connect(m_chargers, &QToolButton::clicked, this, &SBCScreen::openAdd);
    m_refresh = sbcHeaderButton(QStringLiteral("arrow.clockwise"), QString(),
                                L("Loe kõigi laadijate andmed uuesti", "Read all chargers again"), controls);
    m_refresh->setObjectName(QStringLiteral("sbcRefresh"));
    // This is the manager's refresh(), which reads the chargers; the page's own method of that
    // name only updates widgets.
    connect(m_refresh, &QToolButton::clicked, this, [this] { m_manager.refresh(); });
    m_logButton = sbcHeaderButton(QStringLiteral("list.bullet.rectangle"), QString(),
                                  L("Käskude logi", "Command log"), controls);
    m_logButton->setObjectName(QStringLiteral("sbcLog"));
    connect(m_logButton, &QToolButton::clicked, this, &SBCScreen::openLog);
    // The order of this list is the order of the buttons from left to right.
    for (QToolButton* b : {m_chargers, m_refresh, m_logButton})
        controlRow->addWidget(b);

    auto* header = new AdaptiveHeader(title, controls, this);
    header->setObjectName(QStringLiteral("sbcHeader"));
    UIScale::track(header, [header, titleRow, controlRow] {
        header->setContentsMargins(UIScale::px(header, 20), UIScale::px(header, 10), UIScale::px(header, 20),
                                   UIScale::px(header, 10));
        titleRow->setSpacing(UIScale::px(header, 10));
        controlRow->setSpacing(UIScale::px(header, 6));
    });
    return header;
}

// Builds the page shown while there are no chargers. Equal stretches above and below the inner
// column keep it centred vertically at any window height.
QWidget* SBCScreen::buildEmptyState()
{
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("sbcEmpty"));
    auto* outer = new QVBoxLayout(empty);
    outer->addStretch(1);
    auto* stack = new QVBoxLayout;
    outer->addLayout(stack);
    outer->addStretch(1);

    auto* symbol = new QLabel(empty);
    symbol->setAlignment(Qt::AlignHCenter);
    // The glyph is drawn for a given side in pixels, so it has to be drawn again whenever the
    // scale changes, not merely resized.
    UIScale::track(symbol, [symbol] {
        const int side = UIScale::px(symbol, 40);
        SymbolGlyph::show(symbol, QStringLiteral("battery.100percent.bolt"), KitLook::secondary(symbol),
                          side);
    });
    stack->addWidget(symbol, 0, Qt::AlignHCenter);
    QLabel* heading = sbcScreenLabel(L("Shure'i laadijaid pole lisatud", "No Shure chargers added"), 1.0,
                                     QFont::Bold, empty);
    stack->addWidget(heading, 0, Qt::AlignHCenter);
    QLabel* about = sbcScreenLabel(
        L("SBRC, SBC840, SBC840M, SBC220 ja SBC240 võrgulaadijad. Otsi võrgust, lisa IP järgi või proovi "
          "simulaatoriga (SBRC).",
          "SBRC, SBC840, SBC840M, SBC220 and SBC240 networked chargers. Find them on the network, add by IP "
          "or "
          "try the simulator (SBRC)."),
        1.0, QFont::Normal, empty);
    about->setObjectName(QStringLiteral("sbcEmptyText"));
    KitLook::followSecondary(about);
    CentredText::add(stack, about, 480);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_emptyAdd = new QPushButton(L("Lisa laadijaid…", "Add chargers…"), empty);
    m_emptySimulator = new QPushButton(L("Lisa simulaator (SBRC)", "Add simulator (SBRC)"), empty);
    for (QPushButton* b : {m_emptyAdd, m_emptySimulator}) {
        // Keeps Qt from treating the buttons as default buttons that answer to Enter in a dialog.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    stack->addLayout(buttons);
    connect(m_emptyAdd, &QPushButton::clicked, this, &SBCScreen::openAdd);
    // Adds the simulator directly, without the sheet. The page leaves the empty state once
    // refresh() finds the charger list no longer empty.
    connect(m_emptySimulator, &QPushButton::clicked, this, [this] { m_manager.addSimulator(); });

    UIScale::track(empty, [empty, stack, buttons] {
        stack->setSpacing(UIScale::px(empty, 10));
        buttons->setSpacing(UIScale::px(empty, 10));
    });
    return empty;
}

bool SBCScreen::showsTiles() const
{
    // Answers from the widget on display, which is what refresh() chose last, and does not ask the
    // manager again.
    return m_content->currentWidget() == m_scroll;
}

// Brings header, banner and content in line with the present state; calling it when nothing has
// changed is harmless.
void SBCScreen::refresh()
{
    const OtherSystems& systems = OtherSystems::shared();
    const SystemAccess access = SBCViewRules::pageAccess(systems.isEnabled(OtherSystemKind::sbc),
                                                         systems.access(OtherSystemKind::sbc));
    // Reading again is refused only when offline, which is looser than the tile's rule for
    // changes: those need the family to be online.
    m_refresh->setEnabled(access != SystemAccess::offline);
    const std::optional<SBCViewRules::Banner> banner = SBCViewRules::banner(access);
    BannerGap::setShown(m_banner, banner.has_value());
    // Kept beside the drawn glyph because the label holds only an image, from which bannerSymbol()
    // could not tell the name. It is cleared when no banner applies.
    m_bannerSymbolName = banner ? banner->symbol : QString();
    // Without a banner the text and icon keep their last content, which is not seen because the
    // band is hidden.
    if (banner) {
        m_bannerText->setText(banner->text);
        const int side = UIScale::px(this, 13);
        SymbolGlyph::show(m_bannerIcon, banner->symbol, QPalette::WindowText, side);
    }
    m_count->setText(SystemCounts::of(OtherSystemKind::sbc).text());
    // Decided by the list alone, not by access: with one charger the tiles show even when offline,
    // and removing the last one brings the empty state back.
    m_content->setCurrentWidget(m_manager.chargers().isEmpty() ? m_empty : m_scroll);
}

void SBCScreen::openAdd()
{
    // One add sheet at a time: a further call leaves the open one, and what was typed in it, as it
    // is. The guarded pointer turns null when the sheet is deleted, which allows the next.
    if (m_add)
        return;
    m_add = new SBCAddSheet(m_manager, this);
    // Presented over the top-level window, not just over the area of this page.
    SheetOverlay::present(m_add, window());
}

void SBCScreen::openLog()
{
    // The same rule as in openAdd(), kept separately, so an open add sheet does not block the log.
    if (m_log)
        return;
    m_log = new SBCLogSheet(m_manager, this);
    SheetOverlay::present(m_log, window());
}
