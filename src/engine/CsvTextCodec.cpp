/*
 * Converts CSV text to and from the bytes of a file, with Qt's codecs for UTF-8 and an ICU
 * converter for Shift_JIS. The two directions treat bad input differently. Encoding puts a
 * substitute in place of what the character set cannot hold and reports how many were replaced, so
 * the caller can tell that text was lost. Decoding is strict and gives no text at all when a byte
 * sequence is invalid. Each call opens its own converter, so no state is carried between calls.
 */
#include "engine/CsvTextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <memory>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>

namespace {

constexpr const char* SHIFT_JIS_CONVERTER = "windows-31j";

// Lets every early return below close the converter.
struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter openShiftJis()
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(SHIFT_JIS_CONVERTER, &status));
    if (U_FAILURE(status))
        return nullptr;
    return converter;
}

// Substitutes like ICU's own callback, counting each character replaced.
void countingSubstitute(const void* context, UConverterFromUnicodeArgs* args, const UChar* codeUnits,
                        int32_t length, UChar32 codePoint, UConverterCallbackReason reason, UErrorCode* status)
{
    // ICU also calls this for events such as a reset or close of the converter, which replace no
    // character and must not be counted.
    if (reason == UCNV_UNASSIGNED || reason == UCNV_ILLEGAL || reason == UCNV_IRREGULAR)
        ++*static_cast<qsizetype*>(const_cast<void*>(context));
    // The null context asks ICU to substitute in every case; our own context is the counter and
    // would be misread as an option.
    UCNV_FROM_U_CALLBACK_SUBSTITUTE(nullptr, args, codeUnits, length, codePoint, reason, status);
}

const UChar* utf16(const QString& text)
{
    return reinterpret_cast<const UChar*>(text.utf16());
}

// Counts surrogates without a partner. For high, high, low the first is counted and the other two
// are skipped as a pair, giving 1.
qsizetype unpairedSurrogates(const QString& text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            ++count;
    }
    return count;
}

CsvTextCodec::Encoded encodeUtf8(const QString& text)
{
    // Stateless: a lone surrogate at the very end is replaced like one in
    // the middle, not held back for a next call that never comes.
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    CsvTextCodec::Encoded result;
    result.data = encoder.encode(text);
    result.ok = true;
    if (encoder.hasError())
        result.replaced = unpairedSurrogates(text);
    return result;
}

CsvTextCodec::Encoded encodeShiftJis(const QString& text)
{
    CsvTextCodec::Encoded result;
    const Converter converter = openShiftJis();
    if (!converter)
        return result;
    UErrorCode status = U_ZERO_ERROR;
    // The converter's own substitute (0xFCFC) would not read back.
    ucnv_setSubstChars(converter.get(), "?", 1, &status);
    // The counter is written through this pointer during the conversions below, so result must
    // stay in place until they are done.
    ucnv_setFromUCallBack(converter.get(), countingSubstitute, &result.replaced, nullptr, nullptr, &status);
    if (U_FAILURE(status))
        return result;

    const auto length = int32_t(text.size());
    // With no buffer ICU only measures: it returns the length needed and reports an overflow,
    // which is the expected outcome here and not a failure.
    const int32_t needed = ucnv_fromUChars(converter.get(), nullptr, 0, utf16(text), length, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return result;
    // The preflight ran the callback already.
    result.replaced = 0;
    ucnv_reset(converter.get());
    // ICU functions do nothing when handed a failed status, so the overflow from measuring has to
    // be cleared before the real conversion.
    status = U_ZERO_ERROR;
    // Exactly the measured size, with no room for a terminating NUL, which ICU reports as a mere
    // warning. For "a😀" that is 2 bytes, "a?", with one replacement.
    result.data.resize(needed);
    ucnv_fromUChars(converter.get(), result.data.data(), needed, utf16(text), length, &status);
    result.ok = U_SUCCESS(status) || status == U_STRING_NOT_TERMINATED_WARNING;
    if (!result.ok)
        result.data.clear();
    return result;
}

std::optional<QString> decodeUtf8(const QByteArray& data)
{
    // Stateless: a sequence cut off at the end is an error, not a wait for
    // more. A leading byte-order mark is skipped.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(data);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> decodeShiftJis(const QByteArray& data)
{
    const Converter converter = openShiftJis();
    if (!converter)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // Without this ICU would put replacement characters in place of invalid bytes and report
    // success.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    // windows-31j never yields more UTF-16 units than bytes.
    QString text(data.size(), Qt::Uninitialized);
    const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(text.data()),
                                         int32_t(text.size()), data.constData(), int32_t(data.size()), &status);
    if (U_FAILURE(status) || length > text.size())
        return std::nullopt;
    // Two-byte characters leave the buffer partly unused: "aあ" is 3 bytes but 2 units, so the
    // uninitialized rest is cut off.
    text.truncate(length);
    return text;
}

} // namespace

CsvTextCodec::Encoded CsvTextCodec::encode(const QString& text, CsvEncoding encoding)
{
    return encoding == CsvEncoding::ShiftJIS ? encodeShiftJis(text) : encodeUtf8(text);
}

std::optional<QString> CsvTextCodec::decode(const QByteArray& data, CsvEncoding encoding)
{
    return encoding == CsvEncoding::ShiftJIS ? decodeShiftJis(data) : decodeUtf8(data);
}
