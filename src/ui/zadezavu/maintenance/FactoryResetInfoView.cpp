/*
 * Builds a page of written factory reset steps, with buttons to save a backup, open the web
 * interface, close the page and find the station again. The constructor lays out the widgets,
 * subscribes to station changes and ends with refresh(), which derives the subtitle and the button
 * states from the tab and from m_searching. saveBackup() and findAgain() report through
 * setStatus(), which keeps a function instead of a string so the line can be reworded in another
 * language. findAgain() starts a coroutine that can outlive the page, so it works on its own
 * copies of the tab, the address, the serial and the close callback.
 */
#include "ui/zadezavu/maintenance/FactoryResetInfoView.h"

#include "foundation/security/PasswordVault.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/maintenance/MaintenanceHeader.h"
#include "zadezavu/maintenance/BaseStationReset.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/stations/StationDiscovery.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"

#include <QCoroTask>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes a wrapping label from fixed text. The font is set inside a tracked callback, so it is
// worked out again from `points` when the interface scale changes instead of staying at its first
// size.
QLabel* factoryText(const QString& text, QWidget* parent, double points = 13)
{
    auto* label = new QLabel(text, parent);
    // QLabel guesses the format by default and would render markup-like text as rich text. The
    // subtitle and the status line show a station name and error text, which must appear
    // literally.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    UIScale::track(label, [label, points] { label->setFont(UIScale::font(label, points)); });
    return label;
}

// Takes a function where the other overload takes a string, so a lambda argument ends up here. The
// label starts empty and gets its text, now and after a language switch, from `words`.
QLabel* factoryText(MaintenanceWords::Words words, QWidget* parent, double points = 13)
{
    QLabel* label = factoryText(QString(), parent, points);
    MaintenanceWords::text(label, std::move(words));
    return label;
}

// Makes a titled box with one label per entry, in list order. The step numbers are part of the
// texts themselves, so inserting or moving a step means renumbering the strings in both languages.
QGroupBox* factorySteps(MaintenanceWords::Words title, const QList<MaintenanceWords::Words>& lines,
                        QWidget* parent)
{
    auto* group = new QGroupBox(parent);
    MaintenanceWords::title(group, std::move(title));
    auto* column = new QVBoxLayout(group);
    UIScale::trackLayout(parent, column, 4, QMarginsF(4, 4, 4, 4));
    for (const MaintenanceWords::Words& line : lines)
        column->addWidget(factoryText(line, group));
    return group;
}

} // namespace

FactoryResetInfoView::FactoryResetInfoView(WriteTab tab, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
    , m_tab(std::move(tab))
    , m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("factoryResetInfo"));
    // The width is fixed at 560 scaled units and only the height follows the content, which is why
    // the long texts rely on word wrap.
    UIScale::track(this, [this] { setFixedWidth(UIScale::px(this, 560)); });
    auto* column = new QVBoxLayout(this);
    UIScale::trackLayout(this, column, 12, QMarginsF(20, 20, 20, 20));

    // The last callback runs during this call and sets m_subtitle, which refresh() later uses
    // without a null check.
    MaintenanceHeader::add(
        column, this, this, QStringLiteral("exclamationmark.triangle"),
        [](const QWidget*) { return KitColors::red(); },
        [] { return L("Tehaseseadetele lähtestamine", "Factory reset"); },
        [this] {
            m_subtitle = factoryText(QString(), this);
            m_subtitle->setObjectName(QStringLiteral("subtitle"));
            KitLook::followSecondary(m_subtitle);
            return m_subtitle;
        });

    column->addWidget(factoryText(
        [] {
            return L("Corvaneth Air ei tee tehaseseadetele lähtestamist ise – selleks pole teadaolevat "
                     "API käsku. Tee see baasjaamas või WebUI-s:",
                     "Corvaneth Air does not do a factory reset itself – there is no known API command "
                     "for it. Do it on the base station or in the WebUI:");
        },
        this));
    column->addWidget(
        factorySteps([] { return QStringLiteral("WebUI"); },
                     {[] { return QStringLiteral("1. Configuration → Base Station → Settings"); },
                      [] {
                          return L("2. Factory Reset – ilmub sinine loendur",
                                   "2. Factory Reset – a blue countdown appears");
                      },
                      [] {
                          return L("3. Vajuta Confirm Reset enne loenduri lõppu",
                                   "3. Click Confirm Reset before the countdown ends");
                      }},
                     this));
    column->addWidget(factorySteps([] { return L("Baasjaama esipaneel", "Base station front panel"); },
                                   {[] {
                                        return L("1. Keera jog-dial menüüni Reset ja vajuta",
                                                 "1. Turn the jog dial to the Reset menu and press it");
                                    },
                                    [] {
                                        return L("2. Ilmub hoiatus – vali Reset ja vajuta uuesti",
                                                 "2. A warning appears – select Reset and press again");
                                    },
                                    [] {
                                        return L(
                                            "3. Baasjaam taastab tehaseseaded ja taaskäivitub",
                                            "3. The base station restores factory settings and restarts");
                                    }},
                                   this));
    QLabel* after = factoryText(
        [] {
            return L("Pärast lähtestamist: IP-aadress võib muutuda, baasjaam küsib uut parooli ja "
                     "sertifikaat muutub. Seotud seadmed, lingid ja RF-seaded kustuvad. Fikseeritud Dante IP "
                     "läheb tagasi Auto IP peale.",
                     "After the reset: the IP address may change, the base station asks for a new password "
                     "and its certificate changes. Paired devices, links and RF settings are erased. A fixed "
                     "Dante IP goes back to Auto IP.");
        },
        this, 12);
    KitLook::setSignalColor(after, KitColors::orange());
    column->addWidget(after);
    QLabel* advice = factoryText(
        [] {
            return L("Kui oled lähtestanud, vajuta „Leia baasjaam uuesti“: programm unustab vana parooli, "
                     "otsib baasjaama seerianumbri järgi võrgust ja küsib uut parooli.",
                     "When you have reset it, press “Find base station again”: the app forgets the old "
                     "password, looks for the base station on the network by serial number and asks for the "
                     "new password.");
        },
        this, 12);
    KitLook::followSecondary(advice);
    column->addWidget(advice);
    m_statusLine = factoryText(QString(), this, 12);
    m_statusLine->setObjectName(QStringLiteral("status"));
    // Hidden until the first setStatus(), so an empty line takes no room in the column.
    m_statusLine->hide();
    // Registered once, while m_status is still empty, hence the test: calling an empty
    // std::function throws. The lambda reads the member each time it runs, so a later language
    // switch rewords whichever status is current.
    MaintenanceWords::text(m_statusLine, [this] { return m_status ? m_status() : QString(); });
    column->addWidget(m_statusLine);

    auto* buttons = new QHBoxLayout;
    m_save = new QPushButton(this);
    MaintenanceWords::text(m_save, [] { return L("Salvesta varukoopia", "Save backup"); });
    m_save->setObjectName(QStringLiteral("saveBackup"));
    // Inside a QDialog, push buttons are auto-default unless told otherwise, and Enter could then
    // press one. The four buttons here turn that off, so Enter does not start a backup or a search
    // by accident.
    m_save->setAutoDefault(false);
    MaintenanceWords::tip(m_save, [] {
        return L("Salvestab praeguse seadistuse kausta Documents/Corvaneth Air/Backups, et selle "
                 "hiljem tagasi laadida",
                 "Saves the current setup to Documents/Corvaneth Air/Backups so you can load it back "
                 "later");
    });
    connect(m_save, &QPushButton::clicked, this, &FactoryResetInfoView::saveBackup);
    buttons->addWidget(m_save);
    m_web = new QPushButton(this);
    MaintenanceWords::text(m_web, [] { return L("Ava WebUI", "Open WebUI"); });
    m_web->setObjectName(QStringLiteral("openWebUI"));
    m_web->setAutoDefault(false);
    MaintenanceWords::tip(m_web, [] {
        return L("Avab baasjaama veebiliidese brauseris", "Opens the base station web interface in the "
                                                          "browser");
    });
    connect(m_web, &QPushButton::clicked, this, [this] { m_tab.connection->openWebUI(); });
    buttons->addWidget(m_web);
    buttons->addStretch(1);
    m_spinner = new ActivitySpinner(12, this);
    m_spinner->hide();
    buttons->addWidget(m_spinner);
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("close"));
    close->setAutoDefault(false);
    MaintenanceWords::text(close, [] { return L("Sulge", "Close"); });
    MaintenanceWords::tip(close, [] { return L("Sulgeb akna", "Closes the window"); });
    connect(close, &QPushButton::clicked, this, [this] { m_onClose(); });
    buttons->addWidget(close);
    m_find = new QPushButton(this);
    MaintenanceWords::text(m_find, [] { return L("Leia baasjaam uuesti", "Find base station again"); });
    m_find->setObjectName(QStringLiteral("findAgain"));
    m_find->setAutoDefault(false);
    MaintenanceWords::tip(m_find, [] {
        return L("Kasuta pärast tehaseseadetele lähtestamist: unustab vana parooli ja otsib baasjaama "
                 "seerianumbri järgi",
                 "Use after the factory reset: forgets the old password and looks for the base station "
                 "by serial number");
    });
    connect(m_find, &QPushButton::clicked, this, &FactoryResetInfoView::findAgain);
    buttons->addWidget(m_find);
    column->addLayout(buttons);

    // These facts and the two resources cover what refresh() shows: the name, the serial from the
    // identity resource, the connection state and the host. Anything new that refresh() reads
    // needs its fact or path added here, or the page will go stale.
    QList<StationFact> facts = StationIdentity::nameFacts();
    facts << StationFact::State << StationFact::Host;
    StationChanges::hear(*m_tab.read, {ResourcePaths::kIdentity, ResourcePaths::kSite}, facts, this,
                         [this] { refresh(); });
    // Must stay after the widgets are built, because refresh() dereferences the subtitle, three of
    // the buttons and the spinner.
    refresh();
}

// Returns an empty string when the identity resource is absent, has no "serial" entry, or holds
// something other than a string there. Callers treat empty as "serial unknown".
QString FactoryResetInfoView::serial() const
{
    const std::optional<JSONValue> identity = m_tab.read.get()->resource(ResourcePaths::kIdentity);
    const std::optional<JSONValue> value = identity ? (*identity)["serial"] : std::nullopt;
    return value ? value->stringValue().value_or(QString()) : QString();
}

void FactoryResetInfoView::refresh()
{
    const QString sn = serial();
    // With the name "Stage" and the serial "123" this gives "Stage · SN 123"; without a serial it
    // is just "Stage".
    m_subtitle->setText(StationIdentity::displayName(*m_tab.read) +
                        (sn.isEmpty() ? QString() : QStringLiteral(" · SN ") + sn));
    const bool offline = StationIdentity::isOffline(*m_tab.read);
    // The conditions differ on purpose of use: a backup needs a live connection, the web interface
    // only a known host, and the search neither, since a station that was just reset may no longer
    // be connected. A running search disables only the search button.
    m_save->setEnabled(!offline &&
                       m_tab.connection->state().kind() == StationState::ConnectionState::connected);
    m_web->setEnabled(!offline && !StationIdentity::host(*m_tab.read).isEmpty());
    m_find->setEnabled(!offline && !m_searching);
    m_spinner->setVisible(m_searching);
}

// `status` must hold a callable, because it is called at once. The text is set directly here since
// the language follower from the constructor does not notice a changed m_status.
void FactoryResetInfoView::setStatus(MaintenanceWords::Words status)
{
    m_status = std::move(status);
    m_statusLine->setText(m_status());
    m_statusLine->show();
}

void FactoryResetInfoView::saveBackup()
{
    // Gives either the written path or an error text. The status lambda copies the whole result,
    // so both outcomes can be worded again later without writing another backup.
    const std::expected<QString, QString> written = BaseStationReset::writeBackup(*m_tab.read);
    setStatus([written] -> QString {
        return written ? L("Varukoopia salvestatud: ", "Backup saved: ") + *written
                       : L("Varukoopia salvestamine ebaõnnestus: ", "Saving the backup failed: ") +
                             written.error();
    });
}

void FactoryResetInfoView::findAgain()
{
    // Ignores a second call while a search is running, also when it does not come from the
    // disabled button.
    if (m_searching)
        return;
    const QString sn = serial();
    const QString host = StationIdentity::host(*m_tab.read);
    // Set before refresh(), which reads it to disable the button and show the spinner.
    m_searching = true;
    setStatus([] { return L("Otsin baasjaama…", "Looking for the base station…"); });
    refresh();
    // Runs to its end even when the window is closed meanwhile: the password
    // is gone and the tab waits in its connect form either way.
    [](QPointer<FactoryResetInfoView> self, WriteTab tab, QString host, QString sn,
       std::function<void()> onClose) -> QCoro::Task<> {
        // The coroutine gets its data as parameters because those are copied into its frame;
        // lambda captures would die with the temporary closure at the first suspension. An empty
        // serial is passed as nullopt, leaving the host alone to identify the entry.
        PasswordVault::forgetStation(host, sn.isEmpty() ? std::nullopt : std::optional<QString>(sn));
        std::optional<QString> found;
        if (!sn.isEmpty())
            found = co_await StationDiscovery::shared().findStation(sn);
        // The page may have been destroyed during the wait, which turns the QPointer null. Every
        // use of the page after a suspension needs this test.
        if (self) {
            self->m_searching = false;
            self->refresh();
        }
        tab.connection->disconnect();
        // Without a serial the search is skipped and `found` stays empty, so the form gets the old
        // host, just as after a search without a result.
        tab.connection->setPrefillHost(found.value_or(host));
        if (self)
            self->setStatus([found] -> QString {
                return found ? L("Leitud aadressilt ", "Found at ") + *found +
                                   L(". Sisesta uus parool.", ". Enter the new password.")
                             : L("Seerianumbri järgi ei leitud (baasjaam võib alles käivituda või nõuab "
                                 "parooli). "
                                 "Kontrolli IP-aadressi ühendamise vaates.",
                                 "Not found by serial number (the base station may still be starting or "
                                 "requires "
                                 "a password). Check the IP address in the connect view.");
            });
        // Leaves the result readable for 1500 ms before the page closes. The callback used next is
        // the coroutine's own copy, since m_onClose goes away with the page.
        co_await Clock::shared().sleep(1500);
        onClose();
    }(this, m_tab, host, sn, m_onClose);
}
