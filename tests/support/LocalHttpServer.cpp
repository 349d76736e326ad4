/*
 * Answers HTTP requests on the loopback address with what a test's handler returns. accept() takes
 * over each connection, readRequest() collects bytes until the header ends and asks the handler,
 * and answer() writes the reply, at once or after a delay. Everything is driven by signals, so the
 * event loop of the server's thread must run while a client waits.
 */
#include "support/LocalHttpServer.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QProcess>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <stdexcept>

namespace {

// Has the openssl program write a key and a certificate, and loads both into memory before the
// temporary folder goes away with dir. Each failure throws, so a returned pair is always loaded.
TestCertificate makeCertificate()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("no temporary folder for the test certificate");
    const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
    const QString certPath = dir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    // -nodes leaves the key without a passphrase, so QSslKey can load it unaided. The address is
    // also given as subjectAltName because clients match an IP address against that entry.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
                   keyPath, QStringLiteral("-out"), certPath});
    // waitForFinished() is also false when openssl is not installed or takes longer than 30
    // seconds.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        throw std::runtime_error("openssl could not make the test certificate: "
                                 + openssl.readAllStandardError().toStdString());
    QFile keyFile(keyPath);
    QFile certFile(certPath);
    if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly))
        throw std::runtime_error("the test certificate cannot be read");
    TestCertificate result{QSslCertificate(certFile.readAll(), QSsl::Pem),
                           QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem)};
    if (result.certificate.isNull() || result.key.isNull())
        throw std::runtime_error("the test certificate does not load");
    return result;
}

QSslConfiguration serverConfiguration(const TestCertificate& certificate)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate.certificate);
    configuration.setPrivateKey(certificate.key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone); // clients show no certificate
    return configuration;
}

} // namespace

const TestCertificate& TestCertificate::localhost()
{
    static const TestCertificate made = makeCertificate();
    return made;
}

const TestCertificate& TestCertificate::untrusted()
{
    // A second run of openssl gives a different key, so trusting localhost() does not extend to
    // this certificate.
    static const TestCertificate made = makeCertificate();
    return made;
}

LocalHttpServer::LocalHttpServer(Transport transport)
    : m_transport(transport)
{
    if (transport == Transport::Tls) {
        auto server = std::make_unique<QSslServer>();
        server->setSslConfiguration(serverConfiguration(TestCertificate::localhost()));
        m_server = std::move(server);
    } else {
        m_server = std::make_unique<QTcpServer>();
    }
    // This signal comes once a connection is in the pending queue, which for TLS is after the
    // handshake; a client that rejects the certificate is therefore not counted.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &LocalHttpServer::accept);
}

LocalHttpServer::~LocalHttpServer() = default;

bool LocalHttpServer::listen()
{
    // Port 0 lets the system choose a free port, so port() and baseAddress() are useful only after
    // this succeeds.
    return m_server->listen(QHostAddress::LocalHost, 0);
}

void LocalHttpServer::close()
{
    m_server->close();
}

void LocalHttpServer::presentUntrustedCertificate()
{
    // On a plain server the cast gives null and the call does nothing.
    if (auto* tls = qobject_cast<QSslServer*>(m_server.get()))
        tls->setSslConfiguration(serverConfiguration(TestCertificate::untrusted()));
}

quint16 LocalHttpServer::port() const
{
    return m_server->serverPort();
}

QString LocalHttpServer::baseAddress() const
{
    const QString scheme = m_transport == Transport::Tls ? QStringLiteral("https") : QStringLiteral("http");
    return QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(port());
}

void LocalHttpServer::setAnswer(HttpAnswer answer)
{
    m_handler = [answer](const QByteArray&) { return answer; };
}

void LocalHttpServer::setHandler(std::function<HttpAnswer(const QByteArray&)> handler)
{
    m_handler = std::move(handler);
}

QSslConfiguration LocalHttpServer::clientConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Replaces the list of authorities instead of adding to it, so the system's own certificates
    // are not trusted either.
    configuration.setCaCertificates({TestCertificate::localhost().certificate});
    return configuration;
}

void LocalHttpServer::accept()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        ++m_connections;
        // The socket starts as a child of the QTcpServer; from here on it belongs to this object.
        socket->setParent(this);
        // Shared by the slot and the direct call below, so a request that arrives in pieces is put
        // together in one place.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] { readRequest(socket, buffer); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            ++m_closed;
            socket->deleteLater();
        });
        // Bytes that arrived before the connect() above announce themselves no more, so they are
        // read here.
        if (socket->bytesAvailable() > 0)
            readRequest(socket, buffer);
    }
}

void LocalHttpServer::readRequest(QTcpSocket* socket, const std::shared_ptr<QByteArray>& buffer)
{
    buffer->append(socket->readAll());
    // Searched in the whole buffer, since the blank line may be split between two reads.
    const qsizetype end = buffer->indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QByteArray requestLine = buffer->left(buffer->indexOf("\r\n"));
    buffer->clear();
    // "GET /a?b=1 HTTP/1.1" gives the method "GET" and the target "/a?b=1"; value() gives an empty
    // array for a missing part.
    const QList<QByteArray> parts = requestLine.split(' ');
    const QByteArray method = parts.value(0);
    const QByteArray target = parts.value(1);
    m_requests.append(QString::fromLatin1(method + ' ' + target));

    const HttpAnswer reply = m_handler ? m_handler(target) : HttpAnswer{404, "no handler", {}, 0, false, false};
    // The request is already in requests(), so a test can see that it arrived although no answer
    // follows.
    if (reply.silent)
        return;
    if (reply.delayMs > 0) {
        // The client may hang up during the delay, which deletes the socket; the guard is then
        // null and the answer is dropped.
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(reply.delayMs, this, [this, guard, reply] {
            if (guard)
                answer(guard, reply);
        });
        return;
    }
    answer(socket, reply);
}

void LocalHttpServer::answer(QTcpSocket* socket, const HttpAnswer& reply)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Test\r\n";
    bool hasType = false;
    for (const auto& [name, value] : reply.headers) {
        head += name + ": " + value + "\r\n";
        // Header names ignore case, so a handler's "content-type" also suppresses the JSON
        // default.
        hasType = hasType || name.compare("Content-Type", Qt::CaseInsensitive) == 0;
    }
    if (!hasType)
        head += "Content-Type: application/json\r\n";
    if (!reply.withoutLength && reply.trickle == 0)
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    head += "Connection: close\r\n";
    // Only the header is sent before the blanks start; the reply's body is ignored.
    if (reply.trickle > 0) {
        socket->write(head + "\r\n");
        trickle(socket, reply.trickle);
        return;
    }
    head += "\r\n";
    socket->write(head + reply.body);
    socket->disconnectFromHost(); // after the buffered bytes have gone out
}

// Keeps at most about four chunks waiting in the socket, so a huge count costs little memory.
// 100000 bytes go out as 65536 and then 34464.
void LocalHttpServer::trickle(QTcpSocket* socket, qint64 bytes)
{
    static constexpr qint64 chunk = 64 * 1024;
    // The connected copy of the lambda and the one called directly must count down the same
    // number.
    auto left = std::make_shared<qint64>(bytes);
    const auto writeMore = [socket, left] {
        while (*left > 0 && socket->bytesToWrite() < 4 * chunk) {
            const qint64 size = std::min(chunk, *left);
            socket->write(QByteArray(size, ' '));
            *left -= size;
        }
    };
    // Each bytesWritten() makes room and refills the buffer; with the socket as context, the
    // connection ends with it.
    connect(socket, &QTcpSocket::bytesWritten, socket, writeMore);
    writeMore();
}
