#pragma once

#include <QDateTime>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;
struct AppVersion;

// The update check: asks the maker's update-information service for the
// current version and tells the user when a newer one exists, offering the
// download page. Automatic checks (the update timer's checkAppUpdateIntervals)
// run at most once in updateCheckTimerInterval seconds and only while the
// automatic check is switched on; manual checks (the version tab) always run.
// State is kept in memory only.
class AppService final : public QObject {
    Q_OBJECT
public:
    static constexpr int updateCheckTimerInterval = 86400; // s between automatic checks
    static constexpr int checkTimerInterval = 600;         // s, the update timer's period

    struct Options {
        // An https address; anything else sends nothing.
        QString baseAddress;
        // The running program's version.
        QString currentVersion;
        std::function<QDateTime()> now;
        // Opens the download page in the user's browser.
        std::function<bool(const QUrl&)> openUrl;
        // Tests trust their own server's certificate through this; TLS errors
        // are never ignored.
        std::optional<QSslConfiguration> sslConfiguration;
        std::chrono::milliseconds transferTimeout{std::chrono::seconds(60)};

        // The program's own: the built-in base address, the application's
        // version, the system clock and QDesktopServices.
        static Options standard();
    };

    // autoCheckUpdate tells whether the automatic check is switched on
    // (Settings.confAutoCheckUpdate); asked at every gate.
    AppService(std::function<bool()> autoCheckUpdate, Options options, QObject* parent = nullptr);
    ~AppService() override;

    // One check. completion is called on the main thread after an answer has
    // been processed (also an unreadable one), never when no answer arrives.
    void checkAppUpdate(bool isAuto, std::function<void()> completion);

    // The gate of the automatic check, for the update timer and the start step.
    Q_SLOT void checkAppUpdateIntervals();

    // When the last automatic check was started.
    std::optional<QDateTime> checkTimerIntervalDate() const { return m_checkTimerIntervalDate; }
    // When the last answer was processed; none after an unreadable answer.
    std::optional<QDateTime> lastConfirmDate() const { return m_lastConfirmDate; }
    // The version of the last readable answer (letters, digits, "." and "-"
    // only); empty after an unreadable answer.
    QString lastConfirmVersion() const { return m_lastConfirmVersion; }

    // The request's address: base address, path, and the type value
    // percent-encoded as the query "type"; nullopt when that forms no https
    // address.
    static std::optional<QUrl> updateInfoUrl(const QString& baseAddress, const QString& type);
    // The download page under the site's top address; nullopt when that forms
    // no absolute address.
    static std::optional<QUrl> downloadPageUrl(const QString& siteTop);

Q_SIGNALS:
    // A check's request has ended, with or without an answer, after its
    // alerts and completion.
    void checkFinished();

private:
    void handleUpdateResponse(QNetworkReply* reply, bool tooLarge, bool isAuto,
                              const std::function<void()>& completion);
    void applyAnswer(const std::optional<AppVersion>& answer, bool isAuto,
                     const std::function<void()>& completion);
    void showDownloadAlert();
    void openDownloadPage();

    std::function<bool()> m_autoCheckUpdate;
    Options m_options;
    QNetworkAccessManager* m_network;
    std::optional<QDateTime> m_checkTimerIntervalDate;
    std::optional<QDateTime> m_lastConfirmDate;
    QString m_lastConfirmVersion;
};
