#pragma once

#include "platform/HotKeyCombination.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class KeyboardLayout;
class QPushButton;
class QToolButton;
class QKeyEvent;

// Shows a hot key and lets the user record a new one or clear it.
//
// A click on the face starts recording: the keyboard is grabbed, and the
// next key with Ctrl, Alt or Super (or a function key, with or without
// modifiers) is recorded, or a double tap of one modifier (pressed and
// released twice with nothing else between, the second press within the
// double-click interval of the first). With Shift held, the key is the one
// the layout has without Shift: Ctrl+Shift+1 is the "1" key, not "!".
// Escape, a second click, or the window losing the keyboard cancel. The
// clear button gives no hot key.
//
// `combination` is the binding: setCombination shows a value from the
// program and reports nothing; a value the user records or clears is stored,
// announced through combinationEdited, and then handed to onChange.
class ShortcutRecorderView final : public QWidget {
    Q_OBJECT
public:
    using OnChange = std::function<void(const std::optional<HotKeyCombination>&)>;

    explicit ShortcutRecorderView(const std::optional<HotKeyCombination>& combination,
                                  OnChange onChange = {}, QWidget* parent = nullptr);
    ~ShortcutRecorderView() override;

    // The layout that names a key pressed with Shift; the X server's unless
    // a test gives another. It must outlive the view.
    void setKeyboardLayout(const KeyboardLayout& layout) { m_layout = &layout; }

    std::optional<HotKeyCombination> combination() const { return m_combination; }
    void setCombination(const std::optional<HotKeyCombination>& combination);

    bool isRecording() const { return m_recording; }
    void startRecording();
    void cancelRecording();

    // The text the face shows now.
    QString faceText() const;

Q_SIGNALS:
    void combinationEdited(const std::optional<HotKeyCombination>& combination);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void keyPressed(QKeyEvent* event);
    void keyReleased(QKeyEvent* event);
    void stopRecording();
    void userChanged(const std::optional<HotKeyCombination>& combination);
    void resetTaps();
    void refresh();
    int recordedKey(const QKeyEvent& event) const;

    std::unique_ptr<KeyboardLayout> m_serverLayout;
    const KeyboardLayout* m_layout = nullptr;
    std::optional<HotKeyCombination> m_combination;
    OnChange m_onChange;
    QPushButton* m_face = nullptr;
    QToolButton* m_clear = nullptr;
    bool m_recording = false;

    // Double-tap tracking: which modifier, and how far the taps have got.
    enum class TapStage { None, FirstDown, FirstUp, SecondDown };
    TapStage m_tapStage = TapStage::None;
    quint32 m_tapModifier = 0;
    quint64 m_tapPressTime = 0;
};
