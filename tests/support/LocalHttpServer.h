#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;

// What the server answers to one request.
struct HttpAnswer {
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    int delayMs = 0;       // answer only after this long
    bool silent = false;   // keep the connection open and never answer
    bool withoutLength = false; // no Content-Length: the body ends when the connection does
    // Instead of the body: this many blanks, written as the client takes them,
    // without a length and without ever closing the connection.
    qint64 trickle = 0;
};

// Self-signed certificates with keys for 127.0.0.1, made when first asked
// for, once per test program (openssl, in a temporary folder).
struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
    // The one clientConfiguration() trusts.
    static const TestCertificate& localhost();
    // Another one for the same address, which no client trusts.
    static const TestCertificate& untrusted();
};

// An HTTP/1.1 server on 127.0.0.1 for tests, over TLS (QSslServer with the
// test certificate) or plain TCP. Every request gets the answer the handler
// gives, then the connection is closed.
class LocalHttpServer final : public QObject {
    Q_OBJECT
public:
    enum class Transport { Tls, Plain };

    explicit LocalHttpServer(Transport transport = Transport::Tls);
    ~LocalHttpServer() override;

    bool listen();
    // Stops taking connections; the port is then closed.
    void close();
    // New connections get a certificate that clients do not trust.
    void presentUntrustedCertificate();
    quint16 port() const;
    // "https://127.0.0.1:<port>" (or http for a plain server).
    QString baseAddress() const;

    void setAnswer(HttpAnswer answer);
    void setHandler(std::function<HttpAnswer(const QByteArray& target)> handler);

    // "GET /path?query" of every request read so far.
    QStringList requests() const { return m_requests; }
    int connectionCount() const { return m_connections; }
    int closedConnectionCount() const { return m_closed; }

    // A client configuration that trusts the test certificate.
    static QSslConfiguration clientConfiguration();

private:
    void accept();
    void readRequest(QTcpSocket* socket, const std::shared_ptr<QByteArray>& buffer);
    void answer(QTcpSocket* socket, const HttpAnswer& answer);
    void trickle(QTcpSocket* socket, qint64 bytes);

    Transport m_transport;
    std::unique_ptr<QTcpServer> m_server;
    std::function<HttpAnswer(const QByteArray&)> m_handler;
    QStringList m_requests;
    int m_connections = 0;
    int m_closed = 0;
};
