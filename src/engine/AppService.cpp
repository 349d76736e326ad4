/*
 * Checks for a newer program version over HTTPS and tells the user the outcome.
 * checkAppUpdateIntervals gates the automatic checks and joins the manual ones in checkAppUpdate,
 * whose finished handler passes the reply through handleUpdateResponse to applyAnswer. The version
 * remembered there keeps automatic checks from repeating an offer. Alerts and completions may
 * destroy the service, so members are touched after them only once a guard pointer has been
 * tested.
 */
#include "engine/AppService.h"

#include "common/AppInfo.h"
#include "common/AppVersion.h"
#include "common/NumericCompare.h"
#include "widgets/Alerts.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <cstdlib>
#include <memory>

namespace {

const QString UPDATE_INFO_PATH = QStringLiteral("/appinfo/tovaly-for-mac.json");

// Whether the server answered at all. An HTTP error status still brings a
// body, which is read like any other; a failed connection, TLS failure,
// refused redirect or timeout brings none.
bool receivedAnswer(const QNetworkReply& reply)
{
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return false;
    // A status line can arrive and the transfer still break off, so the error counts too. A 404 or
    // 500 falls in the two ranges and is an answer; a timeout halfway through the body is not.
    const QNetworkReply::NetworkError error = reply.error();
    return error == QNetworkReply::NoError
           || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
           || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

} // namespace

AppService::Options AppService::Options::standard()
{
    Options options;
    options.baseAddress = QStringLiteral(TOVALY_UPDATE_BASE_URL);
    options.currentVersion = appVersionString();
    options.now = [] { return QDateTime::currentDateTimeUtc(); };
    options.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return options;
}

AppService::AppService(std::function<bool()> autoCheckUpdate, Options options, QObject* parent)
    : QObject(parent)
    , m_autoCheckUpdate(std::move(autoCheckUpdate))
    , m_options(std::move(options))
    , m_network(new QNetworkAccessManager(this))
{
    // The clock is called without a test later on, so it must be set; openUrl may stay empty, as
    // it is tested where it is used.
    if (!m_options.now)
        m_options.now = [] { return QDateTime::currentDateTimeUtc(); };
}

AppService::~AppService() = default;

std::optional<QUrl> AppService::updateInfoUrl(const QString& baseAddress, const QString& type)
{
    QString base = baseAddress;
    // The path brings its own leading slash, so a base ending in one or more slashes gives the
    // same address as one without.
    while (base.endsWith(u'/'))
        base.chop(1);
    const QString text = base + UPDATE_INFO_PATH + QStringLiteral("?type=")
                         + QString::fromLatin1(QUrl::toPercentEncoding(type));
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return std::nullopt;
    return url;
}

std::optional<QUrl> AppService::downloadPageUrl(const QString& siteTop)
{
    const QUrl url(siteTop + DOWNLOAD_PATH, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

void AppService::checkAppUpdateIntervals()
{
    if (!m_autoCheckUpdate || !m_autoCheckUpdate())
        return;
    const QDateTime now = m_options.now();
    // The distance counts in both directions, so a clock set back by a year does not silence the
    // check for that year. At exactly 86400 seconds the check still waits; at 86401 it runs.
    if (m_checkTimerIntervalDate
        && std::abs(m_checkTimerIntervalDate->secsTo(now)) <= updateCheckTimerInterval)
        return;
    // Recorded before the request, whatever comes of it.
    m_checkTimerIntervalDate = now;
    checkAppUpdate(true, {});
}

void AppService::checkAppUpdate(bool isAuto, std::function<void()> completion)
{
    const std::optional<QUrl> url = updateInfoUrl(m_options.baseAddress, qtTrId("site-url.type"));
    // No request goes out, so neither completion nor checkFinished follows.
    if (!url)
        return;

    QNetworkRequest request(*url);
    request.setTransferTimeout(int(m_options.transferTimeout.count()));
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    if (m_options.sslConfiguration)
        request.setSslConfiguration(*m_options.sslConfiguration);

    QNetworkReply* reply = m_network->get(request);
    // An answer over the limit is not read to its end.
    auto tooLarge = std::make_shared<bool>(false);
    const auto stopWhenTooLarge = [reply, tooLarge] {
        // A missing length header reads as 0; the second test then catches the body as it arrives,
        // since nothing is read from the reply before it finishes.
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > AppVersion::maxAnswerSize || reply->bytesAvailable() > AppVersion::maxAnswerSize) {
            *tooLarge = true;
            // Aborting makes the reply emit finished, so the flag has to be set beforehand.
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::metaDataChanged, reply, stopWhenTooLarge);
    connect(reply, &QNetworkReply::readyRead, reply, stopWhenTooLarge);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, tooLarge, isAuto, completion = std::move(completion)] {
                // The reply is still emitting its signal here, so it must not be deleted directly.
                reply->deleteLater();
                handleUpdateResponse(reply, *tooLarge, isAuto, completion);
            });
}

void AppService::handleUpdateResponse(QNetworkReply* reply, bool tooLarge, bool isAuto,
                                      const std::function<void()>& completion)
{
    // Tested first because the abort leaves an error that receivedAnswer takes for no answer; an
    // oversized answer is to count as an unreadable one and still reach completion.
    if (tooLarge) {
        applyAnswer(std::nullopt, isAuto, completion);
        return;
    }
    if (!receivedAnswer(*reply)) {
        Q_EMIT checkFinished();
        return;
    }
    applyAnswer(AppVersion::fromJson(reply->readAll()), isAuto, completion);
}

void AppService::applyAnswer(const std::optional<AppVersion>& answer, bool isAuto,
                             const std::function<void()>& completion)
{
    QPointer<AppService> self(this);
    if (!answer) {
        // With the version forgotten, the next automatic check offers a newer version again, even
        // one already offered.
        m_lastConfirmDate.reset();
        m_lastConfirmVersion.clear();
        if (completion)
            completion();
        if (self)
            Q_EMIT checkFinished();
        return;
    }

    const QString server = answer->version;
    if (numericCompare(m_options.currentVersion, server) < 0) {
        // An automatic check offers the same newer version only once a run.
        if (!isAuto || m_lastConfirmVersion != server)
            showDownloadAlert();
    } else if (!isAuto) {
        // Only a check the user asked for reports that there is nothing newer.
        showModalAlert(qtTrId("msg.new-version-using"));
    }
    // The alerts run modally; the program may have gone meanwhile.
    if (!self)
        return;
    // Recorded whether the user accepted the download or declined, so declining also quiets later
    // automatic checks for that version.
    m_lastConfirmDate = m_options.now();
    m_lastConfirmVersion = server;
    if (completion)
        completion();
    // The completion may have destroyed the service as well, hence the second test.
    if (self)
        Q_EMIT checkFinished();
}

void AppService::showDownloadAlert()
{
    if (showModalConfirm(qtTrId("msg.new-version-download")))
        openDownloadPage();
}

void AppService::openDownloadPage()
{
    const std::optional<QUrl> url = downloadPageUrl(qtTrId("site-url.top"));
    if (url && m_options.openUrl)
        m_options.openUrl(*url);
}
