#include "ui/families/d6000/D6000Inspector.h"

#include "coordination/rfplanning/RFPlanning.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemFeature.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/D6KWalkTest.h"
#include "platform/UserDefaults.h"
#include "ui/families/d6000/D6KCoordinationSection.h"
#include "ui/families/d6000/D6KInspectorKit.h"
#include "ui/families/d6000/D6KReceiverSection.h"
#include "ui/families/d6000/D6KStripMeters.h"
#include "ui/families/d6000/D6KSyncStatus.h"
#include "ui/families/d6000/D6KWalkTestPanel.h"
#include "ui/kit/chrome/BigDisclosureHeader.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/PeerName.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/controls/NumberEntryText.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <cmath>

namespace {

using D6IOptions = QList<std::pair<qint64, QString>>;
using D6IRead = std::function<std::optional<qint64>(const D6KChannel&)>;
using D6IFlag = std::function<std::optional<bool>(const D6KChannel&)>;

struct D6ISectionInfo
{
    const char* key;
    const char* title;
    const char* symbol;
    bool openByDefault;
};

constexpr std::array<D6ISectionInfo, D6000Inspector::kSectionCount> kD6ISections{{
    {"d6000.inspector.receiver", "Receiver", "rectangle.connected.to.line.below", true},
    {"d6000.inspector.channel", "Channel", "waveform", true},
    {"d6000.inspector.transmitter", "Transmitter", "mic", true},
    {"d6000.inspector.meters", "Meters", "chart.bar", true},
    {"d6000.inspector.walktest", "Walk test", "figure.walk", false},
    {"d6000.inspector.coordination", "Coordination", "point.3.filled.connected.trianglepath.dotted", false},
}};

/// Fills a picker with the options (and "—" first while nothing is shown or
/// the shown value is none of them) and selects the shown value, without
/// reporting a choice.
void d6iFill(QComboBox* box, const D6IOptions& options, std::optional<qint64> shown)
{
    const QSignalBlocker block(box);
    const bool known = shown && std::any_of(options.cbegin(), options.cend(),
                                            [&](const auto& o) { return o.first == *shown; });
    QStringList texts;
    if (!known)
        texts.append(QStringLiteral("—"));
    for (const auto& option : options)
        texts.append(option.second);
    bool same = box->count() == texts.size();
    for (int i = 0; same && i < texts.size(); ++i)
        same = box->itemText(i) == texts.at(i);
    if (!same) {
        box->clear();
        if (!known)
            box->addItem(QStringLiteral("—"));
        for (const auto& option : options)
            box->addItem(option.second, QVariant::fromValue<qlonglong>(option.first));
    }
    box->setCurrentIndex(known ? box->findData(QVariant::fromValue<qlonglong>(*shown)) : 0);
}

/// The value of a picker entry; none for "—".
std::optional<qint64> d6iChosen(const QComboBox* box, int index)
{
    const QVariant data = box->itemData(index);
    return data.isValid() ? std::optional<qint64>(data.toLongLong()) : std::nullopt;
}

/// A picker as wide as its longest entry: the desktop's fonts run wider
/// than a fixed width allows for.
QComboBox* d6iPicker(const QString& name)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    d6iFont(box, kD6ICallout);
    return box;
}

D6IOptions d6iRange(qint64 from, qint64 to, qint64 step, const std::function<QString(qint64)>& text)
{
    D6IOptions options;
    for (qint64 v = from; v <= to; v += step)
        options.append({v, text(v)});
    return options;
}

QString d6iGainText(std::optional<qint64> dB)
{
    return dB ? QString::number(*dB) + QStringLiteral(" dB") : QStringLiteral("—");
}

/// The bank channel as two digits.
class D6ITwoDigitSpin : public QSpinBox
{
protected:
    [[nodiscard]] QString textFromValue(int value) const override { return QString::asprintf("%02d", value); }
};

} // namespace

// ---- pending mark -------------------------------------------------------------------------------

D6KPendingMark::D6KPendingMark(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ShellTip::set(this, L("Muudetud, ootab rakendamist", "Changed, waiting to be applied"));
}

void D6KPendingMark::setPending(bool pending)
{
    if (pending == m_pending)
        return;
    m_pending = pending;
    update();
}

QSize D6KPendingMark::sizeHint() const
{
    const int side = UIScale::px(this, 6);
    return {side, side};
}

void D6KPendingMark::paintEvent(QPaintEvent*)
{
    if (!m_pending)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::Highlight));
    const double side = std::min(width(), height());
    p.drawEllipse(QRectF((width() - side) / 2, (height() - side) / 2, side, side));
}

// ---- rows ---------------------------------------------------------------------------------------

struct D6000Inspector::Rows
{
    // One channel.
    LimitedNameField* name = nullptr;
    D6KPendingMark* nameMark = nullptr;
    NumberEntryText* frequency = nullptr;
    D6KPendingMark* frequencyMark = nullptr;
    QWidget* tvRow = nullptr;
    QLabel* tv = nullptr;
    QWidget* bankRow = nullptr;
    QComboBox* bank = nullptr;
    QComboBox* bankChannel = nullptr;
    QSpinBox* bankStepper = nullptr;
    D6KPendingMark* bankMark = nullptr;
    // Several channels.
    QLabel* nameSummary = nullptr;
    QLabel* frequencySummary = nullptr;
    // Audio.
    QWidget* audio = nullptr;
    QComboBox* mute = nullptr;
    D6KPendingMark* muteMark = nullptr;
    QComboBox* encryption = nullptr;
    D6KPendingMark* encryptionMark = nullptr;
    NumberEntryText* af = nullptr;
    QComboBox* afPicker = nullptr;
    D6KPendingMark* afMark = nullptr;
    NumberEntryText* gain = nullptr;
    QComboBox* gainPicker = nullptr;
    D6KPendingMark* gainMark = nullptr;
    QComboBox* lowCut = nullptr;
    D6KPendingMark* lowCutMark = nullptr;
    // Extra sync rows.
    struct SyncPicker
    {
        QString key;
        D6IOptions options;
        D6IRead value;
        D6IFlag ignored;
        QComboBox* box = nullptr;
        QCheckBox* noSync = nullptr;
    };
    QList<SyncPicker> syncPickers;
    struct Toggle
    {
        QString key;
        D6IFlag ignored;
        QCheckBox* box = nullptr;
    };
    QList<Toggle> toggles;
    // Transmitter.
    QLabel* txType = nullptr;
    QLabel* txName = nullptr;
    D6KBattery* battery = nullptr;
    QLabel* batteryText = nullptr;
    QLabel* txCapsule = nullptr;
    QLabel* txGain = nullptr;
    QLabel* txLowcut = nullptr;
    D6KSyncStatus* syncStatus = nullptr;
    QLabel* syncSymbol = nullptr;
    QLabel* syncSummary = nullptr;
    // Receiver, meters, walk test and coordination.
    D6KReceiverSection* receiver = nullptr;
    D6KMetersSection* meters = nullptr;
    D6KWalkTestPanel* walkTest = nullptr;
    D6KZoneRow* zone = nullptr;
    D6KScanBlock* scan = nullptr;
};

// ---- frame --------------------------------------------------------------------------------------

QString D6000Inspector::sectionKey(Section section)
{
    return QString::fromLatin1(kD6ISections.at(size_t(section)).key);
}

bool D6000Inspector::sectionOpen(Section section)
{
    const UserDefaults& defaults = UserDefaults::standard();
    const QString key = sectionKey(section);
    return defaults.contains(key) ? defaults.boolValue(key) : kD6ISections.at(size_t(section)).openByDefault;
}

D6000Inspector::D6000Inspector(const QSet<QString>& channelIds, QWidget* parent)
    : QWidget(parent)
    , m_manager(D6000Manager::shared())
    , m_channelIds(channelIds)
{
    setObjectName(QStringLiteral("d6000Inspector"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Title bar.
    auto* titleBar = new QWidget(this);
    auto* titleLine = new QHBoxLayout(titleBar);
    UIScale::trackLayout(titleBar, titleLine, 6, QMarginsF(12, 9, 12, 9));
    auto* titleSymbol = new QLabel(titleBar);
    // In the secondary ink of the look in force, again after a switch of it.
    UIScale::track(titleSymbol, [titleSymbol] {
        SymbolGlyph::show(titleSymbol, QStringLiteral("dot.radiowaves.left.and.right"), KitColors::secondary,
                          UIScale::px(titleSymbol, kD6IHeadline));
    });
    titleLine->addWidget(titleSymbol, 0, Qt::AlignTop);
    auto* titleText = new QWidget(titleBar);
    auto* titleStack = new QBoxLayout(QBoxLayout::LeftToRight, titleText);
    titleStack->setContentsMargins(0, 0, 0, 0);
    // A title beside its caption stands 6 pt off it, one above its caption 1 pt.
    UIScale::track(titleText, [titleText, titleStack] {
        titleStack->setSpacing(
            UIScale::px(titleText, titleStack->direction() == QBoxLayout::LeftToRight ? 6 : 1));
    });
    // A channel's and its receiver's names are the devices' own, of any
    // length: the title on at most two lines, the caption on one (several
    // channels' names on two), cut with "…".
    m_title = new ElidedLabel(QString(), titleText);
    m_title->setMaxLines(2);
    PeerName::follow(m_title);
    d6iFont(m_title, kD6IHeadline, QFont::Bold);
    m_caption = new ElidedLabel(QString(), titleText);
    PeerName::follow(m_caption);
    d6iFont(m_caption, kD6ICaption);
    d6iSecondary(m_caption);
    titleStack->addWidget(m_title);
    titleStack->addWidget(m_caption);
    titleStack->addStretch(1);
    titleLine->addWidget(titleText, 1);
    column->addWidget(titleBar);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    column->addWidget(rule);

    m_stack = new QStackedLayout;
    column->addLayout(m_stack, 1);

    // Empty state.
    m_empty = new QWidget(this);
    m_empty->setObjectName(QStringLiteral("d6iEmpty"));
    auto* emptyColumn = new QVBoxLayout(m_empty);
    UIScale::trackLayout(m_empty, emptyColumn, -1, QMarginsF(20, 20, 20, 20));
    emptyColumn->addStretch(1);
    auto* emptySymbol = new QLabel(m_empty);
    emptySymbol->setAlignment(Qt::AlignCenter);
    UIScale::track(emptySymbol, [emptySymbol] {
        SymbolGlyph::show(
            emptySymbol, QStringLiteral("sidebar.right"),
            [](const QPalette& palette) { return KitColors::withAlpha(KitColors::secondary(palette), 0.6); },
            UIScale::px(emptySymbol, 30));
    });
    emptyColumn->addWidget(emptySymbol);
    auto* emptyText = d6iText(m_empty);
    m_emptyText = emptyText;
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setWordWrap(true);
    d6iSecondary(emptyText);
    emptyColumn->addWidget(emptyText);
    emptyColumn->addStretch(1);
    m_stack->addWidget(m_empty);

    // Sections and footer.
    m_panel = new QWidget(this);
    auto* panelColumn = new QVBoxLayout(m_panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->setSpacing(0);
    m_scroll = new QScrollArea(m_panel);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // A narrow pane scrolls sideways rather than cutting the rows' last controls off.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    panelColumn->addWidget(m_scroll, 1);
    auto* footerRule = new QFrame(m_panel);
    footerRule->setFrameShape(QFrame::HLine);
    footerRule->setFrameShadow(QFrame::Sunken);
    panelColumn->addWidget(footerRule);
    m_footer = new QWidget(m_panel);
    auto* footerLine = new QHBoxLayout(m_footer);
    UIScale::trackLayout(m_footer, footerLine, 8, QMarginsF(12, 9, 12, 9));
    auto* pending = new QLabel(m_footer);
    UIScale::track(pending, [pending] {
        d6kSetSymbol(pending, QStringLiteral("pencil.circle.fill"),
                     pending->palette().color(QPalette::Highlight), kD6IHeadline);
    });
    m_pendingIcon = pending;
    footerLine->addWidget(pending);
    footerLine->addStretch(1);
    m_cancel = new QPushButton(m_footer);
    connect(m_cancel, &QPushButton::clicked, this, &D6000Inspector::discard);
    footerLine->addWidget(m_cancel);
    m_apply = new QPushButton(m_footer);
    connect(m_apply, &QPushButton::clicked, this, &D6000Inspector::apply);
    footerLine->addWidget(m_apply);
    panelColumn->addWidget(m_footer);
    m_stack->addWidget(m_panel);
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &D6000Inspector::apply);
    }

    for (auto signal :
         {&D6000Manager::receiversChanged, &D6000Manager::lockedIdsChanged, &D6000Manager::bankTablesChanged,
          &D6000Manager::limitsChanged, &D6000Manager::scanStateChanged, &D6000Manager::scanResultsChanged,
          &D6000Manager::rfZonesChanged})
        connect(&m_manager, signal, this, &D6000Inspector::refresh);
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, &D6000Inspector::refresh);
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        if (key == u"language") {
            // The sections are made again with the new texts.
            applyTexts();
            rebuild();
            return;
        }
        for (int i = 0; i < kSectionCount; ++i)
            if (key == sectionKey(Section(i)) && m_headers.at(size_t(i))) {
                const bool open = sectionOpen(Section(i));
                m_headers.at(size_t(i))->setExpanded(open);
                m_bodies.at(size_t(i))->setVisible(open);
            }
    });
    applyTexts();
    rebuild();
}

D6000Inspector::~D6000Inspector() = default;

void D6000Inspector::applyTexts()
{
    m_emptyText->setText(L("Vali kanal, et näha selle seadeid", "Select a channel to see its settings"));
    ShellTip::set(m_pendingIcon, L("Muudatused ootavad rakendamist", "Changes are waiting to be applied"));
    m_cancel->setText(L("Tühista", "Cancel"));
    ShellTip::set(m_cancel, L("Viska ootel muudatused ära", "Discard the pending changes"));
    m_apply->setText(L("Rakenda", "Apply"));
    ShellTip::set(m_apply, L("Saada muudatused vastuvõtja(te)sse (Ctrl+Return); sagedus, Bank/Channel ja "
                             "krüpteering küsivad kinnitust",
                             "Send the changes to the receiver(s) (Ctrl+Return); frequency, bank/channel and "
                             "encryption ask for confirmation"));
}

QList<D6KChannel> D6000Inspector::channels() const
{
    return m_manager.channels(m_channelIds);
}

void D6000Inspector::setChannelIds(const QSet<QString>& channelIds)
{
    if (channelIds == m_channelIds)
        return;
    m_channelIds = channelIds;
    m_draft = {};
    m_askedBank.reset();
    refresh();
}

BigDisclosureHeader* D6000Inspector::sectionHeader(Section section) const
{
    return m_headers.at(size_t(section));
}

QWidget* D6000Inspector::sectionBody(Section section) const
{
    QWidget* body = m_bodies.at(size_t(section));
    return body && sectionOpen(section) ? body : nullptr;
}

D6KReceiverSection* D6000Inspector::receiverSection() const
{
    return m_rows->receiver;
}

D6KMetersSection* D6000Inspector::metersSection() const
{
    return m_rows->meters;
}

D6KWalkTestPanel* D6000Inspector::walkTestPanel() const
{
    return m_rows->walkTest;
}

D6KZoneRow* D6000Inspector::zoneRow() const
{
    return m_rows->zone;
}

D6KScanBlock* D6000Inspector::scanBlock() const
{
    return m_rows->scan;
}

void D6000Inspector::setSectionOpen(Section section, bool open)
{
    UserDefaults::standard().set(sectionKey(section), open);
}

void D6000Inspector::toggleAllSections()
{
    bool allOpen = true;
    for (int i = 0; i < kSectionCount; ++i)
        allOpen = allOpen && sectionOpen(Section(i));
    QVariantMap values;
    for (int i = 0; i < kSectionCount; ++i)
        values.insert(sectionKey(Section(i)), !allOpen);
    UserDefaults::standard().setValues(values);
}

QWidget* D6000Inspector::buildSection(Section section, QWidget* body)
{
    const D6ISectionInfo& info = kD6ISections.at(size_t(section));
    auto* box = new QWidget(m_content);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(box, column, 6);
    auto* label = new QWidget;
    auto* labelLine = new QHBoxLayout(label);
    labelLine->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(label, labelLine, 6);
    auto* symbol = new QLabel(label);
    const QString symbolName = QString::fromLatin1(info.symbol);
    UIScale::track(symbol, [symbol, symbolName] {
        d6kSetSymbol(symbol, symbolName, symbol->palette().color(QPalette::WindowText), kD6IHeadline);
    });
    labelLine->addWidget(symbol);
    auto* title = d6iText(label, QString::fromLatin1(info.title), kD6IHeadline, QFont::Bold);
    labelLine->addWidget(title);
    labelLine->addStretch(1);
    auto* header = new BigDisclosureHeader(label, box);
    header->setObjectName(QStringLiteral("d6iSection_") + QString::fromLatin1(info.title));
    header->setExpanded(sectionOpen(section));
    header->setOnOptionClick([this] { toggleAllSections(); });
    connect(header, &BigDisclosureHeader::expandedChanged, this,
            [this, section](bool open) { setSectionOpen(section, open); });
    column->addWidget(header);
    body->setParent(box);
    UIScale::track(body,
                   [body] { body->setContentsMargins(UIScale::px(body, 34), 0, 0, UIScale::px(body, 4)); });
    body->setVisible(sectionOpen(section));
    column->addWidget(body);
    m_headers.at(size_t(section)) = header;
    m_bodies.at(size_t(section)) = body;
    return box;
}

void D6000Inspector::rebuild()
{
    const QList<D6KChannel> list = channels();
    m_shownIds.clear();
    for (const D6KChannel& c : list)
        m_shownIds.append(c.id);
    m_rows = std::make_unique<Rows>();
    m_headers.fill(nullptr);
    m_bodies.fill(nullptr);
    if (m_content) {
        m_scroll->takeWidget();
        m_content->deleteLater();
        m_content = nullptr;
        m_block = nullptr;
    }
    if (!list.isEmpty()) {
        m_content = new QWidget;
        auto* column = new QVBoxLayout(m_content);
        UIScale::trackLayout(m_content, column, 10, QMarginsF(12, 12, 12, 12));
        auto* blockRow = new QWidget(m_content);
        auto* blockLine = new QHBoxLayout(blockRow);
        blockLine->setContentsMargins(0, 0, 0, 0);
        UIScale::trackLayout(blockRow, blockLine, 6);
        auto* lock = new QLabel(blockRow);
        UIScale::track(
            lock, [lock] { d6kSetSymbol(lock, QStringLiteral("lock"), KitColors::orange(), kD6ICallout); });
        blockLine->addWidget(lock, 0, Qt::AlignTop);
        m_block = d6iText(blockRow);
        m_block->setWordWrap(true);
        d6iTint(m_block, KitColors::orange());
        blockLine->addWidget(m_block, 1);
        column->addWidget(blockRow);
        for (int i = 0; i < kSectionCount; ++i) {
            const auto section = Section(i);
            QWidget* body = nullptr;
            switch (section) {
            case Section::receiver:
                body = m_rows->receiver = new D6KReceiverSection(D6KInspectorRules::receiverIds(list),
                                                                 m_draft, [this] { edited(); });
                break;
            case Section::channel: body = buildChannelSection(list); break;
            case Section::transmitter: body = buildTransmitterSection(list); break;
            case Section::meters: body = m_rows->meters = new D6KMetersSection(list); break;
            case Section::walkTest: body = buildWalkTestSection(list); break;
            case Section::coordination: body = buildCoordinationSection(list); break;
            }
            column->addWidget(buildSection(section, body));
        }
        column->addStretch(1);
        d6iAlignLabels(m_content);
        m_scroll->setWidget(m_content);
        if (list.size() == 1 && !m_askedBank) {
            const D6KChannel& channel = list.first();
            askBank(channel, m_draft.bank.value_or(D6KInspectorRules::currentBank(channel)));
        }
    }
    m_stack->setCurrentWidget(list.isEmpty() ? m_empty : m_panel);
    refresh();
}

void D6000Inspector::refresh()
{
    const QList<D6KChannel> list = channels();
    QStringList ids;
    for (const D6KChannel& c : list)
        ids.append(c.id);
    if (ids != m_shownIds) {
        rebuild();
        return;
    }
    refreshTitle(list);
    m_pendingIcon->setVisible(!m_draft.isEmpty());
    m_cancel->setEnabled(!m_draft.isEmpty());
    m_apply->setEnabled(!m_draft.isEmpty());
    if (list.isEmpty())
        return;
    const std::optional<QString> why = D6KInspectorRules::blockReason(m_manager, list);
    m_block->setText(why.value_or(QString()));
    m_block->parentWidget()->setVisible(why.has_value());
    refreshChannelRows(list, !why);
    refreshTransmitterRows(list);
    Rows& r = *m_rows;
    r.receiver->refresh();
    r.meters->refresh(list);
    if (r.walkTest)
        r.walkTest->setChannel(list.first());
    r.zone->refresh(list);
    r.scan->refresh();
}

QWidget* D6000Inspector::buildWalkTestSection(const QList<D6KChannel>& list)
{
    if (list.size() == 1)
        return m_rows->walkTest = new D6KWalkTestPanel(list.first());
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->addWidget(
        d6iNote(body, L("Walk testiks vali üks kanal.", "Select one channel to run a walk test.")));
    return body;
}

QWidget* D6000Inspector::buildCoordinationSection(const QList<D6KChannel>& list)
{
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    UIScale::trackLayout(body, column, 2);
    m_rows->zone = new D6KZoneRow(
        m_draft, [this] { edited(); }, body);
    column->addWidget(m_rows->zone);
    auto* rule = new QFrame(body);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    auto* above = new QSpacerItem(0, 2, QSizePolicy::Minimum, QSizePolicy::Fixed);
    auto* below = new QSpacerItem(0, 2, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->addItem(above);
    column->addWidget(rule);
    column->addItem(below);
    UIScale::track(body, [body, column, above, below] {
        for (QSpacerItem* gap : {above, below})
            gap->changeSize(0, UIScale::px(body, 2), QSizePolicy::Minimum, QSizePolicy::Fixed);
        column->invalidate();
    });
    m_rows->scan = new D6KScanBlock(list, body);
    column->addWidget(m_rows->scan);
    return body;
}

void D6000Inspector::refreshTitle(const QList<D6KChannel>& list)
{
    auto* stack = static_cast<QBoxLayout*>(m_title->parentWidget()->layout());
    QString tip;
    if (list.isEmpty()) {
        m_title->setFullText(L("Inspektor", "Inspector"));
        m_caption->setVisible(false);
    } else if (list.size() == 1) {
        const D6KChannel& channel = list.first();
        stack->setDirection(QBoxLayout::LeftToRight);
        stack->setSpacing(UIScale::px(this, 6));
        m_title->setFullText(channel.displayName());
        const std::optional<D6KReceiver> receiver = m_manager.receiver(channel.receiverId);
        m_caption->setFullText((receiver ? receiver->name : QString()) + QStringLiteral(" · RX") +
                               QString::number(channel.index));
        m_caption->setMaxLines(1);
        m_caption->setVisible(true);
    } else {
        stack->setDirection(QBoxLayout::TopToBottom);
        stack->setSpacing(UIScale::px(this, 1));
        m_title->setFullText(D6KInspectorRules::multiTitle(list));
        m_caption->setFullText(D6KInspectorRules::multiNames(list));
        m_caption->setMaxLines(2);
        m_caption->setVisible(true);
        tip = L(
            "Sama väärtusega seaded on näha, erinevad on „—“. Muudatus rakendub kõigile valitud kanalitele.",
            "Settings with the same value are shown, differing ones are “—”. A change applies to all "
            "selected "
            "channels.");
    }
    ShellTip::set(m_title->parentWidget(), tip);
}

void D6000Inspector::edited()
{
    const QList<D6KChannel> list = channels();
    if (list.size() == 1 && m_draft.bank && m_draft.bank != m_askedBank)
        askBank(list.first(), *m_draft.bank);
    refresh();
}

void D6000Inspector::askBank(const D6KChannel& channel, const QString& bank)
{
    m_askedBank = bank;
    if (SystemFeature(SystemFeature::d6kBanks).isOn())
        m_manager.banks().requestBank(channel, bank);
}

void D6000Inspector::discard()
{
    m_draft = {};
    refresh();
}

void D6000Inspector::apply()
{
    if (m_draft.isEmpty())
        return;
    if (!m_draft.isRisky()) {
        commit();
        return;
    }
    // The words of the draft as it is now: a page made anew starts without it.
    ConfirmPrompt::open(
        this,
        [draft = m_draft](const D6000Inspector& inspector) {
            ConfirmPrompt prompt{L("Rakendada ohtlikud muudatused?", "Apply risky changes?"),
                                 D6KInspectorRules::dangerMessage(draft, inspector.channels()),
                                 L("Tühista", "Cancel"), L("Rakenda", "Apply")};
            // Return keeps the draft: these changes can cut the audio.
            prompt.destructive = true;
            return prompt;
        },
        [](D6000Inspector& inspector, bool yes) {
            if (yes && !inspector.m_draft.isEmpty())
                inspector.commit();
        });
}

void D6000Inspector::commit()
{
    const D6KInspectorDraft copy = m_draft;
    m_draft = {};
    D6KInspectorRules::commit(m_manager, m_channelIds, copy);
    refresh();
}

// ---- channel section ----------------------------------------------------------------------------

QWidget* D6000Inspector::buildChannelSection(const QList<D6KChannel>& list)
{
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    UIScale::trackLayout(body, column, 7);
    Rows& r = *m_rows;
    if (list.size() == 1) {
        const QString channelId = list.first().id;
        const auto current = [this, channelId] { return m_manager.channel(channelId); };

        r.name = new LimitedNameField(LimitedNameField::Mode::form);
        r.name->setObjectName(QStringLiteral("d6i_name"));
        r.name->setPlaceholderText(L("Kanali nimi", "Channel name"));
        d6iFont(r.name, kD6ICallout);
        connect(r.name, &LimitedNameField::nameChanged, this, [this, current](const QString& text) {
            if (const std::optional<D6KChannel> c = current()) {
                m_draft.editName(*c, text);
                edited();
            }
        });
        connect(r.name, &LimitedNameField::cancelled, this, [this] {
            m_draft.name.reset();
            edited();
        });
        r.nameMark = new D6KPendingMark;
        column->addWidget(d6iRow(body, L("Nimi", "Name"), {r.name, r.nameMark}));

        r.frequency = new NumberEntryText;
        r.frequency->setObjectName(QStringLiteral("d6i_frequency"));
        r.frequency->setAllowsRelative(false);
        UIScale::track(r.frequency,
                       [f = r.frequency] { f->setTextFont(UIScale::textFont(f, (kD6ICallout + 1) / 13.0)); });
        connect(r.frequency, &NumberEntryText::committed, this, [this, current](double value, bool) {
            if (const std::optional<D6KChannel> c = current())
                frequencyEntered(*c, value);
        });
        r.frequencyMark = new D6KPendingMark;
        column->addWidget(d6iRow(body, L("Sagedus", "Frequency"), {r.frequency, r.frequencyMark}));
        r.tvRow = d6iInfoRow(body, L("TV-kanal", "TV channel"), r.tv);
        column->addWidget(r.tvRow);

        r.bank = d6iPicker(QStringLiteral("d6i_bank"));
        r.bank->addItem(QStringLiteral("—"), QString());
        for (const QString& bank : D6KInspectorRules::banks())
            r.bank->addItem(bank.toUpper(), bank);
        connect(r.bank, &QComboBox::activated, this, [this, current](int index) {
            if (const std::optional<D6KChannel> c = current()) {
                m_draft.chooseBank(*c, m_rows->bank->itemData(index).toString());
                edited();
            }
        });
        r.bankChannel = d6iPicker(QStringLiteral("d6i_bankChannel"));
        connect(r.bankChannel, &QComboBox::activated, this, [this, current](int index) {
            const std::optional<qint64> number = d6iChosen(m_rows->bankChannel, index);
            if (const std::optional<D6KChannel> c = current(); c && number) {
                m_draft.chooseBankChannel(*c, *number);
                edited();
            }
        });
        r.bankStepper = new D6ITwoDigitSpin;
        r.bankStepper->setObjectName(QStringLiteral("d6i_bankStepper"));
        r.bankStepper->setRange(0, 99);
        d6iFont(r.bankStepper, kD6ICallout);
        connect(r.bankStepper, &QSpinBox::valueChanged, this, [this, current](int number) {
            if (const std::optional<D6KChannel> c = current()) {
                m_draft.chooseBankChannel(*c, number);
                edited();
            }
        });
        r.bankMark = new D6KPendingMark;
        r.bankRow = d6iRow(body, QStringLiteral("Bank / Channel"),
                           {r.bank, r.bankChannel, r.bankStepper, r.bankMark});
        column->addWidget(r.bankRow);
    } else {
        column->addWidget(d6iInfoRow(body, L("Nimi", "Name"), r.nameSummary));
        column->addWidget(d6iInfoRow(body, L("Sagedus", "Frequency"), r.frequencySummary));
        auto* note = d6iText(body,
                             L("Sagedust ja Bank/Channel saab muuta ühe kanali kaupa.",
                               "Frequency and bank/channel can be changed one channel at a time."),
                             kD6ICaption);
        note->setWordWrap(true);
        d6iSecondary(note);
        column->addWidget(note);
    }
    r.audio = buildAudioRows(body);
    auto* audioColumn = static_cast<QVBoxLayout*>(r.audio->layout());
    if (SystemFeature(SystemFeature::d6kSyncSettings).isOn())
        audioColumn->addWidget(buildExtraSyncRows(r.audio, list));
    column->addWidget(r.audio);
    return body;
}

QWidget* D6000Inspector::buildAudioRows(QWidget* parent)
{
    auto* group = new QWidget(parent);
    group->setObjectName(QStringLiteral("d6i_audio"));
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(group, column, 7);
    Rows& r = *m_rows;

    const auto choice = [this](QComboBox* box,
                               const std::function<void(const QList<D6KChannel>&, qint64)>& choose) {
        connect(box, &QComboBox::activated, this, [this, box, choose](int index) {
            if (const std::optional<qint64> value = d6iChosen(box, index)) {
                choose(channels(), *value);
                edited();
            }
        });
    };

    r.mute = d6iPicker(QStringLiteral("d6i_mute"));
    choice(r.mute, [this](const QList<D6KChannel>& list, qint64 v) { m_draft.chooseMute(list, v != 0); });
    r.muteMark = new D6KPendingMark;
    auto* muteRow = d6iRow(group, QStringLiteral("Mute"), {r.mute, r.muteMark});
    ShellTip::set(muteRow, L("Audio Mute (rxN/audio_mute)", "Audio mute (rxN/audio_mute)"));
    column->addWidget(muteRow);

    r.encryption = d6iPicker(QStringLiteral("d6i_encryption"));
    choice(r.encryption,
           [this](const QList<D6KChannel>& list, qint64 v) { m_draft.chooseEncryption(list, v != 0); });
    r.encryptionMark = new D6KPendingMark;
    auto* encryptionRow = d6iRow(group, L("Krüpteering", "Encryption"), {r.encryption, r.encryptionMark});
    ShellTip::set(encryptionRow,
                  L("Saatja ja vastuvõtja krüpteering peavad ühtima (muidu AES 256 Error); küsib "
                    "kinnitust",
                    "Transmitter and receiver encryption must match (otherwise AES 256 Error); asks "
                    "for confirmation"));
    column->addWidget(encryptionRow);

    const auto numberField = [](const QString& name, double lower, double upper, double step) {
        auto* field = new NumberEntryText;
        field->setObjectName(name);
        field->setRange(lower, upper);
        field->setStep(step);
        field->setAllowsRelative(false);
        UIScale::track(field, [field] {
            field->setTextFont(UIScale::textFont(field, (kD6ICallout + 1) / 13.0));
            field->setMinimumWidth(UIScale::px(field, 56));
        });
        return field;
    };
    r.af = numberField(QStringLiteral("d6i_af"), -10, 18, 1);
    connect(r.af, &NumberEntryText::committed, this, [this](double value, bool) {
        m_draft.setAF(channels(), qint64(std::round(value)));
        edited();
    });
    r.afPicker = d6iPicker(QStringLiteral("d6i_afPicker"));
    choice(r.afPicker, [this](const QList<D6KChannel>& list, qint64 v) { m_draft.setAF(list, v); });
    r.afMark = new D6KPendingMark;
    auto* afRow = d6iRow(group, QStringLiteral("AF Out"), {r.af, r.afPicker, r.afMark});
    ShellTip::set(afRow, L("Analoog AF out väljundtase (audio/outN/level_db), −10…+18 dB",
                           "Analogue AF out level (audio/outN/level_db), −10…+18 dB"));
    column->addWidget(afRow);

    r.gain = numberField(QStringLiteral("d6i_gain"), -6, 60, 3);
    connect(r.gain, &NumberEntryText::committed, this, [this](double value, bool) {
        m_draft.setGain(channels(), qint64(std::round(value)));
        edited();
    });
    r.gainPicker = d6iPicker(QStringLiteral("d6i_gainPicker"));
    choice(r.gainPicker, [this](const QList<D6KChannel>& list, qint64 v) { m_draft.setGain(list, v); });
    r.gainMark = new D6KPendingMark;
    auto* gainRow = d6iRow(group, QStringLiteral("Gain (Sync)"), {r.gain, r.gainPicker, r.gainMark});
    ShellTip::set(gainRow,
                  L("Saatja Gain (sync settings), jõuab saatjasse järgmisel Sync-il; −6…60 dB, samm 3",
                    "Transmitter gain (sync settings), reaches the transmitter on the next sync; −6…60 dB, "
                    "step 3"));
    column->addWidget(gainRow);

    r.lowCut = d6iPicker(QStringLiteral("d6i_lowCut"));
    choice(r.lowCut, [this](const QList<D6KChannel>& list, qint64 v) { m_draft.chooseLowCut(list, v); });
    r.lowCutMark = new D6KPendingMark;
    auto* lowCutRow = d6iRow(group, QStringLiteral("Low Cut (Sync)"), {r.lowCut, r.lowCutMark});
    ShellTip::set(lowCutRow,
                  L("Saatja Low Cut (sync settings), jõuab saatjasse järgmisel Sync-il",
                    "Transmitter low cut (sync settings), reaches the transmitter on the next sync"));
    column->addWidget(lowCutRow);
    return group;
}

QWidget* D6000Inspector::buildExtraSyncRows(QWidget* parent, const QList<D6KChannel>& list)
{
    auto* rows = new QWidget(parent);
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(rows, column, 7);
    Rows& r = *m_rows;
    const QString pickerTip =
        L("Saatja seade (sync settings), jõuab saatjasse järgmisel IR-sünkil; „no sync“ = ei "
          "saadeta",
          "Transmitter setting (sync settings), reaches the transmitter on the next IR sync; "
          "“no sync” = not sent");
    const auto addPicker = [&](const QString& label, const QString& key, const D6IOptions& options,
                               D6IRead value, D6IFlag ignored) {
        Rows::SyncPicker picker{key, options, std::move(value), std::move(ignored)};
        picker.box = d6iPicker(QStringLiteral("d6i_sync.") + key);
        picker.noSync = new QCheckBox(QStringLiteral("no sync"));
        picker.noSync->setObjectName(QStringLiteral("d6i_noSync.") + key);
        d6iFont(picker.noSync, kD6ICaption);
        const D6IRead read = picker.value;
        connect(picker.box, &QComboBox::activated, this, [this, box = picker.box, key, read](int index) {
            if (const std::optional<qint64> v = d6iChosen(box, index))
                writeSyncSetting(key, *v, read);
        });
        connect(picker.noSync, &QCheckBox::clicked, this,
                [this, key](bool on) { writeSyncIgnored(key, on); });
        auto* row = d6iRow(rows, label, {picker.box, picker.noSync});
        ShellTip::set(row, pickerTip);
        column->addWidget(row);
        r.syncPickers.append(picker);
    };
    addPicker(
        QStringLiteral("Display (Sync)"), QStringLiteral("display"),
        {{0, QStringLiteral("Frequency")}, {1, QStringLiteral("Name")}},
        [](const D6KChannel& c) { return c.syncDisplay; },
        [](const D6KChannel& c) { return c.syncIgnoreDisplay; });
    if (D6KInspectorRules::showsCableEmulation(list))
        addPicker(
            QStringLiteral("Cable emul. (Sync)"), QStringLiteral("cable_emulation"),
            {{0, QStringLiteral("Line")},
             {1, QStringLiteral("Type 1")},
             {2, QStringLiteral("Type 2")},
             {3, QStringLiteral("Type 3")}},
            [](const D6KChannel& c) { return c.syncCableEmulation; },
            [](const D6KChannel& c) { return c.syncIgnoreCableEmulation; });
    addPicker(
        QStringLiteral("Auto lock (Sync)"), QStringLiteral("auto_lock"),
        {{0, QStringLiteral("Off")}, {1, QStringLiteral("On")}},
        [](const D6KChannel& c) { return c.syncAutoLock; },
        [](const D6KChannel& c) { return c.syncIgnoreAutoLock; });

    QList<QWidget*> boxes;
    const auto addToggle = [&](const QString& label, const QString& key, D6IFlag ignored) {
        Rows::Toggle toggle{key, std::move(ignored)};
        toggle.box = new QCheckBox(label);
        toggle.box->setObjectName(QStringLiteral("d6i_noSync.") + key);
        d6iFont(toggle.box, kD6ICallout);
        connect(toggle.box, &QCheckBox::clicked, this, [this, key](bool on) { writeSyncIgnored(key, on); });
        boxes.append(toggle.box);
        r.toggles.append(toggle);
    };
    addToggle(QStringLiteral("Gain"), QStringLiteral("gain"),
              [](const D6KChannel& c) { return c.syncIgnoreGain; });
    addToggle(QStringLiteral("Low Cut"), QStringLiteral("low_cut_frequency"),
              [](const D6KChannel& c) { return c.syncIgnoreLowCut; });
    auto* noSyncRow = d6iRow(rows, L("Ära sünkroniseeri", "No sync"), boxes);
    ShellTip::set(noSyncRow,
                  L("„No sync“: seda seadet IR-sünk saatjasse ei saada (saatja jätab oma väärtuse)",
                    "“No sync”: an IR sync does not send this setting (the transmitter keeps its own "
                    "value)"));
    column->addWidget(noSyncRow);
    return rows;
}

void D6000Inspector::frequencyEntered(const D6KChannel& channel, double mhz)
{
    const bool taken = m_draft.enterFrequency(
        channel, mhz, [this, &channel](qint64 kHz) { return m_manager.writes().validCarrier(channel, kHz); });
    if (!taken) {
        KitLook::beep();
        const double kHz = std::isfinite(mhz) ? std::round(mhz * 1000) : 0;
        ToastCenter::shared().show(L("Sagedus pole lubatud: ", "Frequency not allowed: ") +
                                   QString::asprintf("%.3f", kHz / 1000.0) + QStringLiteral(" MHz"));
    }
    edited();
}

void D6000Inspector::writeSyncSetting(const QString& key, qint64 value, const D6IRead& read)
{
    const QList<D6KChannel> list = channels();
    const std::optional<qint64> common = D6KInspectorRules::common<qint64>(list, read);
    if (value < 0 || (common && *common == value)) {
        refresh();
        return;
    }
    for (const D6KChannel& c : list)
        m_manager.writes().setSyncSetting(c, key, value);
    refresh();
}

void D6000Inspector::writeSyncIgnored(const QString& key, bool ignored)
{
    for (const D6KChannel& c : channels())
        m_manager.writes().setSyncIgnored(c, key, ignored);
    // The boxes show what the receivers report, not the click.
    refresh();
}

void D6000Inspector::refreshChannelRows(const QList<D6KChannel>& list, bool editable)
{
    Rows& r = *m_rows;
    if (r.name) {
        const D6KChannel& channel = list.first();
        r.name->setName(m_draft.name.value_or(channel.name));
        r.name->setEnabled(editable);
        ShellTip::set(r.name, L("Vastuvõtukanali nimi (rx", "Receiver channel name (rx") +
                                  QString::number(channel.index) +
                                  L("/name), kuni 16 märki", "/name), up to 16 characters"));
        r.nameMark->setPending(m_draft.name.has_value());

        const std::optional<qint64> shownKHz = m_draft.carrierKHz ? m_draft.carrierKHz : channel.carrierKHz;
        const D6000Manager::CarrierRange range = m_manager.writes().carrierRange(
            channel.receiverId, QStringLiteral("rx") + QString::number(channel.index));
        r.frequency->setRange(double(range.lowKHz) / 1000.0, double(range.highKHz) / 1000.0);
        r.frequency->setStep(double(range.stepKHz) / 1000.0);
        r.frequency->setText(shownKHz ? QString::asprintf("%.3f MHz", double(*shownKHz) / 1000.0)
                                      : QStringLiteral("–"));
        r.frequency->setValue(shownKHz ? std::optional(double(*shownKHz) / 1000.0) : std::nullopt);
        r.frequency->setDisabled(!editable || !channel.carrierKHz,
                                 m_manager.writes().writeBlockReason(channel.receiverId));
        ShellTip::set(r.frequency,
                      D6KInspectorRules::frequencyTip(range.lowKHz, range.highKHz, range.stepKHz));
        r.frequencyMark->setPending(m_draft.carrierKHz.has_value());
        r.tvRow->setVisible(shownKHz.has_value());
        if (shownKHz)
            d6iSetInfo(r.tv, QString::number(RFPlanning::tvChannel(double(*shownKHz) / 1000.0).number));

        const QString bank = m_draft.bank.value_or(D6KInspectorRules::currentBank(channel));
        {
            const QSignalBlocker block(r.bank);
            r.bank->setCurrentIndex(std::max(0, r.bank->findData(bank)));
        }
        const QList<std::pair<qint64, qint64>> table = SystemFeature(SystemFeature::d6kBanks).isOn()
                                                           ? m_manager.banks().bankChannels(channel, bank)
                                                           : QList<std::pair<qint64, qint64>>{};
        const qint64 number = m_draft.bankChannel.value_or(channel.bankChannel.value_or(0));
        D6IOptions entries;
        for (const auto& [n, kHz] : table)
            entries.append(
                {n, QString::asprintf("%02lld · %.3f", static_cast<long long>(n), double(kHz) / 1000.0)});
        r.bankChannel->setVisible(!table.isEmpty());
        r.bankStepper->setVisible(table.isEmpty());
        if (!table.isEmpty())
            d6iFill(r.bankChannel, entries, number);
        {
            const QSignalBlocker block(r.bankStepper);
            r.bankStepper->setValue(int(std::clamp<qint64>(number, 0, 99)));
        }
        r.bankRow->setEnabled(editable);
        const QString now = channel.bankText().isEmpty() ? QStringLiteral("–") : channel.bankText();
        ShellTip::set(r.bankRow, L("B1–B6 = süsteemi bank'id, U1–U6 = kasutaja bank'id; muudab sagedust "
                                   "(kinnitusega). Praegu: ",
                                   "B1–B6 = system banks, U1–U6 = user banks; changes the frequency (with "
                                   "confirmation). Now: ") +
                                     now);
        r.bankMark->setPending(m_draft.bank || m_draft.bankChannel);
    } else {
        d6iSetInfo(r.nameSummary, D6KInspectorRules::nameSummary(list));
        d6iSetInfo(r.frequencySummary, D6KInspectorRules::frequencySummary(list));
    }

    namespace Rules = D6KInspectorRules::Common;
    r.audio->setEnabled(editable);
    const auto flagValue = [](std::optional<bool> on) {
        return on ? std::optional<qint64>(*on ? 1 : 0) : std::nullopt;
    };
    const std::optional<bool> mute = m_draft.mute ? m_draft.mute : Rules::mute(list);
    d6iFill(r.mute, {{1, L("Vaigistatud", "Muted")}, {0, L("Väljas", "Off")}}, flagValue(mute));
    r.muteMark->setPending(m_draft.mute.has_value());
    const std::optional<bool> encryption = m_draft.encryption ? m_draft.encryption : Rules::encryption(list);
    d6iFill(r.encryption, {{1, QStringLiteral("AES 256")}, {0, L("Väljas", "Off")}}, flagValue(encryption));
    r.encryptionMark->setPending(m_draft.encryption.has_value());

    const std::optional<qint64> af = m_draft.afOutDb ? m_draft.afOutDb : Rules::afOut(list);
    r.af->setText(D6KInspectorRules::dbText(af));
    r.af->setValue(af ? std::optional(double(*af)) : std::nullopt);
    static const D6IOptions afValues =
        d6iRange(-10, 18, 1, [](qint64 v) { return D6KInspectorRules::dbText(v); });
    d6iFill(r.afPicker, afValues, af);
    r.afMark->setPending(m_draft.afOutDb.has_value());

    const std::optional<qint64> gain = m_draft.syncGain ? m_draft.syncGain : Rules::syncGain(list);
    r.gain->setText(d6iGainText(gain));
    r.gain->setValue(gain ? std::optional(double(*gain)) : std::nullopt);
    static const D6IOptions gainValues = d6iRange(-6, 60, 3, [](qint64 v) { return d6iGainText(v); });
    d6iFill(r.gainPicker, gainValues, gain);
    r.gainMark->setPending(m_draft.syncGain.has_value());

    const std::optional<qint64> lowCut = m_draft.syncLowCut ? m_draft.syncLowCut : Rules::syncLowCut(list);
    static const D6IOptions lowCuts = [] {
        D6IOptions options;
        for (size_t i = 0; i < D6KChannel::syncLowCutHz.size(); ++i)
            options.append(
                {qint64(i), QString::number(D6KChannel::syncLowCutHz.at(i)) + QStringLiteral(" Hz")});
        return options;
    }();
    d6iFill(r.lowCut, lowCuts, lowCut);
    r.lowCutMark->setPending(m_draft.syncLowCut.has_value());

    const bool canWrite = !D6KInspectorRules::blockReason(m_manager, list);
    for (const Rows::SyncPicker& picker : std::as_const(r.syncPickers)) {
        const bool noSync = D6KInspectorRules::commonFlag(list, picker.ignored);
        d6iFill(picker.box, picker.options, D6KInspectorRules::common<qint64>(list, picker.value));
        picker.box->setEnabled(canWrite && !noSync);
        picker.noSync->setChecked(noSync);
        picker.noSync->setEnabled(canWrite);
    }
    for (const Rows::Toggle& toggle : std::as_const(r.toggles)) {
        toggle.box->setChecked(D6KInspectorRules::commonFlag(list, toggle.ignored));
        toggle.box->setEnabled(canWrite);
    }
}

// ---- transmitter section ------------------------------------------------------------------------

QWidget* D6000Inspector::buildTransmitterSection(const QList<D6KChannel>& list)
{
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    UIScale::trackLayout(body, column, 7);
    Rows& r = *m_rows;
    column->addWidget(d6iInfoRow(body, L("Tüüp", "Type"), r.txType));
    column->addWidget(d6iInfoRow(body, L("Nimi", "Name"), r.txName));
    if (list.size() == 1) {
        r.battery = new D6KBattery;
        column->addWidget(d6iRow(body, L("Aku", "Battery"), {r.battery}));
    } else {
        column->addWidget(d6iInfoRow(body, L("Aku", "Battery"), r.batteryText));
    }
    column->addWidget(d6iInfoRow(body, L("Kapsel", "Capsule"), r.txCapsule));
    column->addWidget(d6iInfoRow(body, QStringLiteral("Gain"), r.txGain));
    column->addWidget(d6iInfoRow(body, QStringLiteral("Low Cut"), r.txLowcut));
    if (list.size() == 1) {
        r.syncStatus = new D6KSyncStatus;
        r.syncStatus->setObjectName(QStringLiteral("d6i_syncStatus"));
        column->addWidget(d6iRow(body, QStringLiteral("Sync"), {r.syncStatus}));
    } else {
        r.syncSymbol = new QLabel;
        r.syncSummary = d6iText(nullptr);
        r.syncSummary->setObjectName(QStringLiteral("d6i_syncSummary"));
        column->addWidget(d6iRow(body, QStringLiteral("Sync"), {r.syncSymbol, r.syncSummary}));
    }
    auto* note =
        d6iText(body,
                L("Saatja andmed on ainult lugemiseks (seade raporteerib). Sync settings jõuavad saatjasse "
                  "alles IR-sünkroniseerimisel.",
                  "Transmitter data is read-only (reported by the device). Sync settings reach the "
                  "transmitter only on an IR sync."),
                kD6ICaption);
    note->setWordWrap(true);
    d6iSecondary(note);
    column->addWidget(note);
    return body;
}

void D6000Inspector::refreshTransmitterRows(const QList<D6KChannel>& list)
{
    Rows& r = *m_rows;
    const auto text = [&list](QString D6KChannel::*field) {
        return D6KInspectorRules::commonText(list, [field](const D6KChannel& c) { return c.*field; });
    };
    d6iSetInfo(r.txType, text(&D6KChannel::txType));
    d6iSetInfo(r.txName, text(&D6KChannel::txName));
    d6iSetInfo(r.txCapsule, text(&D6KChannel::txCapsule));
    d6iSetInfo(r.txGain, text(&D6KChannel::txGain));
    d6iSetInfo(r.txLowcut, text(&D6KChannel::txLowcut));
    if (r.battery)
        r.battery->setChannel(list.first());
    if (r.batteryText)
        d6iSetInfo(r.batteryText,
                   D6KInspectorRules::commonText(list, [](const D6KChannel& c) { return c.batteryText(); }));
    if (r.syncStatus)
        r.syncStatus->setChannel(list.first());
    if (r.syncSummary) {
        const qsizetype n = D6KInspectorRules::outOfSync(list);
        r.syncSummary->setText(n > 0 ? D6KInspectorRules::outOfSyncText(n) : L("Kooskõlas", "In sync"));
        r.syncSymbol->setVisible(n > 0);
        if (n > 0)
            d6kSetSymbol(r.syncSymbol, QStringLiteral("arrow.triangle.2.circlepath"), KitColors::orange(),
                         kD6ICallout);
        d6iTint(r.syncSummary, n > 0 ? KitColors::orange() : KitColors::secondary(r.syncSummary->palette()));
        ShellTip::set(r.syncSummary,
                      ShellTip::plain(n > 0 ? D6KInspectorRules::outOfSyncTip(list) : QString()));
    }
}
