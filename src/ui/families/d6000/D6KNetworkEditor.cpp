/*
 * Builds the form for a receiver's control and Dante networks and keeps one Form struct as its
 * state. User edits go into m_form through the signal handlers, and each change ends in sync(),
 * which brings mode, visibility and buttons in line with the form and the receiver's write block.
 * Text fields are filled in load() alone, so a newer receiver report cannot overwrite typing. The
 * Apply buttons lead to a question first, and only a yes hands the form's values to the manager's
 * write side.
 */
#include "ui/families/d6000/D6KNetworkEditor.h"

#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "ui/families/d6000/D6KInspectorKit.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

/// One address field: the label right-aligned in a 60-point column.
QWidget* d6nField(QWidget* parent, const QString& label, const QString& name, QLineEdit*& edit)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(row, line, 6);
    auto* caption = d6iText(row, label, kD6ICaption);
    d6iSecondary(caption);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The width goes through px() inside a tracked callback because it depends on the interface
    // scale; the equal caption widths line up the three fields of a block.
    UIScale::track(caption, [caption] { caption->setFixedWidth(UIScale::px(caption, 60)); });
    line->addWidget(caption);
    // Handed back through the reference parameter, so the caller's member pointer is set while the
    // row is built. The row owns the field; the member is a plain pointer to it.
    edit = new QLineEdit(row);
    edit->setObjectName(name);
    edit->setPlaceholderText(QStringLiteral("0.0.0.0"));
    UIScale::track(
        edit, [edit] { edit->setFont(KitText::steadyDigits(UIScale::textFont(edit, kD6ICaption / 13.0))); });
    line->addWidget(edit, 1);
    return row;
}

// Puts an existing button at the end of its own row: the stretch before it takes the spare width.
// The button comes without a parent and the row takes ownership of it.
QWidget* d6nApplyRow(QWidget* parent, QPushButton* button)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addStretch(1);
    button->setParent(row);
    line->addWidget(button);
    return row;
}

} // namespace

D6KNetworkEditor::D6KNetworkEditor(const D6KReceiver& receiver, QWidget* parent)
    : QWidget(parent)
    , m_receiver(receiver)
{
    setObjectName(QStringLiteral("d6kNetworkEditor"));
    auto* column = new QVBoxLayout(this);
    UIScale::trackLayout(this, column, 6, QMarginsF(0, 4, 0, 0));
    column->addWidget(d6iText(this, L("Juhtvõrk (CONTROL)", "Control network"), kD6ICaption, QFont::Bold));
    auto* segments = new QWidget(this);
    // The clicked button's id is stored as form.mode, and sync() finds the button again by that
    // number, so the ids of these segments and the mode values of D6KNetworkRules must agree.
    m_modes = d6iSegments(
        segments, {QStringLiteral("Auto"), L("Staatiline + mDNS", "Static + mDNS"), L("Käsitsi", "Manual")});
    column->addWidget(segments, 0, Qt::AlignLeft);
    m_fields = new QWidget(this);
    auto* fields = new QVBoxLayout(m_fields);
    fields->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(m_fields, fields, 4);
    fields->addWidget(d6nField(m_fields, QStringLiteral("IP"), QStringLiteral("ip"), m_ip));
    fields->addWidget(d6nField(m_fields, QStringLiteral("Mask"), QStringLiteral("mask"), m_mask));
    fields->addWidget(d6nField(m_fields, QStringLiteral("Gateway"), QStringLiteral("gateway"), m_gateway));
    column->addWidget(m_fields);
    m_apply = new QPushButton(L("Rakenda…", "Apply…"));
    m_apply->setObjectName(QStringLiteral("d6kNetworkApply"));
    column->addWidget(d6nApplyRow(this, m_apply));

    // The whole Dante part sits in one widget, so that sync() can hide rule, title, fields and
    // button together for a receiver without Dante.
    m_dante = new QWidget(this);
    auto* dante = new QVBoxLayout(m_dante);
    dante->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(m_dante, dante, 6);
    auto* rule = new QFrame(m_dante);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    dante->addWidget(rule);
    dante->addWidget(d6iText(m_dante, QStringLiteral("Dante"), kD6ICaption, QFont::Bold));
    m_danteAuto = new QCheckBox(QStringLiteral("Auto"), m_dante);
    d6iFont(m_danteAuto, kD6ICaption);
    dante->addWidget(m_danteAuto);
    m_danteFields = new QWidget(m_dante);
    auto* danteFields = new QVBoxLayout(m_danteFields);
    danteFields->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(m_danteFields, danteFields, 4);
    danteFields->addWidget(d6nField(m_danteFields, QStringLiteral("IP"), QStringLiteral("dIP"), m_dIP));
    danteFields->addWidget(d6nField(m_danteFields, QStringLiteral("Mask"), QStringLiteral("dMask"), m_dMask));
    danteFields->addWidget(
        d6nField(m_danteFields, QStringLiteral("Gateway"), QStringLiteral("dGateway"), m_dGateway));
    dante->addWidget(m_danteFields);
    m_applyDante = new QPushButton(L("Rakenda Dante…", "Apply Dante…"));
    m_applyDante->setObjectName(QStringLiteral("d6kDanteApply"));
    dante->addWidget(d6nApplyRow(m_dante, m_applyDante));
    column->addWidget(m_dante);

    connect(m_modes, &QButtonGroup::idClicked, this, [this](int id) {
        m_form.mode = id;
        sync();
    });
    // Ties a field to its Form member. textEdited fires for the user's typing but not for
    // setText(), so load() can fill the fields without passing through here.
    const auto bind = [this](QLineEdit* edit, QString D6KNetworkRules::Form::*member) {
        connect(edit, &QLineEdit::textEdited, this, [this, member](const QString& text) {
            m_form.*member = text;
            sync();
        });
    };
    bind(m_ip, &D6KNetworkRules::Form::ip);
    bind(m_mask, &D6KNetworkRules::Form::mask);
    bind(m_gateway, &D6KNetworkRules::Form::gateway);
    bind(m_dIP, &D6KNetworkRules::Form::dIP);
    bind(m_dMask, &D6KNetworkRules::Form::dMask);
    bind(m_dGateway, &D6KNetworkRules::Form::dGateway);
    // toggled also fires on setChecked(), unlike the signals used for the fields and modes; sync()
    // blocks it for that reason.
    connect(m_danteAuto, &QCheckBox::toggled, this, [this](bool on) {
        m_form.danteAuto = on;
        sync();
    });
    connect(m_apply, &QPushButton::clicked, this, &D6KNetworkEditor::confirm);
    connect(m_applyDante, &QPushButton::clicked, this, &D6KNetworkEditor::confirmDante);
    // Comes last, since load() and sync() use the widgets made above.
    load();
}

QLineEdit* D6KNetworkEditor::field(const QString& name) const
{
    // Searches the nested rows by object name: ip, mask, gateway, dIP, dMask or dGateway. Another
    // name gives null.
    return findChild<QLineEdit*>(name);
}

// Calls sync() and not load(): the write block and the Dante part's visibility follow the new
// record, while m_form stays as typed.
void D6KNetworkEditor::setReceiver(const D6KReceiver& receiver)
{
    m_receiver = receiver;
    sync();
}

void D6KNetworkEditor::load()
{
    // Replaces the whole form, so input that was not applied is lost.
    m_form = D6KNetworkRules::load(m_receiver);
    for (const auto& [edit, text] :
         {std::pair{m_ip, m_form.ip}, std::pair{m_mask, m_form.mask}, std::pair{m_gateway, m_form.gateway},
          std::pair{m_dIP, m_form.dIP}, std::pair{m_dMask, m_form.dMask},
          std::pair{m_dGateway, m_form.dGateway}})
        edit->setText(text);
    sync();
}

// Draws the form's state into the widgets; it leaves the text fields alone, so the cursor does not
// jump while typing. Safe to call repeatedly, as it changes neither m_form nor the receiver.
void D6KNetworkEditor::sync()
{
    // The mode handler listens to idClicked, which a programmatic setChecked() does not emit, so
    // no blocker is needed here.
    if (QAbstractButton* button = m_modes->button(m_form.mode); button && !button->isChecked())
        button->setChecked(true);
    {
        // Without the block, setChecked() would emit toggled, whose handler calls sync() again.
        const QSignalBlocker block(m_danteAuto);
        m_danteAuto->setChecked(m_form.danteAuto);
    }
    // Automatic mode takes no typed address, so the fields are hidden; their text stays in the
    // form and returns with another mode.
    m_fields->setVisible(m_form.mode != D6KNetworkRules::automatic);
    m_danteFields->setVisible(!m_form.danteAuto);
    m_dante->setVisible(D6KNetworkRules::hasDante(m_receiver));
    // An empty block reason means that writing is allowed. Each button also needs its own half of
    // the form to pass its check, so a wrong Dante mask does not hold back the control network.
    const bool writable = !D6000Manager::shared().writes().writeBlockReason(m_receiver.id);
    m_apply->setEnabled(writable && D6KNetworkRules::canApply(m_form));
    m_applyDante->setEnabled(writable && D6KNetworkRules::canApplyDante(m_form));
}

void D6KNetworkEditor::confirm()
{
    // What the box shows is what a yes writes: the form as it was asked about.
    ConfirmPrompt::open(
        this,
        [receiver = m_receiver, form = m_form](const D6KNetworkEditor&) {
            ConfirmPrompt prompt{
                L("Muuta vastuvõtja võrguseadeid?", "Change the receiver's network settings?"),
                D6KNetworkRules::summary(receiver, form) + QStringLiteral("\n\n") +
                    L("Vale aadressi korral kaob ühendus vastuvõtjaga ja selle saab taastada ainult "
                      "esipaneelilt (System → Network).",
                      "With a wrong address the connection to the receiver is lost and can only be "
                      "restored on the front panel (System → Network)."),
                L("Tühista", "Cancel"), L("Muuda võrguseadeid", "Change network settings")};
            // Marked destructive because a wrong address can cut off the very link used to correct
            // it.
            prompt.destructive = true;
            return prompt;
        },
        [id = m_receiver.id, form = m_form](D6KNetworkEditor&, bool yes) {
            // A no leaves the form as it is, so the user can go on editing.
            if (yes)
                D6000Manager::shared().writes().setNetwork(id, form.mode, form.ip, form.mask, form.gateway);
        });
}

// Works as confirm() does, with copies taken at the click, but the text comes from the form alone;
// of the receiver just the id is needed for the write.
void D6KNetworkEditor::confirmDante()
{
    ConfirmPrompt::open(
        this,
        [form = m_form](const D6KNetworkEditor&) {
            ConfirmPrompt prompt{L("Muuta Dante võrguseadeid?", "Change the Dante network settings?"),
                                 D6KNetworkRules::danteSummary(form), L("Tühista", "Cancel"),
                                 L("Muuda", "Change")};
            prompt.destructive = true;
            return prompt;
        },
        [id = m_receiver.id, form = m_form](D6KNetworkEditor&, bool yes) {
            if (yes)
                D6000Manager::shared().writes().setDanteNetwork(id, form.danteAuto, form.dIP, form.dMask,
                                                                form.dGateway);
        });
}
