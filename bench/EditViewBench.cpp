// The entry editor with a mebibyte of CR LF lines:
// - opening it: the dialog built with the text, shown and painted whole;
// - one typed character in the middle of the text, until the model holds
//   the new text and the counter shows its numbers;
// and the one-line cell text of the dialogs' lists, of a kibibyte and of a
// mebibyte (it reads only the start of a text, so both should take alike).
#include "common/ListCellText.h"
#include "editors/EditView.h"
#include "editors/EditViewLogic.h"
#include "editors/EditViewObsModel.h"
#include "widgets/LosslessPlainTextEdit.h"
#include "widgets/ModalWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QTextCursor>
#include <benchmark/benchmark.h>

namespace {

QString crLfLines(qsizetype size)
{
    QString text;
    text.reserve(size + 64);
    for (int i = 0; text.size() < size; ++i)
        text += QStringLiteral("line %1 of a text copied on Windows\r\n").arg(i);
    text.truncate(size);
    return text;
}

const QString& mebibyte()
{
    static const QString text = crLfLines(1024 * 1024);
    return text;
}

void BM_OpenAndPaint(benchmark::State& state)
{
    for (auto _ : state) {
        EditViewLogic logic;
        logic.showWindow(mebibyte(), EditViewLogic::EditTypes::clipBoard);
        logic.window()->show();
        const QPixmap painted = logic.window()->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        state.PauseTiming();
        logic.window()->close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAndPaint)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TypeACharacter(benchmark::State& state)
{
    EditViewLogic logic;
    logic.showWindow(mebibyte(), EditViewLogic::EditTypes::clipBoard);
    logic.window()->show();
    QApplication::processEvents();
    LosslessPlainTextEdit* editor = logic.contentView()->editor();
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(editor->document()->characterCount() / 2);
    editor->setTextCursor(cursor);
    qsizetype expected = mebibyte().size();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(editor, &press);
        QApplication::sendEvent(editor, &release);
        QApplication::processEvents();
        if (logic.obsModel()->editData().size() != ++expected)
            state.SkipWithError("the typed character did not reach the model");
        benchmark::DoNotOptimize(logic.contentView()->counter()->text());
    }
    logic.window()->close();
}
BENCHMARK(BM_TypeACharacter)->Unit(benchmark::kMillisecond);

void BM_ListCellText(benchmark::State& state)
{
    const QString text = crLfLines(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(listCellText(text));
}
BENCHMARK(BM_ListCellText)->Arg(1024)->Arg(1024 * 1024)->Unit(benchmark::kMicrosecond);

} // namespace
