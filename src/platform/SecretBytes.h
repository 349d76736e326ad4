#pragma once

#include <QtGlobal>
#include <memory>

// A buffer for key material: move-only, wiped when it is cleared, replaced
// or destroyed, so no copy of a key outlives its use.
class SecretBytes final {
public:
    SecretBytes() = default;
    explicit SecretBytes(qsizetype size);
    SecretBytes(const char* data, qsizetype size);
    ~SecretBytes();

    SecretBytes(SecretBytes&& other) noexcept;
    SecretBytes& operator=(SecretBytes&& other) noexcept;
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    char* data() { return m_data.get(); }
    const char* data() const { return m_data.get(); }
    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }

    // Wipes and releases the buffer.
    void clear();

    bool operator==(const SecretBytes& other) const;

private:
    std::unique_ptr<char[]> m_data;
    qsizetype m_size = 0;
};
