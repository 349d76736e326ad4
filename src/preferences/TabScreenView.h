#pragma once

#include <QPointer>
#include <QWidget>

class FormNumberInputText;
class PPWindow;
class QCheckBox;

// The Screen tab: the popup's width, border width and rows per page, and its
// four switches. Every change is stored at once; the popup's shadow is also
// set on the popup window at once, and again whenever the tab is shown.
class TabScreenView final : public QWidget {
    Q_OBJECT
public:
    // popup: the popup window, present for the whole run; may be null.
    explicit TabScreenView(PPWindow* popup, QWidget* parent = nullptr);

    // Sets the popup window's shadow to the stored setting.
    void applyScreenShadow();

    FormNumberInputText* screenWidthRow() const { return m_screenWidth; }
    FormNumberInputText* screenBorderWidthRow() const { return m_screenBorderWidth; }
    FormNumberInputText* clipBoardListCountRow() const { return m_clipBoardListCount; }
    QCheckBox* screenShadowBox() const { return m_screenShadow; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<PPWindow> m_popup;
    FormNumberInputText* m_screenWidth = nullptr;
    FormNumberInputText* m_screenBorderWidth = nullptr;
    FormNumberInputText* m_clipBoardListCount = nullptr;
    QCheckBox* m_screenShadow = nullptr;
};
