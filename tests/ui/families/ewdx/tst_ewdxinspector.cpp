#include "fakes/FakeEWDXReceiver.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "support/EWDXTestKit.h"
#include "support/WidgetsQuiet.h"
#include "ui/families/ewdx/EWDXInspector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

class TestEWDXInspector : public QObject
{
    Q_OBJECT

    std::optional<EWDXTestKit> m_kit;
    std::optional<FakeEWDXReceiver> m_rx;

    [[nodiscard]] QString id(int index) const { return m_rx->host() + u'/' + QString::number(index); }
    [[nodiscard]] QList<QByteArray> puts(const QString& path) const
    {
        QList<QByteArray> out;
        for (const FakeStation::Request& r : m_rx->requests("PUT", path))
            out.append(r.body);
        return out;
    }

private Q_SLOTS:
    void init()
    {
        m_kit.emplace();
        EWDXTestKit::setAccess(SystemAccess::online);
        m_rx.emplace(QStringLiteral("EWDX4CHDS"));
        EWDXManager& m = EWDXTestKit::manager();
        m.addDevice(m_rx->host(), QStringLiteral("pw-inspector"));
        QTRY_VERIFY(m.isConnected(m_rx->host()) && m.channel(id(3)) && m_rx->openStreamCount() == 1);
        QTRY_COMPARE(m_rx->subscribedPaths().size(), 27);
        m_rx->sendEvent(QStringLiteral("/api/channel/0"), R"({"name":"LEAD","gain":6,"mute":true})");
        m_rx->sendEvent(QStringLiteral("/api/channel/3"), R"({"name":"","gain":9,"mute":false})");
        QTRY_COMPARE(m.channel(id(3))->gain, 9);
        QTRY_COMPARE(m.channel(id(0))->gain, 6);
    }
    void cleanup()
    {
        m_kit.reset();
        m_rx.reset();
    }

    void severalChannelsShareTheirCommonValues()
    {
        EWDXInspector inspector(EWDXTestKit::manager(), {id(3), id(0), QStringLiteral("d6k/rx1")});
        QCOMPARE(inspector.titleLabel()->text(), QStringLiteral("Common properties · 2 channels"));
        QCOMPARE(inspector.namesLabel()->text(), QStringLiteral("LEAD, CH 4"));
        QComboBox* gain = inspector.gainPicker();
        QCOMPARE(gain->currentText(), QStringLiteral("—"));
        QVERIFY(!inspector.muteBox()->isChecked()); // they differ
        QVERIFY(!inspector.deviceSection());
        Q_EMIT gain->activated(0); // "—"
        Q_EMIT gain->activated(gain->findText(QStringLiteral("9 dB")));
        QTRY_COMPARE(puts(QStringLiteral("/api/channel/3")).size(), 1);
        QTRY_COMPARE(puts(QStringLiteral("/api/channel/0")).size(), 1);
        for (const int index : {0, 3})
            QCOMPARE(
                *JSONValue::parse(puts(QStringLiteral("/api/channel/") + QString::number(index)).first()),
                JSONValue::object({{"gain", 9}}));
    }

    void oneChannel()
    {
        EWDXInspector inspector(EWDXTestKit::manager(), {id(0)});
        QCOMPARE(inspector.titleLabel()->text(), QStringLiteral("LEAD"));
        QCOMPARE(inspector.gainPicker()->currentText(), QStringLiteral("6 dB"));
        QVERIFY(inspector.muteBox()->isChecked());
        QVERIFY(inspector.deviceSection());
        QCOMPARE(inspector.nameField()->placeholderText(), QStringLiteral("LEAD"));
        inspector.nameField()->setText(QStringLiteral("vocal 12345"));
        inspector.applyName();
        QVERIFY(inspector.nameField()->text().isEmpty());
        QTRY_COMPARE(puts(QStringLiteral("/api/channel/0")).size(), 1);
        QCOMPARE(*JSONValue::parse(puts(QStringLiteral("/api/channel/0")).first()),
                 JSONValue::object({{"name", "VOCAL 12"}}));
        // A new selection empties what was typed.
        inspector.frequencyField()->setText(QStringLiteral("520"));
        inspector.setChannelIds({id(3)});
        QVERIFY(inspector.frequencyField()->text().isEmpty());
        QCOMPARE(inspector.titleLabel()->text(), QStringLiteral("CH 4"));
        inspector.setChannelIds({QStringLiteral("d6k/rx1")});
        QCOMPARE(inspector.titleLabel()->text(), QStringLiteral("Inspector"));
        QVERIFY(inspector.emptyLabel());
    }

    void typedFrequency_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("kHz"); // 0: nothing written
        QTest::addColumn<QString>("toast");
        QTest::newRow("comma inside the range") << "518,5" << qint64(518500) << "";
        QTest::newRow("off the raster")
            << "518.5125" << qint64(0) << "Frequency not allowed (band / 25 kHz step)";
        QTest::newRow("outside the range")
            << "600" << qint64(0) << "Frequency not allowed (band / 25 kHz step)";
        QTest::newRow("empty") << "" << qint64(0) << "";
        QTest::newRow("letters") << "abc" << qint64(0) << "";
        QTest::newRow("infinity") << "inf" << qint64(0) << "";
        QTest::newRow("not a number") << "nan" << qint64(0) << "";
        QTest::newRow("leading blank") << " 518.5" << qint64(0) << "";
    }
    void typedFrequency()
    {
        QFETCH(QString, text);
        QFETCH(qint64, kHz);
        QFETCH(QString, toast);
        EWDXManager& m = EWDXTestKit::manager();
        m.ingest(
            m_rx->host(), QStringLiteral("/api/rf"),
            JSONValue::object(
                {{"ranges", JSONValue::array({JSONValue::object({{"start", 470200}, {"end", 526000}})})}}));
        EWDXInspector inspector(m, {id(1)});
        inspector.frequencyField()->setText(text);
        inspector.applyFrequency();
        QVERIFY(inspector.frequencyField()->text().isEmpty());
        const QString path = QStringLiteral("/api/rf/channels/1/frequency");
        if (kHz) {
            QTRY_COMPARE(puts(path).size(), 1);
            QCOMPARE(*JSONValue::parse(puts(path).first()), JSONValue::object({{"frequency", kHz}}));
        } else {
            QVERIFY(WidgetsQuiet::settle());
            QVERIFY(puts(path).isEmpty());
        }
        QCOMPARE(EWDXTestKit::toast(), toast);
    }

    void viewOnlyLocksTheWrites()
    {
        EWDXManager& m = EWDXTestKit::manager();
        EWDXInspector inspector(m, {id(0)});
        QVERIFY(!inspector.lockLabel());
        QVERIFY(inspector.channelSection()->isEnabled());
        EWDXTestKit::setAccess(SystemAccess::viewOnly);
        QTRY_VERIFY(inspector.lockLabel());
        QCOMPARE(inspector.lockLabel()->text(),
                 QStringLiteral("View only – switch to Online to make changes"));
        QVERIFY(!inspector.channelSection()->isEnabled());
        QVERIFY(!inspector.syncSection()->isEnabled());
        QVERIFY(!inspector.encryptionBox()->isEnabled());
        QVERIFY(!inspector.nameField()->isEnabled());
        QVERIFY(!inspector.frequencyField()->isEnabled());
        QVERIFY(inspector.transmitterSection()->isEnabled());
        // The receiver's rows still follow it.
        QTRY_VERIFY(m.isConnected(m_rx->host()));
        m_rx->sendEvent(QStringLiteral("/api/device/site"), R"({"deviceName":"RACK B"})");
        m.update(m_rx->host(), [](EWDXDevice& d) { d.firmware = QStringLiteral("4.1.1"); });
        QTRY_VERIFY(!inspector.deviceSection()->findChildren<QLabel*>().isEmpty());
        QTRY_VERIFY(std::ranges::any_of(inspector.deviceSection()->findChildren<QLabel*>(),
                                        [](const QLabel* l) { return l->text() == QLatin1String("4.1.1"); }));
    }

    void syncRows()
    {
        m_rx->sendEvent(QStringLiteral("/api/syncSettings/0/ignore"), R"({"lowcut":true})");
        m_rx->sendEvent(QStringLiteral("/api/syncSettings/3/ignore"), R"({"lowcut":false})");
        m_rx->sendEvent(QStringLiteral("/api/syncSettings/0"), R"({"trim":7,"lowcut":"Off"})");
        m_rx->sendEvent(QStringLiteral("/api/syncSettings/3"), R"({"trim":7,"lowcut":"Off"})");
        EWDXManager& m = EWDXTestKit::manager();
        QTRY_VERIFY(m.channel(id(3))->syncIgnore.contains(QStringLiteral("lowcut")));
        QTRY_COMPARE(m.channel(id(3))->sync.value(QStringLiteral("trim")), JSONValue(7));
        {
            EWDXInspector inspector(m, {id(0), id(3)});
            // The flag set on some only: unchecked, picker usable.
            QVERIFY(!inspector.syncIgnoreBox(QStringLiteral("lowcut"))->isChecked());
            QVERIFY(inspector.syncPicker(QStringLiteral("lowcut"))->isEnabled());
            QCOMPARE(inspector.syncPicker(QStringLiteral("lowcut"))->currentText(), QStringLiteral("Off"));
            // A common value off the list: neither a mark nor "—".
            QComboBox* trim = inspector.syncPicker(QStringLiteral("trim"));
            QCOMPARE(trim->currentIndex(), -1);
            QCOMPARE(trim->findText(QStringLiteral("—")), -1);
        }
        EWDXInspector one(m, {id(0)});
        QVERIFY(one.syncIgnoreBox(QStringLiteral("lowcut"))->isChecked());
        QVERIFY(!one.syncPicker(QStringLiteral("lowcut"))->isEnabled());
    }
};

QTEST_MAIN(TestEWDXInspector)
#include "tst_ewdxinspector.moc"
