/*
 * Builds the entry editor for one of its edit types and wires it to its model and controller. The
 * type decides which parts exist: a snippet gets the macro menu, memo and hot key, a clipboard
 * entry the button that also sends, and the pointers of parts left out stay null. Edits go from
 * each control into the model, whose change signals lead back to the controls, so text set by
 * other code shows up too. The buttons call the controller, which completes or cancels the edit.
 */
#include "editors/EditView.h"

#include "widgets/FormParts.h"
#include "editors/EditCounterText.h"
#include "editors/EditViewMenuMacro.h"
#include "editors/EditViewMenuTextConvert.h"
#include "editors/EditViewMenuTextFormatting.h"
#include "widgets/LosslessPlainTextEdit.h"
#include "widgets/ShortcutRecorderView.h"
#include "widgets/TextFieldSingleLine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The same for every type, so a snippet's extra rows take their height from the text editor.
constexpr QSize CONTENT_SIZE(500, 350);
constexpr QSize RECORDER_SIZE(150, 25);

} // namespace

EditView::EditView(EditViewLogic* logic, EditViewLogic::EditTypes editTypes, QWidget* parent)
    : QWidget(parent)
    , m_logic(logic)
    , m_editTypes(editTypes)
{
    const bool isSnippet = editTypes == EditViewLogic::EditTypes::snippet;
    QWidget* content = formParts::contentFrame(this);
    content->setFixedSize(CONTENT_SIZE);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* menus = new QHBoxLayout;
    menus->setSpacing(10);
    m_textFormattingMenu = new EditViewMenuTextFormatting(logic, content);
    m_conversionMenu = new EditViewMenuTextConvert(logic, content);
    menus->addWidget(m_textFormattingMenu);
    menus->addWidget(m_conversionMenu);
    if (isSnippet) {
        m_macroMenu = new EditViewMenuMacro(logic, content);
        menus->addWidget(m_macroMenu);
    }
    // Keeps the menus together at the left, whether there are two or three.
    menus->addStretch(1);
    layout->addLayout(menus);

    m_editor = new LosslessPlainTextEdit(content);
    m_editor->setObjectName(QStringLiteral("edit-data"));
    // The only part of the column with a stretch, so the editor gets the height the other rows
    // leave.
    layout->addWidget(m_editor, 1);

    auto* counterRow = new QHBoxLayout;
    m_counter = new QLabel(content);
    m_counter->setObjectName(QStringLiteral("counter"));
    m_counter->setTextFormat(Qt::PlainText);
    counterRow->addWidget(m_counter);
    counterRow->addStretch(1);
    layout->addLayout(counterRow);

    if (isSnippet)
        layout->addWidget(buildSnippetRows(content));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    // Only this type has the button; it stands at the left, apart from the other two, because the
    // stretch follows it.
    if (editTypes == EditViewLogic::EditTypes::clipBoard) {
        m_registAndSend = formParts::button("regist-and-send", content);
        buttons->addWidget(m_registAndSend);
        formParts::onClick(m_registAndSend, m_logic, &EditViewLogic::completeEditWithSend);
    }
    buttons->addStretch(1);
    m_cancel = formParts::button("button.cancel", content);
    m_regist = formParts::button("button.regist", content);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_regist);
    layout->addLayout(buttons);
    formParts::onClick(m_cancel, m_logic, &EditViewLogic::cancel);
    formParts::onClick(m_regist, m_logic, &EditViewLogic::completeEdit);

    connect(m_editor, &LosslessPlainTextEdit::textEdited, &m_obsModel, &EditViewObsModel::setEditData);
    // Typed text takes this way too: the editor changes the model, and the model's signal updates
    // the counter.
    connect(&m_obsModel, &EditViewObsModel::editDataChanged, this, &EditView::showEditData);
    // The connection reports only later changes, so the text the model already holds is shown by
    // hand; this also fills the counter.
    showEditData(m_obsModel.editData());
}

EditView::~EditView()
{
    // The controls go while the model they are wired to still exists.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

QWidget* EditView::buildSnippetRows(QWidget* parent)
{
    // One widget holds both columns, so the caller can add them to its layout as a single row.
    auto* rows = new QWidget(parent);
    auto* columns = new QHBoxLayout(rows);
    columns->setContentsMargins(0, 6, 0, 6);
    columns->setSpacing(10);
    columns->setAlignment(Qt::AlignTop);

    auto* memoColumn = new QVBoxLayout;
    memoColumn->setSpacing(3);
    memoColumn->addWidget(formParts::label("snippet-memo", rows));
    // Starts with the model's memo, as the recorder below starts with its hot key; the connections
    // carry only what changes afterwards.
    m_memo = new TextFieldSingleLine(QStringLiteral("snippet-memo"), m_obsModel.memo(), rows);
    m_memo->setObjectName(QStringLiteral("snippet-memo"));
    memoColumn->addWidget(m_memo);
    // The memo takes the spare width, while the hot key column keeps the width it needs.
    columns->addLayout(memoColumn, 1);

    auto* hotKeyColumn = new QVBoxLayout;
    hotKeyColumn->setSpacing(4);
    hotKeyColumn->addWidget(formParts::label("hotkey", rows));
    m_hotKey = new ShortcutRecorderView(m_obsModel.hotKey(), {}, rows);
    m_hotKey->setObjectName(QStringLiteral("hotkey"));
    m_hotKey->setFixedSize(RECORDER_SIZE);
    hotKeyColumn->addWidget(m_hotKey, 0, Qt::AlignLeft);
    columns->addLayout(hotKeyColumn);

    // Memo and hot key are each wired both ways, from the control's edit to the model's setter and
    // from the model's change to the control.
    connect(m_memo, &TextFieldSingleLine::textEdited, &m_obsModel, &EditViewObsModel::setMemo);
    connect(&m_obsModel, &EditViewObsModel::memoChanged, m_memo, &TextFieldSingleLine::setText);
    connect(m_hotKey, &ShortcutRecorderView::combinationEdited, &m_obsModel, &EditViewObsModel::setHotKey);
    connect(&m_obsModel, &EditViewObsModel::hotKeyChanged, m_hotKey, &ShortcutRecorderView::setCombination);
    return rows;
}

void EditView::showEditData(const QString& editData)
{
    // Text that came from the editor is already there, and setting it again could disturb the
    // cursor while the user types. The counter is updated in either case.
    if (m_editor->text() != editData)
        m_editor->setText(editData);
    m_counter->setText(editCounterText(editData));
}
