#pragma once

#include <QString>
#include <variant>

// The one argument of a predicate (the %@ of its format): a text or a
// Boolean. Literals are taken as text, never as a Boolean.
class PredicateValue final {
public:
    PredicateValue(const QString& text) : m_value(text) {}
    PredicateValue(const char* text) : m_value(QString::fromUtf8(text)) {}
    PredicateValue(bool flag) : m_value(flag) {}

    bool isText() const { return std::holds_alternative<QString>(m_value); }
    bool isBoolean() const { return std::holds_alternative<bool>(m_value); }
    QString text() const { return isText() ? std::get<QString>(m_value) : QString(); }
    bool boolean() const { return isBoolean() && std::get<bool>(m_value); }

private:
    std::variant<QString, bool> m_value;
};
