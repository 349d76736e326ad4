#pragma once

#include <QWidget>

class ClipBoardService;
class FormNumberInputText;
class QCheckBox;

// The General tab: whether choosing an entry also pastes it, and how many
// entries the history keeps. A smaller history size trims the stored history
// at once.
class TabGeneralView final : public QWidget {
    Q_OBJECT
public:
    explicit TabGeneralView(ClipBoardService& clipBoardService, QWidget* parent = nullptr);

    QCheckBox* autoPasteBox() const { return m_autoPaste; }
    FormNumberInputText* historySizeRow() const { return m_historySize; }

private:
    QCheckBox* m_autoPaste = nullptr;
    FormNumberInputText* m_historySize = nullptr;
};
