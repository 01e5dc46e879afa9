#include "devices/DeviceGroupSections.h"
#include "devices/DeviceGroupStore.h"
#include "fakes/FakeServiceBrowser.h"
#include "fakes/FakeShureDevice.h"
#include "fakes/StubD6KLink.h"
#include "feedback/FeedbackCenter.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/net/NetworkStats.h"
#include "foundation/security/Keychain.h"
#include "foundation/settings/AppSettings.h"
#include "links/dante/network/DanteDiscovery.h"
#include "links/dante/network/DanteManager.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/D6KStrips.h"
#include "links/sennheiser/d6000/D6KWalkTest.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "links/sennheiser/l6000/ChargerManager.h"
#include "links/shure/axient/AXSimulator.h"
#include "links/shure/axient/AxientManager.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/sbc/SBCManager.h"
#include "links/shure/sbc/SBCSimulator.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "links/shure/ulxd/ULXSimulator.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "shell/AppModel.h"
#include "support/ChargerFeed.h"
#include "support/LiveSwitch.h"
#include "support/ManualClock.h"
#include "support/PSM1000TestKit.h"
#include "support/ShellWindowKit.h"
#include "support/ShureMimic.h"
#include "support/WidgetsQuiet.h"
#include "ui/families/l6000/ChargerTile.h"
#include "ui/families/sbc/SBCTile.h"
#include "ui/hub/AllDevicesView.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"
#include "ui/kit/meters/ChannelStripKit.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/window/DetailColumn.h"
#include "ui/main/window/MainWindow.h"
#include "ui/main/window/RootView.h"
#include "ui/main/window/StationView.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"

#include <QColor>
#include <QLabel>
#include <QTableView>
#include <QTest>

namespace {

double luminance(const QColor& c)
{
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrastOf(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// The colour most of the widget's pixels show: its background.
QColor dominantColor(QWidget* widget)
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); y += 3) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 3)
            ++counts[line[x] & 0xffffffu];
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgb(best);
}

/// The page's title: its visible label in the largest type.
QLabel* titleOf(QWidget* page)
{
    QLabel* title = nullptr;
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(page) || label->text().trimmed().isEmpty() || !label->pixmap().isNull())
            continue;
        if (!title || QFontInfo(label->font()).pixelSize() > QFontInfo(title->font()).pixelSize())
            title = label;
    }
    return title;
}

/// The pixels of two pictures of one size that differ by more than a
/// shade (anti-aliased edges drawn a step apart are alike), and where.
struct PixelDiff
{
    int count = 0;
    QRect box;
    QImage marks;
};

PixelDiff pixelDiff(const QImage& a, const QImage& b)
{
    PixelDiff diff;
    if (a.size() != b.size()) {
        diff.count = std::max(a.width() * a.height(), b.width() * b.height());
        return diff;
    }
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    diff.marks = x.copy();
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        auto* m = reinterpret_cast<QRgb*>(diff.marks.scanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int d =
                std::max({std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                          std::abs(qBlue(p[col]) - qBlue(q[col]))});
            if (d > 24) {
                ++diff.count;
                diff.box |= QRect(col, row, 1, 1);
                m[col] = qRgb(255, 0, 255);
            }
        }
    }
    return diff;
}

/// The widget's picture once it holds still: pages fill in parts on timers
/// (the manual's chapters, a section a turn), and on a loaded machine a turn
/// can end a wait with its layout still posted, which leaves two pictures
/// alike over a page still growing; so every posted layout runs before each
/// picture, and three in a row must agree.
QImage settledGrab(QWidget& widget)
{
    const auto grab = [&widget] {
        LiveSwitch::runPostedLayouts();
        return widget.grab().toImage();
    };
    QImage last = grab();
    int alike = 0;
    for (int waited = 0; waited < 8000 && alike < 2; waited += 50) {
        QTest::qWait(50);
        QImage now = grab();
        alike = now == last ? alike + 1 : 0;
        last = std::move(now);
    }
    return last;
}

/// Whether the window's page takes input: a sheet over it disables it.
bool pageEnabled(MainWindow& window)
{
    // A page replaced by a switch may wait for its deferred delete, hidden.
    for (const QWidget* stack : window.rootView()->findChildren<QWidget*>(QStringLiteral("rootStack")))
        if (stack->isVisible())
            return stack->isEnabled();
    return false;
}

/// When a live switch to Estonian comes: none, before the switch of look or after it.
constexpr int kEnglish = 0;
constexpr int kEstonianBefore = 1;
constexpr int kEstonianAfter = 2;

struct Page
{
    QString name;
    std::function<void()> open;
};

/// The station's pages in the sidebar's order and the frequency pages; with the hub, its pages too.
QList<Page> pagesOf(StationManager& manager, bool hub)
{
    AppModel* app = &manager.app();
    QList<Page> pages;
    for (const AppSection section : AppSection::sidebar())
        pages.append({section.rawValue(), [&manager, section] { manager.setSection(section); }});
    pages.append({QStringLiteral("spectrum"), [app] { app->setFreqPage(FreqPage::spectrum); }});
    pages.append({QStringLiteral("coordination"), [app] { app->setFreqPage(FreqPage::coordination); }});
    if (hub) {
        pages.append({QStringLiteral("home"), [app] { app->setHubPage(HubPage::home); }});
        pages.append({QStringLiteral("allDevices"), [app] { app->setHubPage(HubPage::allDevices); }});
    }
    return pages;
}

/// The strips the page shows, each with a title.
int shownStrips(QWidget& page)
{
    int shown = 0;
    for (const ChannelStripFrame* strip : page.findChildren<ChannelStripFrame*>())
        shown += strip->isVisible() && !strip->title().isEmpty() ? 1 : 0;
    return shown;
}

/// The widgets of the kind the page shows.
template<class Shown> int shownOf(QWidget& page)
{
    int shown = 0;
    for (const Shown* widget : page.findChildren<Shown*>())
        shown += widget->isVisible() ? 1 : 0;
    return shown;
}

/// A family's strips filled: its devices on the page, as they said what
/// they hold once (a mimic of a simulated receiver, whose meters stand
/// still, so two pictures of the page can be alike), until it goes.
class FilledFamily
{
public:
    virtual ~FilledFamily() = default;
    [[nodiscard]] virtual OtherSystemKind kind() const = 0;
    /// How many of the devices' strips, tiles or rows the page shows.
    [[nodiscard]] virtual int filledOn(QWidget& page) const { return shownStrips(page); }
    /// Everything the devices said has been read (a family handed its
    /// devices at once has nothing on its way).
    [[nodiscard]] virtual bool allRead() const { return true; }
    /// How long on the family's clock what was read waits to be published
    /// together with what follows it.
    [[nodiscard]] virtual qint64 publishWindowMs() const { return 0; }
    /// Opens the family's page, or leaves it.
    virtual void show(AppModel& app, bool shown) const
    {
        app.setOtherSystem(shown ? std::optional<OtherSystemKind>(kind()) : std::nullopt);
    }
};

/// What the simulator's first receiver of each Shure receiver family the
/// row shows ("axient", "ulxd", or both for all devices) says when asked,
/// kept by a mimic; made under the real clock, which the simulator answers
/// on. Axient first; none for another family.
std::vector<std::unique_ptr<ShureMimic>> heardFrom(const QString& family)
{
    const auto mimicOf = [](auto& simulator, const QString& simHost) {
        simulator.setPortBase(0);
        return std::make_unique<ShureMimic>(simulator.ensure(simHost).value_or(0),
                                            QStringList{QStringLiteral("GET 0 ALL")});
    };
    std::vector<std::unique_ptr<ShureMimic>> heard;
    const bool all = family == QLatin1String("allDevices");
    // A manager an earlier page started goes first: it asks the simulator no more.
    if (all || family == QLatin1String("axient")) {
        SharedInstance<AxientManager>::reset();
        SharedInstance<AXSimulator>::reset();
        heard.push_back(mimicOf(AXSimulator::shared(), QStringLiteral("sim-ad4q-1")));
    }
    if (all || family == QLatin1String("ulxd")) {
        SharedInstance<ULXDManager>::reset();
        SharedInstance<ULXSimulator>::reset();
        heard.push_back(mimicOf(ULXSimulator::shared(), QStringLiteral("sim-ulxd-1")));
    }
    return heard;
}

/// A Shure receiver family over a mimic of its simulator's first receiver.
/// Its manager is made under a clock that stands still: the meters the mimic
/// said once stay fresh (on the real clock they are cleared two seconds on,
/// between one picture and the next) and the line is never dropped as
/// silent, so what the page shows holds.
template<class Manager, class Simulator, OtherSystemKind::Value kKind>
class MimickedShure final : public FilledFamily
{
public:
    explicit MimickedShure(std::unique_ptr<ShureMimic> mimic)
        : m_mimic(std::move(mimic))
    {
        // A manager an earlier page started goes first: this one's lines go to the mimic.
        SharedInstance<Manager>::reset();
        UserDefaults::standard().set(Manager::kHostsKey, QVariantList{QStringLiteral("127.0.0.1")});
        m_readBefore = NetworkStats::shared().totals(ShureMimic::statsTarget()).received;
        OtherSystems::shared().setEnabled(true, kKind);
        OtherSystems::shared().setAccess(SystemAccess::online, kKind);
        Manager::shared().engine().setTransportFactory(m_mimic->transports());
        QCoreApplication::sendPostedEvents();
    }
    ~MimickedShure() override
    {
        OtherSystems::shared().setEnabled(false, kKind);
        SharedInstance<Manager>::reset();
        SharedInstance<Simulator>::reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    [[nodiscard]] OtherSystemKind kind() const override { return kKind; }
    [[nodiscard]] bool allRead() const override
    {
        // Each client is told everything at once on connecting; the manager's line read it all.
        const qint64 read = NetworkStats::shared().totals(ShureMimic::statsTarget()).received - m_readBefore;
        return m_mimic->sentBytes() > 0 && read >= m_mimic->sentBytes();
    }
    [[nodiscard]] qint64 publishWindowMs() const override { return Manager::kFlushMs; }

private:
    std::unique_ptr<ShureMimic> m_mimic;
    qint64 m_readBefore = 0;
};

/// PSM 1000 over a simulated transmitter of two channels, its meters steady.
class FakedPSM1000 final : public FilledFamily
{
public:
    FakedPSM1000()
    {
        SharedInstance<PSM1000Manager>::reset();
        PSM1000TestKit::start({m_tx.host()}, m_tx.port());
        // What a search on a machine without a network of its own says: the page shows it in its message bar.
        PSM1000Manager::shared().setLastMessage(QStringLiteral("No local IPv4 network found"));
    }
    ~FakedPSM1000() override
    {
        OtherSystems::shared().setEnabled(false, OtherSystemKind::psm1000);
        SharedInstance<PSM1000Manager>::reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    [[nodiscard]] OtherSystemKind kind() const override { return OtherSystemKind::psm1000; }
    [[nodiscard]] bool allRead() const override
    {
        return PSM1000TestKit::settled(PSM1000Manager::shared(), m_tx.host());
    }
    [[nodiscard]] qint64 publishWindowMs() const override { return PSM1000Manager::kFlushMs; }

private:
    FakeShureDevice m_tx;
};

/// EW-DX with a receiver of two channels held by the manager.
class HeldEWDX final : public FilledFamily
{
public:
    HeldEWDX()
    {
        SharedInstance<EWDXManager>::reset();
        OtherSystems::shared().setEnabled(true, OtherSystemKind::ewdx);
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::ewdx);
        EWDXManager& m = EWDXManager::shared();
        const QString host = QStringLiteral("10.0.0.20");
        m.addDevice(host, QString());
        for (int i = 0; i < 2; ++i)
            m.chan(host, i, [i](EWDXChannel& c) { c.name = QStringLiteral("Vox %1").arg(i + 1); });
        m.update(host, [](EWDXDevice& device) { device.name = QStringLiteral("Stage"); });
    }
    ~HeldEWDX() override
    {
        OtherSystems::shared().setEnabled(false, OtherSystemKind::ewdx);
        SharedInstance<EWDXManager>::reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    [[nodiscard]] OtherSystemKind kind() const override { return OtherSystemKind::ewdx; }
};

/// Digital 6000 receivers "Stage" and "Side" over stub links, as they said
/// what they hold once: two named channels on A (one encrypted, one not), B
/// locked, and a search that finds nothing more. Made under a clock that
/// stands still: the receivers stay heard "now" (online) however long the
/// test takes, and the page's search mark does not turn, so two pictures of
/// the page can be alike.
class StubbedD6000 final : public FilledFamily
{
public:
    StubbedD6000()
    {
        SharedInstance<D6000Manager>::reset();
        SharedInstance<D6KWalkTest>::reset();
        D6000Manager& m = D6000Manager::shared();
        m.setServiceBrowser(&m_browser);
        OtherSystems::shared().setEnabled(true, OtherSystemKind::d6000);
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::d6000);
        m.setLinkFactory(
            [log = m_log](const QString& id, const SSCEndpoint&) -> std::unique_ptr<DeviceTransport> {
                return std::make_unique<StubD6KLink>(id, log);
            });
        const QStringList ids{QStringLiteral("A"), QStringLiteral("B")};
        UserDefaults::standard().set(D6000Manager::kSelectedKey, QVariantList(ids.cbegin(), ids.cend()));
        m.reloadFromDefaults();
        for (const QString& id : ids) {
            m.openLink(id, SSCEndpoint::hostPort(QStringLiteral("127.0.0.1")));
            m.handle(*JSONValue::parse(
                         QStringLiteral(R"({"device":{"name":"%1"}})").arg(id == u"A" ? "Stage" : "Side")),
                     id);
        }
        m.handle(*JSONValue::parse(QStringLiteral(
                     R"({"rx1":{"name":"Vox","carrier":606125,"encryption":true},"rx2":{"name":"Keys",)"
                     R"("carrier":614500,"encryption":false},"audio":{"out1":{"level_db":3}}})")),
                 QStringLiteral("A"));
        m.strips().setLocked(QStringLiteral("B"), true);
        m.publishReceivers();
    }
    ~StubbedD6000() override
    {
        OtherSystems::shared().setEnabled(false, OtherSystemKind::d6000);
        SharedInstance<D6000Manager>::reset();
        SharedInstance<D6KWalkTest>::reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    [[nodiscard]] OtherSystemKind kind() const override { return OtherSystemKind::d6000; }

private:
    /// Outlives the manager, which searches through it.
    FakeServiceBrowser m_browser;
    std::shared_ptr<StubD6KLinkLog> m_log = std::make_shared<StubD6KLinkLog>();
};

/// The combined Sennheiser page over both: the Digital 6000 receivers and
/// an EW-DX receiver, their strips side by side.
class BothSennheiser final : public FilledFamily
{
public:
    [[nodiscard]] OtherSystemKind kind() const override { return OtherSystemKind::d6000; }
    void show(AppModel& app, bool shown) const override
    {
        app.setHubPage(shown ? std::optional<HubPage>(HubPage::sennheiser) : std::nullopt);
    }

private:
    StubbedD6000 m_d6k;
    HeldEWDX m_ewdx;
};

/// The Shure chargers page over the family's own simulated charger, its
/// bays filled and charging.
class SimulatedSBC final : public FilledFamily
{
public:
    SimulatedSBC()
    {
        SharedInstance<SBCManager>::reset();
        SharedInstance<SBCSimulator>::reset();
        SBCSimulator::shared().setPortBase(0);
        OtherSystems::shared().setEnabled(true, OtherSystemKind::sbc);
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::sbc);
        SBCManager::shared().addSimulator();
    }
    ~SimulatedSBC() override
    {
        OtherSystems::shared().setEnabled(false, OtherSystemKind::sbc);
        SharedInstance<SBCManager>::reset();
        SharedInstance<SBCSimulator>::reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    [[nodiscard]] OtherSystemKind kind() const override { return OtherSystemKind::sbc; }
    [[nodiscard]] int filledOn(QWidget& page) const override
    {
        // Its bays as the charger told them, not the empty squares a charger not yet read shows.
        const QList<SBCCharger>& chargers = SBCManager::shared().chargers();
        const bool read = !chargers.isEmpty() && chargers.front().connected &&
                          std::ranges::any_of(chargers.front().bays,
                                              [](const SBCBay& bay) { return bay.charge.has_value(); });
        return read ? shownOf<SBCTile>(page) : 0;
    }
};

/// The L 6000 chargers page over a fed charger "Rack" with a battery in two
/// of its bays, one of them charging.
class FedL6000 final : public FilledFamily
{
public:
    FedL6000()
    {
        SharedInstance<ChargerManager>::reset();
        m_feed = std::make_unique<ChargerFeed>();
        OtherSystems::shared().setEnabled(true, OtherSystemKind::l6000);
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::l6000);
        const QString host = QStringLiteral("10.0.0.1");
        m_feed->answer(host,
                       ChargerFeed::charger(host, QStringLiteral("Rack"),
                                            {ChargerFeed::bay(1, 1, 80), ChargerFeed::bay(1, 2, 35, true)}));
        m_feed->add(host);
    }
    ~FedL6000() override
    {
        OtherSystems::shared().setEnabled(false, OtherSystemKind::l6000);
        SharedInstance<ChargerManager>::reset();
        m_feed.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    [[nodiscard]] OtherSystemKind kind() const override { return OtherSystemKind::l6000; }
    [[nodiscard]] int filledOn(QWidget& page) const override { return shownOf<ChargerTile>(page); }

private:
    std::unique_ptr<ChargerFeed> m_feed;
};

/// The Dante page over devices "Desk" and "Stage" a fake browse finds.
/// Made under a clock that stands still, so no pass reads them again.
class FoundDante final : public FilledFamily
{
public:
    FoundDante()
    {
        ServiceBrowser::setShared(&m_browser);
        SharedInstance<DanteManager>::reset();
        OtherSystems::shared().setEnabled(true, OtherSystemKind::dante);
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::dante);
        DanteManager::shared().start();
        m_browser.announce(DanteDiscovery::kArcType, QStringLiteral("Desk"), QStringLiteral("10.0.0.1"), 4440,
                           {}, {});
        m_browser.announce(DanteDiscovery::kArcType, QStringLiteral("Stage"), QStringLiteral("10.0.0.2"),
                           4440, {}, {});
        QCoreApplication::processEvents();
    }
    ~FoundDante() override
    {
        OtherSystems::shared().setEnabled(false, OtherSystemKind::dante);
        SharedInstance<DanteManager>::reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ServiceBrowser::setShared(nullptr);
    }
    [[nodiscard]] OtherSystemKind kind() const override { return OtherSystemKind::dante; }
    [[nodiscard]] int filledOn(QWidget& page) const override
    {
        int rows = 0;
        for (QTableView* table : page.findChildren<QTableView*>())
            rows += table->isVisible() && table->model() ? table->model()->rowCount() : 0;
        return rows;
    }

private:
    FakeServiceBrowser m_browser;
};

std::unique_ptr<FilledFamily> fillFamily(const QString& family,
                                         std::vector<std::unique_ptr<ShureMimic>> heard);

/// The devices of every family at once, on the page that shows them all
/// together: each family's section of tiles.
class EveryFamily final : public FilledFamily
{
public:
    explicit EveryFamily(std::vector<std::unique_ptr<ShureMimic>> heard)
    {
        for (const char* family : {"axient", "ulxd", "psm1000", "ewdx", "d6000", "sbc", "l6000", "dante"}) {
            std::vector<std::unique_ptr<ShureMimic>> own;
            if (QByteArray(family) == "axient" || QByteArray(family) == "ulxd") {
                own.push_back(std::move(heard.front()));
                heard.erase(heard.begin());
            }
            m_families.push_back(fillFamily(QString::fromLatin1(family), std::move(own)));
        }
    }
    [[nodiscard]] OtherSystemKind kind() const override { return OtherSystemKind::d6000; }
    void show(AppModel& app, bool shown) const override
    {
        app.setHubPage(shown ? std::optional<HubPage>(HubPage::allDevices) : std::nullopt);
    }
    /// The families' sections the page shows with their tiles in, once every family has one.
    [[nodiscard]] int filledOn(QWidget& page) const override
    {
        for (const AllDevicesView* view : page.findChildren<AllDevicesView*>()) {
            if (!view->isVisible())
                continue;
            int filled = 0;
            for (const CollapsibleTileSection* section : view->sections())
                filled += section && section->content() && section->content()->isVisible() ? 1 : 0;
            return filled == int(m_families.size()) ? filled : 0;
        }
        return 0;
    }
    [[nodiscard]] bool allRead() const override
    {
        return std::ranges::all_of(m_families, [](const auto& family) { return family->allRead(); });
    }
    [[nodiscard]] qint64 publishWindowMs() const override
    {
        qint64 most = 0;
        for (const auto& family : m_families)
            most = std::max(most, family->publishWindowMs());
        return most;
    }

private:
    std::vector<std::unique_ptr<FilledFamily>> m_families;
};

/// The family's devices, made under a clock that stands still: what they
/// show then holds still too (a search mark, a charging bay's pulse, a
/// simulated battery filling, meters said once that would go stale, a line
/// dropped as silent); a Shure receiver family's over what `heard` kept.
std::unique_ptr<FilledFamily> fillFamily(const QString& family,
                                         std::vector<std::unique_ptr<ShureMimic>> heard)
{
    if (family == QLatin1String("allDevices"))
        return std::make_unique<EveryFamily>(std::move(heard));
    if (family == QLatin1String("d6000"))
        return std::make_unique<StubbedD6000>();
    if (family == QLatin1String("sennheiser"))
        return std::make_unique<BothSennheiser>();
    if (family == QLatin1String("psm1000"))
        return std::make_unique<FakedPSM1000>();
    if (family == QLatin1String("sbc"))
        return std::make_unique<SimulatedSBC>();
    if (family == QLatin1String("l6000"))
        return std::make_unique<FedL6000>();
    if (family == QLatin1String("dante"))
        return std::make_unique<FoundDante>();
    if (family == QLatin1String("ewdx"))
        return std::make_unique<HeldEWDX>();
    if (heard.empty())
        return nullptr;
    if (family == QLatin1String("axient"))
        return std::make_unique<MimickedShure<AxientManager, AXSimulator, OtherSystemKind::axient>>(
            std::move(heard.front()));
    if (family == QLatin1String("ulxd"))
        return std::make_unique<MimickedShure<ULXDManager, ULXSimulator, OtherSystemKind::ulxd>>(
            std::move(heard.front()));
    return nullptr;
}

} // namespace

/// Every page follows a switch between light and dark while it is shown.
class TestAppearanceSwitch : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void initTestCase() { UIScaleController::shared().install(); }
    void init() { m_env = ShellWindowKit::begin(); }
    void cleanup()
    {
        AppSettings::shared().setAppearance(AppAppearance::light);
        UIScaleController::shared().setFactor(1.0);
        ShellWindowKit::end(m_env);
    }

    void everyPageFollowsTheSwitchBothWays()
    {
        AppSettings::shared().setAppearance(AppAppearance::light);
        ShellWindowKit::PlanWindow shown;
        QVERIFY(shown.open({"SKM", "SEK", "SKM", "SEK"}));
        auto& [manager, window, store] = shown;

        const QList<Page> pages = pagesOf(manager, false);
        QStringList faults;
        for (const Page& page : pages) {
            page.open();
            QVERIFY(WidgetsQuiet::settle());
            StationView* view = window.rootView()->stationView();
            QVERIFY(view);
            QWidget* shown = view->detail()->page();
            QVERIFY2(shown, qPrintable(page.name));
            for (const AppAppearance look :
                 {AppAppearance::dark, AppAppearance::light, AppAppearance::dark}) {
                AppSettings::shared().setAppearance(look);
                QVERIFY(WidgetsQuiet::settle());
                const bool dark = look == AppAppearance::dark;
                const QColor background = dominantColor(shown);
                const QString where = page.name + (dark ? QStringLiteral(" dark") : QStringLiteral(" light"));
                if (dark != (background.lightnessF() < 0.5))
                    faults << where + QStringLiteral(": background ") + background.name();
                for (QWidget* area : {shown, static_cast<QWidget*>(window.rootView())}) {
                    QLabel* title =
                        area == shown
                            ? titleOf(shown)
                            : window.rootView()->findChild<QLabel*>(QStringLiteral("navigationTitle"));
                    if (!title)
                        continue;
                    const QColor ink = title->palette().color(title->foregroundRole());
                    if (contrastOf(ink, background) < 3.0)
                        faults << where + QStringLiteral(": title \"") + title->text() +
                                      QStringLiteral("\" ") + ink.name() + QStringLiteral(" on ") +
                                      background.name();
                }
                ShellWindowKit::saveShot(window.grab().toImage(),
                                         page.name +
                                             (dark ? QStringLiteral("-dark") : QStringLiteral("-light")));
            }
            AppSettings::shared().setAppearance(AppAppearance::light);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    /// A window switched live to the dark look or back, with a switch to
    /// Estonian (which makes the pages anew) before or after or in the dark
    /// look alone, and to another size, shows every page in the pixels of a
    /// window made fresh in the look, language and size in force: no colour
    /// read once from the palette keeps the look it was made in, no size the
    /// scale it was made at. Most switches are made from a sheet over the
    /// page (its Settings), which disables the page until it closes: a colour
    /// read meanwhile is the palette's disabled one, and must not stay.
    void everyPageSwitchedLiveLooksAsMadeFresh_data()
    {
        QTest::addColumn<bool>("fromLight");
        QTest::addColumn<bool>("toLight");
        QTest::addColumn<int>("estonian");
        QTest::addColumn<double>("fromScale");
        QTest::addColumn<double>("toScale");
        QTest::addColumn<bool>("sheet");
        QTest::newRow("light to dark") << true << false << kEnglish << 1.0 << 1.0 << false;
        QTest::newRow("light to dark, 100 to 150 %, beneath a sheet")
            << true << false << kEnglish << 1.0 << 1.5 << true;
        QTest::newRow("light to dark, then Estonian, beneath a sheet")
            << true << false << kEstonianAfter << 1.0 << 1.0 << true;
        QTest::newRow("Estonian in light, then dark, beneath a sheet")
            << true << false << kEstonianBefore << 1.0 << 1.0 << true;
        QTest::newRow("Estonian in dark, 150 to 100 %, beneath a sheet")
            << false << false << kEstonianAfter << 1.5 << 1.0 << true;
        QTest::newRow("Estonian in dark") << false << false << kEstonianAfter << 1.0 << 1.0 << false;
        QTest::newRow("dark to light, beneath a sheet") << false << true << kEnglish << 1.0 << 1.0 << true;
    }
    void everyPageSwitchedLiveLooksAsMadeFresh()
    {
        QFETCH(bool, fromLight);
        QFETCH(bool, toLight);
        QFETCH(int, estonian);
        QFETCH(double, fromScale);
        QFETCH(double, toScale);
        QFETCH(bool, sheet);
        const AppAppearance from = fromLight ? AppAppearance::light : AppAppearance::dark;
        const AppAppearance to = toLight ? AppAppearance::light : AppAppearance::dark;
        UIScaleController::shared().setFactor(fromScale);
        AppSettings::shared().setAppearance(from);
        ShellWindowKit::PlanWindow shown;
        QVERIFY(shown.open({"SKM", "SEK", "SKM", "SEK"}));
        auto& [manager, window, store] = shown;
        // Two of them in a group, whose header shows what they share.
        QStringList members;
        for (const MobileDevice& device : StationFaces::read(store)->devices().mid(0, 2))
            members.append(groupMemberKey(device));
        DeviceGroupStore::shared().create(QStringLiteral("Band"), QStringLiteral("orange"), members,
                                          StationIdentity::groupsKey(*StationFaces::read(store)));
        const QList<Page> pages = pagesOf(manager, true);
        const auto settle = [] {
            QVERIFY(WidgetsQuiet::settle());
            LiveSwitch::runPostedLayouts();
        };

        QStringList faults;
        for (const Page& page : pages) {
            AppSettings::shared().setLanguage(AppLanguage::en);
            AppSettings::shared().setAppearance(from);
            UIScaleController::shared().setFactor(fromScale);
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            page.open();
            settle();
            // The switches made from a sheet over the page (its Settings), which
            // disables the page beneath it until it closes.
            if (sheet) {
                window.rootView()->openFeedback();
                QTRY_VERIFY(!pageEnabled(window));
            }
            const auto toEstonian = [&] {
                AppSettings::shared().setLanguage(AppLanguage::et);
                settle();
            };
            if (estonian == kEstonianBefore)
                toEstonian();
            if (from != to) {
                AppSettings::shared().setAppearance(to);
                settle();
            }
            if (estonian == kEstonianAfter)
                toEstonian();
            if (fromScale != toScale) {
                UIScaleController::shared().setFactor(toScale);
                settle();
            }
            if (sheet) {
                FeedbackCenter::shared().setShowSend(false);
                QTRY_VERIFY(pageEnabled(window));
                settle();
            }
            const QImage live = settledGrab(*window.rootView());
            QImage fresh;
            {
                // The same station's window made now, on the page shown, in the look and language in force.
                MainWindow made(manager);
                made.resize(window.size());
                made.show();
                QVERIFY(QTest::qWaitForWindowExposed(&made));
                made.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&made));
                QTRY_VERIFY(made.rootView()->stationView());
                settle();
                fresh = settledGrab(*made.rootView());
            }
            const PixelDiff diff = pixelDiff(live, fresh);
            const QString name =
                QStringLiteral("live-%1-%2").arg(page.name, QString::fromUtf8(QTest::currentDataTag()));
            ShellWindowKit::saveShot(live, name);
            if (diff.count > 0) {
                ShellWindowKit::saveShot(fresh, name + QStringLiteral("-fresh"));
                ShellWindowKit::saveShot(diff.marks, name + QStringLiteral("-diff"));
            }
            if (diff.count > 0)
                faults << QStringLiteral("%1: %2 pixels differ from a fresh window in %3,%4 %5x%6")
                              .arg(page.name)
                              .arg(diff.count)
                              .arg(diff.box.x())
                              .arg(diff.box.y())
                              .arg(diff.box.width())
                              .arg(diff.box.height());
        }
        AppSettings::shared().setLanguage(AppLanguage::en);
        UIScaleController::shared().setFactor(1.0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    /// Each family's page with its strips filled by its devices, switched
    /// live between light and dark from a sheet over it (its Settings), shows
    /// once the sheet closes the pixels of a window made fresh in the new look:
    /// a strip's names, frequencies and meter scales take the new look as the
    /// page does. So does the page of all devices with every family's tiles,
    /// switched to another size as well.
    void familyPagesSwitchedLiveLookAsMadeFresh_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("toDark");
        QTest::addColumn<double>("fromScale");
        QTest::addColumn<double>("toScale");
        for (const char* family :
             {"axient", "ulxd", "psm1000", "ewdx", "d6000", "sennheiser", "sbc", "l6000", "dante"}) {
            QTest::addRow("%s, light to dark", family) << QString::fromLatin1(family) << true << 1.0 << 1.0;
            QTest::addRow("%s, dark to light", family) << QString::fromLatin1(family) << false << 1.0 << 1.0;
        }
        QTest::newRow("all devices, light to dark, 150 to 100 %") << "allDevices" << true << 1.5 << 1.0;
        QTest::newRow("all devices, dark to light, 100 to 150 %") << "allDevices" << false << 1.0 << 1.5;
    }
    void familyPagesSwitchedLiveLookAsMadeFresh()
    {
        QFETCH(QString, family);
        QFETCH(bool, toDark);
        QFETCH(double, fromScale);
        QFETCH(double, toScale);
        AppSettings::shared().setAppearance(toDark ? AppAppearance::light : AppAppearance::dark);
        UIScaleController::shared().setFactor(fromScale);
        // Declared first, gone last: the window's timers and the devices' go before the clock.
        std::optional<ScopedManualClock> still;
        std::unique_ptr<FilledFamily> filled;
        std::vector<std::unique_ptr<ShureMimic>> heard = heardFrom(family);
        ShellWindowKit::PlanWindow shown;
        QVERIFY(shown.open({}));
        still.emplace();
        filled = fillFamily(family, std::move(heard));
        QVERIFY(filled);
        auto& [manager, window, store] = shown;
        window.resize(1400, 860);
        filled->show(manager.app(), true);
        // A clock that stands still moves only while the devices are not yet
        // read (a charger is asked on the engine's next tick, a line opened
        // on it): once they are, what they show holds.
        const auto filledIn = [&] {
            if (filled->allRead() && filled->filledOn(*window.rootView()) > 0)
                return true;
            still->clock.advance(100);
            return false;
        };
        QTRY_VERIFY(filledIn());
        // What was read last is published with the family's next batch.
        still->clock.advance(filled->publishWindowMs());
        // Opened again once all is there: the look it shows then is the one
        // a switch must not leave behind.
        filled->show(manager.app(), false);
        manager.setSection(AppSection::overview);
        QTRY_VERIFY(filled->filledOn(*window.rootView()) == 0);
        // What a page does on being left runs before it opens again (the
        // Digital 6000 page's manager stops, queued, once no view shows it).
        QCoreApplication::sendPostedEvents();
        filled->show(manager.app(), true);
        QTRY_VERIFY(filledIn());
        // The page as it holds before the switch, laid out and painted.
        const auto page = [](MainWindow& w) { return w.rootView()->stationView()->detail()->page(); };
        settledGrab(*page(window));
        window.rootView()->openFeedback();
        QTRY_VERIFY(!pageEnabled(window));
        AppSettings::shared().setAppearance(toDark ? AppAppearance::dark : AppAppearance::light);
        UIScaleController::shared().setFactor(toScale);
        QTest::qWait(50);
        FeedbackCenter::shared().setShowSend(false);
        QTRY_VERIFY(pageEnabled(window));
        // The page alone: the window's footer counts the devices' traffic, which moves.
        const QImage live = settledGrab(*page(window));
        QImage fresh;
        {
            MainWindow made(manager);
            made.resize(window.size());
            made.show();
            QVERIFY(QTest::qWaitForWindowExposed(&made));
            QTRY_VERIFY(made.rootView()->stationView() && page(made));
            QTRY_VERIFY(filled->filledOn(*made.rootView()) == filled->filledOn(*window.rootView()));
            fresh = settledGrab(*page(made));
        }
        const PixelDiff diff = pixelDiff(live, fresh);
        const QString name = QStringLiteral("family-%1").arg(QString::fromUtf8(QTest::currentDataTag()));
        ShellWindowKit::saveShot(live, name);
        if (diff.count > 0) {
            ShellWindowKit::saveShot(fresh, name + QStringLiteral("-fresh"));
            ShellWindowKit::saveShot(diff.marks, name + QStringLiteral("-diff"));
        }
        UIScaleController::shared().setFactor(1.0);
        QVERIFY2(diff.count == 0,
                 qPrintable(QStringLiteral("%1 pixels differ from a fresh window in %2,%3 %4x%5")
                                .arg(diff.count)
                                .arg(diff.box.x())
                                .arg(diff.box.y())
                                .arg(diff.box.width())
                                .arg(diff.box.height())));
    }
};

QTEST_MAIN(TestAppearanceSwitch)
#include "tst_appearanceswitch.moc"
