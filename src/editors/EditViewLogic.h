#pragma once

#include "engine/ConversionType.h"
#include "engine/SnippetMacroType.h"
#include "platform/HotKeyCombination.h"
#include "widgets/ModalViewLogicBase.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class EditView;
class EditViewObsModel;
class TextFormatting;

// The entry editor: the modal dialog in which the user edits a history
// entry's text, or a snippet's text with its memo and hot key. It stores
// nothing itself: on "button.regist" (or "regist-and-send") it checks the
// input, hands it to the opener's callbacks while the dialog is still open,
// then closes.
//
// The opener calls showWindow, sets the fields and callbacks it needs (and
// setSnippetData for an existing snippet), then runs window() modally.
class EditViewLogic : public ModalViewLogicBase {
    Q_OBJECT
public:
    enum class EditTypes {
        clipBoard, // a history entry: "regist-and-send" is offered
        snippet,   // memo, hot key and macros; uniqueness and hot-key checks
        fifo,      // a queue entry: as clipBoard, without "regist-and-send"
    };

    explicit EditViewLogic(QObject* parent = nullptr);
    ~EditViewLogic() override;

    // The group of the snippet; its text must be unique in it.
    std::optional<QString> snippetGroupKey;
    // The edited snippet (none for a new one), which the checks leave out.
    std::optional<QString> snippetKey;
    std::function<void(const QString& text)> cbCompleteEdit;
    std::function<void(const QString& text, const QString& memo, const std::optional<HotKeyCombination>& hotKey)>
        cbCompleteSnippetEdit;
    std::function<void(const QString& text)> cbCompleteEditWithSend;

    using ModalViewLogicBase::showWindow;
    // Builds the dialog with the text (empty when none); does not show it.
    virtual void showWindow(const std::optional<QString>& text, EditTypes editTypes);
    // For an existing snippet; after showWindow.
    virtual void setSnippetData(const QString& memo, const std::optional<HotKeyCombination>& hotKey);

    EditView* contentView() const;
    // The edited values; null before showWindow.
    EditViewObsModel* obsModel() const;
    EditTypes editTypes() const { return m_editTypes; }

    // "button.regist": validates, then cbCompleteEdit and
    // cbCompleteSnippetEdit in that order, then closes.
    void completeEdit();
    // "regist-and-send": validates, then cbCompleteEditWithSend, then closes.
    void completeEditWithSend();
    // "button.cancel": closes without a callback.
    void cancel();
    // Shows the first failure as a sheet on the dialog and returns false.
    bool validate();

    // The menus' actions, each on the whole text.
    void applyTextFormatting(const TextFormatting& rule);
    void convertText(ConversionType type);
    void insertMacro(SnippetMacroType type);

private:
    void handOverAndClose(const std::function<void()>& callbacks);
    void closeWindow();

    QPointer<EditView> m_contentView;
    EditTypes m_editTypes = EditTypes::clipBoard;
};
