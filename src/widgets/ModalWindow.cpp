#include "widgets/ModalWindow.h"

#include "platform/WindowActivation.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

ModalWindow::ModalWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    // The controller owns the window and keeps it after closing.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

ModalWindow::~ModalWindow() = default;

void ModalWindow::setOnClose(std::function<void()> onClose)
{
    m_onClose = std::move(onClose);
}

void ModalWindow::setContentView(QWidget* view)
{
    if (m_contentView == view)
        return;
    delete m_contentView;
    m_contentView = view;
    if (view)
        layout()->addWidget(view);
}

void ModalWindow::setDefaultButton(QPushButton* button)
{
    if (m_defaultButton)
        m_defaultButton->setDefault(false);
    m_defaultButton = button;
    if (button) {
        button->setAutoDefault(false);
        // Drawn as the default button.
        button->setDefault(true);
    }
}

QPushButton* ModalWindow::defaultButton() const
{
    return m_defaultButton;
}

QAbstractButton* ModalWindow::cancelButton() const
{
    return m_cancelButton;
}

void ModalWindow::setCancelButton(QAbstractButton* button)
{
    m_cancelButton = button;
}

void ModalWindow::runModal(WindowActivation* activation)
{
    setWindowModality(Qt::ApplicationModal);
    if (activation) {
        activation->activate(this);
    } else {
        show();
        raise();
        activateWindow();
    }
    exec();
}

void ModalWindow::done(int result)
{
    closeOnce(result);
}

void ModalWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    closeOnce(QDialog::Rejected);
}

void ModalWindow::closeOnce(int result)
{
    // QDialog's own close handling may call back into done() or closeEvent();
    // a window already closed has nothing left to end.
    if (m_closing || (isHidden() && !m_onClose))
        return;
    m_closing = true;
    QDialog::done(result); // hides and ends this window's modal run
    m_closing = false;
    if (m_onClose) {
        auto onClose = std::move(m_onClose);
        m_onClose = nullptr;
        onClose();
    }
}

void ModalWindow::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    const auto press = [](QAbstractButton* button) {
        if (button && button->isVisible() && button->isEnabled())
            button->click();
    };
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        press(m_defaultButton);
        event->accept();
        return;
    }
    if (plain && event->key() == Qt::Key_Escape) {
        press(m_cancelButton);
        event->accept();
        return;
    }
    // QDialog::keyPressEvent would reject on Escape and press a default
    // button of its own choice on Return.
    QWidget::keyPressEvent(event);
}

void ModalWindow::showEvent(QShowEvent* event)
{
    // A focused push button in a QDialog takes Return for itself (autoDefault);
    // here Return belongs to the declared default button alone.
    const auto buttons = findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        button->setAutoDefault(false);
        if (button != m_defaultButton)
            button->setDefault(false);
    }
    QDialog::showEvent(event);
}
