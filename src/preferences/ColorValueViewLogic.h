#pragma once

#include "widgets/ModalViewLogicBase.h"

#include <QPointer>
#include <QString>
#include <functional>

class ColorValueView;
class ColorValueViewObsModel;

// The colour-text dialog, opened over the colour tab. In confirm mode it
// shows the colour text for copying, and OK only closes it. In read mode
// the user enters a colour text: OK checks it, hands it unchanged to
// cbComplete while the dialog is still open, then closes; Cancel, Escape and
// the title-bar button close without it. It stores nothing itself.
class ColorValueViewLogic final : public ModalViewLogicBase {
    Q_OBJECT
public:
    enum class ViewTypes { confirm, readValue };

    explicit ColorValueViewLogic(QObject* parent = nullptr);
    ~ColorValueViewLogic() override;

    // Called with the box's text, in read mode only, once it has passed the
    // check.
    std::function<void(const QString& colorValue)> cbComplete;

    using ModalViewLogicBase::showWindow;
    // Builds the dialog in its mode with the text in its box; the opener
    // runs it.
    void showWindow(ViewTypes viewType, const QString& colorValue);

    ColorValueView* contentView() const;
    ColorValueViewObsModel* obsModel() const;

    // "button.ok".
    void tapOk();
    // Shows on the dialog why its text is no colour text; false then.
    bool validateColorScheme();
    // "button.cancel" (Escape), read mode only.
    void cancel();

private:
    QPointer<ColorValueView> m_contentView;
};
