#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QPushButton;
class WindowActivation;

// The window of every dialog. However it closes (close(), the title-bar
// button, accept(), reject() or done()), it ends in one path: the window
// hides, onClose runs, and the dialog's modal run ends. The first close
// consumes onClose, so closing again never runs it twice.
//
// Return and Escape do only what the dialog declares: Return clicks the
// default button and Escape the cancel button, when set; without them both
// keys do nothing (Qt's own "Escape rejects" and "Return presses the focused
// button" are switched off). The window takes its size from its content view
// and cannot be resized.
class ModalWindow final : public QDialog {
    Q_OBJECT
public:
    explicit ModalWindow(QWidget* parent = nullptr);
    ~ModalWindow() override;

    void setOnClose(std::function<void()> onClose);
    bool hasOnClose() const { return static_cast<bool>(m_onClose); }

    // The dialog's view; the window owns it from here on.
    void setContentView(QWidget* view);
    QWidget* contentView() const { return m_contentView; }

    void setDefaultButton(QPushButton* button);
    QPushButton* defaultButton() const;
    void setCancelButton(QAbstractButton* button);
    QAbstractButton* cancelButton() const;

    // The opener's part: activates the window (through the platform layer
    // when given) and runs it application-modally; returns once it has
    // closed.
    void runModal(WindowActivation* activation = nullptr);

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void closeOnce(int result);

    std::function<void()> m_onClose;
    QPointer<QWidget> m_contentView;
    QPointer<QPushButton> m_defaultButton;
    QPointer<QAbstractButton> m_cancelButton;
    bool m_closing = false;
};
