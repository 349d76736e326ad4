/*
 * Records a hot key by watching the events of the face button while it holds the keyboard grab.
 * eventFilter() sends presses to keyPressed() and releases to keyReleased(): the first takes an
 * ordinary key with its modifiers, and both together step the double-tap stages. A finished
 * recording goes through stopRecording(), which frees the grab, and then userChanged(), which
 * stores and reports the value. Losing the focus, being hidden or the window going inactive only
 * stops the recording, so the old value stays.
 */
#include "widgets/ShortcutRecorderView.h"

#include "common/HotKeyText.h"
#include "platform/XkbKeyboardLayout.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleHints>
#include <QToolButton>

namespace {

// Our flag for a modifier key itself; 0 for keys like AltGr or Caps Lock,
// which never make a hot key.
quint32 modifierOfKey(int key)
{
    switch (key) {
    case Qt::Key_Control:
        return HotKeyCombination::Command;
    case Qt::Key_Alt:
        return HotKeyCombination::Option;
    case Qt::Key_Shift:
        return HotKeyCombination::Shift;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return HotKeyCombination::Control;
    default:
        return 0;
    }
}

// Wider than modifierOfKey(): AltGr, the lock keys and Hyper count here too, so keyPressed()
// treats them as a break in the tapping and not as a key to record.
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Shift:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

// Keypad and other flags are dropped; Ctrl+Shift, for example, gives Command | Shift.
quint32 combinationModifiers(Qt::KeyboardModifiers modifiers)
{
    quint32 flags = 0;
    if (modifiers & Qt::ControlModifier)
        flags |= HotKeyCombination::Command;
    if (modifiers & Qt::AltModifier)
        flags |= HotKeyCombination::Option;
    if (modifiers & Qt::ShiftModifier)
        flags |= HotKeyCombination::Shift;
    if (modifiers & Qt::MetaModifier)
        flags |= HotKeyCombination::Control;
    return flags;
}

} // namespace

ShortcutRecorderView::ShortcutRecorderView(const std::optional<HotKeyCombination>& combination,
                                           OnChange onChange, QWidget* parent)
    : QWidget(parent)
    , m_serverLayout(std::make_unique<XkbKeyboardLayout>())
    , m_layout(m_serverLayout.get())
    , m_combination(combination)
    , m_onChange(std::move(onChange))
    , m_face(new QPushButton(this))
    , m_clear(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_face, 1);
    layout->addWidget(m_clear);

    // Return in a dialog must not start a recording through the face.
    m_face->setAutoDefault(false);
    m_face->setCheckable(true);
    m_face->setToolTip(qtTrId("recorder.hint"));
    m_face->installEventFilter(this);

    m_clear->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
    m_clear->setAutoRaise(true);
    m_clear->setToolTip(qtTrId("recorder.clear"));

    // The checkable face toggles itself on a click; refresh() then sets its checked state from
    // m_recording, which has the last word.
    connect(m_face, &QPushButton::clicked, this, [this] {
        if (m_recording)
            cancelRecording();
        else
            startRecording();
    });
    connect(m_clear, &QToolButton::clicked, this, [this] {
        stopRecording();
        userChanged(std::nullopt);
    });
    refresh();
}

ShortcutRecorderView::~ShortcutRecorderView()
{
    // The face still exists here, since the QWidget destructor deletes child widgets later, so a
    // grab can be released.
    stopRecording();
}

void ShortcutRecorderView::setCombination(const std::optional<HotKeyCombination>& combination)
{
    m_combination = combination;
    refresh();
}

void ShortcutRecorderView::startRecording()
{
    if (m_recording)
        return;
    m_recording = true;
    resetTaps();
    // The face needs the focus because its FocusOut is what cancels the recording.
    m_face->setFocus(Qt::OtherFocusReason);
    m_face->grabKeyboard();
    refresh();
}

void ShortcutRecorderView::cancelRecording()
{
    stopRecording();
}

void ShortcutRecorderView::stopRecording()
{
    if (!m_recording)
        return;
    // Cleared before the release, so that events arriving from here on pass through the filter
    // untouched.
    m_recording = false;
    m_face->releaseKeyboard();
    resetTaps();
    refresh();
}

void ShortcutRecorderView::userChanged(const std::optional<HotKeyCombination>& combination)
{
    m_combination = combination;
    // The face is updated before anyone is told, so a listener sees the new state. It may call
    // setCombination() without causing a loop, as that reports nothing.
    refresh();
    Q_EMIT combinationEdited(combination);
    if (m_onChange)
        m_onChange(combination);
}

QString ShortcutRecorderView::faceText() const
{
    if (m_recording)
        return qtTrId("recorder.type-shortcut");
    if (!m_combination)
        return qtTrId("recorder.click-to-record");
    return hotKeyDisplayText(*m_combination);
}

void ShortcutRecorderView::refresh()
{
    m_face->setText(faceText());
    m_face->setChecked(m_recording);
    m_clear->setEnabled(m_combination.has_value());
}

void ShortcutRecorderView::resetTaps()
{
    // m_tapPressTime may stay stale: it is read only in FirstUp, which is reached only after a
    // press has set it.
    m_tapStage = TapStage::None;
    m_tapModifier = 0;
}

bool ShortcutRecorderView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_face || !m_recording)
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Every key belongs to the recording, not to the window's shortcuts.
        event->accept();
        return true;
    // Returning true keeps the button from acting on the key itself, such as Space clicking it.
    case QEvent::KeyPress:
        keyPressed(static_cast<QKeyEvent*>(event));
        return true;
    case QEvent::KeyRelease:
        keyReleased(static_cast<QKeyEvent*>(event));
        return true;
    case QEvent::FocusOut:
    case QEvent::Hide:
        cancelRecording();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ShortcutRecorderView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        cancelRecording();
    else if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

void ShortcutRecorderView::keyPressed(QKeyEvent* event)
{
    const int key = event->key();
    const quint32 modifiers = combinationModifiers(event->modifiers());

    if (isModifierKey(key)) {
        // A held modifier repeats, but that is still one tap.
        if (event->isAutoRepeat())
            return;
        // Masking out the key's own flag leaves the other modifiers: Ctrl pressed with Shift held
        // leaves Shift, which breaks the tapping.
        const quint32 modifier = modifierOfKey(key);
        // The key's own flag may or may not be in the event's state.
        if (modifier == 0 || (modifiers & ~modifier) != 0) {
            resetTaps();
            return;
        }
        // Like a double click, counted from one press to the next, in the
        // events' own time: the events may be handled later than they happened.
        const quint64 interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        const quint64 now = event->timestamp();
        // With an interval of 400, presses at 1000 and 1300 make a double tap, while a second
        // press at 1500 counts as a new first one. The >= test keeps the unsigned subtraction from
        // wrapping when a timestamp is earlier than the last.
        if (m_tapStage == TapStage::FirstUp && m_tapModifier == modifier && now >= m_tapPressTime
            && now - m_tapPressTime <= interval) {
            m_tapStage = TapStage::SecondDown;
        } else {
            m_tapStage = TapStage::FirstDown;
            m_tapModifier = modifier;
            m_tapPressTime = now;
        }
        return;
    }

    // An ordinary key between taps ends the sequence, even when it is not recorded.
    resetTaps();
    // The modifiers are not looked at, so Ctrl+Escape cancels as well.
    if (key == Qt::Key_Escape) {
        cancelRecording();
        return;
    }
    // Keys that would take a key away from typing are passed over.
    const auto combination = HotKeyCombination::withKey(recordedKey(*event), modifiers);
    // The grab is released before listeners run. A key that is not recordable leaves the recording
    // going.
    if (combination && combination->isRecordable()) {
        stopRecording();
        userChanged(*combination);
    }
}

int ShortcutRecorderView::recordedKey(const QKeyEvent& event) const
{
    // Qt names the key by what it types with Shift ("!" for Shift+1), which
    // depends on the layout and reads oddly with Shift in front.
    if (event.modifiers() & Qt::ShiftModifier) {
        // On 0 the key falls back to the one Qt reports.
        if (const int unshifted = m_layout->unshiftedKey(event.nativeScanCode()))
            return unshifted;
    }
    return event.key();
}

void ShortcutRecorderView::keyReleased(QKeyEvent* event)
{
    if (event->isAutoRepeat() || !isModifierKey(event->key()))
        return;
    const quint32 modifier = modifierOfKey(event->key());
    if (modifier == 0 || modifier != m_tapModifier) {
        resetTaps();
        return;
    }
    // Ctrl down, up, down, up runs through FirstDown, FirstUp and SecondDown, and is recorded on
    // the second release. The value is built before stopRecording() clears the tap state.
    if (m_tapStage == TapStage::FirstDown) {
        m_tapStage = TapStage::FirstUp;
    } else if (m_tapStage == TapStage::SecondDown) {
        const auto combination = HotKeyCombination::doubledModifier(modifier);
        stopRecording();
        if (combination)
            userChanged(*combination);
    }
}
