#include "foundation/settings/SettingsTransfer.h"

#include "foundation/data/PropertyList.h"
#include "foundation/security/Keychain.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppPaths.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Clock.h"
#include "platform/LateLibrary.h"
#include "platform/OnWorker.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string.h>
#include <unistd.h>
#include <utility>

#include <QCoroFuture>

#include <openssl/evp.h>
#include <openssl/opensslv.h>
#include <openssl/rand.h>

Q_LOGGING_CATEGORY(lcTransfer, "cvair.foundation.transfer")

namespace {

constexpr auto kFormat = "TellarionSettings";
constexpr int kVersion = 1;
constexpr int kPbkdf2Rounds = 200000;
constexpr int kKeyBytes = 32;
constexpr int kSaltBytes = 16;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

QString key(const char* latin1)
{
    return QString::fromLatin1(latin1);
}

/// OpenSSL's crypto library is loaded at the first export or import, not at
/// every start, where its relocations cost milliseconds before the first
/// window; it is the one these headers describe.
struct Crypto
{
    decltype(&RAND_bytes) randomBytes;
    decltype(&PKCS5_PBKDF2_HMAC) pbkdf2;
    decltype(&EVP_sha256) sha256;
    decltype(&EVP_aes_256_gcm) aes256Gcm;
    decltype(&EVP_CIPHER_CTX_new) contextNew;
    decltype(&EVP_CIPHER_CTX_free) contextFree;
    decltype(&EVP_CIPHER_CTX_ctrl) contextControl;
    decltype(&EVP_EncryptInit_ex) encryptInit;
    decltype(&EVP_EncryptUpdate) encryptUpdate;
    decltype(&EVP_EncryptFinal_ex) encryptFinal;
    decltype(&EVP_DecryptInit_ex) decryptInit;
    decltype(&EVP_DecryptUpdate) decryptUpdate;
    decltype(&EVP_DecryptFinal_ex) decryptFinal;
    QString failure;
};

/// The loaded functions, or null when the library could not be loaded.
const Crypto* crypto()
{
    static const Crypto c = [] {
        LateLibrary library("libcrypto.so." QT_STRINGIFY(OPENSSL_VERSION_MAJOR));
        Crypto f{};
        library.bind(f.randomBytes, "RAND_bytes");
        library.bind(f.pbkdf2, "PKCS5_PBKDF2_HMAC");
        library.bind(f.sha256, "EVP_sha256");
        library.bind(f.aes256Gcm, "EVP_aes_256_gcm");
        library.bind(f.contextNew, "EVP_CIPHER_CTX_new");
        library.bind(f.contextFree, "EVP_CIPHER_CTX_free");
        library.bind(f.contextControl, "EVP_CIPHER_CTX_ctrl");
        library.bind(f.encryptInit, "EVP_EncryptInit_ex");
        library.bind(f.encryptUpdate, "EVP_EncryptUpdate");
        library.bind(f.encryptFinal, "EVP_EncryptFinal_ex");
        library.bind(f.decryptInit, "EVP_DecryptInit_ex");
        library.bind(f.decryptUpdate, "EVP_DecryptUpdate");
        library.bind(f.decryptFinal, "EVP_DecryptFinal_ex");
        f.failure = library.failure();
        if (!f.failure.isEmpty())
            qCWarning(lcTransfer) << "no cipher:" << f.failure;
        return f;
    }();
    return c.failure.isEmpty() ? &c : nullptr;
}

/// Key material that is wiped when it goes.
struct SecretBytes
{
    QByteArray bytes;
    explicit SecretBytes(qsizetype size)
        : bytes(size, '\0')
    {
    }
    ~SecretBytes() { explicit_bzero(bytes.data(), static_cast<size_t>(bytes.size())); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
};

void wipe(QByteArray& bytes)
{
    if (!bytes.isEmpty())
        explicit_bzero(bytes.data(), static_cast<size_t>(bytes.size()));
}

std::optional<QByteArray> randomBytes(int count)
{
    const Crypto* c = crypto();
    QByteArray bytes(count, '\0');
    if (!c || c->randomBytes(reinterpret_cast<unsigned char*>(bytes.data()), count) != 1)
        return std::nullopt;
    return bytes;
}

bool deriveKey(const QString& password, const QByteArray& salt, SecretBytes& key)
{
    const Crypto* c = crypto();
    if (!c)
        return false;
    QByteArray utf8 = password.toUtf8();
    const int ok =
        c->pbkdf2(utf8.constData(), static_cast<int>(utf8.size()),
                  reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                  kPbkdf2Rounds, c->sha256(), kKeyBytes, reinterpret_cast<unsigned char*>(key.bytes.data()));
    wipe(utf8);
    return ok == 1;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

/// nonce | ciphertext | tag
std::optional<QByteArray> seal(const QByteArray& plain, const QByteArray& key)
{
    const Crypto* c = crypto();
    // A shorter key would have the cipher read past its end.
    if (!c || key.size() != kKeyBytes)
        return std::nullopt;
    const auto nonce = randomBytes(kNonceBytes);
    CipherContext ctx(c->contextNew(), c->contextFree);
    if (!nonce || !ctx)
        return std::nullopt;
    QByteArray out = *nonce;
    out.resize(kNonceBytes + plain.size() + kTagBytes);
    auto* cipher = reinterpret_cast<unsigned char*>(out.data()) + kNonceBytes;
    int written = 0;
    int finalWritten = 0;
    if (c->encryptInit(ctx.get(), c->aes256Gcm(), nullptr, nullptr, nullptr) != 1 ||
        c->contextControl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
        c->encryptInit(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                       reinterpret_cast<const unsigned char*>(nonce->constData())) != 1 ||
        c->encryptUpdate(ctx.get(), cipher, &written,
                         reinterpret_cast<const unsigned char*>(plain.constData()),
                         static_cast<int>(plain.size())) != 1 ||
        c->encryptFinal(ctx.get(), cipher + written, &finalWritten) != 1 ||
        written + finalWritten != plain.size() ||
        c->contextControl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, cipher + plain.size()) != 1)
        return std::nullopt;
    return out;
}

std::optional<QByteArray> open(const QByteArray& box, const QByteArray& key)
{
    const Crypto* c = crypto();
    if (!c || key.size() != kKeyBytes || box.size() < kNonceBytes + kTagBytes)
        return std::nullopt;
    const qsizetype cipherSize = box.size() - kNonceBytes - kTagBytes;
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    const auto* cipher = nonce + kNonceBytes;
    QByteArray tag = box.right(kTagBytes);
    CipherContext ctx(c->contextNew(), c->contextFree);
    if (!ctx)
        return std::nullopt;
    QByteArray plain(cipherSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    int written = 0;
    int finalWritten = 0;
    const bool ok = c->decryptInit(ctx.get(), c->aes256Gcm(), nullptr, nullptr, nullptr) == 1 &&
                    c->contextControl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1 &&
                    c->decryptInit(ctx.get(), nullptr, nullptr,
                                   reinterpret_cast<const unsigned char*>(key.constData()), nonce) == 1 &&
                    c->decryptUpdate(ctx.get(), out, &written, cipher, static_cast<int>(cipherSize)) == 1 &&
                    c->contextControl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) == 1 &&
                    c->decryptFinal(ctx.get(), out + written, &finalWritten) == 1;
    if (!ok) {
        wipe(plain);
        return std::nullopt;
    }
    plain.truncate(written + finalWritten);
    return plain;
}

std::optional<QByteArray> strictBase64(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    auto decoded =
        QByteArray::fromBase64Encoding(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

std::optional<QJsonObject> parseObject(const QByteArray& file)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

bool hasFormat(const QJsonObject& root)
{
    const QJsonValue format = root.value(key("format"));
    return format.isString() && format.toString() == key(kFormat);
}

/// The name an import stages a file under: the target's, ".import-" and
/// the import's id (letters and digits).
const QRegularExpression& stagedName()
{
    static const QRegularExpression pattern(QStringLiteral("^(.+)\\.import-([0-9a-z]+)$"));
    return pattern;
}

/// A path with a name in the staged form anywhere in it, whatever id
/// follows: no file or folder of the application's is named so, so nothing
/// there is exported or imported.
bool looksStaged(const QString& relativePath)
{
    return relativePath.contains(QLatin1String(".import-"));
}

/// What the export reads on the calling thread; the rest may run anywhere.
struct ExportInput
{
    bool includeOffline = false;
    QString password;
    QString supportFolder;
    QString user;
    QString exportedAt;
    std::optional<QVariantMap> settings;
};

ExportInput gatherExport(bool includeOffline, const QString& password, const QString& supportFolder)
{
    ExportInput in;
    in.includeOffline = includeOffline;
    in.password = password;
    in.supportFolder = supportFolder;
    in.user = AppSettings::currentUserName();
    in.exportedAt = Clock::shared().now().toUTC().toString(Qt::ISODate);
    UserDefaults& defaults = UserDefaults::standard();
    QVariantMap domain = defaults.dictionaryRepresentation();
    domain.remove(SettingsTransfer::kPendingImportKey);
    if (!domain.isEmpty() || QFileInfo::exists(defaults.filePath()))
        in.settings = std::move(domain);
    return in;
}

QJsonObject collectFiles(const QString& supportFolder, bool includeOffline)
{
    QJsonObject files;
    const QDir root(supportFolder);
    if (supportFolder.isEmpty() || !root.exists())
        return files;
    // Regular files only: links are neither followed nor copied.
    QDirIterator it(root.absolutePath(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (!info.isFile() || info.isSymLink())
            continue;
        const QString relative = root.relativeFilePath(path);
        if (!includeOffline && relative.startsWith(u"offline/"))
            continue;
        // What an interrupted import left is no state of this computer.
        if (looksStaged(relative))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        files.insert(relative, QString::fromLatin1(file.readAll().toBase64()));
    }
    return files;
}

std::expected<QByteArray, QString> buildExport(const ExportInput& in)
{
    QJsonObject root;
    root.insert(key("format"), key(kFormat));
    root.insert(key("version"), kVersion);
    root.insert(key("exportedAt"), in.exportedAt);
    root.insert(key("user"), in.user);

    if (in.settings) {
        QStringList skipped;
        if (const std::optional<QString> reason = PropertyList::unavailable())
            return std::unexpected(L("Seadeid ei saanud faili jaoks vormistada: ",
                                     "The settings could not be prepared for the file: ") +
                                   *reason);
        const auto plist = PropertyList::binary(*in.settings, &skipped);
        if (!plist)
            return std::unexpected(L("Seadeid ei saanud faili jaoks vormistada.",
                                     "The settings could not be prepared for the file."));
        if (!skipped.isEmpty())
            qCWarning(lcTransfer) << "settings of a kind a property list cannot hold were left out:"
                                  << skipped;
        root.insert(key("settings"), QString::fromLatin1(plist->toBase64()));
        root.insert(key("settingsCount"), in.settings->size() - skipped.size());
    }

    root.insert(key("files"), collectFiles(in.supportFolder, in.includeOffline));

    if (!in.password.isEmpty()) {
        QJsonObject secrets;
        for (const QString& account : Keychain::accounts()) {
            if (const auto password = Keychain::load(account))
                secrets.insert(account, *password);
        }
        QByteArray plain = QJsonDocument(secrets).toJson(QJsonDocument::Compact);
        const auto salt = randomBytes(kSaltBytes);
        SecretBytes derived(kKeyBytes);
        const auto box =
            salt && deriveKey(in.password, *salt, derived) ? seal(plain, derived.bytes) : std::nullopt;
        wipe(plain);
        if (!box)
            return std::unexpected(
                L("Paroole ei saanud krüpteerida.", "The passwords could not be encrypted."));
        root.insert(key("passwords"), QJsonObject{{key("salt"), QString::fromLatin1(salt->toBase64())},
                                                  {key("data"), QString::fromLatin1(box->toBase64())}});
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

/// The sealed passwords, or nothing when they are to be skipped; an error
/// only when a present, well-formed box does not open with the password.
std::expected<QMap<QString, QString>, SettingsTransfer::TransferError> openPasswords(const QJsonObject& root,
                                                                                     const QString& password)
{
    using SettingsTransfer::TransferError;
    QMap<QString, QString> result;
    const QJsonValue entry = root.value(key("passwords"));
    if (password.isEmpty() || !entry.isObject())
        return result;
    const QJsonObject sealed = entry.toObject();
    for (auto it = sealed.constBegin(); it != sealed.constEnd(); ++it) {
        if (!it.value().isString())
            return result;
    }
    const auto salt = strictBase64(sealed.value(key("salt")));
    const auto box = strictBase64(sealed.value(key("data")));
    if (!salt || !box)
        return result;

    if (box->size() < kNonceBytes + kTagBytes)
        return std::unexpected(TransferError::wrongPassword);
    SecretBytes derived(kKeyBytes);
    if (!deriveKey(password, *salt, derived))
        return std::unexpected(TransferError::wrongPassword);
    std::optional<QMap<QString, QString>> opened = SettingsTransfer::openBox(*box, derived.bytes);
    if (!opened)
        return std::unexpected(TransferError::wrongPassword);
    return std::move(*opened);
}

bool isInside(const QString& canonicalPath, const QString& canonicalRoot)
{
    return !canonicalPath.isEmpty() &&
           (canonicalPath == canonicalRoot || canonicalPath.startsWith(canonicalRoot + u'/'));
}

/// Files of an import written beside their targets, not yet in place.
struct StagedFiles
{
    QList<std::pair<QString, QString>> moves; // temporary file → target

    StagedFiles() = default;
    StagedFiles(StagedFiles&& other) noexcept
        : moves(std::exchange(other.moves, {}))
    {
    }
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    ~StagedFiles() { discard(); }

    void discard()
    {
        for (const auto& move : std::as_const(moves))
            QFile::remove(move.first);
        moves.clear();
    }
    /// Puts each file in place (a rename, atomic per file).
    void commit()
    {
        for (const auto& [temporary, target] : std::as_const(moves)) {
            if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) !=
                0) {
                qCWarning(lcTransfer) << "could not put" << target << "in place";
                QFile::remove(temporary);
            }
        }
        moves.clear();
    }
};

QString newImportId()
{
    return QString::number(QRandomGenerator::global()->generate64(), 36);
}

/// Writes each file below the folder into a temporary file beside its
/// target, named for the import (stagedName). A path that could leave the
/// folder (by "..", an absolute path, a backslash or a link on the way) is
/// skipped. Nothing when a file cannot be written: then none is staged.
std::optional<StagedFiles> stageFiles(const SettingsTransfer::ImportPlan& plan, const QString& supportFolder,
                                      const QString& importId)
{
    StagedFiles staged;
    if (plan.files.isEmpty() || supportFolder.isEmpty())
        return staged;
    const QString root = QDir::cleanPath(QDir(supportFolder).absolutePath());
    QDir().mkpath(root);
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    if (canonicalRoot.isEmpty())
        return std::nullopt;
    for (const auto& [relative, bytes] : plan.files) {
        const QString target = QDir::cleanPath(root + u'/' + relative);
        if (!SettingsTransfer::isSafeRelativePath(relative) || !target.startsWith(root + u'/')) {
            qCWarning(lcTransfer) << "skipping a file outside the application folder:" << relative;
            continue;
        }
        const QFileInfo targetInfo(target);
        const QString parent = targetInfo.absolutePath();
        // Check the nearest existing folder before creating any below it, so
        // a linked folder cannot lead the creation elsewhere.
        QString existing = parent;
        while (!QFileInfo::exists(existing) && existing.size() > root.size())
            existing = QFileInfo(existing).absolutePath();
        if (!isInside(QFileInfo(existing).canonicalFilePath(), canonicalRoot)) {
            qCWarning(lcTransfer) << "skipping a file that resolves outside the application folder:"
                                  << relative;
            continue;
        }
        QDir().mkpath(parent);
        const QString canonicalParent = QFileInfo(parent).canonicalFilePath();
        if (!isInside(canonicalParent, canonicalRoot) || targetInfo.isSymLink() || targetInfo.isDir()) {
            qCWarning(lcTransfer) << "skipping a file that resolves outside the application folder:"
                                  << relative;
            continue;
        }
        const QString finalPath = canonicalParent + u'/' + targetInfo.fileName();
        // A name of its own beside the target (a rename stays on one file
        // system); NewOnly never takes over a file that is there.
        QFile temporary(finalPath + QStringLiteral(".import-") + importId);
        const bool opened = temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        if (opened)
            staged.moves.append({temporary.fileName(), finalPath});
        if (!opened || temporary.write(bytes) != bytes.size() || !temporary.flush() ||
            ::fsync(temporary.handle()) != 0) {
            qCWarning(lcTransfer) << "could not write" << relative << temporary.errorString();
            return std::nullopt; // staged goes and takes its files along
        }
    }
    return staged;
}

/// The import's point of no return: the imported settings and the mark
/// naming the import go into the user defaults in one write. From then on
/// the staged files belong in place, at the next start if not now
/// (finishInterruptedImport); before it, they are leftovers. GUI thread.
bool commitSettings(const SettingsTransfer::ImportPlan& plan, const QString& importId)
{
    QVariantMap values = plan.settings.value_or(QVariantMap{});
    values.insert(SettingsTransfer::kPendingImportKey, importId);
    UserDefaults& defaults = UserDefaults::standard();
    defaults.setValues(values);
    // The staged files go in place only once the mark is on disk.
    return defaults.flush();
}

void writePasswords(const SettingsTransfer::ImportPlan& plan)
{
    int refused = 0;
    for (auto it = plan.passwords.cbegin(); it != plan.passwords.cend(); ++it) {
        if (!Keychain::save(it.value(), it.key()))
            ++refused;
    }
    if (refused > 0)
        qCWarning(lcTransfer) << "the keychain refused" << refused << "of" << plan.passwords.size()
                              << "passwords";
}

} // namespace

namespace SettingsTransfer {

std::optional<QByteArray> sealBox(const QByteArray& plain, const QByteArray& key)
{
    return seal(plain, key);
}

std::optional<QMap<QString, QString>> openBox(const QByteArray& box, const QByteArray& key)
{
    std::optional<QByteArray> plain = open(box, key);
    if (!plain)
        return std::nullopt;
    const std::optional<QJsonObject> object = parseObject(*plain);
    wipe(*plain);
    if (!object)
        return std::nullopt;
    QMap<QString, QString> passwords;
    for (auto it = object->constBegin(); it != object->constEnd(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
        passwords.insert(it.key(), it.value().toString());
    }
    return passwords;
}

QString errorText(TransferError error)
{
    switch (error) {
    case TransferError::notSettings:
        return L("See pole Corvaneth Airi seadete fail.", "This is not a Corvaneth Air settings file.");
    case TransferError::wrongPassword:
        return L("Vale salasõna – paroole ei saanud lahti krüpteerida.",
                 "Wrong password – the passwords could not be decrypted.");
    case TransferError::unreadable: return L("Faili ei saanud lugeda.", "The file could not be read.");
    case TransferError::notWritten:
        return L("Seadeid ei saanud kirjutada – midagi ei muudetud.",
                 "The settings could not be written – nothing was changed.");
    case TransferError::readerMissing:
        return L("Selles arvutis ei saa seadeid lugeda: nende süsteemiteek (libplist) puudub.",
                 "Settings cannot be read on this computer: their system library (libplist) is missing.");
    }
    return {};
}

bool isSafeRelativePath(const QString& relativePath)
{
    return !relativePath.isEmpty() && !relativePath.contains(u"..") && !relativePath.startsWith(u'/') &&
           !relativePath.contains(u'\\') && !relativePath.contains(QChar(u'\0')) &&
           !looksStaged(relativePath);
}

std::expected<QByteArray, QString> exportSettings(bool includeOffline, const QString& password,
                                                  const QString& supportFolder)
{
    return buildExport(gatherExport(includeOffline, password, supportFolder));
}

std::expected<QByteArray, QString> exportSettings(bool includeOffline, const QString& password)
{
    return exportSettings(includeOffline, password, AppPaths::support());
}

std::expected<Summary, TransferError> summary(const QByteArray& file)
{
    const auto root = parseObject(file);
    if (!root)
        return std::unexpected(TransferError::unreadable);
    if (!hasFormat(*root))
        return std::unexpected(TransferError::notSettings);
    Summary s;
    const QJsonValue count = root->value(key("settingsCount"));
    if (count.isDouble()) {
        const double d = count.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            s.settingsCount = static_cast<qint64>(d);
    }
    if (const QJsonValue files = root->value(key("files")); files.isObject()) {
        s.files = files.toObject().keys();
        std::sort(s.files.begin(), s.files.end());
    }
    s.hasPasswords = root->contains(key("passwords"));
    s.user = root->value(key("user")).toString();
    s.exportedAt = root->value(key("exportedAt")).toString();
    return s;
}

std::expected<ImportPlan, TransferError> prepareImport(const QByteArray& file, const QString& password)
{
    const auto root = parseObject(file);
    if (!root || !hasFormat(*root))
        return std::unexpected(TransferError::notSettings);

    auto passwords = openPasswords(*root, password);
    if (!passwords)
        return std::unexpected(passwords.error());

    ImportPlan plan;
    plan.passwords = std::move(*passwords);
    if (const auto bytes = strictBase64(root->value(key("settings")))) {
        // Settings that are there but cannot be read refuse the whole import:
        // importing the rest without them would look like success.
        if (PropertyList::unavailable())
            return std::unexpected(TransferError::readerMissing);
        const auto value = PropertyList::parse(*bytes);
        if (!value || value->typeId() != QMetaType::QVariantMap)
            return std::unexpected(TransferError::unreadable);
        plan.settings = value->toMap();
    }
    if (const QJsonValue files = root->value(key("files")); files.isObject()) {
        const QJsonObject object = files.toObject();
        bool allTexts = true;
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            allTexts = allTexts && it.value().isString();
        if (allTexts) {
            for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
                if (auto bytes = strictBase64(it.value()))
                    plan.files.append({it.key(), std::move(*bytes)});
            }
        }
    }
    return plan;
}

namespace {
std::atomic<bool> g_restartPending{false};
} // namespace

bool restartPending()
{
    return g_restartPending.load();
}

void setRestartPending(bool pending)
{
    g_restartPending.store(pending);
}

std::expected<void, TransferError> applyPlan(const ImportPlan& plan, const QString& supportFolder)
{
    const QString id = newImportId();
    std::optional<StagedFiles> files = stageFiles(plan, supportFolder, id);
    if (!files)
        return std::unexpected(TransferError::notWritten);
    // Marked before the settings change, so a writer that reacts to it
    // already holds back.
    setRestartPending(true);
    if (!commitSettings(plan, id)) {
        setRestartPending(false);
        return std::unexpected(TransferError::notWritten);
    }
    files->commit();
    writePasswords(plan);
    UserDefaults::standard().remove(kPendingImportKey);
    return {};
}

void finishInterruptedImport(const QString& supportFolder)
{
    UserDefaults& defaults = UserDefaults::standard();
    const std::optional<QString> committed = defaults.string(kPendingImportKey);
    const QDir root(supportFolder);
    if (!supportFolder.isEmpty() && root.exists()) {
        // Links are neither followed nor touched: only what an import wrote.
        QDirIterator it(root.absolutePath(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QRegularExpressionMatch staged = stagedName().match(it.fileInfo().fileName());
            if (!staged.hasMatch() || it.fileInfo().isSymLink())
                continue;
            if (committed && staged.captured(2) == *committed) {
                const QString target = it.fileInfo().absolutePath() + u'/' + staged.captured(1);
                if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) == 0)
                    continue;
                qCWarning(lcTransfer) << "could not put" << target << "in place";
            }
            QFile::remove(path);
        }
    }
    if (committed)
        defaults.remove(kPendingImportKey);
}

std::expected<void, TransferError> apply(const QByteArray& file, const QString& password,
                                         const QString& supportFolder)
{
    auto plan = prepareImport(file, password);
    if (!plan)
        return std::unexpected(plan.error());
    return applyPlan(*plan, supportFolder);
}

std::expected<void, TransferError> apply(const QByteArray& file, const QString& password)
{
    return apply(file, password, AppPaths::support());
}

QCoro::Task<ExportResult> exportSettingsAsync(bool includeOffline, QString password, QString supportFolder)
{
    // Futures are kept in locals: GCC 12 mishandles temporaries inside co_await.
    QFuture<ExportResult> work =
        onWorker<ExportResult>([in = gatherExport(includeOffline, password, supportFolder)] {
            return ExportResult{buildExport(in)};
        });
    co_return co_await work;
}

QCoro::Task<std::optional<TransferError>> applyAsync(QByteArray file, QString password, QString supportFolder)
{
    using Prepared = std::expected<ImportPlan, TransferError>;
    QFuture<Prepared> preparing = onWorker<Prepared>(
        [file = std::move(file), password = std::move(password)] { return prepareImport(file, password); });
    const Prepared plan = co_await preparing;
    if (!plan)
        co_return plan.error();
    // Files are staged on the worker, the user defaults change on this (GUI)
    // thread in one write, then the staged files go in place and the
    // keychain items are written on the worker.
    using Staged = std::shared_ptr<std::optional<StagedFiles>>;
    const QString id = newImportId();
    QFuture<Staged> staging = onWorker<Staged>([plan, id, supportFolder = std::move(supportFolder)] {
        return std::make_shared<std::optional<StagedFiles>>(stageFiles(*plan, supportFolder, id));
    });
    const Staged files = co_await staging;
    if (!*files)
        co_return TransferError::notWritten;
    setRestartPending(true);
    if (!commitSettings(*plan, id)) {
        setRestartPending(false);
        co_return TransferError::notWritten;
    }
    QFuture<bool> writing = onWorker<bool>([plan, files] {
        (*files)->commit();
        writePasswords(*plan);
        return true;
    });
    co_await writing;
    UserDefaults::standard().remove(kPendingImportKey);
    co_return std::nullopt;
}

} // namespace SettingsTransfer
