/*
 * Builds the window for a Dante port's IP settings and keeps it in step with a DanteNetworkForm,
 * which holds the chosen port, method, field values, checks and result. User input goes to the
 * form's setters, the form answers with its changed signal, and sync() then redraws every widget
 * from the form and the store. Scale, palette, language and settings changes end in the same
 * sync(), so it must never send its own updates back as edits. Applying passes through a
 * confirmation prompt first. The form's values are loaded on the first show, and sizes the window
 * takes later are recorded.
 */
#include "ui/zadezavu/overview/DanteNetworkSheet.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/shell/overview/DanteNetworkForm.h"
#include "zadezavu/store/NetworkPorts.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWrites.h"

#include <QButtonGroup>
#include <QColor>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Unscaled sizes; each use passes them through UIScale::px() with the widget concerned.
constexpr double kDanteFieldWidth = 240;
constexpr double kDanteSymbol = 14;

/// A rounded panel filled with a colour read at every paint, so it follows
/// a switch between light and dark.
class DanteTintPanel final : public QWidget
{
public:
    // The fill is a function of the widget being painted, so a caller can derive the colour from
    // that widget, as the form panel does with its secondary colour.
    DanteTintPanel(std::function<QColor(const QWidget*)> fill, QWidget* parent)
        : QWidget(parent)
        , m_fill(std::move(fill))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_fill(this));
        const double radius = UIScale::pt(this, 8);
        p.drawRoundedRect(QRectF(rect()), radius, radius);
    }

private:
    std::function<QColor(const QWidget*)> m_fill;
};

// Replaces the alpha and keeps the colour: 0.12 gives a tint of 12 % opacity, whatever alpha the
// base had.
QColor danteShade(const QColor& base, double opacity)
{
    QColor color = base;
    color.setAlphaF(float(opacity));
    return color;
}

QLabel* danteText(QWidget* parent, bool wrap = true)
{
    auto* label = new QLabel(parent);
    // Plain text keeps characters such as "<" in station names, reasons and results from being
    // read as markup, which QLabel would otherwise detect by itself.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    return label;
}

/// A symbol beside a wrapping text, the symbol on the first line.
QWidget* danteSymbolLine(QWidget* parent, QLabel** symbol, QLabel** text)
{
    // syncLines() relies on this structure: both labels are direct children of the row, and the
    // symbol is created before the text. It reaches the row through the text's parent and the
    // symbol as the row's first QLabel child.
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    *symbol = new QLabel(row);
    *text = danteText(row);
    line->addWidget(*symbol, 0, Qt::AlignTop);
    line->addWidget(*text, 1);
    UIScale::track(row, [row, line] { line->setSpacing(UIScale::px(row, 6)); });
    return row;
}

// The pixel size is computed at the moment of the call, so a symbol has to be shown again after a
// scale change; applyMetrics() ends in sync() for that.
void danteShowSymbol(QLabel* label, const QString& name, const QColor& color)
{
    SymbolGlyph::show(label, name, color, UIScale::px(label, kDanteSymbol));
}

} // namespace

DanteNetworkSheet::DanteNetworkSheet(StationWrites* writes, QWidget* parent)
    : QDialog(parent)
    , m_form(new DanteNetworkForm(writes, this))
{
    setObjectName(QStringLiteral("danteNetworkSheet"));
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // With no sideways scrolling the body has to fit the window's width, so its longer texts wrap
    // and only the height scrolls.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);

    // header
    auto* header = new QHBoxLayout;
    m_headerSymbol = new QLabel(body);
    auto* names = new QVBoxLayout;
    m_title = danteText(body, false);
    m_title->setObjectName(QStringLiteral("title"));
    m_station = danteText(body, false);
    KitLook::followSecondary(m_station);
    names->addWidget(m_title);
    names->addWidget(m_station);
    header->addWidget(m_headerSymbol, 0, Qt::AlignVCenter);
    header->addLayout(names, 1);
    column->addLayout(header);

    // the note that the station may refuse
    auto* note =
        new DanteTintPanel([](const QWidget*) { return danteShade(KitColors::orange(), 0.12); }, body);
    auto* noteLine = new QVBoxLayout(note);
    noteLine->addWidget(danteSymbolLine(note, &m_noteSymbol, &m_note));
    column->addWidget(note);

    // port segments
    auto* segments = new QHBoxLayout;
    segments->setSpacing(0);
    m_ports = new QButtonGroup(this);
    m_ports->setExclusive(true);
    // The button ids are 0 for primary and 1 for secondary. The idClicked handler and portButton()
    // use the same numbers, so the three must change together.
    for (const bool primary : {true, false}) {
        auto* button = new QPushButton(body);
        button->setObjectName(primary ? QStringLiteral("portPrimary") : QStringLiteral("portSecondary"));
        button->setCheckable(true);
        // Push buttons in a dialog are auto-default unless told otherwise, and Return in an
        // address field would then press one of them. The dismiss and apply buttons switch it off
        // for the same reason.
        button->setAutoDefault(false);
        m_ports->addButton(button, primary ? 0 : 1);
        segments->addWidget(button);
    }
    segments->addStretch(1);
    column->addLayout(segments);

    m_current = danteText(body);
    m_current->setObjectName(QStringLiteral("current"));
    m_current->setTextInteractionFlags(Qt::TextSelectableByMouse);
    KitLook::followSecondary(m_current);
    column->addWidget(m_current);

    m_formPanel =
        new DanteTintPanel([](const QWidget* w) { return danteShade(KitLook::secondary(w), 0.06); }, body);
    m_formPanel->setObjectName(QStringLiteral("form"));
    // Creates the radio buttons and line edits, so it has to run before the connections further
    // down, which use those pointers.
    buildForm(m_formPanel);
    column->addWidget(m_formPanel);

    m_warningLines = new QVBoxLayout;
    m_warningLines->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_warningLines);

    m_caption = danteText(body);
    KitLook::followSecondary(m_caption);
    column->addWidget(m_caption);

    m_resultRow = danteSymbolLine(body, &m_resultSymbol, &m_result);
    m_result->setObjectName(QStringLiteral("result"));
    column->addWidget(m_resultRow);
    column->addStretch(1);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    layout->addWidget(divider);

    // bottom bar
    auto* bar = new QHBoxLayout;
    m_lockRow = danteSymbolLine(this, &m_lockSymbol, &m_lock);
    bar->addWidget(m_lockRow, 1);
    m_spinner = new ActivitySpinner(12, this);
    bar->addWidget(m_spinner);
    bar->addStretch(1);
    m_dismiss = new QPushButton(this);
    m_dismiss->setObjectName(QStringLiteral("dismiss"));
    m_dismiss->setAutoDefault(false);
    m_apply = new QPushButton(this);
    m_apply->setObjectName(QStringLiteral("apply"));
    m_apply->setAutoDefault(false);
    bar->addWidget(m_dismiss);
    bar->addWidget(m_apply);
    layout->addLayout(bar);

    // idClicked comes from a user's click and not from setChecked(), so the selection sync() makes
    // does not return to the form as a choice.
    connect(m_ports, &QButtonGroup::idClicked, this, [this](int id) {
        m_form->setPortName(id == 0 ? NetworkPorts::kDantePrimary : NetworkPorts::kDanteSecondary);
    });
    // Switching from Auto to Fixed makes both radios emit toggled, one with false and one with
    // true. Only the one turned on sets the method, so the form hears of a switch once.
    connect(m_auto, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_form->setMethod(QStringLiteral("Auto"));
    });
    connect(m_fixed, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_form->setMethod(QStringLiteral("Fixed"));
    });
    // textEdited is emitted for typing and pasting but not for setText(), so values that sync()
    // writes into the fields are not taken for input.
    connect(m_address, &QLineEdit::textEdited, m_form, &DanteNetworkForm::setAddress);
    connect(m_netmask, &QLineEdit::textEdited, m_form, &DanteNetworkForm::setNetmask);
    connect(m_gateway, &QLineEdit::textEdited, m_form, &DanteNetworkForm::setGateway);
    connect(m_dismiss, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_apply, &QPushButton::clicked, this, &DanteNetworkSheet::confirmApply);
    connect(m_form, &DanteNetworkForm::changed, this, &DanteNetworkSheet::sync);
    // Texts and tips follow the language and the tooltip setting while open.
    connect(&AppSettings::shared(), &AppSettings::changed, this, &DanteNetworkSheet::sync);

    // This callback runs applyMetrics() and through it sync(), which touch widgets from every
    // section, so it is registered only after all of them exist.
    UIScale::track(this, [this, column, header, names, noteLine, bar] {
        const int pad = UIScale::px(this, 20);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(this, 14));
        header->setSpacing(UIScale::px(this, 10));
        names->setSpacing(UIScale::px(this, 2));
        const int inner = UIScale::px(this, 10);
        noteLine->setContentsMargins(inner, inner, inner, inner);
        m_warningLines->setSpacing(UIScale::px(this, 4));
        bar->setContentsMargins(pad, UIScale::px(this, 12), pad, UIScale::px(this, 12));
        bar->setSpacing(UIScale::px(this, 10));
        setMinimumSize(UIScale::px(this, DanteNetworkForm::kMinSide),
                       UIScale::px(this, DanteNetworkForm::kMinSide));
        applyMetrics();
    });
    KitLook::followPalette(this, [this] { sync(); });
    // The start size is kept in unscaled units and multiplied up here; resizeEvent() divides by
    // the scale before recording, so a size carries over between scales.
    const QSizeF start = DanteNetworkForm::startSize();
    resize(UIScale::px(this, start.width()), UIScale::px(this, start.height()));
    sync();
}

DanteNetworkSheet::~DanteNetworkSheet() = default;

StationRead* DanteNetworkSheet::store() const
{
    return m_form->store();
}

// Lays out the grid with the mode choice in row 0 and two rows for each field, one for the edit
// and one below for its errors: address 1 and 2, netmask 3 and 4, gateway 5 and 6.
void DanteNetworkSheet::buildForm(QWidget* panel)
{
    auto* grid = new QGridLayout(panel);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_modeLabel = danteText(panel, false);
    grid->addWidget(m_modeLabel, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    auto* modes = new QVBoxLayout;
    modes->setContentsMargins(0, 0, 0, 0);
    m_auto = new QRadioButton(panel);
    m_auto->setObjectName(QStringLiteral("methodAuto"));
    m_fixed = new QRadioButton(panel);
    m_fixed->setObjectName(QStringLiteral("methodFixed"));
    modes->addWidget(m_auto);
    modes->addWidget(m_fixed);
    grid->addLayout(modes, 0, 1, Qt::AlignLeft | Qt::AlignTop);
    // The order address, netmask, gateway is a contract: sync() pairs m_rows with its texts by
    // index, and errorTexts() takes the same index.
    m_rows << addFieldRow(grid, 1, m_address) << addFieldRow(grid, 3, m_netmask)
           << addFieldRow(grid, 5, m_gateway);
    m_address->setObjectName(QStringLiteral("address"));
    m_netmask->setObjectName(QStringLiteral("netmask"));
    m_gateway->setObjectName(QStringLiteral("gateway"));
    // The empty third column takes the spare width, so labels and fields stay together at the
    // left.
    grid->setColumnStretch(2, 1);
    UIScale::track(panel, [panel, grid, modes] {
        const int pad = UIScale::px(panel, 14);
        grid->setContentsMargins(pad, pad, pad, pad);
        grid->setHorizontalSpacing(UIScale::px(panel, 12));
        grid->setVerticalSpacing(UIScale::px(panel, 8));
        modes->setSpacing(UIScale::px(panel, 4));
    });
}

// Sets the caller's member through the reference and keeps the same pointer in the returned row.
// The grid must already be installed on its panel, since the new widgets take their parent from
// it. The caller leaves row + 1 free for the errors.
DanteNetworkSheet::FieldRow DanteNetworkSheet::addFieldRow(QGridLayout* grid, int row, QLineEdit*& edit)
{
    QWidget* panel = grid->parentWidget();
    FieldRow field;
    field.label = danteText(panel, false);
    edit = new QLineEdit(panel);
    field.edit = edit;
    field.errors = new QWidget(panel);
    field.errorLines = new QVBoxLayout(field.errors);
    field.errorLines->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(field.label, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(edit, row, 1, Qt::AlignLeft);
    grid->addWidget(field.errors, row + 1, 1, Qt::AlignLeft);
    UIScale::track(edit, [edit, errors = field.errors, lines = field.errorLines] {
        edit->setFixedWidth(UIScale::px(edit, kDanteFieldWidth));
        errors->setFixedWidth(UIScale::px(edit, kDanteFieldWidth));
        lines->setSpacing(UIScale::px(edit, 2));
    });
    return field;
}

// Makes the box show exactly one symbol line per text while reusing the lines it has. With three
// lines and one text, the last two are deleted and the first is rewritten; with one line and three
// texts, two are added and then all three are filled. An empty list removes every line.
void DanteNetworkSheet::syncLines(QVBoxLayout* box, QList<QLabel*>& labels, const QStringList& texts,
                                  const QString& symbol, const QColor& color)
{
    while (labels.size() > texts.size()) {
        // The label leaves the list before its row is deleted, because deleting the row destroys
        // the label too and the list would keep a dangling pointer.
        QWidget* row = labels.takeLast()->parentWidget();
        box->removeWidget(row);
        delete row;
    }
    while (labels.size() < texts.size()) {
        QLabel* icon = nullptr;
        QLabel* text = nullptr;
        // For a nested layout such as m_warningLines, parentWidget() gives the widget that carries
        // the outer layout, so the box must have been added to its parent layout before lines are
        // created.
        box->addWidget(danteSymbolLine(box->parentWidget(), &icon, &text));
        labels << text;
    }
    for (int i = 0; i < texts.size(); ++i) {
        QLabel* text = labels.at(i);
        text->setText(texts.at(i));
        KitLook::setSignalColor(text, color);
        auto* icon = text->parentWidget()->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        danteShowSymbol(icon, symbol, color);
    }
}

void DanteNetworkSheet::syncErrors(FieldRow& row, const QStringList& errors)
{
    syncLines(row.errorLines, row.errorLabels, errors, QStringLiteral("xmark.octagon.fill"),
              KitColors::red());
    // isVisible() is true only when all the parents are shown too. During construction the error
    // box therefore stays hidden, and the sync() in showEvent() reveals it if there are errors.
    row.errors->setVisible(!errors.isEmpty() && row.edit->isVisible());
}

// Reads the texts back from the labels, so it returns what the last sync() displayed and not a
// fresh check. The field index must be 0 to 2, in the order of m_rows.
QStringList DanteNetworkSheet::errorTexts(int field) const
{
    QStringList texts;
    for (const QLabel* label : m_rows.at(field).errorLabels)
        texts << label->text();
    return texts;
}

QStringList DanteNetworkSheet::warningTexts() const
{
    QStringList texts;
    for (const QLabel* label : m_warningLabels)
        texts << label->text();
    return texts;
}

QAbstractButton* DanteNetworkSheet::portButton(bool primary) const
{
    return m_ports->button(primary ? 0 : 1);
}

// Sets the fonts and widths that depend on the scale, then calls sync(), since the symbols are
// drawn at a pixel size chosen there.
void DanteNetworkSheet::applyMetrics()
{
    m_title->setFont(UIScale::textFont(this, UIScale::kTitle2, QFont::Bold));
    const QFont callout = UIScale::textFont(this, UIScale::kCallout);
    for (QLabel* label : {m_note, m_current, m_result, m_lock})
        label->setFont(callout);
    m_caption->setFont(UIScale::textFont(this, UIScale::kCaption));
    m_dismiss->setMinimumWidth(UIScale::px(this, 80));
    m_apply->setMinimumWidth(UIScale::px(this, 100));
    sync();
}

// Redraws everything from the form's present state and can be called at any time after
// construction, as often as needed. It only reads the form. Where setting a widget would emit a
// signal that leads back to the form, that signal is blocked.
void DanteNetworkSheet::sync()
{
    const DanteNetworkForm& form = *m_form;
    // The store can be null; the station line is then empty and no read-only reason is shown.
    const StationRead* station = form.store();
    const bool fixed = form.method() == QLatin1String("Fixed");
    const bool saving = form.saving();
    const QString title = L("Dante IP seaded", "Dante IP settings");
    setWindowTitle(title);

    // header and note
    SymbolGlyph::show(m_headerSymbol, QStringLiteral("network"), KitLook::accent(this),
                      UIScale::px(this, 30));
    m_title->setText(title);
    m_station->setText(station ? StationIdentity::displayName(*station) : QString());
    danteShowSymbol(m_noteSymbol, QStringLiteral("info.circle"), palette().color(QPalette::WindowText));
    m_note->setText(L("Sennheiseri juhendi järgi saab Dante pordi IP-d muuta ainult Dante Controlleris – "
                      "baasjaam võib keelduda.",
                      "According to the Sennheiser manual, the Dante port IP can only be changed in Dante "
                      "Controller – the base station may refuse."));

    // port
    const bool primary = form.portName() == NetworkPorts::kDantePrimary;
    for (const bool which : {true, false}) {
        QAbstractButton* button = portButton(which);
        button->setText(
            DanteNetworkForm::portLabel(which ? NetworkPorts::kDantePrimary : NetworkPorts::kDanteSecondary));
        const QSignalBlocker block(button);
        button->setChecked(which == primary);
        // The chosen segment in the accent colour, the other as the window draws buttons.
        QPalette look = palette();
        if (which == primary) {
            look.setColor(QPalette::Button, KitLook::accent(this));
            look.setColor(QPalette::ButtonText, palette().color(QPalette::HighlightedText));
        }
        button->setPalette(look);
        button->setEnabled(!saving);
        KitLook::setTip(button, L("Vali Dante port, mille IP seadeid muuta",
                                  "Choose the Dante port whose IP settings to change"));
    }
    const std::optional<NetworkInterfaceInfo> reported = form.reported();
    // The line is hidden when the form has no report for the port, so an earlier port's values do
    // not remain on display.
    m_current->setVisible(reported.has_value());
    if (reported)
        m_current->setText(DanteNetworkForm::currentText(*reported));

    // form
    m_formPanel->setEnabled(!saving);
    m_modeLabel->setText(L("IP režiim", "IP mode"));
    m_auto->setText(QStringLiteral("Auto IP (DHCP / Zeroconf)"));
    m_fixed->setText(QStringLiteral("Fixed IP"));
    {
        // Both radios are blocked together because checking one unchecks its sibling, which would
        // emit toggled as well. Unblocked, either could call setMethod() from inside a redraw.
        const QSignalBlocker autoBlock(m_auto);
        const QSignalBlocker fixedBlock(m_fixed);
        m_auto->setChecked(!fixed);
        m_fixed->setChecked(fixed);
    }
    const QString modeTip =
        L("Auto IP: aadress tuleb DHCP-st või Zeroconfist (169.254.x.x). Fixed IP: sina "
          "määrad aadressi, maski ja gateway.",
          "Auto IP: the address comes from DHCP or Zeroconf (169.254.x.x). Fixed IP: you set "
          "the address, mask and gateway.");
    KitLook::setTip(m_auto, modeTip);
    KitLook::setTip(m_fixed, modeTip);
    struct FieldText
    {
        QString label;
        QString prompt;
        QString tip;
        QString value;
        QStringList errors;
    };
    // One entry for each of m_rows, in the same order; a field added to one list needs its
    // counterpart in the other.
    const QList<FieldText> fields{
        {L("IP-aadress", "IP address"), QStringLiteral("192.168.10.20"),
         L("Dante pordi fikseeritud IPv4-aadress", "Fixed IPv4 address of the Dante port"), form.address(),
         form.addressProblems()},
        {L("Võrgumask", "Netmask"), QStringLiteral("255.255.255.0"),
         L("Alamvõrgu mask, nt 255.255.255.0", "Subnet mask, e.g. 255.255.255.0"), form.netmask(),
         form.maskProblems()},
        {QStringLiteral("Gateway"), L("valikuline", "optional"),
         L("Vaikelüüs (valikuline); peab olema samas alamvõrgus",
           "Default gateway (optional); must be in the same subnet"),
         form.gateway(), form.gatewayProblems()},
    };
    for (int i = 0; i < m_rows.size(); ++i) {
        FieldRow& row = m_rows[i];
        const FieldText& text = fields.at(i);
        row.label->setText(text.label);
        row.label->setVisible(fixed);
        row.edit->setVisible(fixed);
        row.edit->setPlaceholderText(text.prompt);
        KitLook::setTip(row.edit, text.tip);
        // Rewriting an equal text would move the caret to the end and drop the undo history. When
        // the user types a digit in mid-address, the form takes it and triggers sync(); if the
        // form holds the same text, the field is left alone.
        if (row.edit->text() != text.value) {
            const QSignalBlocker block(row.edit);
            row.edit->setText(text.value);
        }
        // Under Auto the fields are hidden, so an empty list clears their error lines even if the
        // form still finds problems in the stored values.
        syncErrors(row, fixed ? text.errors : QStringList());
    }

    syncLines(m_warningLines, m_warningLabels, form.warnings(),
              QStringLiteral("exclamationmark.triangle.fill"), KitColors::orange());
    m_caption->setText(L("Control võrku (baasjaama juhtimise IP) see programm ei muuda.",
                         "This app never changes the Control network (the base station management IP)."));

    const std::optional<QString> result = form.resultText();
    // Result and lock rows are shown only while there is something to say; hiding the whole row
    // takes the symbol and its space away with the text.
    m_resultRow->setVisible(result.has_value());
    if (result) {
        const QColor color = form.resultOK() ? KitColors::green() : KitColors::red();
        m_result->setText(*result);
        KitLook::setSignalColor(m_result, color);
        danteShowSymbol(m_resultSymbol,
                        form.resultOK() ? QStringLiteral("checkmark.circle.fill")
                                        : QStringLiteral("exclamationmark.triangle.fill"),
                        color);
    }

    // bottom bar
    const std::optional<QString> reason = station ? StationNotices::readOnlyReason(*station) : std::nullopt;
    m_lockRow->setVisible(reason.has_value());
    if (reason) {
        m_lock->setText(*reason);
        KitLook::setSignalColor(m_lock, KitColors::orange());
        danteShowSymbol(m_lockSymbol, QStringLiteral("lock"), KitColors::orange());
    }
    m_spinner->setVisible(saving);
    m_dismiss->setText(form.resultOK() ? L("Sulge", "Close") : L("Loobu", "Cancel"));
    KitLook::setTip(m_dismiss, L("Sulgeb akna (Esc)", "Closes the window (Esc)"));
    m_apply->setText(L("Rakenda…", "Apply…"));
    m_apply->setEnabled(form.canApply());
    KitLook::setTip(m_apply, form.applyTip());
}

// Checks canApply() again rather than relying on the button's state, as it can also be called
// directly. The prompt's functions receive the sheet as an argument instead of capturing it, and
// only a yes reaches apply().
void DanteNetworkSheet::confirmApply()
{
    if (!m_form->canApply())
        return;
    ConfirmPrompt::open(
        this,
        [](const DanteNetworkSheet& sheet) {
            ConfirmPrompt prompt{sheet.m_form->confirmTitle(), sheet.m_form->confirmText(),
                                 L("Loobu", "Cancel"), L("Muuda", "Change")};
            prompt.destructive = true;
            return prompt;
        },
        [](DanteNetworkSheet& sheet, bool yes) {
            if (yes)
                sheet.m_form->apply();
        });
}

void DanteNetworkSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loading happens on the first show only, so hiding and showing the sheet again does not
    // replace what the user has typed.
    if (!m_shown) {
        m_shown = true;
        m_form->loadCurrent();
    }
    // Runs even if loading changed nothing, because the error boxes depend on the fields being
    // visible, which they are not before the show.
    sync();
}

void DanteNetworkSheet::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The first size is the one it opened with, not the user's.
    if (!m_measured) {
        m_measured = true;
        return;
    }
    // Stores the size in unscaled units: 700 pixels at a factor of 1.25 is recorded as 560. A
    // factor of zero or less counts as 1, which avoids dividing by zero.
    const double scale = UIScale::factorFor(this);
    DanteNetworkForm::recordSize(QSizeF(event->size()) / (scale > 0 ? scale : 1.0));
}

void DanteNetworkSheet::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        sync();
}
