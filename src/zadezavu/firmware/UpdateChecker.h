#pragma once

#include "zadezavu/firmware/UpdateRecords.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>
#include <utility>
#include <variant>

class QNetworkReply;

/// Knows the newest Zadezavu firmware version published on the maker's
/// public web pages: a check reads four sources (product page, newsroom,
/// documentation, release-notes PDFs), keeps the highest version with its
/// release-notes document and why sources failed, and stores all of it
/// under "fw." keys so the answer survives a restart. It never downloads
/// firmware and sends nothing identifying: plain GETs and HEADs without
/// cookies, cache or credentials.
///
/// The three hosts come from endpoints() so that tests serve the pages from
/// a loopback fake; an address that is neither https nor plain http to this
/// computer's loopback is never requested.
///
/// One process-wide instance (shared(), reset in tests). GUI thread.
class UpdateChecker final : public QObject
{
    Q_OBJECT
public:
    static inline const QString latestKey = QStringLiteral("fw.latest");
    static inline const QString notesKey = QStringLiteral("fw.notesURL");
    static inline const QString checkedKey = QStringLiteral("fw.lastCheck");
    static inline const QString failedKey = QStringLiteral("fw.lastFailed");
    static inline const QString resultsKey = QStringLiteral("fw.sourceResults");
    static inline const QString currentHintKey = QStringLiteral("fw.currentHint");
    static constexpr qint64 kCheckIntervalSecs = 86400;

    /// The maker's three hosts (scheme and host, no trailing slash) and the
    /// request limits: the longest wait for data and for a whole transfer.
    struct Endpoints
    {
        QString webBase = QStringLiteral("https://www.sennheiser.com");
        QString newsroomBase = QStringLiteral("https://newsroom.sennheiser.com");
        QString docsBase = QStringLiteral("https://docs.sennheiser.com");
        int requestTimeoutMs = 15000;
        int resourceTimeoutMs = 30000;
    };
    [[nodiscard]] static const Endpoints& endpoints();
    static void setEndpoints(Endpoints endpoints);

    static UpdateChecker& shared();
    /// Reads every "fw." key once.
    explicit UpdateChecker(QObject* parent = nullptr);
    ~UpdateChecker() override;

    [[nodiscard]] std::optional<QString> latest() const { return m_latest; }
    [[nodiscard]] std::optional<QUrl> foundNotesURL() const { return m_foundNotesURL; }
    [[nodiscard]] bool checking() const { return m_checking; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] std::optional<QDateTime> lastChecked() const { return m_lastChecked; }
    [[nodiscard]] const QList<UpdateSourceResult>& sourceResults() const { return m_sourceResults; }

    /// The public product page where the firmware is downloaded by hand.
    [[nodiscard]] static QUrl downloadPage();

    /// Starts a check when the daily check is switched on and the last one
    /// is at least a day old (or there was none); returns at once.
    void checkIfDue();
    /// One check now; current is the viewed station's firmware version.
    /// A call while a check runs returns at once and changes nothing.
    QCoro::Task<> check(std::optional<QString> current);
    /// Remembers a station's version (trimmed of spaces and tabs) as the
    /// starting point of the next check; a blank text changes nothing.
    void noteCurrentVersion(const QString& version);
    /// None without latest or with an empty current version.
    [[nodiscard]] std::optional<bool> isNewer(const QString& current) const;
    /// The text of the most telling failure of the last check; none unless failed.
    [[nodiscard]] std::optional<QString> failureReason() const;
    /// One "• <source>: <version or failure>" line per source result.
    [[nodiscard]] QString sourceSummary() const;
    /// The release-notes document of a version: the found one when it names
    /// that version, else the main document's address for it.
    [[nodiscard]] std::optional<QUrl> notesURL(const QString& version) const;
    /// The newest version of a check's results with its release notes: on
    /// equal versions the first text stays and takes the first notes found.
    [[nodiscard]] static std::pair<std::optional<QString>, std::optional<QUrl>>
    best(const QList<UpdateSourceResult>& results);
    /// The version from which the PDF source probes upward.
    [[nodiscard]] QString probeBaseVersion() const;

    // ---- version rules -------------------------------------------------------------------
    struct VersionParts
    {
        QList<int> nums;
        QString suffix;
    };
    [[nodiscard]] static VersionParts parts(const QString& version);
    /// -1, 0 or 1: a is older than, equal to or newer than b.
    [[nodiscard]] static int compare(const QString& a, const QString& b);
    /// The plausible newest of the candidates (first number 1–9, second at
    /// most 50), the earliest of equal ones; none when nothing is left.
    [[nodiscard]] static std::optional<QString> maxVersion(const QList<QString>& candidates);

    // ---- web sources (UpdateSources.cpp) ---------------------------------------------------
    /// What a parser finds in one page.
    struct Finding
    {
        std::optional<QString> version;
        std::optional<QUrl> notes;
    };
    struct PdfCandidate
    {
        QString version;
        QUrl url;
    };
    using FetchResult = std::variant<QString, UpdateFailure>;
    using ProbeResult = std::variant<bool, UpdateFailure>;
    using Parser = Finding (*)(const QString& page);

    [[nodiscard]] static QStringList pages();
    [[nodiscard]] static QStringList newsroomPages();
    [[nodiscard]] static QStringList docsPages();
    /// The release-notes document of a version under one document number.
    [[nodiscard]] static QString releaseNotesAddress(const QString& documentNumber, const QString& version);

    /// The four results in the order product page, newsroom, docs, PDF.
    static QCoro::Task<QList<UpdateSourceResult>> runAllSources(QString base);
    static QCoro::Task<UpdateSourceResult> checkPages(QStringList addresses,
                                                      UpdateSourceResult::Source source,
                                                      std::optional<QString> followLinks, Parser parser);
    static QCoro::Task<FetchResult> fetch(QUrl url);
    static QCoro::Task<Finding> followArticleLinks(QString page, QUrl base, QString pattern, Parser parser);
    static QCoro::Task<UpdateSourceResult> checkReleaseNotesPDFs(QString base);
    static QCoro::Task<ProbeResult> probe(QUrl url);

    /// The product page: release-notes file names and firmware mentions.
    [[nodiscard]] static Finding parse(const QString& page);
    /// The newsroom: versions near the word Zadezavu.
    [[nodiscard]] static Finding parseZadezavuMentions(const QString& page);
    /// The documentation: release-notes pages.
    [[nodiscard]] static Finding parseReleaseNotesPage(const QString& page);
    /// Capture group 1 of every match; empty for a pattern that does not compile.
    [[nodiscard]] static QStringList matches(const QString& pattern, const QString& text);
    /// Scripts, styles and tags out; line-ending tags become line feeds.
    [[nodiscard]] static QString plainText(const QString& page);
    /// The first link in the page to a release-notes document of exactly that version.
    [[nodiscard]] static std::optional<QUrl> notesLink(const QString& version, const QString& page);
    [[nodiscard]] static QList<PdfCandidate> pdfCandidates(const QString& base);
    /// A Content-Type that is absent or anything but HTML counts as a document.
    [[nodiscard]] static bool isPDF(const QNetworkReply& reply);

Q_SIGNALS:
    /// Any published field changed.
    void changed();

private:
    void setChecking(bool checking);

    std::optional<QString> m_latest;
    std::optional<QUrl> m_foundNotesURL;
    bool m_checking = false;
    bool m_failed = false;
    std::optional<QDateTime> m_lastChecked;
    QList<UpdateSourceResult> m_sourceResults;
};
