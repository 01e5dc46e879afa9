#include "foundation/security/SecretRedactor.h"

#include <QTest>
#include <QThread>

namespace {
const QString M = QString::fromUtf16(SecretRedactor::kMask);
}

class TestSecretRedactor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { SecretRedactor::resetForTesting(); }

    void redact_data()
    {
        QTest::addColumn<QStringList>("secrets");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        QTest::newRow("registered secret inside text") << QStringList{"s3cret"} << "pw=s3cret; again s3cret."
                                                       << "pw=" + M + "; again " + M + ".";
        QTest::newRow("case-sensitive match") << QStringList{"s3cret"} << "S3CRET"
                                              << "S3CRET";
        QTest::newRow("header line, nothing registered")
            << QStringList{} << "Authorization: Basic QWxhZGRpbjpvcGVuIHNl"
            << "Authorization: Basic " + M;
        QTest::newRow("lower-case scheme gets a capital B")
            << QStringList{} << "authorization: basic QWxhZGRpbjpvcGVuIHNl"
            << "authorization: Basic " + M;
        QTest::newRow("JSON member keeps key and quotes")
            << QStringList{} << "{\"authorization\": \"basic dXNlcjpwYXNz\"}"
            << "{\"authorization\": \"Basic " + M + "\"}";
        QTest::newRow("fewer than eight credential characters")
            << QStringList{} << "Authorization: Basic abc="
            << "Authorization: Basic abc=";
        QTest::newRow("bare scheme word with a long word") << QStringList{} << "BASIC configuration done"
                                                           << "Basic " + M + " done";
        QTest::newRow("three-character password inside words") << QStringList{"abc"} << "xabcx abc"
                                                               << "x" + M + "x " + M;
        QTest::newRow("two-character password never registered") << QStringList{"ab"} << "ab cab"
                                                                 << "ab cab";
        QTest::newRow("longer secret first, no fragment left")
            << QStringList{"pass", "password123"} << "x password123 pass"
            << "x " + M + " " + M;
        QTest::newRow("registered Basic value masked whole")
            << QStringList{"pw1", "Basic dXNlcjpwdzE="} << "Authorization: Basic dXNlcjpwdzE= pw1"
            << "Authorization: " + M + " " + M;
        QTest::newRow("bare token of a registered Basic value")
            << QStringList{"Basic dXNlcjpwdzE="} << "refused: {\"token\":\"dXNlcjpwdzE=\"}"
            << "refused: {\"token\":\"" + M + "\"}";
    }

    void redact()
    {
        QFETCH(QStringList, secrets);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        for (const QString& s : secrets)
            SecretRedactor::registerSecret(s);
        QCOMPARE(SecretRedactor::redact(input), expected);
    }

    // A peer may echo a secret escaped for JSON or encoded for a URL; each
    // form is masked whole, and a text merely near one stays.
    void encodedForms_data()
    {
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        const QString odd = QStringLiteral("pa\"ss\\w\u00f6rd");
        QTest::newRow("plain") << odd << "bad " + odd << "bad " + M;
        QTest::newRow("JSON, quote and backslash escaped") << odd << "{\"error\":\"bad pa\\\"ss\\\\wörd\"}"
                                                           << "{\"error\":\"bad " + M + "\"}";
        QTest::newRow("JSON, non-ASCII as lower-case \\u") << odd << "bad pa\\\"ss\\\\w\\u00f6rd"
                                                           << "bad " + M;
        QTest::newRow("JSON, non-ASCII as upper-case \\u") << odd << "bad pa\\\"ss\\\\w\\u00F6rd"
                                                           << "bad " + M;
        QTest::newRow("JSON, every character as \\u")
            << odd << "bad \\u0070\\u0061\\u0022\\u0073\\u0073\\u005C\\u0077\\u00f6\\u0072\\u0064!"
            << "bad " + M + "!";
        QTest::newRow("percent, upper-case hex") << odd << "/login?pw=pa%22ss%5Cw%C3%B6rd&x=1"
                                                 << "/login?pw=" + M + "&x=1";
        QTest::newRow("percent, lower-case hex") << odd << "/login?pw=pa%22ss%5cw%c3%b6rd"
                                                 << "/login?pw=" + M;
        QTest::newRow("percent, blank as plus") << "open sesame"
                                                << "q=open+sesame&"
                                                << "q=" + M + "&";
        QTest::newRow("percent, blank as %20") << "open sesame"
                                               << "q=open%20sesame"
                                               << "q=" + M;
        QTest::newRow("outside the BMP, JSON surrogates and UTF-8 bytes")
            << QStringLiteral("key\U0001F511x") << "a key\\ud83d\\udd11x b key%F0%9F%94%91x"
            << "a " + M + " b " + M;
        QTest::newRow("a part of an encoded form stays") << odd << "pa%22ss%5Cw and %C3%B6rd"
                                                         << "pa%22ss%5Cw and %C3%B6rd";
        QTest::newRow("another escaped text stays") << odd << "pa\\\"ss\\\\word"
                                                    << "pa\\\"ss\\\\word";
    }

    void encodedForms()
    {
        QFETCH(QString, secret);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        SecretRedactor::registerSecret(secret);
        QCOMPARE(SecretRedactor::redact(input), expected);
    }

    void oldSecretsStayAfterNewOnes()
    {
        SecretRedactor::registerSecret("first-pw");
        SecretRedactor::registerSecret("second-pw");
        QCOMPARE(SecretRedactor::redact("first-pw second-pw"), M + " " + M);
    }

    void concurrentRegisterAndRedact()
    {
        QList<QThread*> threads;
        for (int t = 0; t < 4; ++t) {
            threads << QThread::create([t] {
                for (int i = 0; i < 200; ++i) {
                    SecretRedactor::registerSecret(QStringLiteral("secret-%1-%2").arg(t).arg(i));
                    (void)SecretRedactor::redact(QStringLiteral("text secret-%1-%2").arg(t).arg(i));
                }
            });
            threads.last()->start();
        }
        for (QThread* th : threads) {
            QVERIFY(th->wait(10000));
            delete th;
        }
        QCOMPARE(SecretRedactor::redact("secret-3-199"), M);
    }
};

QTEST_GUILESS_MAIN(TestSecretRedactor)
#include "tst_secretredactor.moc"
