// Another application for desktop tests: one window with a text field that
// takes pastes. Prints "window <X window id>" once it is shown, then
// "text <percent-encoded UTF-8>" after every change of the field; ends when
// its standard input closes.
#include <QApplication>
#include <QByteArray>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QUrl>
#include <cstdio>
#include <unistd.h>

namespace {

void say(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tovaly-paste-target"));

    QLineEdit field;
    field.setWindowTitle(QStringLiteral("Tovaly paste target"));
    field.resize(480, 48);
    QObject::connect(&field, &QLineEdit::textChanged, &field,
                     [](const QString& text) { say("text " + QUrl::toPercentEncoding(text)); });

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&input] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QApplication::quit();
        }
    });

    field.show();
    field.activateWindow();
    say("window " + QByteArray::number(quint64(field.winId())));
    return app.exec();
}
