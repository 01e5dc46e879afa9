#include "ui/main/connect/ConnectForm.h"

#include "ui/shell/ShellSlots.h"

#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/controls/LinkButton.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/connect/StationDiscoveryButton.h"
#include "ui/shell/KeptWork.h"
#include "ui/shell/ShellSymbol.h"
#include "zadezavu/shell/window/ConnectFormModel.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

/// The orange box of a changed certificate.
class TintedBox final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(KitColors::withAlpha(KitColors::orange(), 0.15));
        const double r = UIScale::pt(this, 8);
        p.drawRoundedRect(QRectF(rect()), r, r);
    }
};

} // namespace

ConnectForm::ConnectForm(StationManager* manager, std::shared_ptr<ZadezavuStore> store, Options options,
                         StationDiscovery& discovery, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    const KeptWork::Handed handed = m_options.kept ? KeptWork::take(*m_options.kept) : KeptWork::Handed();
    m_model = qobject_cast<ConnectFormModel*>(handed.work);
    if (!m_model)
        m_model = new ConnectFormModel(manager, store, m_options.forgetLastHost, this);
    m_model->setOnDuplicate(m_options.onDuplicate);
    if (manager && ShellSlots::shared().showNewStation)
        m_model->setNewStationPresenter([manager](const std::shared_ptr<ZadezavuStore>& connected) {
            if (ShellSlots::shared().showNewStation)
                ShellSlots::shared().showNewStation(ShellContext{*manager, StationFaces::shared(connected)});
        });

    QWidget* column = buildColumn();
    auto* layout = new QVBoxLayout(column);
    layout->addStretch(1);
    QLabel* title = buildHeader(column, layout);
    QGridLayout* grid = buildFields(manager, store, discovery, column);
    layout->addWidget(m_fields);
    buildConnectRow(column, layout);
    buildFailureRow(column, layout);
    m_certBox = buildCertificateBox();
    m_certBox->setParent(column);
    layout->addWidget(m_certBox);
    QLabel* hint = buildHint(column, layout);
    if (m_options.showOfflineOption)
        buildOfflineOptions(column, layout);
    layout->addStretch(1);

    UIScale::track(this, [this, layout, grid, column, title, hint] {
        layout->setSpacing(UIScale::px(this, 18));
        layout->setContentsMargins(UIScale::px(this, 24), UIScale::px(this, 28), UIScale::px(this, 24),
                                   UIScale::px(this, 28));
        grid->setHorizontalSpacing(UIScale::px(this, 10));
        grid->setVerticalSpacing(UIScale::px(this, 12));
        column->setMaximumWidth(UIScale::px(this, 440) + 2 * UIScale::px(this, 24));
        title->setFont(UIScale::textFont(this, 26.0 / 13.0, QFont::Bold));
        hint->setFont(UIScale::textFont(this, 10.0 / 13.0));
        m_rememberNote->setFont(UIScale::textFont(this, 10.0 / 13.0));
        m_connect->setMinimumWidth(UIScale::px(this, 120));
        m_connect->setMinimumHeight(UIScale::px(this, 30));
    });
    connectModel();
    // A form in a sheet stays open through a language change; the states' words come from refresh().
    KitText::followLanguage(this, [this] { refresh(); });
    if (m_options.kept) {
        KeptWork::offer(this, *m_options.kept, m_model);
        KeptWork::restoreView(this, handed);
    }
}

void ConnectForm::setTitle(const QString& title)
{
    m_options.title = title;
    m_title->setText(title);
}

QWidget* ConnectForm::buildColumn()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    outer->addWidget(m_scroll);
    auto* host = new QWidget;
    auto* centre = new QHBoxLayout(host);
    auto* column = new QWidget(host);
    centre->addStretch(1);
    centre->addWidget(column, 100);
    centre->addStretch(1);
    m_scroll->setWidget(host);
    return column;
}

QLabel* ConnectForm::buildHeader(QWidget* column, QVBoxLayout* layout)
{
    auto* symbol =
        new ShellSymbol(QStringLiteral("antenna.radiowaves.left.and.right"), ShellSymbol::accent, 52, column);
    layout->addWidget(symbol, 0, Qt::AlignHCenter);
    m_title = new QLabel(m_options.title, column);
    m_title->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_title);
    auto* subtitle = new QLabel(column);
    KitText::followLanguage(subtitle, [subtitle] { subtitle->setText(ConnectFormModel::texts().subtitle); });
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setWordWrap(true);
    KitLook::followInk(subtitle, KitColors::secondary);
    layout->addWidget(subtitle);
    return m_title;
}

QGridLayout* ConnectForm::buildFields(StationManager* manager, const std::shared_ptr<ZadezavuStore>& store,
                                      StationDiscovery& discovery, QWidget* column)
{
    m_fields = new QWidget(column);
    auto* grid = new QGridLayout(m_fields);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* addressLabel = new QLabel(m_fields);
    m_address = new QLineEdit(m_fields);
    m_search = new StationDiscoveryButton(
        discovery, manager, [this] { return m_model->knownHosts(); },
        [this](const QString& ip) { m_address->setText(ip); },
        [this](const std::shared_ptr<ZadezavuStore>& tab) { m_model->openExisting(tab); },
        StationFaces::read(store), m_fields);
    auto* passwordLabel = new QLabel(m_fields);
    m_password = new QLineEdit(m_fields);
    m_password->setEchoMode(QLineEdit::Password);
    m_remember = new QCheckBox(m_fields);
    KitText::followLanguage(m_fields, [this, addressLabel, passwordLabel] {
        const ConnectFormModel::Texts texts = ConnectFormModel::texts();
        addressLabel->setText(texts.address.label);
        m_address->setPlaceholderText(texts.address.placeholder);
        KitLook::setTip(m_address, texts.address.tip);
        passwordLabel->setText(texts.password.label);
        m_password->setPlaceholderText(texts.password.placeholder);
        KitLook::setTip(m_password, texts.password.tip);
        m_remember->setText(texts.rememberLabel);
    });
    grid->addWidget(addressLabel, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_address, 0, 1);
    grid->addWidget(m_search, 0, 2);
    grid->addWidget(passwordLabel, 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_password, 1, 1);
    grid->addWidget(m_remember, 2, 1);
    buildKeychainRow(grid);
    grid->setColumnStretch(1, 1);
    return grid;
}

void ConnectForm::buildKeychainRow(QGridLayout* grid)
{
    m_rememberNote = new QLabel(m_fields);
    m_rememberNote->setObjectName(QStringLiteral("rememberNote"));
    m_rememberNote->setTextFormat(Qt::PlainText);
    m_rememberNote->setWordWrap(true);
    KitLook::setSignalColor(m_rememberNote, KitColors::orange());
    grid->addWidget(m_rememberNote, 3, 1);
    m_unlock = new QPushButton(m_fields);
    m_unlock->setObjectName(QStringLiteral("unlockKeychain"));
    m_unlock->setAutoDefault(false);
    KitText::followLanguage(m_unlock, [this] {
        const ConnectFormModel::Texts texts = ConnectFormModel::texts();
        m_unlock->setText(texts.unlock.label);
        KitLook::setTip(m_unlock, texts.unlock.tip);
    });
    connect(m_unlock, &QPushButton::clicked, this, [this] {
        m_unlock->setEnabled(false);
        m_model->unlockKeychain().then([self = QPointer<ConnectForm>(this)] {
            if (self)
                self->m_unlock->setEnabled(true);
        });
    });
    grid->addWidget(m_unlock, 3, 2, Qt::AlignTop);
}

void ConnectForm::buildConnectRow(QWidget* column, QVBoxLayout* layout)
{
    // The spinner stands at the button's leading edge.
    auto* connectRow = new QHBoxLayout;
    m_spinner = new ActivitySpinner(14, column);
    m_connect = new QPushButton(column);
    KitText::followLanguage(m_connect, [this] {
        const ConnectFormModel::Texts texts = ConnectFormModel::texts();
        KitLook::setTip(m_spinner, texts.spinnerTip);
        m_connect->setText(texts.connectLabel);
    });
    m_connect->setDefault(true);
    m_connect->setAutoDefault(true);
    connectRow->addStretch(1);
    connectRow->addWidget(m_spinner);
    connectRow->addWidget(m_connect);
    connectRow->addStretch(1);
    layout->addLayout(connectRow);
}

void ConnectForm::buildFailureRow(QWidget* column, QVBoxLayout* layout)
{
    m_failureRow = new QWidget(column);
    auto* failureLayout = new QHBoxLayout(m_failureRow);
    failureLayout->setContentsMargins(0, 0, 0, 0);
    failureLayout->addWidget(
        new ShellSymbol(QStringLiteral("exclamationmark.triangle.fill"), KitColors::red(), 14, m_failureRow),
        0, Qt::AlignTop);
    m_failure = new QLabel(m_failureRow);
    m_failure->setTextFormat(Qt::PlainText);
    m_failure->setWordWrap(true);
    KitLook::setSignalColor(m_failure, KitColors::red());
    failureLayout->addWidget(m_failure, 1);
    KitText::followLanguage(m_failureRow,
                            [this] { KitLook::setTip(m_failureRow, ConnectFormModel::texts().failureTip); });
    layout->addWidget(m_failureRow);
}

QLabel* ConnectForm::buildHint(QWidget* column, QVBoxLayout* layout)
{
    auto* hint = new QLabel(column);
    KitText::followLanguage(hint, [hint] { hint->setText(ConnectFormModel::texts().userHint); });
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignCenter);
    KitLook::followInk(hint, KitColors::secondary);
    layout->addWidget(hint);
    return hint;
}

void ConnectForm::buildOfflineOptions(QWidget* column, QVBoxLayout* layout)
{
    auto* line = new QFrame(column);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* openFile = new QPushButton(column);
    openFile->setIcon(ShellSymbol::icon(QStringLiteral("folder"), palette().color(QPalette::ButtonText), 16));
    connect(openFile, &QPushButton::clicked, this, [this] {
        if (m_options.onOpenFile)
            m_options.onOpenFile();
    });
    layout->addWidget(openFile, 0, Qt::AlignHCenter);
    auto* createOffline = new LinkButton(QString(), column);
    createOffline->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    KitText::followLanguage(openFile, [openFile, createOffline] {
        const ConnectFormModel::Texts texts = ConnectFormModel::texts();
        openFile->setText(texts.openFile.label);
        KitLook::setTip(openFile, texts.openFile.tip);
        createOffline->setText(texts.createOffline.label);
        KitLook::setTip(createOffline, texts.createOffline.tip);
    });
    connect(createOffline, &LinkButton::clicked, this, [this] {
        if (StationManager* m = m_model->manager())
            m->setShowNewOffline(true);
    });
    layout->addWidget(createOffline, 0, Qt::AlignHCenter);
}

void ConnectForm::connectModel()
{
    connect(m_address, &QLineEdit::textChanged, m_model, &ConnectFormModel::setHost);
    connect(m_password, &QLineEdit::textEdited, m_model, &ConnectFormModel::setPassword);
    connect(m_remember, &QCheckBox::toggled, m_model, &ConnectFormModel::setRemember);
    connect(m_connect, &QPushButton::clicked, this, [this] { m_model->connectNow(); });
    connect(m_address, &QLineEdit::returnPressed, this, [this] { m_model->connectNow(); });
    connect(m_password, &QLineEdit::returnPressed, this, [this] { m_model->connectNow(); });
    connect(m_trust, &QPushButton::clicked, m_model, &ConnectFormModel::trustCertificate);
    connect(m_model, &ConnectFormModel::changed, this, &ConnectForm::refresh);
}

ConnectForm::~ConnectForm() = default;

QWidget* ConnectForm::buildCertificateBox()
{
    auto* box = new TintedBox;
    auto* layout = new QVBoxLayout(box);
    auto* title = new QLabel(box);
    m_fingerprint = new QLabel(box);
    m_fingerprint->setTextFormat(Qt::PlainText);
    m_fingerprint->setWordWrap(true);
    m_fingerprint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* explanation = new QLabel(box);
    explanation->setWordWrap(true);
    KitLook::followInk(explanation, KitColors::secondary);
    m_trust = new QPushButton(box);
    KitText::followLanguage(box, [this, title, explanation] {
        const ConnectFormModel::Texts texts = ConnectFormModel::texts();
        title->setText(texts.certificateTitle);
        explanation->setText(texts.certificateExplanation);
        m_trust->setText(texts.trust.label);
        KitLook::setTip(m_trust, texts.trust.tip);
    });
    layout->addWidget(title);
    layout->addWidget(m_fingerprint);
    layout->addWidget(explanation);
    layout->addWidget(m_trust, 0, Qt::AlignLeft);
    UIScale::track(box, [box, layout, title, explanation, this] {
        const int pad = UIScale::px(box, 12);
        layout->setContentsMargins(pad, pad, pad, pad);
        layout->setSpacing(UIScale::px(box, 8));
        title->setFont(UIScale::textFont(box, 10.0 / 13.0));
        explanation->setFont(UIScale::textFont(box, 10.0 / 13.0));
        m_fingerprint->setFont(KitText::steadyDigits(UIScale::textFont(box, 10.0 / 13.0)));
    });
    return box;
}

void ConnectForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    m_model->fillOnShow();
}

void ConnectForm::refresh()
{
    if (m_address->text() != m_model->host()) {
        const QSignalBlocker block(m_address);
        m_address->setText(m_model->host());
    }
    if (m_password->text() != m_model->password()) {
        const QSignalBlocker block(m_password);
        m_password->setText(m_model->password());
    }
    {
        const QSignalBlocker block(m_remember);
        m_remember->setChecked(m_model->remember());
    }
    KitLook::setTip(m_remember, ConnectFormModel::rememberTip(m_model->remember()));
    const std::optional<QString> note = ConnectFormModel::rememberNote();
    m_rememberNote->setText(note.value_or(QString()));
    m_rememberNote->setVisible(note.has_value());
    m_unlock->setVisible(ConnectFormModel::keychainLocked());
    const bool connecting = m_model->isConnecting();
    m_fields->setEnabled(!connecting);
    m_spinner->setVisible(connecting);
    m_connect->setEnabled(m_model->canConnect());
    KitLook::setTip(m_connect, m_model->connectTip());
    const std::optional<QString> failure = m_model->failureText();
    m_failure->setText(failure.value_or(QString()));
    m_failureRow->setVisible(failure.has_value());
    const std::optional<QString> fingerprint =
        m_model->store() ? WriteTab::of(m_model->store()).connection->certificateMismatch() : std::nullopt;
    m_fingerprint->setText(fingerprint.value_or(QString()));
    m_certBox->setVisible(fingerprint.has_value());
}
