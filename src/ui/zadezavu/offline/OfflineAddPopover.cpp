#include "ui/zadezavu/offline/OfflineAddPopover.h"

#include "foundation/settings/AppLanguage.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "ui/kit/chrome/NameComboBox.h"
#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/kit/chrome/PopupPanel.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/controls/SheetButtons.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSymbol.h"
#include "zadezavu/shell/offline/OfflineAddForm.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {

/// A quantity entry that takes any typed number and keeps it within its
/// range, where a plain spin box refuses a number above its maximum.
class OfflineQuantityBox : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString& input, int&) const override
    {
        const QString digits = plainDigits(input);
        if (digits.isEmpty())
            return QValidator::Intermediate;
        return std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })
                   ? QValidator::Acceptable
                   : QValidator::Invalid;
    }
    int valueFromText(const QString& text) const override
    {
        const QString digits = plainDigits(text);
        // Nine digits always fit an int; more are simply a big number.
        const qint64 typed = digits.size() > 9 ? qint64(maximum()) : digits.toLongLong();
        return int(std::clamp<qint64>(typed, minimum(), maximum()));
    }
    void fixup(QString& input) const override { input = textFromValue(valueFromText(input)); }

private:
    [[nodiscard]] QString plainDigits(const QString& text) const
    {
        return QString(text).remove(locale().groupSeparator()).trimmed();
    }
};

/// The form inside the popup; it closes the popup through `close`.
class OfflineAddDeviceForm : public QWidget
{
public:
    OfflineAddDeviceForm(StationManager& manager, StationRead* store, std::function<void()> close,
                         QWidget* parent)
        : QWidget(parent)
        , m_form(new OfflineAddForm(manager, store, this))
        , m_close(std::move(close))
    {
        setObjectName(QStringLiteral("offlineAddForm"));
        m_form->chooseDefaultTarget();
        auto* column = new QVBoxLayout(this);
        addStationRows(column);
        addDeviceRows(column);
        addOutcomeRows(column);
        connectInputs();

        UIScale::track(this, [this, column] {
            const int margin = UIScale::px(this, 16);
            column->setContentsMargins(margin, margin, margin, margin);
            column->setSpacing(UIScale::px(this, 10));
            m_quantity->setFixedWidth(UIScale::px(this, 56));
            m_quantityGroup->layout()->setSpacing(UIScale::px(this, 2));
            m_typeLabel->setContentsMargins(0, 0, UIScale::px(this, 8), 0);
            setFixedWidth(UIScale::px(this, 360));
            PopoverPlacement::refitAround(this);
        });
        connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
            if (key == QLatin1String("language"))
                retranslate();
        });
        retranslate();
    }

protected:
    /// Return anywhere in the form adds, as the default button of a dialog
    /// would: the spin box, the fields and the combo box pass it on to here.
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            if (m_add->isEnabled())
                m_add->click();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    /// The title, the base station the devices go to and a new one's name.
    void addStationRows(QVBoxLayout* column)
    {
        auto* title = new QLabel(this);
        m_title = title;
        title->setObjectName(QStringLiteral("title"));
        UIScale::followText(title, 1.0, QFont::Bold);
        column->addWidget(title);

        auto* targetRow = new QHBoxLayout;
        auto* targetLabel = new QLabel(this);
        m_targetLabel = targetLabel;
        m_target = new NameComboBox(this);
        m_target->setObjectName(QStringLiteral("target"));
        targetLabel->setBuddy(m_target);
        targetRow->addWidget(targetLabel);
        targetRow->addWidget(m_target, 1);
        column->addLayout(targetRow);

        m_newName = new QLineEdit(this);
        m_newName->setObjectName(QStringLiteral("newStationName"));
        m_newNameLabel = new QLabel(this);
        auto* newRow = new QHBoxLayout;
        newRow->addWidget(m_newNameLabel);
        newRow->addWidget(m_newName, 1);
        column->addLayout(newRow);
    }

    /// The devices' type, name, quantity and serial number.
    void addDeviceRows(QVBoxLayout* column)
    {
        auto* typeRow = new QHBoxLayout;
        typeRow->setSpacing(0);
        m_typeLabel = new QLabel(this);
        typeRow->addWidget(m_typeLabel);
        m_types = new QButtonGroup(this);
        for (const QString& type : {QStringLiteral("SEK"), QStringLiteral("SKM")}) {
            auto* segment = new QPushButton(type, this);
            segment->setObjectName(QStringLiteral("type") + type);
            segment->setCheckable(true);
            segment->setAutoDefault(false);
            segment->setChecked(m_form->type() == type);
            m_types->addButton(segment);
            typeRow->addWidget(segment);
        }
        typeRow->addStretch(1);
        column->addLayout(typeRow);

        auto* nameRow = new QHBoxLayout;
        m_name = new LimitedNameField(LimitedNameField::Mode::form, this);
        m_name->setObjectName(QStringLiteral("name"));
        m_name->setAutoFocus(true);
        nameRow->addWidget(m_name, 1);
        auto* quantityGroup = new QWidget(this);
        m_quantityGroup = quantityGroup;
        auto* quantityRow = new QHBoxLayout(quantityGroup);
        quantityRow->setContentsMargins(0, 0, 0, 0);
        quantityRow->addWidget(new QLabel(QStringLiteral("×"), quantityGroup));
        m_quantity = new OfflineQuantityBox(quantityGroup);
        m_quantity->setObjectName(QStringLiteral("quantity"));
        m_quantity->setRange(1, OfflineAddForm::kMaxQuantity);
        m_quantity->setAlignment(Qt::AlignRight);
        m_quantity->setKeyboardTracking(true);
        quantityRow->addWidget(m_quantity);
        nameRow->addWidget(quantityGroup, 0);
        column->addLayout(nameRow);

        m_serial = new QLineEdit(this);
        m_serial->setObjectName(QStringLiteral("serial"));
        column->addWidget(m_serial);
    }

    /// The names about to be added, those just added, and the buttons.
    void addOutcomeRows(QVBoxLayout* column)
    {
        m_preview = new QLabel(this);
        m_preview->setObjectName(QStringLiteral("preview"));
        m_preview->setTextFormat(Qt::PlainText);
        m_preview->setWordWrap(true);
        UIScale::followText(m_preview, UIScale::kCaption);
        // Two lines at most, at the text size of the scale in force (set just above).
        // Always the room of two: a longer list does not push the buttons down.
        m_preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        UIScale::track(m_preview,
                       [this] { m_preview->setFixedHeight(m_preview->fontMetrics().lineSpacing() * 2 + 2); });
        column->addWidget(m_preview);

        m_addedRow = new QWidget(this);
        auto* addedLine = new QHBoxLayout(m_addedRow);
        addedLine->setContentsMargins(0, 0, 0, 0);
        addedLine->addWidget(
            new ShellSymbol(QStringLiteral("checkmark.circle.fill"), KitColors::green(), 11, m_addedRow), 0,
            Qt::AlignTop);
        m_added = new QLabel(m_addedRow);
        m_added->setObjectName(QStringLiteral("added"));
        m_added->setTextFormat(Qt::PlainText);
        m_added->setWordWrap(true);
        UIScale::followText(m_added, UIScale::kCaption);
        addedLine->addWidget(m_added, 1);
        column->addWidget(m_addedRow);

        const SheetButtons buttons = SheetButtons::make(
            this, {L("Sulge", "Close"), L("Lisa", "Add"), L("Sulgeb akna (Esc)", "Closes the window (Esc)"),
                   QString(), QStringLiteral("close"), QStringLiteral("add")});
        m_add = buttons.action;
        m_cancel = buttons.cancel;
        // What room reserveRoom() keeps beyond the rows shown gathers above the buttons.
        column->addStretch(1);
        column->addLayout(buttons.row);
    }

    /// Each entry hands its value to the form; the form's news redraws.
    void connectInputs()
    {
        connect(m_target, &QComboBox::activated, this, [this] {
            const QVariant id = m_target->currentData();
            m_form->setTargetId(id.isValid() ? std::optional<QUuid>(id.toUuid()) : std::nullopt);
            refresh();
        });
        connect(m_newName, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_form->newStationName = text; });
        connect(m_types, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* button) {
            m_form->setType(button->text());
            refresh();
        });
        connect(m_name, &LimitedNameField::nameChanged, this, [this](const QString& name) {
            m_form->name = name;
            refresh();
        });
        // A closed popup takes no more Returns.
        connect(m_name, &LimitedNameField::committed, this, [this] {
            if (isVisible())
                m_form->add();
        });
        connect(m_name, &LimitedNameField::cancelled, this, [this] { m_close(); });
        connect(m_quantity, &QSpinBox::valueChanged, this, [this](int value) {
            m_form->setQuantity(value);
            refresh();
        });
        connect(m_serial, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_form->serial = text; });
        connect(m_add, &QPushButton::clicked, this, [this] { m_form->add(); });
        connect(m_form, &OfflineAddForm::changed, this, [this] { refresh(); });
        connect(m_form, &OfflineAddForm::batchDone, this, [this](bool created) {
            if (created)
                m_close();
        });
    }

    void retranslate()
    {
        m_title->setText(L("Lisa offline seade", "Add offline device"));
        m_targetLabel->setText(L("Baasjaam", "Base station"));
        KitLook::setTip(
            m_target, L("Offline baasjaam, kuhu seadmed lisatakse; „+ Uus offline baasjaam“ loob uue (sakk "
                        "jääb samaks)",
                        "Offline base station the devices are added to; “+ New offline base station” creates "
                        "a new one (the current tab stays)"));
        m_newNameLabel->setText(L("Uue baasjaama nimi", "New base station name"));
        m_newName->setPlaceholderText(L("Offline baasjaam", "Offline base station"));
        KitLook::setTip(m_newName, L("Uue offline baasjaama nimi; tühjaks jättes „Offline baasjaam“",
                                     "Name of the new offline base station; left empty it becomes “Offline "
                                     "base station”"));
        m_typeLabel->setText(L("Tüüp", "Type"));
        for (QAbstractButton* segment : m_types->buttons())
            KitLook::setTip(segment, L("Seadme tüüp: SEK = taskusaatja (MIC + IEM), SKM = käsimikrofon",
                                       "Device type: SEK = bodypack (MIC + IEM), SKM = handheld microphone"));
        m_name->setPlaceholderText(L("Nimi, nt vox", "Name, e.g. vox"));
        KitLook::setTip(
            m_name,
            L("Kuni 16 märki: A–Z, 0–9, tühik ja - + = * / ; < > # | , . – mitme seadme korral lisatakse "
              "number (vox 1, vox 2 …); pikk nimi lühendatakse, et number mahuks. Enter lisab, Esc sulgeb.",
              "Up to 16 characters: A–Z, 0–9, space and - + = * / ; < > # | , . – for several devices a "
              "number is added (vox 1, vox 2 …); a long name is shortened so the number fits. Return "
              "adds, Esc closes."));
        KitLook::setTip(m_quantityGroup,
                        L("Mitu sama tüüpi seadet korraga (1–32); nimed nummerdatakse, jätkates "
                          "olemasolevatest",
                          "How many devices of this type at once (1–32); names are numbered, "
                          "continuing after existing ones"));
        m_serial->setPlaceholderText(L("Seerianumber (valikuline)", "Serial number (optional)"));
        KitLook::setTip(m_serial,
                        L("Kui tead päris seadme seerianumbrit, sünkroniseerimisel seotakse see "
                          "automaatselt",
                          "If you know the real device's serial number, it is matched automatically "
                          "when syncing"));
        KitLook::setTip(m_preview,
                        L("Nende nimedega seadmed luuakse", "Devices are created with these names"));
        m_cancel->setText(L("Sulge", "Close"));
        KitLook::setTip(m_cancel, L("Sulgeb akna (Esc)", "Closes the window (Esc)"));
        m_add->setText(L("Lisa", "Add"));
        refresh();
    }

    void refresh()
    {
        fillTargets();
        const bool newStation = m_form->targetId() == OfflineAddForm::newStationTag();
        m_newNameLabel->setVisible(newStation);
        m_newName->setVisible(newStation);
        if (m_name->text() != m_form->name)
            m_name->setName(m_form->name);
        if (m_serial->text() != m_form->serial)
            m_serial->setText(m_form->serial);
        if (m_newName->text() != m_form->newStationName)
            m_newName->setText(m_form->newStationName);
        m_serial->setVisible(m_form->quantity() == 1);
        const QStringList preview = m_form->preview();
        m_preview->setVisible(!preview.isEmpty());
        m_preview->setText(L("Lisatakse: ", "Will add: ") + preview.join(QStringLiteral(", ")));
        KitLook::followInk(m_preview, KitColors::secondary);
        m_addedRow->setVisible(m_form->added().has_value());
        m_added->setText(L("Lisatud: ", "Added: ") + m_form->added().value_or(QString()));
        QPalette green = m_added->palette();
        green.setColor(QPalette::WindowText, KitColors::ink(KitColors::green(), palette()));
        m_added->setPalette(green);
        m_add->setEnabled(!m_form->busy() && m_form->targetId().has_value());
        const QString count = QString::number(m_form->quantity());
        KitLook::setTip(m_add, m_form->busy()
                                   ? L("Pole saadaval – lisamine käib", "Unavailable – adding in progress")
                                   : L("Lisab " + count + " seadet ja sulgeb akna (Enter)",
                                       "Adds " + count + " devices and closes the window (Return)"));
        reserveRoom();
        PopoverPlacement::refitAround(this);
    }

    /// The form keeps the height it has with the serial number shown, so
    /// Close and Add stay where the pointer found them while the quantity
    /// takes the serial number away and brings it back (the popup's top
    /// stays by its anchor).
    void reserveRoom()
    {
        auto* column = static_cast<QVBoxLayout*>(layout());
        int height = column->hasHeightForWidth() ? column->totalHeightForWidth(width())
                                                 : column->totalSizeHint().height();
        if (m_serial->isHidden())
            height += m_serial->sizeHint().height() + column->spacing();
        setMinimumHeight(height);
    }

    void fillTargets()
    {
        QSignalBlocker quiet(m_target);
        m_target->clear();
        for (const std::shared_ptr<ZadezavuStore>& store : m_form->offlineStations())
            m_target->addItem(StationIdentity::displayName(*StationFaces::read(store)),
                              StationIdentity::id(*StationFaces::read(store)));
        m_target->insertSeparator(m_target->count());
        m_target->addItem(L("+ Uus offline baasjaam", "+ New offline base station"),
                          OfflineAddForm::newStationTag());
        const int row = m_form->targetId() ? m_target->findData(*m_form->targetId()) : -1;
        m_target->setCurrentIndex(row);
    }

    OfflineAddForm* m_form;
    std::function<void()> m_close;
    QLabel* m_title = nullptr;
    QLabel* m_targetLabel = nullptr;
    QLabel* m_typeLabel = nullptr;
    QWidget* m_quantityGroup = nullptr;
    QPushButton* m_cancel = nullptr;
    QComboBox* m_target = nullptr;
    QLabel* m_newNameLabel = nullptr;
    QLineEdit* m_newName = nullptr;
    QButtonGroup* m_types = nullptr;
    LimitedNameField* m_name = nullptr;
    QSpinBox* m_quantity = nullptr;
    QLineEdit* m_serial = nullptr;
    QLabel* m_preview = nullptr;
    QWidget* m_addedRow = nullptr;
    QLabel* m_added = nullptr;
    QPushButton* m_add = nullptr;
};

} // namespace

OfflineAddPopover& OfflineAddPopover::shared()
{
    return SharedInstance<OfflineAddPopover>::get();
}

void OfflineAddPopover::toggle(QWidget* anchor, StationRead* store, StationManager* manager)
{
    if (m_popover) {
        m_popover->close();
        return;
    }
    if (!anchor || !anchor->window() || !manager)
        return;
    m_popover = PopupPanel::show(
        anchor, QStringLiteral("offlineAddPopover"),
        [manager, store](std::function<void()> close, QWidget* frame) {
            return new OfflineAddDeviceForm(*manager, store, std::move(close), frame);
        },
        false);
}
