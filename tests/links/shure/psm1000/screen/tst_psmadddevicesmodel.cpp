#include "foundation/families/OtherSystems.h"
#include "links/shure/psm1000/screen/PSMAddDevicesModel.h"
#include "platform/SharedInstance.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

namespace {

PSMFound foundHost(const QString& host, bool slp = true, PSMFoundCheck check = PSMFoundCheck::ok)
{
    PSMFound f;
    f.host = host;
    f.viaSLP = slp;
    f.check = check;
    return f;
}

} // namespace

class TestPSMAddDevicesModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup()
    {
        SharedInstance<OtherSystems>::reset();
        m_profile.reset();
    }

    void rowStates()
    {
        QStringList hosts{"10.0.0.1"};
        const QList<PSMFound> visible{
            foundHost("10.0.0.1"), foundHost("10.0.0.2", false, PSMFoundCheck::checking),
            foundHost("10.0.0.3", true, PSMFoundCheck::failed), foundHost("10.0.0.4")};
        const QSet<QString> removed{"10.0.0.3"};
        PSMAddDevicesModel model;
        model.appeared(hosts);
        model.setChecked("10.0.0.2", true);
        model.setChecked("10.0.0.3", true);

        QList<PSMAddDevicesModel::Row> rows = model.rows(visible, hosts, removed);
        QVERIFY(rows[0].isAdded && rows[0].wasBefore);
        QCOMPARE(rows[0].trailing, QStringLiteral("✓ Already added"));
        QCOMPARE(rows[1].source, QStringLiteral("TCP · Checking TCP 2202…"));
        QVERIFY(rows[1].checked && rows[1].trailing.isEmpty());
        QVERIFY(rows[2].removed);
        QCOMPARE(rows[2].source, QStringLiteral("SLP · TCP 2202 not answering"));
        QCOMPARE(rows[3].source, QStringLiteral("SLP · TCP 2202 ✓"));

        // "Add all" skips the removed one, "Add selected" takes it.
        QCOMPARE(PSMAddDevicesModel::addableAll(visible, hosts, removed),
                 (QStringList{"10.0.0.2", "10.0.0.4"}));
        QCOMPARE(model.checkedAddable(visible, hosts), (QStringList{"10.0.0.2", "10.0.0.3"}));

        const auto addHost = [&](const QString& host) {
            if (!hosts.contains(host))
                hosts.append(host);
            return true;
        };
        QCOMPARE(model.add({"10.0.0.2"}, addHost), std::optional<QString>());
        rows = model.rows(visible, hosts, removed);
        QVERIFY(rows[1].isAdded && !rows[1].wasBefore && !rows[1].checked);
        QCOMPARE(rows[1].trailing, QStringLiteral("✓ Added"));

        QCOMPARE(model.add({"10.0.0.3", "10.0.0.4"}, addHost),
                 std::optional<QString>(QStringLiteral("Added 2 transmitters")));
        QVERIFY(!model.rows(visible, hosts, removed)[2].removed);
        // A host the manager refuses is skipped without a count.
        QCOMPARE(model.add({"a", "b"}, [](const QString& host) { return host == u"a"; }),
                 std::optional<QString>());

        setTestLanguage("et");
        QCOMPARE(model.add({"c", "d"}, addHost), std::optional<QString>(QStringLiteral("Lisatud 2 saatjat")));
        QCOMPARE(model.rows(visible, hosts, removed)[0].trailing, QStringLiteral("✓ Juba lisatud"));
    }

    void typedAddresses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("managerTakes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("sentHost");
        using M = PSMAddDevicesModel::Manual;
        QTest::newRow("trimmed") << "  10.0.0.7 \n" << true << int(M::added) << "10.0.0.7";
        QTest::newRow("address and more") << "10.0.0.7 x" << true << int(M::beep) << "";
        QTest::newRow("blank") << "   " << true << int(M::nothing) << "";
        QTest::newRow("already added") << "10.0.0.1" << true << int(M::alreadyAdded) << "";
        QTest::newRow("a host name") << "10.0.7" << true << int(M::added) << "10.0.7";
        QTest::newRow("refused by the manager") << "a/b" << false << int(M::beep) << "a/b";
    }
    void typedAddresses()
    {
        QFETCH(QString, typed);
        QFETCH(bool, managerTakes);
        QFETCH(int, kind);
        QFETCH(QString, sentHost);
        PSMAddDevicesModel model;
        QString sent;
        const PSMAddDevicesModel::ManualResult result =
            model.addTyped(typed, {"10.0.0.1"}, [&](const QString& host) {
                sent = host;
                return managerTakes;
            });
        QCOMPARE(int(result.kind), kind);
        QCOMPARE(sent, sentHost);
        QCOMPARE(model.addedHere().contains(sentHost), kind == int(PSMAddDevicesModel::Manual::added));
        QCOMPARE(result.toast(), kind == int(PSMAddDevicesModel::Manual::alreadyAdded)
                                     ? std::optional<QString>(QStringLiteral("10.0.0.1 is already added"))
                                     : std::nullopt);
    }

private:
    std::unique_ptr<TestProfile> m_profile;
};

QTEST_GUILESS_MAIN(TestPSMAddDevicesModel)
#include "tst_psmadddevicesmodel.moc"
