#pragma once

class FrontApplication;
class HotKeyCenter;
class KeyStroker;
class KeyboardLayout;
class Keychain;
class Pasteboard;
class WindowActivation;

// The platform layers the service container works over. A layer left null
// is made by the container: the real one over X11 or the Secret Service.
// Tests hand in fakes; whatever is handed in must outlive the container.
struct PlatformLayers {
    Keychain* keychain = nullptr;
    Pasteboard* pasteboard = nullptr;
    KeyboardLayout* keyboardLayout = nullptr;
    HotKeyCenter* hotKeyCenter = nullptr;
    KeyStroker* keyStroker = nullptr;
    FrontApplication* frontApplication = nullptr;
    WindowActivation* windowActivation = nullptr;
};
