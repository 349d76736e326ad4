#pragma once

#include "widgets/ModalViewLogicBase.h"

#include <QPointer>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class TextFormatting;
class TextFormattingEditView;
class TextFormattingEditViewObsModel;

// The rule editor: one ordinary rule (types 1 to 10), new or stored, with a
// test that applies the rule as the form holds it. It stores nothing: OK
// checks the form and hands its values, as they stand, to the opener while
// the editor is still open, then closes; the service that stores them keeps
// only what the type uses.
//
// The opener calls showWindow, sets cbCompleteEdit, then runs window().
class TextFormattingEditViewLogic final : public ModalViewLogicBase {
    Q_OBJECT
public:
    using CompleteEdit = std::function<void(const std::shared_ptr<TextFormatting>& rule, const QString& name,
                                            qint64 type, const QString& value1, const QString& value2,
                                            bool useRegex, bool notDisplayList)>;

    explicit TextFormattingEditViewLogic(QObject* parent = nullptr);
    ~TextFormattingEditViewLogic() override;

    // The rule edited; null for a new one.
    std::shared_ptr<TextFormatting> textFormatting;
    CompleteEdit cbCompleteEdit;

    using ModalViewLogicBase::showWindow;
    // Builds the dialog over the rule, or empty for a new one.
    void showWindow(const std::shared_ptr<TextFormatting>& rule);

    TextFormattingEditView* contentView() const;
    // The form; null before showWindow.
    TextFormattingEditViewObsModel* obsModel() const;

    // The types that take the two values: replacement and the insertions.
    static bool isValueType(qint64 type);
    bool isValueType() const;
    // A name is required; a replacement by regular expression must compile.
    // Shows the first failure as a sheet and gives false.
    bool validate();
    // "->": validates, then puts the rule applied to the sample into the
    // result. Stores nothing.
    void updateTestResult();
    // OK: validates, hands the form to cbCompleteEdit, closes.
    void completeEdit();
    // Cancel: closes, reporting nothing.
    void cancel();

private:
    void closeWindow();

    QPointer<TextFormattingEditView> m_contentView;
};
