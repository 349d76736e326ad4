#pragma once

#include "editors/EditViewLogic.h"
#include "editors/EditViewObsModel.h"

#include <QPointer>
#include <QWidget>

class EditViewMenu;
class LosslessPlainTextEdit;
class QLabel;
class QPushButton;
class ShortcutRecorderView;
class TextFieldSingleLine;

// The entry editor's view: the menus, the text with its counter, for a
// snippet the memo and the hot key, and the buttons. Its controls show and
// edit its model; its buttons and menus reach the controller, and do
// nothing once it is gone.
class EditView final : public QWidget {
    Q_OBJECT
public:
    using ViewObsModel = EditViewObsModel;

    EditView(EditViewLogic* logic, EditViewLogic::EditTypes editTypes, QWidget* parent = nullptr);
    ~EditView() override;

    EditViewObsModel& obsModel() { return m_obsModel; }
    EditViewLogic::EditTypes editTypes() const { return m_editTypes; }

    LosslessPlainTextEdit* editor() const { return m_editor; }
    QLabel* counter() const { return m_counter; }
    EditViewMenu* textFormattingMenu() const { return m_textFormattingMenu; }
    EditViewMenu* conversionMenu() const { return m_conversionMenu; }
    // Null unless the type is snippet, as are the memo and the hot key.
    EditViewMenu* macroMenu() const { return m_macroMenu; }
    TextFieldSingleLine* memoField() const { return m_memo; }
    ShortcutRecorderView* hotKeyRecorder() const { return m_hotKey; }
    // Null unless the type is clipBoard.
    QPushButton* registAndSendButton() const { return m_registAndSend; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* registButton() const { return m_regist; }

private:
    QWidget* buildSnippetRows(QWidget* parent);
    void showEditData(const QString& editData);

    EditViewObsModel m_obsModel;
    QPointer<EditViewLogic> m_logic;
    const EditViewLogic::EditTypes m_editTypes;

    LosslessPlainTextEdit* m_editor = nullptr;
    QLabel* m_counter = nullptr;
    EditViewMenu* m_textFormattingMenu = nullptr;
    EditViewMenu* m_conversionMenu = nullptr;
    EditViewMenu* m_macroMenu = nullptr;
    TextFieldSingleLine* m_memo = nullptr;
    ShortcutRecorderView* m_hotKey = nullptr;
    QPushButton* m_registAndSend = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_regist = nullptr;
};
