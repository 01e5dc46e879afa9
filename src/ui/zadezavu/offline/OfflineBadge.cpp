/*
 * Draws the toolbar capsule of an offline station and builds the info panel that opens from it.
 * The badge and the panel keep copies of the same WriteTab: state is read through its read face,
 * and saving goes through its write face. Changes to the station, to its saved state and to the
 * settings arrive as signals that end in a refresh, which reads everything anew instead of
 * applying differences. togglePanel opens the panel or closes the open one, and the panel's
 * buttons hand their work to StationManager or OfflineFiles once the popup has closed.
 */
#include "ui/zadezavu/offline/OfflineBadge.h"

#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "session/files/OfflineFiles.h"
#include "ui/kit/chrome/InfoRow.h"
#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/kit/chrome/PopupPanel.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSymbol.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QColor>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// Unscaled sizes. sizeHint and paintBadge both pass them through UIScale::px, so a change here
// moves the measured width and the drawing together.
constexpr double kBadgeSymbolPt = 12;
constexpr double kBadgeDotPt = 6;

// The tip explains the dot only while the dot is shown, so the flag has to be the m_dot that is
// painted.
QString badgeTip(bool unsaved)
{
    return unsaved
               ? L("Offline baasjaam – andmed on ainult selles arvutis; täpp = failis on salvestamata "
                   "muudatusi. Klõps: salvesta või sünkroniseeri.",
                   "Offline base station – data lives only on this computer; dot = unsaved changes not in a "
                   "file. Click to save or sync.")
               : L("Offline baasjaam – andmed on ainult selles arvutis. Klõps: salvesta või sünkroniseeri.",
                   "Offline base station – data lives only on this computer. Click to save or sync.");
}

/// The panel's content; every action closes the panel first and does its
/// work on the next turn, so a sheet or tab it opens never meets the popup.
class OfflineInfoPanel : public QWidget
{
public:
    // Builds the widgets without words, then connects the listeners, and fills in all texts last
    // through retranslate. That order matters: retranslate ends in refresh, which touches every
    // label and button and needs m_manager to tell whether Send is possible.
    OfflineInfoPanel(StationManager& manager, WriteTab tab, std::function<void()> close, QWidget* parent)
        : QWidget(parent)
        , m_tab(std::move(tab))
    {
        setObjectName(QStringLiteral("offlineInfoPanel"));
        auto* column = new QVBoxLayout(this);

        auto* header = new QHBoxLayout;
        const QColor tint = StationIdentity::offlineColor(*m_tab.read);
        header->addWidget(new ShellSymbol(QStringLiteral("icloud.slash"), tint, 14, this));
        m_name = new QLabel(this);
        m_name->setObjectName(QStringLiteral("name"));
        // The name comes from the station, so it is shown literally; with automatic detection a
        // name holding markup would be rendered as rich text.
        m_name->setTextFormat(Qt::PlainText);
        UIScale::followText(m_name, 1.0, QFont::DemiBold);
        QPalette tinted = m_name->palette();
        tinted.setColor(QPalette::WindowText, KitColors::ink(tint, palette()));
        m_name->setPalette(tinted);
        header->addWidget(m_name, 1);
        column->addLayout(header);

        m_note = new QLabel(this);
        auto* note = m_note;
        note->setWordWrap(true);
        UIScale::followText(note, UIScale::kCallout);
        KitLook::followInk(note, KitColors::secondary);
        column->addWidget(note);

        auto* grid = new QGridLayout;
        // The row titles stay empty here. retranslate finds each one through its value label and
        // writes it, so the first fill and a language change take the same path.
        m_devices = InfoRow::add(grid, QString(), QString());
        m_devices->setObjectName(QStringLiteral("devices"));
        m_links = InfoRow::add(grid, QString(), QString());
        m_links->setObjectName(QStringLiteral("links"));
        m_file = InfoRow::add(grid, QString(), QString());
        m_file->setObjectName(QStringLiteral("fileState"));
        grid->setColumnStretch(2, 1);
        m_grid = grid;
        column->addLayout(grid);

        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        column->addWidget(line);

        auto* buttons = new QHBoxLayout;
        m_send = new QPushButton(this);
        m_send->setObjectName(QStringLiteral("send"));
        m_send->setDefault(true);
        m_save = new QPushButton(this);
        auto* save = m_save;
        save->setObjectName(QStringLiteral("save"));
        // Send is the default button. Without this, a focused Save or Duplicate could take the
        // default role over from it.
        save->setAutoDefault(false);
        m_duplicate = new QPushButton(this);
        auto* duplicate = m_duplicate;
        duplicate->setObjectName(QStringLiteral("duplicate"));
        duplicate->setAutoDefault(false);
        buttons->addWidget(m_send);
        buttons->addWidget(save);
        buttons->addWidget(duplicate);
        buttons->addStretch(1);
        column->addLayout(buttons);

        QPointer<StationManager> weakManager(&manager);
        // The tab's faces, handed where the panel is made; the deferred work
        // holds them until it runs.
        const WriteTab held = m_tab;
        // The timer's context is qApp and not the panel: close() may destroy the panel before the
        // next turn, and a timer bound to it would then drop the work. For the same reason the
        // work must capture what it needs by value and never the panel itself.
        const auto later = [close](std::function<void()> work) {
            close();
            QTimer::singleShot(0, qApp, std::move(work));
        };
        // The manager is held weakly and tested again when the work runs, since it can go away
        // between the click and the next turn. Each click makes a new id, so two requests for the
        // same station still differ from each other.
        connect(m_send, &QPushButton::clicked, this, [later, weakManager, held] {
            later([weakManager, held] {
                if (weakManager)
                    weakManager->setSyncRequest(OfflineSyncRequest{QUuid::createUuid(), held.read});
            });
        });
        connect(save, &QPushButton::clicked, this,
                [later, held] { later([held] { OfflineFiles::save(*held.writes); }); });
        // Whether the station is offline is asked when the copy is made, not when the button is
        // pressed; if it no longer is by then, nothing happens.
        connect(duplicate, &QPushButton::clicked, this, [later, weakManager, held] {
            later([weakManager, held] {
                if (weakManager && StationIdentity::isOffline(*held.read))
                    weakManager->createOfflineCopy(weakManager->station(held.read.get()), std::nullopt,
                                                   std::nullopt);
            });
        });

        // Pairing, links and the facts behind the name are what refresh shows of the station
        // itself. Another value added to refresh needs its path or fact listed here, or it goes
        // stale while the panel is open.
        StationChanges::hear(*m_tab.read, {ResourcePaths::kPaired, ResourcePaths::kLinks},
                             StationIdentity::nameFacts(), this, [this] { refresh(); });
        OfflineFiles::watchSavedState(*m_tab.read, this, [this] { refresh(); });
        // Send follows the connection of the real tabs while the panel is open.
        m_manager = weakManager;
        connect(&manager, &StationManager::stationsChanged, this, [this] { refresh(); });

        // The fixed width gives the wrapping note a definite line length, from which its height
        // follows. At a scale where px returns its argument the panel is 400 + 2 * 16 = 432 wide.
        // The popup is refitted last, after margins, spacing and width have their new values.
        UIScale::track(this, [this, column, grid] {
            const int margin = UIScale::px(this, 16);
            column->setContentsMargins(margin, margin, margin, margin);
            column->setSpacing(UIScale::px(this, 10));
            grid->setHorizontalSpacing(UIScale::px(this, 12));
            grid->setVerticalSpacing(UIScale::px(this, 4));
            setFixedWidth(UIScale::px(this, 400) + 2 * margin);
            PopoverPlacement::refitAround(this);
        });
        // The signal comes for other settings too; only the language changes words here.
        connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
            if (key == QLatin1String("language"))
                retranslate();
        });
        retranslate();
    }

private:
    // Writes the words that depend on the language alone, then lets refresh write those that also
    // depend on state. The refit comes last because another language can wrap the note to a
    // different number of lines.
    void retranslate()
    {
        m_note->setText(L("Ettevalmistus ilma võrguta. Kõik muudatused salvestatakse automaatselt selles "
                          "arvutis; reaalajas andmed (tasemed, aku, levi) puuduvad.",
                          "Preparation without a network. All changes are saved automatically on this "
                          "computer; live data (levels, battery, signal) is not available."));
        const QList<std::pair<QLabel*, QString>> rows{{m_devices, L("Seadmeid", "Devices")},
                                                      {m_links, L("Audio linke", "Audio links")},
                                                      {m_file, L("Failis", "In a file")}};
        for (const auto& [value, text] : rows) {
            // The row's title stands before its value.
            int row = 0;
            int column = 0;
            int rowSpan = 0;
            int columnSpan = 0;
            // Looks up the grid row of the value and takes the label in column 0 of that row. A
            // value in row 1, for instance, has its title at (1, 0). Moving the titles to another
            // column would leave them blank.
            m_grid->getItemPosition(m_grid->indexOf(value), &row, &column, &rowSpan, &columnSpan);
            if (QLayoutItem* item = m_grid->itemAtPosition(row, 0))
                if (auto* label = qobject_cast<QLabel*>(item->widget()))
                    label->setText(text);
        }
        m_send->setText(L("Saada online-baasjaama…", "Send to online base station…"));
        m_save->setText(L("Salvesta faili…", "Save to file…"));
        KitLook::setTip(m_save,
                        L("Salvestab seadistuse faili (.zadezavu), et seda varundada või teise arvutisse "
                          "viia",
                          "Saves the setup to a file (.zadezavu) to back it up or move it to another "
                          "computer"));
        m_duplicate->setText(L("Tee koopia", "Duplicate"));
        KitLook::setTip(m_duplicate, L("Loob sellest offline baasjaamast koopia uude sakki",
                                       "Copies this offline base station into a new tab"));
        refresh();
        PopoverPlacement::refitAround(this);
    }

    // Reads every shown value anew, so it can be called from any listener, in any order and
    // repeatedly. An empty station shows 0 in both count rows.
    void refresh()
    {
        m_name->setText(StationIdentity::displayName(*m_tab.read));
        m_devices->setText(QString::number(m_tab.read.get()->devices().size()));
        m_links->setText(QString::number(m_tab.read.get()->audioLinks().size()));
        m_file->setText(OfflineFiles::hasUnsavedChanges(*m_tab.read)
                            ? L("salvestamata muudatused", "unsaved changes")
                            : L("ajakohane", "up to date"));
        // Send needs a living manager and at least one connected real station. In the other cases
        // the button stays visible but disabled, and its tip says what is lacking.
        const bool canSend = m_manager && !m_manager->connectedRealStations().isEmpty();
        m_send->setEnabled(canSend);
        KitLook::setTip(m_send, canSend
                                    ? L("Kannab selle seadistuse ühendatud päris baasjaamale – enne näed, "
                                        "mida üle kantakse",
                                        "Transfers this setup to a connected real base station – you "
                                        "review what is transferred first")
                                    : L("Pole saadaval – ühtegi päris baasjaama pole ühendatud („+“ → "
                                        "Ühenda baasjaamaga)",
                                        "Unavailable – no real base station is connected (“+” → Connect "
                                        "to base station)"));
    }

    WriteTab m_tab;
    // Null once the manager is destroyed, which refresh treats like having no connected station.
    QPointer<StationManager> m_manager;
    QLabel* m_name = nullptr;
    QLabel* m_devices = nullptr;
    QLabel* m_links = nullptr;
    QLabel* m_file = nullptr;
    QLabel* m_note = nullptr;
    // Kept after construction only so that retranslate can get from a value to its title. The
    // layout belongs to the panel.
    QGridLayout* m_grid = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_duplicate = nullptr;
};

} // namespace

// The tab may be empty: the badge then listens to no station, shows no dot, paints in a fixed
// colour and ignores clicks.
OfflineBadge::OfflineBadge(StationManager& manager, WriteTab tab, QWidget* parent)
    : QAbstractButton(parent)
    , m_manager(&manager)
    , m_tab(std::move(tab))
{
    setObjectName(QStringLiteral("offlineBadge"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, &OfflineBadge::togglePanel);
    PopoverOpener::mark(this, [this] { togglePanel(); });
    if (m_tab) {
        // A change of the saved state needs the full refresh, because the dot alters the width and
        // the tip.
        OfflineFiles::watchSavedState(*m_tab.read, this, [this] { refresh(); });
        // Here only the offline fact is heard, and a repaint is enough: paintBadge asks for the
        // colour each time and the size does not depend on it.
        StationChanges::hear(*m_tab.read, {}, {StationFact::Offline}, this, [this] { update(); });
    }
    // Runs for any changed setting without looking at the key, which is how a new language reaches
    // the tip and the measured label.
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, &OfflineBadge::refresh);
    UIScale::track(this, [this] {
        // sizeHint measures with this font, so the layout has to be told after the font is set,
        // not before.
        setFont(UIScale::textFont(this, UIScale::kCallout, QFont::DemiBold));
        updateGeometry();
    });
    refresh();
}

// An open panel goes with its badge. deleteLater leaves the deletion to the event loop, so a panel
// whose own handler led here is not destroyed in the middle of that handler. A panel already gone
// has cleared the pointer.
OfflineBadge::~OfflineBadge()
{
    if (m_panel)
        m_panel->deleteLater();
}

// Looked up on each call and not stored, so measuring and painting agree on the current language.
QString OfflineBadge::label() const
{
    return L("OFFLINE · ettevalmistus", "OFFLINE · preparation");
}

// m_dot is set first, since the tip and sizeHint both read it. The layout is told as well as the
// painter because the capsule grows or shrinks with the dot.
void OfflineBadge::refresh()
{
    m_dot = m_tab && OfflineFiles::hasUnsavedChanges(*m_tab.read);
    KitLook::setTip(this, badgeTip(m_dot));
    updateGeometry();
    update();
}

// Adds up the same pieces that paintBadge walks through from left to right. With px returning its
// argument and a label 150 wide, the width is 20 + 12 + 6 + 150 = 188, and 6 + 6 more for the dot
// makes 200. The height is the taller of text and symbol, plus 4 above and below.
QSize OfflineBadge::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int gap = UIScale::px(this, 6);
    int width = UIScale::px(this, 10) * 2 + UIScale::px(this, kBadgeSymbolPt) + gap +
                metrics.horizontalAdvance(label());
    if (m_dot)
        width += gap + UIScale::px(this, kBadgeDotPt);
    const int height =
        std::max(metrics.height(), UIScale::px(this, kBadgeSymbolPt)) + UIScale::px(this, 4) * 2;
    return {width, height};
}

void OfflineBadge::paintEvent(QPaintEvent*)
{
    // Beneath a sheet it dims as the title beside it does.
    KitLook::paintDimmedAsOne(this, [this](QPainter& p) { paintBadge(p); });
}

// Any change to a gap or size here must be made in sizeHint too, or the contents run past the
// capsule or sit off balance in it.
void OfflineBadge::paintBadge(QPainter& p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel is taken off each side so the antialiased edge stays within the widget. A
    // radius of half the height makes the ends round: a box 23 high gets 11.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = m_tab ? StationIdentity::offlineColor(*m_tab.read) : QColor(175, 82, 222);
    if (isDown())
        fill = fill.darker(115);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);

    const int gap = UIScale::px(this, 6);
    const double symbol = UIScale::px(this, kBadgeSymbolPt);
    double x = UIScale::px(this, 10);
    ShellSymbol::paint(p, QStringLiteral("icloud.slash"), QRectF(x, (height() - symbol) / 2, symbol, symbol),
                       Qt::white);
    x += symbol + gap;
    p.setPen(Qt::white);
    p.setFont(font());
    const int textWidth = fontMetrics().horizontalAdvance(label());
    // The one extra pixel keeps rounding of the measured width from clipping the last letter.
    p.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, label());
    if (m_dot) {
        // Continuing the 150 wide label: the text starts at 10 + 12 + 6 = 28, the dot at 28 + 150
        // + 6 = 184, and it ends at 190, which leaves the same 10 on the right as on the left.
        x += textWidth + gap;
        const double dot = UIScale::px(this, kBadgeDotPt);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(x, (height() - dot) / 2, dot, dot));
    }
}

// m_panel decides between opening and closing. It is a QPointer, so it turns null by itself when
// the popup is destroyed, and the next click opens a new one.
void OfflineBadge::togglePanel()
{
    if (m_panel) {
        m_panel->close();
        return;
    }
    // Tested before opening, as the builder below dereferences the manager and the panel reads the
    // tab's faces without asking.
    if (!m_tab || !m_manager)
        return;
    m_panel = PopupPanel::show(
        this, QStringLiteral("offlineInfoPopup"),
        [this](std::function<void()> close, QWidget* frame) {
            return new OfflineInfoPanel(*m_manager, m_tab, std::move(close), frame);
        },
        true);
}
