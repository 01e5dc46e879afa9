#include "feedback/FeedbackCenter.h"

#include "feedback/FeedbackReplies.h"
#include "feedback/FeedbackService.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/DevTest.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPointer>
#include <algorithm>

namespace {

constexpr int kMaxPictureWidth = 1600;
constexpr int kJpegQuality = 60;

} // namespace

FeedbackCenter& FeedbackCenter::shared()
{
    return SharedInstance<FeedbackCenter>::get();
}

FeedbackCenter::FeedbackCenter(QObject* parent)
    : QObject(parent)
{
    // A stored value that is no data (or nothing) leaves the list empty.
    if (const std::optional<QByteArray> stored = UserDefaults::standard().data(key))
        m_items = FeedbackItems::decode(*stored);
}

FeedbackCenter::~FeedbackCenter() = default;

void FeedbackCenter::setShowSend(bool on)
{
    if (m_showSend == on)
        return;
    m_showSend = on;
    Q_EMIT sheetsChanged();
}

void FeedbackCenter::setShowMine(bool on)
{
    if (m_showMine == on)
        return;
    m_showMine = on;
    Q_EMIT sheetsChanged();
}

int FeedbackCenter::unseenReplies() const
{
    return int(std::count_if(m_items.begin(), m_items.end(),
                             [](const FeedbackItem& item) { return !item.replySeen; }));
}

void FeedbackCenter::openSend()
{
    m_screenshot = m_sources.capture ? m_sources.capture() : QImage();
    m_context = m_sources.context ? m_sources.context() : QString();
    setShowSend(true);
}

void FeedbackCenter::openMine()
{
    setShowMine(true);
    refresh();
}

void FeedbackCenter::markRepliesSeen()
{
    if (unseenReplies() == 0)
        return;
    QList<FeedbackItem> items = m_items;
    for (FeedbackItem& item : items)
        item.replySeen = true;
    setItems(std::move(items));
    save();
}

void FeedbackCenter::forget(const QString& id)
{
    QList<FeedbackItem> items = m_items;
    items.removeIf([&id](const FeedbackItem& item) { return item.id == id; });
    setItems(std::move(items));
    save();
}

QCoro::Task<std::optional<QString>> FeedbackCenter::send(QString kind, QString text, QString name,
                                                         QString email, bool includeScreenshot,
                                                         bool includeDiagnostics)
{
    const JSONValue body = sendBody(kind, text, name, email, includeScreenshot, includeDiagnostics);
    QPointer<FeedbackCenter> self(this);
    const FeedbackService::Answer answer = co_await postJSON(sendPath, body);
    if (answer.error)
        co_return answer.error;
    const std::optional<std::pair<QString, QString>> record = FeedbackReplies::sentRecord(answer.object);
    if (!record)
        co_return FeedbackTexts::invalidResponse(AppLanguage::current());
    if (!self)
        co_return std::nullopt;
    FeedbackItem item;
    item.id = record->first;
    item.token = record->second;
    item.kind = kind;
    item.text = text;
    item.sentAt = Clock::shared().now();
    QList<FeedbackItem> items = m_items;
    items.prepend(std::move(item));
    setItems(std::move(items));
    save();
    co_return std::nullopt;
}

QCoro::Task<> FeedbackCenter::refresh()
{
    if (m_items.isEmpty() || m_refreshing)
        co_return;
    setRefreshing(true);
    QPointer<FeedbackCenter> self(this);
    const FeedbackService::Answer answer =
        co_await postJSON(statusPath, FeedbackReplies::statusRequest(m_items));
    if (!self)
        co_return;
    // Matched by id now that the answer is in: records sent or forgotten meanwhile are handled as they stand.
    QList<FeedbackItem> items = m_items;
    if (!answer.error && FeedbackReplies::merge(items, answer.object)) {
        setItems(std::move(items));
        save();
    }
    setRefreshing(false);
}

void FeedbackCenter::refreshInBackground()
{
    const bool open = std::any_of(m_items.begin(), m_items.end(), [](const FeedbackItem& item) {
        return item.status != QLatin1String("done") && item.status != QLatin1String("wontfix");
    });
    if (!open || DevTest::noNetwork())
        return;
    refresh();
}

QString FeedbackCenter::diagnosticsText() const
{
    const FeedbackFacts facts = m_sources.facts ? m_sources.facts() : FeedbackFacts{};
    return FeedbackDiagnostics::text(facts, appVersion(), FeedbackDiagnostics::osVersion(),
                                     AppLanguage::current().rawValue());
}

QStringList FeedbackCenter::serviceBaseURLs()
{
    return UserDefaults::standard().texts(serviceKey);
}

QCoro::Task<FeedbackService::Answer> FeedbackCenter::postJSON(QString path, JSONValue body)
{
    return FeedbackService::postJSON(serviceBaseURLs(), std::move(path), std::move(body));
}

QString FeedbackCenter::statusText(const QString& status)
{
    if (status == QLatin1String("reviewing"))
        return L("Vaatamisel", "Under review");
    if (status == QLatin1String("in_progress"))
        return L("Töös", "In progress");
    if (status == QLatin1String("done"))
        return L("Lahendatud", "Resolved");
    if (status == QLatin1String("wontfix"))
        return L("Ei tee", "Won\u2019t do");
    return L("Saadetud", "Sent");
}

QString FeedbackCenter::kindText(const QString& kind)
{
    if (kind == QLatin1String("bug"))
        return L("Probleem", "Problem");
    if (kind == QLatin1String("question"))
        return L("Küsimus", "Question");
    return L("Ettepanek", "Suggestion");
}

FeedbackTone FeedbackCenter::statusColor(const QString& status)
{
    if (status == QLatin1String("reviewing") || status == QLatin1String("in_progress"))
        return FeedbackTone::orange;
    if (status == QLatin1String("done"))
        return FeedbackTone::green;
    if (status == QLatin1String("wontfix"))
        return FeedbackTone::secondary;
    return FeedbackTone::blue;
}

std::optional<QByteArray> FeedbackCenter::jpeg(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    const double scale = std::min(double(kMaxPictureWidth) / double(image.width()), 1.0);
    const int width = int(double(image.width()) * scale);
    const int height = int(double(image.height()) * scale);
    if (width <= 0 || height <= 0)
        return std::nullopt;
    // JPEG keeps no alpha; a window's picture is opaque anyway.
    QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    if (width != image.width() || height != image.height())
        opaque = opaque.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    opaque.setDevicePixelRatio(1.0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QByteArrayLiteral("jpeg"));
    writer.setQuality(kJpegQuality);
    if (!writer.write(opaque))
        return std::nullopt;
    return bytes;
}

void FeedbackCenter::save()
{
    // A list that cannot be written leaves the stored one as it was.
    if (const std::optional<QByteArray> bytes = FeedbackItems::encode(m_items))
        UserDefaults::standard().set(key, *bytes);
}

void FeedbackCenter::setItems(QList<FeedbackItem> items)
{
    if (items == m_items)
        return;
    m_items = std::move(items);
    Q_EMIT itemsChanged();
}

void FeedbackCenter::setRefreshing(bool on)
{
    if (m_refreshing == on)
        return;
    m_refreshing = on;
    Q_EMIT refreshingChanged();
}

JSONValue FeedbackCenter::sendBody(const QString& kind, const QString& text, const QString& name,
                                   const QString& email, bool includeScreenshot,
                                   bool includeDiagnostics) const
{
    JSONValue::Object body;
    body.insert(QStringLiteral("kind"), kind);
    body.insert(QStringLiteral("text"), text);
    body.insert(QStringLiteral("name"), name);
    body.insert(QStringLiteral("email"), email);
    body.insert(QStringLiteral("appVersion"), appVersion());
    body.insert(QStringLiteral("osVersion"), FeedbackDiagnostics::osVersion());
    body.insert(QStringLiteral("machineName"), FeedbackDiagnostics::machineName());
    body.insert(QStringLiteral("context"), m_context);
    if (includeDiagnostics)
        body.insert(QStringLiteral("diagnostics"), diagnosticsText());
    if (includeScreenshot) {
        if (const std::optional<QByteArray> picture = jpeg(m_screenshot))
            body.insert(QStringLiteral("screenshot"), QString::fromLatin1(picture->toBase64()));
    }
    return JSONValue(std::move(body));
}
