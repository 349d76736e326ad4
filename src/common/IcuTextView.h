#pragma once

#include <QString>
#include <unicode/unistr.h>
#include <unicode/utext.h>

// QString and ICU both hold UTF-16, so texts pass between them as buffers.
// For .cpp files only.

// A copy of the text, for ICU operations that rewrite it.
inline icu::UnicodeString toIcu(const QString& text)
{
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
}

inline QString fromIcu(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// A read-only UText over the QString's own buffer (no copy); the QString
// must outlive every use of it.
class IcuTextView final {
public:
    explicit IcuTextView(const QString& text)
    {
        UErrorCode status = U_ZERO_ERROR;
        m_text = utext_openUChars(&m_storage, reinterpret_cast<const char16_t*>(text.utf16()),
                                  int64_t(text.size()), &status);
        if (U_FAILURE(status))
            m_text = nullptr;
    }
    ~IcuTextView()
    {
        if (m_text)
            utext_close(m_text);
    }
    IcuTextView(const IcuTextView&) = delete;
    IcuTextView& operator=(const IcuTextView&) = delete;

    UText* get() const { return m_text; }

private:
    UText m_storage = UTEXT_INITIALIZER;
    UText* m_text = nullptr;
};
