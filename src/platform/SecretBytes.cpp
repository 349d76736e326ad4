/*
 * Owns one heap buffer and overwrites it before release; a buffer exists exactly when the size is
 * above zero.
 */
#include "platform/SecretBytes.h"

#include <cstring>
#include <string.h>

// A negative size counts as zero, and a new buffer starts zeroed.
SecretBytes::SecretBytes(qsizetype size)
    : m_data(size > 0 ? std::make_unique<char[]>(size_t(size)) : nullptr), m_size(size > 0 ? size : 0)
{
}

SecretBytes::SecretBytes(const char* data, qsizetype size)
    : SecretBytes(size)
{
    if (m_size > 0)
        std::memcpy(m_data.get(), data, size_t(m_size));
}

SecretBytes::~SecretBytes()
{
    clear();
}

SecretBytes::SecretBytes(SecretBytes&& other) noexcept
    : m_data(std::move(other.m_data)), m_size(other.m_size)
{
    // The moved-from object must not report a size for a buffer it no longer has.
    other.m_size = 0;
}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept
{
    if (this != &other) {
        // Assigning the pointer alone would free the old bytes unwiped.
        clear();
        m_data = std::move(other.m_data);
        m_size = other.m_size;
        other.m_size = 0;
    }
    return *this;
}

void SecretBytes::clear()
{
    if (m_data)
        explicit_bzero(m_data.get(), size_t(m_size)); // a plain memset may be optimised away
    m_data.reset();
    m_size = 0;
}

bool SecretBytes::operator==(const SecretBytes& other) const
{
    return m_size == other.m_size
        && (m_size == 0 || std::memcmp(m_data.get(), other.m_data.get(), size_t(m_size)) == 0);
}
