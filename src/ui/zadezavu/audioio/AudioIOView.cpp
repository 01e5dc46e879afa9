/*
 * Lays out the audio I/O page as one scrolling column: a top block with usage, interface status
 * and default link modes, then the IEM and MIC sections with sticky headers, then an advanced
 * block that starts closed. One pin is shared by the scroll frame, the top block and the headers,
 * and each section's header and rows share one hover object. A mode picked here is only written to
 * AudioIODefaults; the UserDefaults change signal then brings it back to the pickers, summaries
 * and rows. Changes to the station's inputs or outputs replace the headers when a channel count
 * differs.
 */
#include "ui/zadezavu/audioio/AudioIOView.h"

#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "ui/kit/chrome/BigDisclosureHeader.h"
#include "ui/kit/chrome/StickyColumns.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/audioio/AudioIOLook.h"
#include "ui/zadezavu/audioio/AudioIOScroll.h"
#include "ui/zadezavu/audioio/InterfaceStatusStrip.h"
#include "ui/zadezavu/audioio/RFUsageSummary.h"
#include "ui/zadezavu/audioio/matrix/InputMatrix.h"
#include "ui/zadezavu/audioio/matrix/MatrixHeaders.h"
#include "ui/zadezavu/audioio/matrix/OutputMatrix.h"
#include "ui/zadezavu/audioio/rows/IEMRows.h"
#include "ui/zadezavu/audioio/rows/MICRows.h"
#include "ui/zadezavu/links/LinkModePicker.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/audioio/AudioIODefaults.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QUuid>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr double kTopSpacing = 18;
constexpr double kTopBottomPad = 22;
constexpr double kSectionGap = 26;
constexpr double kAdvancedTopPad = 22;
constexpr double kHelpMinWidth = 160;
constexpr double kHelpMaxWidth = 420;

QLabel* pageText(const QString& text, QWidget* parent, double relative, QFont::Weight weight,
                 bool secondary = false)
{
    auto* label = new QLabel(text, parent);
    // Plain text keeps Qt from guessing at rich text, so characters such as < are shown as they
    // are.
    label->setTextFormat(Qt::PlainText);
    AudioIOLook::fixFont(label, relative, weight);
    if (secondary)
        KitLook::followSecondary(label);
    return label;
}

/// The height of a wrapped label's text at a width.
int helpHeight(const QLabel* label, int width)
{
    // The rectangle is far taller than the text needs, so only the width decides the wrapping and
    // the resulting height is the full text's. The width is at least 1 to keep the rectangle from
    // being empty.
    return QFontMetrics(label->font())
        .boundingRect(QRect(0, 0, std::max(1, width), 100000), Qt::TextWordWrap | Qt::AlignLeft,
                      label->text())
        .height();
}

// Gives a holder an edge-to-edge column, so the holder adds no offset of its own to the matrix
// inside it. The header holders start empty, and rebuildHeaders() reaches their column again
// through layout().
QVBoxLayout* slotColumn(QWidget* holder)
{
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

// The texts come from functions rather than stored strings, because retranslate() asks for them
// again after a language change.
QString micDefaultTip()
{
    return L(
        "Link Mode uue MIC lingi loomiseks, kui seadmel pole planeeritud režiimi; olemasolevaid linke see ei "
        "muuda.",
        "Link Mode for new MIC links when the device has no planned mode; existing links are not changed.");
}

QString iemDefaultTip()
{
    return L("Mono Link Mode uue IEM lingi loomiseks, kui seadmel pole planeeritud režiimi; olemasolevaid "
             "linke see "
             "ei muuda.",
             "Mono Link Mode for new IEM links when the device has no planned mode; existing links are not "
             "changed.");
}

QString stereoDefaultTip()
{
    return L(
        "Stereo Link Mode stereopaari tegemisel, kui mono režiimil pole sama nimega stereo vastet.",
        "Stereo Link Mode for stereo pairs when the mono mode has no stereo counterpart with the same name.");
}

QString defaultsHelp()
{
    return L(
        "IEM: esimene klõps loob mono lingi (või stereo, kui seadme planeeritud režiim on stereo). Klõps "
        "sama "
        "seadme kõrvalkanalil teeb stereopaari (väiksem kanal = vasak). Klõps stereopaaril teeb tagasi mono, "
        "klõps mono kanalil eemaldab IEM-i. Seadme rea Link Mode valik muudab olemasolevat linki; lingita "
        "seadmel jätab see režiimi plaani, mida kasutatakse lingi loomisel.",
        "IEM: the first click creates a mono link (or stereo if the device's planned mode is stereo). "
        "Clicking "
        "the neighbouring channel of the same device makes a stereo pair (lower channel = left). Clicking a "
        "stereo pair makes it mono again, clicking a mono channel removes the IEM. The Link Mode choice in a "
        "device row changes the existing link; for a device without a link it stores a plan that is used "
        "when the link is created.");
}

QString advancedTitle()
{
    return L("Täpsem: Command-nupu marsruutimine ja sisendite nimed",
             "Advanced: Command button routing and input names");
}

QString advancedTip(bool open)
{
    return open ? L("Peida Command-nupu marsruutimine ja sisendite nimed.",
                    "Hide the Command button routing and input names.")
                : L("Näita, kuhu Command-nupu heli suunatakse, ja muuda sisendite nimesid.",
                    "Show where Command button audio is routed and edit input names.");
}

} // namespace

// The page can be built without a store: writes may be null, and then the scroll position is kept
// under a null id, the headers get zero channels and no station changes are listened to.
AudioIOView::AudioIOView(StationWrites* writes, StationManager* manager, QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_manager(manager)
{
    setObjectName(QStringLiteral("audioIOPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Must exist before the parts below, which take its content widget as their parent. The pin is
    // a member passed by address to almost every part of the page.
    m_scroll = new AudioIOScroll(m_store ? StationIdentity::id(*m_store) : QUuid(), &m_pin, this);
    outer->addWidget(m_scroll);
    QVBoxLayout* column = m_scroll->column();

    m_topBlock = new PinnedToViewport(buildTopBlock(), &m_pin, m_scroll->content());
    m_topBlock->setObjectName(QStringLiteral("top"));
    column->addWidget(m_topBlock);

    m_iemHeaderHolder = new QWidget(m_scroll->content());
    slotColumn(m_iemHeaderHolder);
    auto* iemRowsHolder = new QWidget(m_scroll->content());
    iemRowsHolder->setObjectName(QStringLiteral("iemRows"));
    m_iemRows = slotColumn(iemRowsHolder);
    // The header holder is handed over empty. rebuildHeaders() fills it further down and can later
    // swap the header without touching the section or its rows.
    m_iemSection = new StickySection(&m_pin, m_iemHeaderHolder, iemRowsHolder, m_scroll->content());
    column->addWidget(m_iemSection, 0, Qt::AlignLeft);
    // The rows get the same hover object as the IEM header made in rebuildHeaders(), which is how
    // the two can mark the same column.
    m_iem = new IEMRows(m_writes, &m_iemHover, AudioIODefaults::effectiveIEMMono(),
                        AudioIODefaults::effectiveIEMStereo(), iemRowsHolder);
    m_iemRows->addWidget(m_iem);

    auto* gap = new QWidget(m_scroll->content());
    gap->setObjectName(QStringLiteral("gap"));
    AudioIOLook::fixHeight(gap, kSectionGap);
    column->addWidget(gap);

    m_micHeaderHolder = new QWidget(m_scroll->content());
    slotColumn(m_micHeaderHolder);
    auto* micRowsHolder = new QWidget(m_scroll->content());
    micRowsHolder->setObjectName(QStringLiteral("micRows"));
    m_micRows = slotColumn(micRowsHolder);
    m_micSection = new StickySection(&m_pin, m_micHeaderHolder, micRowsHolder, m_scroll->content());
    column->addWidget(m_micSection, 0, Qt::AlignLeft);
    m_mic = new MICRows(m_writes, &m_micHover, AudioIODefaults::defaultMicMode(), micRowsHolder);
    m_micRows->addWidget(m_mic);

    column->addWidget(buildAdvanced(), 0, Qt::AlignLeft);
    column->addStretch(1);

    // Fills the empty header holders for the first time; the subscription after it takes care of
    // later changes.
    rebuildHeaders();
    if (m_store)
        StationChanges::hear(*m_store, {ResourcePaths::kInputs, ResourcePaths::kOutputs}, this,
                             [this] { rebuildHeaders(); });
    // This is the way back for every default mode, whether it was picked on this page or written
    // elsewhere. The rows hold modes they were given at construction, so they must be told as well
    // as the pickers.
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        if (key == QLatin1String(AudioIODefaults::kMicKey) ||
            key == QLatin1String(AudioIODefaults::kIEMKey) ||
            key == QLatin1String(AudioIODefaults::kIEMStereoKey))
            refreshDefaults();
        if (key == QLatin1String(AudioIODefaults::kMicKey) && m_mic)
            m_mic->setDefaultMode(AudioIODefaults::defaultMicMode());
        // The mono and stereo modes are handed over together, so a change to either key sends both
        // current values.
        if ((key == QLatin1String(AudioIODefaults::kIEMKey) ||
             key == QLatin1String(AudioIODefaults::kIEMStereoKey)) &&
            m_iem)
            m_iem->setModes(AudioIODefaults::effectiveIEMMono(), AudioIODefaults::effectiveIEMStereo());
    });
}

// Left to the QWidget base, the child widgets would be deleted only after the members of this
// class are gone.
AudioIOView::~AudioIOView()
{
    // The rows and labels watch the hover flags and the pin, which are
    // members: they go first.
    delete m_scroll;
}

QWidget* AudioIOView::buildTopBlock()
{
    auto* top = new QWidget(m_scroll->content());
    auto* stack = new QVBoxLayout(top);
    AudioIOLook::fixLayout(top, stack, 0, 0, 0, kTopBottomPad, kTopSpacing);
    m_title = pageText(QStringLiteral("Audio Inputs and Outputs"), top, AudioIOLook::kTitle2, QFont::Bold);
    stack->addWidget(m_title);
    m_usage = new RFUsageSummary(m_store, true, kBarWidth, kSummaryTitleWidth, kSummaryValueWidth, top);
    stack->addWidget(m_usage, 0, Qt::AlignLeft);
    m_strip = new InterfaceStatusStrip(
        m_store,
        [this] {
            // The manager is tested when the callback runs, so on a page without one the strip's
            // action does nothing.
            if (m_manager)
                m_manager->app().setSection(AppSection::overview);
        },
        top);
    stack->addWidget(m_strip, 0, Qt::AlignLeft);
    stack->addWidget(buildDefaults(), 0, Qt::AlignLeft);
    return top;
}

// Makes one picker with its summary text beside it and hands both back through the out pointers,
// so that refreshDefaults() can update them. The line's layout goes into m_pickerLines, because
// fitHelp() turns it from a row into a column when space is short.
QWidget* AudioIOView::defaultPicker(qint64 selection, const QList<LinkMode>& modes,
                                    std::function<void(qint64)> onSelect, LinkModePicker** picker,
                                    QLabel** summary)
{
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    AudioIOLook::fixLayout(row, line, 0, 0, 0, 0, 8);
    auto* choice = new LinkModePicker(selection, modes, std::nullopt, std::nullopt, false, std::nullopt, {},
                                      std::move(onSelect), row);
    line->addWidget(choice, 0, Qt::AlignLeft | Qt::AlignVCenter);
    QLabel* text = pageText(AudioIODefaults::modeSummary(selection).value_or(QString()), row,
                            UIScale::kCaption, QFont::Normal, true);
    text->setObjectName(QStringLiteral("modeSummary"));
    // An id that matches no link mode has nothing to summarise. A hidden summary also counts as
    // zero width in fitHelp().
    text->setVisible(LinkMode::byId(selection).has_value());
    line->addWidget(text, 0, Qt::AlignLeft | Qt::AlignVCenter);
    line->addStretch(1);
    m_pickerLines << line;
    if (picker)
        *picker = choice;
    if (summary)
        *summary = text;
    return row;
}

// Builds the box with the MIC column, the IEM column holding the mono and stereo pickers, and the
// help text. The headings and the help are created empty and get their words from retranslate() at
// the end, so the first build and a language change use the same code.
QWidget* AudioIOView::buildDefaults()
{
    auto* box = new QGroupBox(m_scroll->content());
    box->setObjectName(QStringLiteral("defaults"));
    auto* stack = new QVBoxLayout(box);
    AudioIOLook::fixLayout(box, stack, 6, 6, 6, 6, 10);
    auto* row = new QHBoxLayout();
    stack->addLayout(row);
    UIScale::track(box, [box, row] { row->setSpacing(UIScale::px(box, 30)); });
    m_defaultsRow = row;
    m_defaultsStack = stack;

    auto* mic = new QWidget(box);
    auto* micColumn = new QVBoxLayout(mic);
    AudioIOLook::fixLayout(mic, micColumn, 0, 0, 0, 0, 4);
    QLabel* micHeading = pageText(QString(), mic, 1.0, QFont::Bold);
    micColumn->addWidget(micHeading);
    QLabel* micSummary = nullptr;
    // The callback only stores the picked mode. The summary and the MIC rows follow through the
    // UserDefaults signal connected in the constructor.
    micColumn->addWidget(defaultPicker(
        AudioIODefaults::defaultMicMode(), LinkMode::micModes(),
        [](qint64 id) { AudioIODefaults::setDefaultMicMode(id); }, &m_micPicker, &micSummary));
    micColumn->addStretch(1);
    row->addWidget(mic, 0, Qt::AlignTop);

    auto* iem = new QWidget(box);
    auto* iemColumn = new QVBoxLayout(iem);
    AudioIOLook::fixLayout(iem, iemColumn, 0, 0, 0, 0, 4);
    QLabel* iemHeading = pageText(QString(), iem, 1.0, QFont::Bold);
    iemColumn->addWidget(iemHeading);
    QLabel* iemSummary = nullptr;
    iemColumn->addWidget(defaultPicker(
        AudioIODefaults::effectiveIEMMono(), AudioIODefaults::iemMonoModes(),
        [](qint64 id) { AudioIODefaults::setDefaultIEMMode(id); }, &m_iemPicker, &iemSummary));
    QLabel* stereoHeading = pageText(QString(), iem, AudioIOLook::kSubheadline, QFont::Normal);
    UIScale::track(stereoHeading, [stereoHeading] {
        stereoHeading->setContentsMargins(0, UIScale::px(stereoHeading, 4), 0, 0);
    });
    iemColumn->addWidget(stereoHeading);
    QLabel* stereoSummary = nullptr;
    iemColumn->addWidget(defaultPicker(
        AudioIODefaults::effectiveIEMStereo(), AudioIODefaults::iemStereoModes(),
        [](qint64 id) { AudioIODefaults::setDefaultIEMStereoMode(id); }, &m_stereoPicker, &stereoSummary));
    iemColumn->addStretch(1);
    row->addWidget(iem, 0, Qt::AlignTop);

    m_help = pageText(QString(), box, UIScale::kCaption, QFont::Normal, true);
    m_help->setObjectName(QStringLiteral("defaultsHelp"));
    m_help->setWordWrap(true);
    // Its size is set from the visible width (fitHelp), not asked of it by the layouts.
    QSizePolicy fixedPolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_help->setSizePolicy(fixedPolicy);
    m_help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Starts beside the columns; fitHelp() may later move it to m_defaultsStack, below them.
    row->addWidget(m_help, 1, Qt::AlignTop);
    // Between 160 and 420 pt, as the visible width allows, and as tall as
    // its text then needs: never cut off.
    UIScale::track(m_help, [this] { fitHelp(); });
    // With the label as context object, the connection ends when the label is deleted.
    connect(&m_pin, &HorizontalPin::widthChanged, m_help, [this] { fitHelp(); });

    // The order is MIC, IEM mono, stereo, and fitHelp(), refreshDefaults() and retranslate() rely
    // on it by index. Until both lists hold three entries fitHelp() returns at once, which covers
    // calls that come while the box is still being built.
    m_summaries = {micSummary, iemSummary, stereoSummary};
    m_defaultHeadings = {micHeading, iemHeading, stereoHeading};
    // Has to come after the lists are filled, since it writes to the headings by index. The
    // advanced block does not exist yet at this point, which is why retranslate() tests
    // m_advancedLabel.
    retranslate();
    return box;
}

QWidget* AudioIOView::buildAdvanced()
{
    auto* block = new QWidget(m_scroll->content());
    block->setObjectName(QStringLiteral("advanced"));
    auto* column = new QVBoxLayout(block);
    AudioIOLook::fixLayout(block, column, 0, kAdvancedTopPad, 0, 0, 0);
    m_advancedLabel = pageText(advancedTitle(), block, 1.0, QFont::Normal);
    m_advancedHeader = new BigDisclosureHeader(m_advancedLabel, block);
    column->addWidget(m_advancedHeader);
    m_advancedBody = new QWidget(block);
    m_advancedContent = new QVBoxLayout(m_advancedBody);
    AudioIOLook::fixLayout(m_advancedBody, m_advancedContent, 0, 10, 0, 0, 20);
    m_advancedBody->setVisible(false);
    column->addWidget(m_advancedBody);
    KitLook::setTip(m_advancedHeader, advancedTip(false));
    // The grids are made once: closing the block only hides its body, and opening it again finds
    // m_outputGrid set and shows the same widgets.
    connect(m_advancedHeader, &BigDisclosureHeader::expandedChanged, this, [this](bool open) {
        // A row per port and device: made when the block is first opened, not
        // with the page, which opened that much slower for a closed block.
        if (open && !m_outputGrid) {
            m_outputGrid = new OutputMatrix(m_writes, m_advancedBody);
            m_advancedContent->addWidget(m_outputGrid);
            m_inputGrid = new InputMatrix(m_writes, m_advancedBody);
            m_advancedContent->addWidget(m_inputGrid);
        }
        m_advancedHeader->setExpanded(open);
        m_advancedBody->setVisible(open);
        KitLook::setTip(m_advancedHeader, advancedTip(open));
    });
    return block;
}

// Chooses one of three arrangements from the visible width, then sizes the help for it. It must
// run again whenever a width it measures may have changed: the scale, the visible width, the
// language or a summary text.
void AudioIOView::fitHelp()
{
    if (m_summaries.size() != 3 || m_defaultHeadings.size() != 3)
        return;
    // The summaries stand beside their pickers while the row fits the visible
    // width with the narrowest help, else under them; the help goes under both
    // columns when even then it has no room (large scales), so nothing is cut.
    // Widths come from the leaf widgets: a nested layout's hint lags a turn
    // behind a change of direction.
    const LinkModePicker* pickers[] = {m_micPicker, m_iemPicker, m_stereoPicker};
    const int gap = UIScale::px(m_help, 8);
    // The width one picker needs, either with its summary beside it or with the wider of the two
    // deciding. The heading above sets a lower limit. isHidden() is used because it reports only
    // an explicit hide, so the sums are also right before the page is on screen.
    const auto line = [&](int i, bool stacked) {
        const int picker = pickers[i]->sizeHint().width();
        const int summary = m_summaries[i]->isHidden() ? 0 : m_summaries[i]->sizeHint().width();
        const int across = stacked ? std::max(picker, summary) : picker + (summary > 0 ? gap + summary : 0);
        return std::max(across, m_defaultHeadings[i]->sizeHint().width());
    };
    // The mono and stereo lines stand above each other in the IEM column, so only the wider one
    // counts there, added to the MIC line.
    const auto columns = [&](bool stacked) {
        return line(0, stacked) + std::max(line(1, stacked), line(2, stacked));
    };
    const int visible = int(m_pin.width());
    // The group box's own frame lies around its layout's margins.
    const QMargins frame = m_help->parentWidget()->contentsMargins();
    // Twice 6 pt for the box layout's side margins and twice 30 pt for the gaps on either side of
    // the IEM column.
    const int margins = UIScale::px(m_help, 2 * 6 + 2 * 30) + frame.left() + frame.right();
    const int least = UIScale::px(m_help, kHelpMinWidth);
    // Example at one pixel per point, no frame, pickers of 150, summaries of 100 and narrower
    // headings: each line takes 150 + 8 + 100 = 258, both columns 516, and with 72 for margins and
    // 160 for the help the row needs 748. It stays unstacked at 800 visible and stacks at 700.
    const bool stacked = columns(false) + margins + least > visible;
    for (QBoxLayout* picker : std::as_const(m_pickerLines))
        picker->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Measured again for the arrangement just chosen. In the example, stacking brings the columns
    // down to 300, so 300 + 72 + 160 = 532 is enough to keep the help beside them.
    const int taken = columns(stacked);
    const bool under = taken + margins + least > visible;
    // The help is in m_defaultsStack only while it stands under the columns, so this compares the
    // wanted place with the present one. When they agree, the layouts are left alone.
    if (under != (m_defaultsStack->indexOf(m_help) >= 0)) {
        m_help->parentWidget()->layout()->removeWidget(m_help);
        if (under)
            m_defaultsStack->addWidget(m_help, 0, Qt::AlignLeft | Qt::AlignTop);
        else
            m_defaultsRow->addWidget(m_help, 1, Qt::AlignTop);
    }
    // Under the columns the help gets the visible width less 24 pt; beside them it gets what they
    // leave. In the example, 800 visible gives 800 - 516 - 72 = 212, 700 gives 328 with stacked
    // lines, and 500 puts the help underneath, where 476 is limited to 420. With less room than
    // the minimum the width stays at 160 pt.
    const int room = under ? visible - UIScale::px(m_help, 2 * 6 + 2 * 6) : visible - taken - margins;
    const int width = std::clamp(room, least, UIScale::px(m_help, kHelpMaxWidth));
    m_help->setFixedSize(width, helpHeight(m_help, width));
}

// Creates both section headers or replaces them when the station's channel counts change. A header
// receives its count at construction, so a new count means a new header. If either count differs,
// both are replaced: going from 32 to 64 inputs also renews the output header.
void AudioIOView::rebuildHeaders()
{
    const qsizetype inputs = m_store ? m_store->audioInputs().size() : 0;
    const qsizetype outputs = m_store ? m_store->audioOutputs().size() : 0;
    const bool fresh = !m_iemHeader || !m_micHeader;
    // Reports that leave the counts as they were end here. Null headers always get past this test,
    // which changeEvent() uses to force new ones.
    if (!fresh && m_iemHeader->count() == inputs && m_micHeader->count() == outputs)
        return;
    delete m_iemHeader;
    delete m_micHeader;
    // The captions of both headers follow the signal from source to destination, so Dante / MADI
    // comes first here and last in the MIC header.
    m_iemHeader =
        new MatrixSectionHeader(L("Baasjaama sisendid (IEM)", "Base station inputs (IEM)"),
                                {QStringLiteral("Dante / MADI"), L("sisendkanal", "input channel"),
                                 L("SEK kõrvaklapid", "SEK earphones")},
                                inputs, QStringLiteral("IN"), &m_iemHover, &m_pin, m_iemHeaderHolder);
    m_iemHeaderHolder->layout()->addWidget(m_iemHeader);
    m_micHeader =
        new MatrixSectionHeader(L("Baasjaama väljundid (MIC)", "Base station outputs (MIC)"),
                                {L("SEK / SKM mikrofon", "SEK / SKM microphone"),
                                 L("väljundkanal", "output channel"), QStringLiteral("Dante / MADI")},
                                outputs, QStringLiteral("OUT"), &m_micHover, &m_pin, m_micHeaderHolder);
    m_micHeaderHolder->layout()->addWidget(m_micHeader);
}

// Reads the default modes afresh and brings pickers and summaries into line with them. The entries
// of rows stand in the same order as m_summaries, so one index serves both.
void AudioIOView::refreshDefaults()
{
    const struct
    {
        LinkModePicker* picker;
        qint64 selection;
        QList<LinkMode> modes;
    } rows[] = {{m_micPicker, AudioIODefaults::defaultMicMode(), LinkMode::micModes()},
                {m_iemPicker, AudioIODefaults::effectiveIEMMono(), AudioIODefaults::iemMonoModes()},
                {m_stereoPicker, AudioIODefaults::effectiveIEMStereo(), AudioIODefaults::iemStereoModes()}};
    for (int i = 0; i < 3; ++i) {
        rows[i].picker->update(rows[i].selection, rows[i].modes, std::nullopt);
        const std::optional<QString> summary = AudioIODefaults::modeSummary(rows[i].selection);
        m_summaries[i]->setText(summary.value_or(QString()));
        // A mode without a summary hides its label, and fitHelp() then leaves out both the label
        // and the gap before it.
        m_summaries[i]->setVisible(summary.has_value());
    }
    // Runs after the loop, because the widths of all the summaries enter its sums.
    fitHelp();
}

// Sets the texts whose wording depends on the language, apart from the mode summaries, which
// refreshDefaults() writes, and the section headers, which are built anew.
void AudioIOView::retranslate()
{
    m_defaultHeadings[0]->setText(L("Vaikimisi MIC lingi režiim", "Default MIC link mode"));
    m_defaultHeadings[1]->setText(L("Vaikimisi IEM lingi režiim (mono)", "Default IEM link mode (mono)"));
    m_defaultHeadings[2]->setText(L("Stereo režiim (paari tegemisel)", "Stereo mode (when pairing)"));
    KitLook::setTip(m_micPicker, micDefaultTip());
    KitLook::setTip(m_iemPicker, iemDefaultTip());
    KitLook::setTip(m_stereoPicker, stereoDefaultTip());
    m_help->setText(defaultsHelp());
    // The new headings may be wider or narrower, and the help needs a new height for its new text.
    fitHelp();
    if (m_advancedLabel) {
        m_advancedLabel->setText(advancedTitle());
        KitLook::setTip(m_advancedHeader, advancedTip(m_advancedHeader->isExpanded()));
    }
}

void AudioIOView::showEvent(QShowEvent* event)
{
    // Comes before the refresh, so that the pickers show the IEM modes as this call leaves them.
    // The refresh follows in any case, since the page may have nothing to react to if no stored
    // value changed.
    AudioIODefaults::fixStoredIEMModes();
    refreshDefaults();
    QWidget::showEvent(event);
}

void AudioIOView::changeEvent(QEvent* event)
{
    // A language change that arrives before the top block is built finds m_help null and is passed
    // on; the texts are then made in the new language anyway.
    if (event->type() == QEvent::LanguageChange && m_help) {
        retranslate();
        refreshDefaults();
        // The header captions are fixed at construction and the channel counts have not changed,
        // so rebuildHeaders() would return early. Setting both pointers to null makes it build new
        // headers.
        delete std::exchange(m_iemHeader, nullptr);
        delete std::exchange(m_micHeader, nullptr);
        rebuildHeaders();
    }
    QWidget::changeEvent(event);
}
