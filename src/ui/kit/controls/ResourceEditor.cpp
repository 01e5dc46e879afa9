/*
 * Shows a resource as titled boxes of editable rows and keeps the controls, markers and buttons in
 * step with ResourceEditorModel. Data runs in a circle: setResource() or a user's edit goes into
 * the model, the model's changed signal runs refresh(), and refresh() writes the model's values
 * back into the rows. The boxes are rebuilt only when the grouping differs from m_shownGroups, so
 * an ordinary update keeps the widgets in place. m_controls and m_markers are filled together and
 * hold the same keys.
 */
#include "ui/kit/controls/ResourceEditor.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/controls/FieldControl.h"
#include "ui/kit/controls/FieldControlLogic.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

ResourceEditor::ResourceEditor(ResourceWriter* writer, QWidget* parent)
    : QWidget(parent)
    , m_model(new ResourceEditorModel(writer, this))
{
    auto* column = new QVBoxLayout(this);
    UIScale::trackLayout(this, column, 12);
    // The boxes get a layout of their own, so that rebuild() can append new ones and they still
    // land above the bar.
    m_boxes = new QVBoxLayout;
    UIScale::trackLayout(this, m_boxes, 12);
    column->addLayout(m_boxes);

    auto* bar = new QHBoxLayout;
    m_count = new QLabel(this);
    m_count->setTextFormat(Qt::PlainText);
    KitLook::setSignalColor(m_count, KitLook::kOrange);
    m_discard = new QPushButton(this);
    m_save = new QPushButton(this);
    m_save->setDefault(true);
    // A child of the button but in no layout: refresh() has to size and place it by hand.
    m_saveSpinner = new ActivitySpinner(12, m_save);
    m_saveSpinner->hide();
    bar->addWidget(m_count);
    bar->addStretch();
    bar->addWidget(m_discard);
    bar->addWidget(m_save);
    column->addLayout(bar);
    column->addStretch();

    // Ctrl+S saves the open work in the File menu; this Save is Ctrl+Return.
    auto* shortcut = new QShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Return), this);
    // Works only while the focus is on this editor or inside it, so the keys do not reach it from
    // elsewhere in the window.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // Going through click() makes the shortcut obey the button: while refresh() has Save disabled,
    // the keys do nothing.
    connect(shortcut, &QShortcut::activated, m_save, &QPushButton::click);
    connect(m_discard, &QPushButton::clicked, m_model, &ResourceEditorModel::discard);
    connect(m_save, &QPushButton::clicked, m_model, [this] { m_model->save(); });
    connect(m_model, &ResourceEditorModel::changed, this, &ResourceEditor::refresh);
    refresh();
}

void ResourceEditor::setResource(const QString& path, const JSONValue::Object& json,
                                 const QSet<QString>& readOnly, const QStringList& identityKeys,
                                 QList<ResourceEditorModel::Group> groups, const QSet<QString>& hideKeys)
{
    // Set before the model is touched: refresh() reads m_readOnly, and a model setter that emits
    // changed runs it at once. The JSON goes in last, when identity keys, groups, hidden keys and
    // path are already in place.
    m_readOnly = readOnly;
    m_model->setIdentityKeys(identityKeys);
    m_model->setGroups(std::move(groups));
    m_model->setHideKeys(hideKeys);
    m_model->setPath(path);
    m_model->setJson(json);
}

bool ResourceEditor::isMarked(const QString& key) const
{
    // A key without a row gives a null marker and counts as unmarked. The marker's text is itself
    // the state, written by refresh().
    const auto* marker = m_markers.value(key);
    return marker && !marker->text().isEmpty();
}

QStringList ResourceEditor::boxTitles() const
{
    QStringList titles;
    for (const auto& g : m_shownGroups)
        titles.append(g.title);
    return titles;
}

// Replaces every box with new ones made from m_shownGroups, which must be up to date before the
// call. The new controls hold no values yet; refresh() fills them right after.
void ResourceEditor::rebuild()
{
    // A control whose edit led here is still delivering it: its row goes later.
    const bool editing = std::any_of(m_controls.cbegin(), m_controls.cend(),
                                     [](const FieldControl* c) { return c->isEmitting(); });
    // One emitting control is enough to retire all boxes, since deleting its box would destroy it
    // in the middle of its own signal. Otherwise the boxes go at once, and their labels, controls
    // and markers go with them as children.
    if (editing)
        std::for_each(m_boxWidgets.cbegin(), m_boxWidgets.cend(), &FieldControl::retire);
    else
        qDeleteAll(m_boxWidgets);
    // Cleared in both cases, so that no lookup finds a control of an old box.
    m_boxWidgets.clear();
    m_controls.clear();
    m_markers.clear();
    const JSONValue::Object& json = m_model->json();
    for (const auto& group : std::as_const(m_shownGroups)) {
        auto* box = new QGroupBox(group.title, this);
        // Only the title is bold; a bold box font would pass on to the rows.
        box->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
        auto* grid = new QGridLayout(box);
        UIScale::track(grid, box, [this, grid] {
            grid->setHorizontalSpacing(UIScale::px(this, 16));
            grid->setVerticalSpacing(UIScale::px(this, 8));
            grid->setContentsMargins(UIScale::px(this, 6), UIScale::px(this, 6), UIScale::px(this, 6),
                                     UIScale::px(this, 6));
        });
        // The box's bold reaches its rows now that style-sheet fonts propagate
        // (for the scale); the rows keep the regular weight, size inherited.
        QFont regular;
        regular.setWeight(QFont::Normal);
        int row = 0;
        for (const QString& key : group.keys) {
            auto* label = new QLabel(FieldControlLogic::label(key, json), box);
            label->setTextFormat(Qt::PlainText);
            KitLook::followSecondary(label);
            KitLook::setTip(label, FieldControlLogic::apiFieldTip(key));
            auto* control = new FieldControl(key, box);
            // The key is captured by value because the lambda outlives the loop. An edit can lead
            // from here through the model's changed signal back into rebuild() while this control
            // is still emitting.
            connect(control, &FieldControl::edited, m_model,
                    [this, key](const JSONValue& v) { m_model->setValue(key, v); });
            auto* marker = new QLabel(box);
            marker->setTextFormat(Qt::PlainText);
            // The fixed width keeps the column steady when the mark comes and goes.
            UIScale::track(marker, "width", [marker] { marker->setFixedWidth(UIScale::px(marker, 16)); });
            marker->setAlignment(Qt::AlignCenter);
            KitLook::setSignalColor(marker, KitLook::kOrange);
            KitLook::setTip(marker, ResourceEditorModel::changedMarkerTip());
            for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(control),
                               static_cast<QWidget*>(marker)})
                w->setFont(regular);
            grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(control, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
            grid->addWidget(marker, row, 2, Qt::AlignCenter);
            // A key belongs in one group only: insert() replaces an earlier entry, and refresh()
            // reaches just the controls held here.
            m_controls.insert(key, control);
            m_markers.insert(key, marker);
            ++row;
        }
        grid->setColumnStretch(1, 1);
        m_boxes->addWidget(box);
        m_boxWidgets.append(box);
    }
}

void ResourceEditor::refresh()
{
    // Titles and keys are compared in order. If a box goes from keys a, b to a alone, or the same
    // keys change places, all boxes are rebuilt; if only values changed, the controls stay, and
    // with them the focus.
    const auto groups = m_model->groupedKeys();
    const bool sameLayout = [&] {
        if (groups.size() != m_shownGroups.size())
            return false;
        for (qsizetype i = 0; i < groups.size(); ++i)
            if (groups.at(i).title != m_shownGroups.at(i).title ||
                groups.at(i).keys != m_shownGroups.at(i).keys)
                return false;
        return true;
    }();
    if (!sameLayout) {
        m_shownGroups = groups;
        rebuild();
    }
    // Runs after a rebuild too, so new and kept controls are filled the same way. Each gets the
    // whole JSON besides its own value.
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        it.value()->setData(m_model->value(it.key()), m_readOnly.contains(it.key()), m_model->json());
        // A filled pencil mark; empty keeps its place.
        m_markers.value(it.key())->setText(m_model->isEdited(it.key()) ? QStringLiteral("\u270E")
                                                                       : QString());
    }
    m_count->setText(m_model->countText());
    m_discard->setText(L("Tühista", "Discard"));
    m_discard->setEnabled(m_model->canDiscard());
    KitLook::setTip(m_discard, m_model->discardTip());
    const bool saving = m_model->isSaving();
    m_save->setText(saving ? QString() : L("Salvesta", "Save"));
    m_save->setEnabled(m_model->canSave());
    KitLook::setTip(m_save, m_model->saveTip());
    m_saveSpinner->setVisible(saving);
    // Centres the spinner by its size hint, so the order of move and resize does not matter: a
    // hint 12 wide in a button 80 wide starts at (80 - 12) / 2 = 34.
    if (saving)
        m_saveSpinner->move((m_save->width() - m_saveSpinner->sizeHint().width()) / 2,
                            (m_save->height() - m_saveSpinner->sizeHint().height()) / 2);
    if (saving)
        m_saveSpinner->resize(m_saveSpinner->sizeHint());
}
