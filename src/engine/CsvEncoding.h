#pragma once

// The character sets of the snippet CSV file.
enum class CsvEncoding {
    UTF8,
    // Shift_JIS as Japanese Windows programs write it (windows-31j, with the
    // NEC and IBM extensions such as "①").
    ShiftJIS,
};
