// The CSV file's character sets on any bytes and any UTF-16 text: what
// decodes encodes back to the same bytes (UTF-8) or the same text
// (Shift_JIS, which has several byte forms of some characters), and an
// encoded text counts every character it had to replace.

#include "FuzzSupport.h"
#include "engine/CsvTextCodec.h"

namespace {

// The text with each lone surrogate as U+FFFD, and their number.
QString withReplacedSurrogates(const QString& text, qsizetype& lone)
{
    QString result;
    lone = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result.append(c);
            result.append(text.at(++i));
        } else if (c.isSurrogate()) {
            result.append(QChar(QChar::ReplacementCharacter));
            ++lone;
        } else {
            result.append(c);
        }
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);

    if (const std::optional<QString> text = CsvTextCodec::decode(input, CsvEncoding::UTF8)) {
        const CsvTextCodec::Encoded encoded = CsvTextCodec::encode(*text, CsvEncoding::UTF8);
        FUZZ_CHECK(encoded.ok && encoded.replaced == 0);
        const QByteArray withoutMark = input.startsWith("\xEF\xBB\xBF") ? input.mid(3) : input;
        FUZZ_CHECK(encoded.data == withoutMark);
    }

    if (const std::optional<QString> text = CsvTextCodec::decode(input, CsvEncoding::ShiftJIS)) {
        const CsvTextCodec::Encoded encoded = CsvTextCodec::encode(*text, CsvEncoding::ShiftJIS);
        FUZZ_CHECK(encoded.ok && encoded.replaced == 0);
        FUZZ_CHECK(CsvTextCodec::decode(encoded.data, CsvEncoding::ShiftJIS) == text);
    }

    const QString text = fuzz::utf16(input);
    qsizetype lone = 0;
    const QString replaced = withReplacedSurrogates(text, lone);
    const CsvTextCodec::Encoded utf8 = CsvTextCodec::encode(text, CsvEncoding::UTF8);
    FUZZ_CHECK(utf8.ok && utf8.replaced == lone);
    // A leading U+FEFF reads back as a byte-order mark.
    const bool marked = replaced.startsWith(QChar(QChar::ByteOrderMark));
    FUZZ_CHECK(CsvTextCodec::decode(utf8.data, CsvEncoding::UTF8) == (marked ? replaced.mid(1) : replaced));

    const CsvTextCodec::Encoded shiftJis = CsvTextCodec::encode(text, CsvEncoding::ShiftJIS);
    FUZZ_CHECK(shiftJis.ok && shiftJis.replaced >= lone);
    const std::optional<QString> back = CsvTextCodec::decode(shiftJis.data, CsvEncoding::ShiftJIS);
    FUZZ_CHECK(back);
    if (shiftJis.replaced == 0)
        FUZZ_CHECK(CsvTextCodec::encode(*back, CsvEncoding::ShiftJIS).data == shiftJis.data);
    return 0;
}
