#pragma once

#include "foundation/settings/AppLanguage.h"
#include "ui/families/shure/ShureAddSheet.h"
#include "ui/families/shure/ShureFamilyTexts.h"
#include "ui/families/shure/ShureLogSheet.h"
#include "ui/families/shure/ShureReceiverView.h"
#include "ui/kit/chrome/SoftBackground.h"

#include <QVBoxLayout>

/// What a Shure receiver family's views are made of, its table: `Manager`
/// (the family's manager: changed(), orderedChannels(), devices(),
/// device(), send(), move(), refresh(), addSimulator(), its kind and
/// word), the `Strip` and `Inspector` made for it, its place among the
/// hub's sections (`Rank`) and its words (words(), which the family
/// defines). Every key and object name is the manager's word and a suffix
/// ("axient.stripSize", "axientView").
///
///     using ThePageParts = ShurePageParts<TheManager, TheStrip, TheInspector, 4>;
///     template<> ShureFamilyWords ThePageParts::words() { return {u"ULX-D"_s, u"ULXD4 / 4D / 4Q"_s, …}; }
template<class FamilyManager, class FamilyStrip, class FamilyInspector, int Rank> struct ShurePageParts
{
    using Manager = FamilyManager;
    using Strip = FamilyStrip;
    using Inspector = FamilyInspector;
    static constexpr int kHubRank = Rank;

    [[nodiscard]] static ShureFamilyWords words();
    /// What the family's views say, in the current language.
    [[nodiscard]] static ShureFamilyTexts texts() { return ShureFamilyTexts::of(Manager::kKind, words()); }
    /// "<word><suffix>": the family's object names.
    [[nodiscard]] static QString name(const char* suffix)
    {
        return Manager::kFamilyWord.word() + QLatin1String(suffix);
    }
};

/// Where a Shure receiver family's receivers are added: the receivers the
/// SLP search found, an address, or a simulated receiver. GUI thread.
template<class Parts> class ShureFamilyAddSheet final : public ShureAddSheet
{
public:
    /// manager: not owned; the process-wide one on the page.
    explicit ShureFamilyAddSheet(typename Parts::Manager& manager, QWidget* parent = nullptr)
        : ShureAddSheet(manager, texts(), parent)
    {
        setObjectName(Parts::name("AddSheet"));
    }

private:
    static Texts texts()
    {
        const ShureFamilyTexts words = Parts::texts();
        return {
            .title = words.addTitle,
            .note =
                L("Otsing (SLP) käib, kuni aken on lahti. Vastuvõtja juhtimisport on TCP 2202.",
                  "Discovery (SLP) runs while this window is open. The receiver control port is TCP 2202."),
            .simulator = words.addSimulator,
        };
    }
};

/// A Shure receiver family's command log. GUI thread.
template<class Parts> class ShureFamilyLogSheet final : public ShureLogSheet
{
public:
    explicit ShureFamilyLogSheet(typename Parts::Manager& manager, QWidget* parent = nullptr)
        : ShureLogSheet(manager, Parts::texts().logTitle, parent)
    {
        setObjectName(Parts::name("LogSheet"));
    }
};

/// The working page of one Shure receiver family on the Shure receivers'
/// page (ShureReceiverView): its strips, inspector and sheets over the
/// family's manager, in its words; the strip size ("<word>.stripSize") and
/// the inspector switch ("<word>.inspectorShown") persist. GUI thread.
template<class Parts> class ShureFamilyView final : public ShureReceiverView
{
public:
    using Manager = typename Parts::Manager;
    using Strip = typename Parts::Strip;
    using Inspector = typename Parts::Inspector;
    using AddSheet = ShureFamilyAddSheet<Parts>;
    using LogSheet = ShureFamilyLogSheet<Parts>;

    static inline const QString kStripSizeKey = Manager::kFamilyWord.key("stripSize");
    static inline const QString kInspectorKey = Manager::kFamilyWord.key("inspectorShown");

    /// manager: not owned; the process-wide one. Built at once and redrawn
    /// on every publication of the manager.
    explicit ShureFamilyView(Manager& manager, QWidget* parent = nullptr)
        : ShureReceiverView(spec(), parent)
        , m_manager(manager)
    {
        setObjectName(Parts::name("View"));
        build();
        QObject::connect(&m_manager, &Manager::changed, this, &ShureFamilyView::refresh);
    }
    /// Its parts (a sheet that stops its search) may still make the manager
    /// announce as they go: none of it reaches the page, half gone by then.
    ~ShureFamilyView() override { QObject::disconnect(&m_manager, nullptr, this, nullptr); }

    [[nodiscard]] Strip* strip(const QString& id) const { return static_cast<Strip*>(stripFrame(id)); }
    [[nodiscard]] Inspector* inspector() const { return m_inspector; }
    [[nodiscard]] AddSheet* addSheet() const { return static_cast<AddSheet*>(addSheetDialog()); }
    [[nodiscard]] LogSheet* logSheet() const { return static_cast<LogSheet*>(logSheetDialog()); }

protected:
    [[nodiscard]] QList<Channel> channels() const override
    {
        QList<Channel> out;
        for (const auto& c : m_manager.orderedChannels())
            out.append({c.id, c.deviceId, c.index, c.mute});
        return out;
    }

    [[nodiscard]] QStringList receiverIds() const override
    {
        QStringList out;
        for (const auto& d : m_manager.devices())
            out.append(d.id);
        return out;
    }

    void identifyChannel(const QString& host, int index) override
    {
        (void)m_manager.identifyChannel(host, index);
    }
    void identifyReceiver(const QString& host) override { m_manager.rack().identifyReceiver(host); }
    void muteChannel(const QString& host, int index, bool on) override
    {
        (void)m_manager.muteChannel(host, index, on);
    }

    void move(const QString& id, const QString& onto) override { m_manager.move(id, onto); }
    void refreshAll() override { m_manager.refresh(); }
    void addSimulator() override { m_manager.addSimulator(); }

    [[nodiscard]] ChannelStripFrame* makeStrip(StripSize size, QWidget* parent) override
    {
        return new Strip(size, parent);
    }

    void showStrips(StripSize size) override
    {
        for (const auto& c : m_manager.orderedChannels()) {
            Strip* strip = this->strip(c.id);
            strip->setStripSize(size);
            strip->setChannel(c, m_manager.device(c.deviceId));
        }
    }

    [[nodiscard]] QWidget* makeInspector() override
    {
        m_inspector = new Inspector(m_manager);
        return m_inspector;
    }

    void showInspector(const QSet<QString>& ids) override { m_inspector->setChannelIds(ids); }
    [[nodiscard]] QDialog* makeAddSheet() override { return new AddSheet(m_manager); }
    [[nodiscard]] QDialog* makeLogSheet() override { return new LogSheet(m_manager); }

private:
    static Spec spec()
    {
        Spec spec = Parts::texts();
        spec.stripSizeKey = kStripSizeKey;
        spec.inspectorKey = kInspectorKey;
        return spec;
    }

    Manager& m_manager;
    Inspector* m_inspector = nullptr;
};

/// A Shure receiver family's page as the shell shows it: the family's view
/// over the process-wide manager, on the page background. GUI thread.
template<class Parts> class ShureFamilyScreen final : public QWidget
{
public:
    using View = ShureFamilyView<Parts>;

    explicit ShureFamilyScreen(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(Parts::name("Screen"));
        SoftBackground::apply(this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_view = new View(Parts::Manager::shared());
        layout->addWidget(m_view);
    }

    [[nodiscard]] View* view() const { return m_view; }

private:
    View* m_view = nullptr;
};
