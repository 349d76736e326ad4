#pragma once

#include "persistence/Settings.h"

#include <QLatin1StringView>
#include <QString>
#include <array>

// The eight list colours as one text: one line of six hexadecimal digits
// (RRGGBB) per colour, in a fixed order. The colour tab exports and imports
// it, keeps it in the three saved slots and writes its presets in it.
class ColorText final {
public:
    static constexpr int LINE_COUNT = 8;
    // The colours' keys in line order: the normal pair, the even rows' pair,
    // the two borders, the selected pair.
    static constexpr std::array<Settings::ColorKey, LINE_COUNT> KEYS{
        Settings::COLOR_NORMAL_BACK_GROUND,
        Settings::COLOR_NORMAL_TEXT,
        Settings::COLOR_NORMAL_BACK_GROUND_EVEN,
        Settings::COLOR_NORMAL_TEXT_EVEN,
        Settings::COLOR_BORDER,
        Settings::COLOR_BORDER_FOREGROUND,
        Settings::COLOR_SELECTED_BACK_GROUND,
        Settings::COLOR_SELECTED_TEXT,
    };
    // Each line followed by a line feed, the last one too.
    static constexpr QLatin1StringView COLOR_STRING_FORMAT{"%1\n%2\n%3\n%4\n%5\n%6\n%7\n%8\n"};

    using Lines = std::array<QString, LINE_COUNT>;

    // The written form of the lines.
    static QString format(const Lines& lines);
    // The written form of the eight texts stored now, exactly as stored
    // (each key's default text when it is absent).
    static QString makeColorString();

    struct Reading {
        enum Fault { None, LineCount, BadLine };
        Fault fault = None;
        // The eight lines as given, in their own digit case, when there is
        // no fault.
        Lines lines;
    };
    // Line breaks at both ends are dropped; then there must be exactly
    // eight lines (an empty line between two breaks counts), each of six
    // hexadecimal digits in either case. Blanks, tabs and "#" are not
    // dropped, and a vertical tab or a form feed inside breaks no line.
    static Reading read(const QString& text);

    ColorText() = delete;
};
