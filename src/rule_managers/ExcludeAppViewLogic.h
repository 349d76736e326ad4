#pragma once

#include "widgets/ModalViewLogicBase.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class ExcludeApp;
class ExcludeAppView;
class QFileDialog;
template <class T>
class ListViewObsModel;

// The excluded-application manager: the applications whose copies are not
// recorded while one of their windows is in front, added by choosing their
// desktop entries, several at a time, and deleted one by one. Each change
// is stored at once and counts from the next copy on. Opened from the tray;
// closed by its title-bar button.
class ExcludeAppViewLogic final : public ModalViewLogicBase {
    Q_OBJECT
public:
    explicit ExcludeAppViewLogic(QObject* parent = nullptr);
    ~ExcludeAppViewLogic() override;

    // Builds the window and loads every application, by name.
    void showWindow() override;

    ExcludeAppView* contentView() const;
    // The rows; null before showWindow.
    ListViewObsModel<ExcludeApp>* obsModel() const;
    // The chooser, while it is open.
    QFileDialog* openPanel() const;

    // "button.new": the chooser of desktop entries, window-modal on the
    // manager.
    void addApp();
    // Adds every chosen entry, in the chooser's order.
    void addSelectedApps(const QStringList& paths);
    // Adds the application of one desktop entry, unless the entry names
    // none or one already listed (its identifier in any letter case).
    void addAppBundle(const QString& path);
    // Asks, then deletes the selected application.
    void confirmDelete();
    // True when the application is no longer stored.
    bool deleteExcludeApp(const std::shared_ptr<ExcludeApp>& row);

private:
    QPointer<ExcludeAppView> m_contentView;
    QPointer<QFileDialog> m_openPanel;
};
