/*
 * Runs the secret-tool command once for each request and waits for it to end. Searching parses
 * what the command prints, while storing and clearing go by its exit code. Everything passes
 * through run(), which blocks without turning the event loop.
 */
#include "support/SecretTool.h"

#include <QProcess>
#include <QUuid>

namespace {

QByteArray run(const QStringList& arguments, const QByteArray& input = {}, bool* ok = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("secret-tool"), arguments);
    process.waitForStarted(10000);
    if (!input.isEmpty())
        process.write(input);
    // The end of input tells a command that reads its secret from there that the secret is
    // complete; left open, it could wait until the timeout.
    process.closeWriteChannel();
    process.waitForFinished(30000);
    if (ok)
        *ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return process.readAllStandardOutput();
}

} // namespace

QString SecretTool::uniqueService()
{
    return QStringLiteral("com.morvane.Tovaly.test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QList<QByteArray> SecretTool::secrets(const QString& service, const QString& account)
{
    // Each item is printed as "[path]", "label = ...", "secret = <bytes>",
    // then its dates and attributes, one per line.
    const QByteArray output = run({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("service"),
                                   service, QStringLiteral("account"), account});
    // The exit code is not asked for here, so an empty list can mean no match as well as a failed
    // command.
    QList<QByteArray> found;
    for (const QByteArray& line : output.split('\n')) {
        // The prefix is nine characters long, so "secret = abc" gives "abc". Since the output is
        // split by lines, secrets used with this must not contain a newline.
        if (line.startsWith("secret = "))
            found.append(line.mid(9));
    }
    return found;
}

bool SecretTool::store(const QString& service, const QString& account, const QByteArray& secret)
{
    bool ok = false;
    // The secret travels over standard input and is not among the arguments.
    run({QStringLiteral("store"), QStringLiteral("--label=Tovaly test"), QStringLiteral("service"), service,
         QStringLiteral("account"), account},
        secret, &ok);
    return ok;
}

bool SecretTool::clear(const QString& service, const QString& account)
{
    bool ok = false;
    run({QStringLiteral("clear"), QStringLiteral("service"), service, QStringLiteral("account"), account}, {}, &ok);
    return ok;
}
