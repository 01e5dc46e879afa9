#pragma once

#include <QHash>
#include <QString>
#include <QTemporaryDir>

/// A fresh user profile for one test: the user defaults, the configuration,
/// data and desktop folders all point into a temporary folder, and the
/// process environment seen by the application is the given map.
class TestProfile
{
public:
    explicit TestProfile(QHash<QString, QString> environment = {});
    ~TestProfile();
    TestProfile(const TestProfile&) = delete;
    TestProfile& operator=(const TestProfile&) = delete;

    [[nodiscard]] QString path() const { return m_dir.path(); }
    [[nodiscard]] QString configRoot() const { return m_dir.path() + QStringLiteral("/config"); }
    [[nodiscard]] QString dataRoot() const { return m_dir.path() + QStringLiteral("/data"); }
    void setEnvironment(QHash<QString, QString> environment);

private:
    QTemporaryDir m_dir;
};
