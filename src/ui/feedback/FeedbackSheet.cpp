/*
 * Collects a message, its kind, contact fields and attachments, and hands them to the
 * FeedbackCenter. The constructor builds the controls, fills in texts and stored values and then
 * connects them; after that sync() derives the state of the buttons, spinner and error row from
 * the message, m_sending and m_error. Sending runs as a coroutine that may outlast the sheet, so
 * it holds the sheet and the center through QPointer. Both m_center and the sheet itself can
 * therefore be gone when a handler or a continuation runs.
 */
#include "ui/feedback/FeedbackSheet.h"

#include "feedback/FeedbackCenter.h"
#include "feedback/FeedbackForm.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/UserDefaults.h"
#include "ui/feedback/FeedbackLooks.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

/// The window's picture fitted into its box, outlined.
class PicturePreview final : public QWidget
{
public:
    PicturePreview(QImage image, QWidget* parent)
        : QWidget(parent)
        , m_image(std::move(image))
    {
        setObjectName(QStringLiteral("preview"));
    }
    // Works in device-independent size, so a high-density picture is not counted as larger than it
    // looks. With an unscaled box of 150 by 100, a 1200 by 600 picture becomes 150 by 75.
    [[nodiscard]] QSize sizeHint() const override
    {
        const QSizeF box(UIScale::pt(this, 150), UIScale::pt(this, 100));
        return m_image.deviceIndependentSize().scaled(box, Qt::KeepAspectRatio).toSize();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The half-pixel inset puts the centre of the one-pixel pen on pixel centres, so the
        // outline stays sharp and is not cut off at the widget's edge.
        const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = UIScale::pt(this, 4);
        QPainterPath outline;
        outline.addRoundedRect(area, radius, radius);
        // The rounded clip applies to the picture only; restoring before the outline keeps the
        // clip from shaving off the outer half of the line.
        p.save();
        p.setClipPath(outline);
        p.drawImage(area, m_image);
        p.restore();
        p.setPen(QPen(KitColors::withAlpha(KitLook::secondary(this), 0.4), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(outline);
    }

private:
    QImage m_image;
};

QLabel* caption(QWidget* parent)
{
    auto* label = new QLabel(parent);
    UIScale::followText(label, UIScale::kCaption);
    KitLook::followSecondary(label);
    return label;
}

} // namespace

// The start values are set before connectControls(), so filling the sheet does not set off its
// handlers; the stored email, for one, is not written straight back.
FeedbackSheet::FeedbackSheet(FeedbackCenter& center, QWidget* parent)
    : QDialog(parent)
    , m_center(&center)
    , m_kind(QStringLiteral("bug"))
{
    setObjectName(QStringLiteral("feedbackSheet"));
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);

    // 1–2. title and what the sheet is for
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("title"));
    UIScale::followText(m_title, FeedbackLooks::kTitle, QFont::Bold);
    layout->addWidget(m_title);
    m_intro = new QLabel(this);
    m_intro->setObjectName(QStringLiteral("intro"));
    m_intro->setWordWrap(true);
    UIScale::followText(m_intro, FeedbackLooks::kCallout);
    KitLook::followSecondary(m_intro);
    layout->addWidget(m_intro);

    layout->addLayout(buildKindRow());

    // 4. the message
    m_message = new QPlainTextEdit(this);
    m_message->setObjectName(QStringLiteral("message"));
    // Tab moves on to the next field instead of putting a tab character into the message.
    m_message->setTabChangesFocus(true);
    layout->addWidget(m_message);

    // 5. name and reply address
    auto* fields = new QHBoxLayout;
    auto* nameColumn = new QVBoxLayout;
    m_nameLabel = caption(this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name"));
    nameColumn->addWidget(m_nameLabel);
    nameColumn->addWidget(m_name);
    auto* emailColumn = new QVBoxLayout;
    m_emailLabel = caption(this);
    m_email = new QLineEdit(this);
    m_email->setObjectName(QStringLiteral("email"));
    m_email->setPlaceholderText(QStringLiteral("name@example.com"));
    emailColumn->addWidget(m_emailLabel);
    emailColumn->addWidget(m_email);
    fields->addLayout(nameColumn, 1);
    fields->addLayout(emailColumn, 1);
    layout->addLayout(fields);

    // 6. attachments, the picture at the right end
    auto* attachments = new QHBoxLayout;
    auto* boxes = new QVBoxLayout;
    m_includeScreenshot = new QCheckBox(this);
    m_includeScreenshot->setObjectName(QStringLiteral("includeScreenshot"));
    m_includeDiagnostics = new QCheckBox(this);
    m_includeDiagnostics->setObjectName(QStringLiteral("includeDiagnostics"));
    m_includeDiagnostics->setChecked(true);
    m_contextLine = caption(this);
    m_contextLine->setObjectName(QStringLiteral("context"));
    // The context is shown literally, not read as markup.
    m_contextLine->setTextFormat(Qt::PlainText);
    boxes->addWidget(m_includeScreenshot);
    boxes->addWidget(m_includeDiagnostics);
    boxes->addWidget(m_contextLine);
    boxes->addStretch(1);
    attachments->addLayout(boxes);
    attachments->addStretch(1);
    // The preview keeps its own QImage, while syncPreview() and send() ask the center whether
    // there is a picture.
    m_preview = new PicturePreview(center.screenshot(), this);
    attachments->addWidget(m_preview, 0, Qt::AlignTop);
    layout->addLayout(attachments);

    layout->addWidget(buildErrorRow());
    layout->addLayout(buildButtons());

    // Creates no widgets, only sets texts, so the same function serves the first display and every
    // later settings change.
    retranslate();
    connect(&AppSettings::shared(), &AppSettings::changed, this, &FeedbackSheet::retranslate);

    // When it comes on screen: the settings' user name into an empty field, no picture without one.
    m_name->setText(AppSettings::shared().userName());
    m_email->setText(UserDefaults::standard().string(FeedbackCenter::emailKey).value_or(QString()));
    const bool hasPicture = !center.screenshot().isNull();
    // Without a picture the box is both cleared and disabled, so it cannot be ticked for an
    // attachment that does not exist.
    m_includeScreenshot->setChecked(hasPicture);
    m_includeScreenshot->setEnabled(hasPicture);
    m_contextLine->setVisible(!center.context().isEmpty());

    connectControls(center);

    // All sizes that depend on the scale are set in this one callback. The layouts it captures
    // belong to the sheet, as the callback's use of this does. It needs m_errorRow, m_errorSymbol
    // and m_preview, so it is registered after they are built.
    UIScale::track(this, [this, layout, fields, attachments, boxes, nameColumn, emailColumn] {
        const int margin = UIScale::px(this, 20);
        layout->setContentsMargins(margin, margin, margin, margin);
        layout->setSpacing(UIScale::px(this, 12));
        fields->setSpacing(UIScale::px(this, 12));
        nameColumn->setSpacing(UIScale::px(this, 3));
        emailColumn->setSpacing(UIScale::px(this, 3));
        attachments->setSpacing(UIScale::px(this, 12));
        boxes->setSpacing(UIScale::px(this, 6));
        m_errorRow->layout()->setSpacing(UIScale::px(this, 6));
        m_message->setMinimumHeight(UIScale::px(this, 160));
        const int symbol = UIScale::px(this, 14);
        // The symbol is drawn anew for the current size and pixel ratio, because stretching an old
        // pixmap would blur it.
        m_errorSymbol->setPixmap(SymbolGlyph::icon(QStringLiteral("exclamationmark.triangle"),
                                                   KitColors::orange(), symbol, devicePixelRatioF())
                                     .pixmap(symbol, symbol));
        // The preview's size hint depends on the scale, and the layout keeps using the old one
        // until it is told.
        m_preview->updateGeometry();
        setFixedWidth(UIScale::px(this, 600));
    });
    // Bring the freshly built controls into a consistent state; the connected signals only cover
    // later changes.
    sync();
    syncPreview();
}

QHBoxLayout* FeedbackSheet::buildKindRow()
{
    // 3. the kind chooser: three segments, one always chosen
    auto* kinds = new QHBoxLayout;
    kinds->setSpacing(0);
    // A QButtonGroup is exclusive by default, so checking one segment releases the others and a
    // click on the checked one cannot clear it.
    auto* group = new QButtonGroup(this);
    for (const QString& kind : FeedbackForm::kinds()) {
        auto* segment = new QPushButton(this);
        // The name uses the untranslated kind, so it stays the same in every language.
        segment->setObjectName(QStringLiteral("kind.") + kind);
        segment->setCheckable(true);
        // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would
        // then take Enter away from Send.
        segment->setAutoDefault(false);
        segment->setChecked(kind == m_kind);
        group->addButton(segment);
        kinds->addWidget(segment);
        // The order matches FeedbackForm::kinds(); retranslate() pairs buttons and kinds by index.
        m_kindButtons.append(segment);
        // The kind is captured by value, since the list it comes from ends with the loop.
        connect(segment, &QPushButton::clicked, this, [this, kind] { setKind(kind); });
    }
    kinds->addStretch(1);
    return kinds;
}

QWidget* FeedbackSheet::buildErrorRow()
{
    // 7. the last failure
    m_errorRow = new QWidget(this);
    m_errorRow->setObjectName(QStringLiteral("errorRow"));
    auto* errorLine = new QHBoxLayout(m_errorRow);
    errorLine->setContentsMargins(0, 0, 0, 0);
    m_errorSymbol = new QLabel(m_errorRow);
    m_errorText = new QLabel(m_errorRow);
    m_errorText->setObjectName(QStringLiteral("errorText"));
    m_errorText->setTextFormat(Qt::PlainText);
    m_errorText->setWordWrap(true);
    UIScale::followText(m_errorText, FeedbackLooks::kCallout);
    // Only the text colour changes; the rest of the label's palette is copied over.
    QPalette orange = m_errorText->palette();
    orange.setColor(QPalette::WindowText, KitColors::orange());
    m_errorText->setPalette(orange);
    errorLine->addWidget(m_errorSymbol, 0, Qt::AlignTop);
    errorLine->addWidget(m_errorText, 1);
    return m_errorRow;
}

QHBoxLayout* FeedbackSheet::buildButtons()
{
    // 8. buttons
    auto* buttons = new QHBoxLayout;
    m_myFeedback = new QPushButton(this);
    m_myFeedback->setObjectName(QStringLiteral("myFeedback"));
    m_myFeedback->setAutoDefault(false);
    buttons->addWidget(m_myFeedback);
    buttons->addStretch(1);
    m_spinner = new ActivitySpinner(12, this);
    buttons->addWidget(m_spinner);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setAutoDefault(false);
    m_send = new QPushButton(this);
    m_send->setObjectName(QStringLiteral("send"));
    // Enter in a single-line field triggers Send; in the message it still starts a new line.
    m_send->setDefault(true);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_send);
    return buttons;
}

void FeedbackSheet::retranslate()
{
    setWindowTitle(L("Saada tagasisidet", "Send feedback"));
    m_title->setText(L("Saada tagasisidet", "Send feedback"));
    m_intro->setText(L("Kirjuta, mis ei tööta või mida võiks teha paremini. Loeme iga kirja; vastuse ja "
                       "oleku näed menüüs Abi → Minu tagasiside.",
                       "Tell us what doesn’t work or what could be better. We read every message; you see "
                       "the reply and status in Help → My feedback."));
    const QStringList kindValues = FeedbackForm::kinds();
    // Relies on kinds() returning the same kinds in the same order as when the buttons were made;
    // a shorter list would be read out of range.
    for (qsizetype i = 0; i < m_kindButtons.size(); ++i)
        m_kindButtons.at(i)->setText(FeedbackCenter::kindText(kindValues.at(i)));
    // The placeholder depends on the chosen kind as well as the language, so setKind() sets it
    // too.
    m_message->setPlaceholderText(FeedbackForm::placeholder(m_kind));
    m_nameLabel->setText(L("Nimi", "Name"));
    m_emailLabel->setText(L("E-post vastuseks (valikuline)", "Email for a reply (optional)"));
    m_includeScreenshot->setText(L("Lisa ekraanipilt aknast", "Attach a screenshot of the window"));
    m_includeDiagnostics->setText(L("Lisa diagnostika (versioonid, süsteemide olek, viimased teated)",
                                    "Attach diagnostics (versions, system status, recent messages)"));
    m_contextLine->setText(m_center ? L("Leht: ", "Page: ") + m_center->context() : QString());
    m_myFeedback->setText(L("Minu tagasiside…", "My feedback…"));
    m_cancel->setText(L("Loobu", "Cancel"));
    m_send->setText(L("Saada", "Send"));
}

void FeedbackSheet::connectControls(FeedbackCenter& center)
{
    // The address is stored at every edit, not on sending, so it is kept even if the sheet is
    // cancelled, and clearing the field stores an empty text.
    connect(m_email, &QLineEdit::textChanged, this,
            [](const QString& text) { UserDefaults::standard().set(FeedbackCenter::emailKey, text); });
    connect(m_message, &QPlainTextEdit::textChanged, this, &FeedbackSheet::sync);
    connect(m_includeScreenshot, &QCheckBox::toggled, this, &FeedbackSheet::syncPreview);
    // The list of sent items decides whether "My feedback" is enabled, so a change to it while the
    // sheet is open has to reach sync().
    connect(&center, &FeedbackCenter::itemsChanged, this, &FeedbackSheet::sync);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_send, &QPushButton::clicked, this, &FeedbackSheet::send);
    connect(m_myFeedback, &QPushButton::clicked, this, [this] {
        // Closing comes first; the zero timer then opens the list only after control has returned
        // to the event loop. The center, not the sheet, is the timer's context, so the call
        // survives the sheet and is dropped with the center.
        reject();
        // Once this sheet has gone: the root view opens one sheet at a time.
        if (m_center)
            QTimer::singleShot(0, m_center.data(), [center = m_center] {
                if (center)
                    center->openMine();
            });
    });
}

FeedbackSheet::~FeedbackSheet() = default;

// Leaves the checked segment alone, which the button group has already switched, and the typed
// message too.
void FeedbackSheet::setKind(const QString& kind)
{
    m_kind = kind;
    m_message->setPlaceholderText(FeedbackForm::placeholder(kind));
}

// Derives everything from the current state and changes none of it, so it can be called after any
// change and as often as needed. An absent error both hides the row and empties its text.
void FeedbackSheet::sync()
{
    m_send->setEnabled(FeedbackForm::canSend(m_message->toPlainText(), m_sending));
    m_spinner->setVisible(m_sending);
    m_myFeedback->setEnabled(m_center && !m_center->items().isEmpty());
    m_errorRow->setVisible(m_error.has_value());
    m_errorText->setText(m_error.value_or(QString()));
}

// Unticking the box only hides the preview; the picture stays, so ticking it again brings it back.
void FeedbackSheet::syncPreview()
{
    m_preview->setVisible(m_center && !m_center->screenshot().isNull() && m_includeScreenshot->isChecked());
}

void FeedbackSheet::send()
{
    // The same test that enables the button is repeated, so a call while a send is under way or
    // without a sendable message does nothing.
    if (!m_center || !FeedbackForm::canSend(m_message->toPlainText(), m_sending))
        return;
    // Set before sync(), which then disables Send and shows the spinner. The earlier failure is
    // dropped at the same time, so an old error does not stand beside a new attempt.
    m_sending = true;
    m_error.reset();
    sync();
    const bool picture = m_includeScreenshot->isChecked() && !m_center->screenshot().isNull();
    // Not bound to the sheet: a send under way goes on when the sheet closes.
    [](QPointer<FeedbackSheet> self, QPointer<FeedbackCenter> center, QString kind, QString text,
       QString name, QString email, bool picture,
       bool diagnostics) -> QCoro::Task<> {
        // What is used after this suspension arrives as parameters, which the coroutine keeps in
        // its own frame. Captures would belong to the temporary lambda and be gone by the time the
        // send finishes.
        const std::optional<QString> error = co_await center->send(
            std::move(kind), std::move(text), std::move(name), std::move(email), picture, diagnostics);
        // Comes before the check of the sheet, so the thanks appear even if the sheet has been
        // destroyed meanwhile.
        if (!error)
            ToastCenter::shared().show(
                L("Aitäh! Tagasiside on saadetud.", "Thank you! Your feedback was sent."));
        // Past this point members are touched, so a destroyed sheet must end the coroutine here.
        if (!self)
            co_return;
        self->m_sending = false;
        // After a failure the sheet stays open with its fields untouched: clearing m_sending and
        // calling sync() shows the error and allows another try. Success closes the sheet instead.
        if (error) {
            self->m_error = error;
            self->sync();
            co_return;
        }
        self->accept();
    }(QPointer<FeedbackSheet>(this), m_center, m_kind, FeedbackForm::messageText(m_message->toPlainText()),
                         FeedbackForm::fieldText(m_name->text()), FeedbackForm::fieldText(m_email->text()),
                         picture, m_includeDiagnostics->isChecked());
}
