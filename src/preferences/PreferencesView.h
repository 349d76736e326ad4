#pragma once

#include "preferences/PreferencesViewObsModel.h"

#include <QPointer>
#include <QWidget>

class PreferencesViewLogic;
class QTabWidget;

// The preferences window's content: a tab view of five pages (General,
// Screen, Colours, Hot keys, Version) in a 600 × 420 frame. Every new
// window shows General first. Each page reads the stored settings when it
// is built and stores every change at once.
class PreferencesView final : public QWidget {
    Q_OBJECT
public:
    // moc refuses nested Q_OBJECT classes, so the model is its own class.
    using ViewObsModel = PreferencesViewObsModel;

    static constexpr int Width = 600;
    static constexpr int Height = 420;
    enum Page { General, Screen, ColorScheme, HotKey, Version };

    explicit PreferencesView(PreferencesViewLogic& logic, QWidget* parent = nullptr);

    ViewObsModel& obsModel() const { return *m_obsModel; }
    PreferencesViewLogic* logic() const;
    QTabWidget* tabView() const { return m_tabView; }

private:
    ViewObsModel* m_obsModel;
    QPointer<PreferencesViewLogic> m_logic;
    QTabWidget* m_tabView;
};
