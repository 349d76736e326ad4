#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

class QSettings;

// Points Settings at a fresh, empty INI file of its own for its lifetime,
// then back at whatever it pointed to before. Create one in every test (or
// fixture) that reads or writes settings.
class TestSettings final {
public:
    TestSettings();
    ~TestSettings();
    TestSettings(const TestSettings&) = delete;
    TestSettings& operator=(const TestSettings&) = delete;

    QString fileName() const { return m_fileName; }
    // The store the settings read, for setting up and inspecting raw values.
    std::unique_ptr<QSettings> store() const;

private:
    QTemporaryDir m_dir;
    QString m_fileName;
    QString m_previous;
};
