#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QtGlobal>
#include <array>

// Labels of the popup's rows and of numbered menu items, and the keys that
// choose the rows.

// "1".."9", "0", "a".."z": the labels of numbered menu items.
inline constexpr std::array<QLatin1StringView, 36> MENU_LABELS = {
    QLatin1StringView("1"), QLatin1StringView("2"), QLatin1StringView("3"),
    QLatin1StringView("4"), QLatin1StringView("5"), QLatin1StringView("6"),
    QLatin1StringView("7"), QLatin1StringView("8"), QLatin1StringView("9"),
    QLatin1StringView("0"), QLatin1StringView("a"), QLatin1StringView("b"),
    QLatin1StringView("c"), QLatin1StringView("d"), QLatin1StringView("e"),
    QLatin1StringView("f"), QLatin1StringView("g"), QLatin1StringView("h"),
    QLatin1StringView("i"), QLatin1StringView("j"), QLatin1StringView("k"),
    QLatin1StringView("l"), QLatin1StringView("m"), QLatin1StringView("n"),
    QLatin1StringView("o"), QLatin1StringView("p"), QLatin1StringView("q"),
    QLatin1StringView("r"), QLatin1StringView("s"), QLatin1StringView("t"),
    QLatin1StringView("u"), QLatin1StringView("v"), QLatin1StringView("w"),
    QLatin1StringView("x"), QLatin1StringView("y"), QLatin1StringView("z"),
};

// Entry i - 1 labels list row i. Rows 37-72 are chosen with Ctrl held, so
// their labels carry Ctrl's sign "^".
inline constexpr std::array<QLatin1StringView, 72> LIST_LABELS = {
    QLatin1StringView("1"), QLatin1StringView("2"), QLatin1StringView("3"),
    QLatin1StringView("4"), QLatin1StringView("5"), QLatin1StringView("6"),
    QLatin1StringView("7"), QLatin1StringView("8"), QLatin1StringView("9"),
    QLatin1StringView("0"), QLatin1StringView("a"), QLatin1StringView("b"),
    QLatin1StringView("c"), QLatin1StringView("d"), QLatin1StringView("e"),
    QLatin1StringView("f"), QLatin1StringView("g"), QLatin1StringView("h"),
    QLatin1StringView("i"), QLatin1StringView("j"), QLatin1StringView("k"),
    QLatin1StringView("l"), QLatin1StringView("m"), QLatin1StringView("n"),
    QLatin1StringView("o"), QLatin1StringView("p"), QLatin1StringView("q"),
    QLatin1StringView("r"), QLatin1StringView("s"), QLatin1StringView("t"),
    QLatin1StringView("u"), QLatin1StringView("v"), QLatin1StringView("w"),
    QLatin1StringView("x"), QLatin1StringView("y"), QLatin1StringView("z"),
    QLatin1StringView("^1"), QLatin1StringView("^2"), QLatin1StringView("^3"),
    QLatin1StringView("^4"), QLatin1StringView("^5"), QLatin1StringView("^6"),
    QLatin1StringView("^7"), QLatin1StringView("^8"), QLatin1StringView("^9"),
    QLatin1StringView("^0"), QLatin1StringView("^a"), QLatin1StringView("^b"),
    QLatin1StringView("^c"), QLatin1StringView("^d"), QLatin1StringView("^e"),
    QLatin1StringView("^f"), QLatin1StringView("^g"), QLatin1StringView("^h"),
    QLatin1StringView("^i"), QLatin1StringView("^j"), QLatin1StringView("^k"),
    QLatin1StringView("^l"), QLatin1StringView("^m"), QLatin1StringView("^n"),
    QLatin1StringView("^o"), QLatin1StringView("^p"), QLatin1StringView("^q"),
    QLatin1StringView("^r"), QLatin1StringView("^s"), QLatin1StringView("^t"),
    QLatin1StringView("^u"), QLatin1StringView("^v"), QLatin1StringView("^w"),
    QLatin1StringView("^x"), QLatin1StringView("^y"), QLatin1StringView("^z"),
};

// The X keycodes (Xorg evdev) of the keys that carry the first 36 labels on
// a US keyboard, in label order. Rows are chosen by key position, so they
// work whatever the layout; compare with QKeyEvent::nativeScanCode().
inline constexpr std::array<quint32, 36> LIST_KEY_CODES = {
    10, 11, 12, 13, 14, 15, 16, 17, 18, // 1 .. 9
    19,                                 // 0
    38, 56, 54, 40, 26, 41, 42, 43, 31, // a b c d e f g h i
    44, 45, 46, 58, 57, 32, 33, 24, 27, // j k l m n o p q r
    39, 28, 30, 55, 25, 53, 29, 52,     // s t u v w x y z
};

// The label of the 1-based position n, cycling through the 36 menu labels
// (position 37 is "1" again). Callers pass n >= 1.
QString menuKeyLabel(int n);
