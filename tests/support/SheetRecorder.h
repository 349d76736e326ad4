#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

// Answers every sheet alert at once with one button (0 = the first) and
// records its text, checking that it went on the expected window; the real
// sheets are back once this goes. With `hold` set, sheets wait for the test
// to answer them (answerHeld), as the user would, later.
class SheetRecorder final {
public:
    explicit SheetRecorder(std::function<QWidget*()> expectedWindow);
    ~SheetRecorder();
    SheetRecorder(const SheetRecorder&) = delete;
    SheetRecorder& operator=(const SheetRecorder&) = delete;

    QStringList messages;
    // How many of them were critical.
    int critical = 0;
    int answer = 0;
    bool hold = false;
    // Answers the sheets held so far, in order; false when none was held.
    bool answerHeld(int button);

private:
    QList<std::function<void(int)>> m_held;
};
