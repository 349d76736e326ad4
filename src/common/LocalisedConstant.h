#pragma once

#include <QString>
#include <optional>
#include <utility>

// A constant text taken from the string table at its first use and kept
// from then on. Main thread only.
class LocalisedConstant final {
public:
    explicit constexpr LocalisedConstant(const char* key) : m_key(key) {}
    LocalisedConstant(const LocalisedConstant&) = delete;
    LocalisedConstant& operator=(const LocalisedConstant&) = delete;

    const char* key() const { return m_key; }
    const QString& text() const;
    operator const QString&() const { return text(); }

    // Fills the text used as a format (multi-argument QString::arg).
    template <typename... Args>
    QString arg(Args&&... args) const
    {
        return text().arg(std::forward<Args>(args)...);
    }

private:
    const char* m_key;
    mutable std::optional<QString> m_text;
};
