#pragma once

#include <QString>
#include <memory>

class ExcludeApp;
struct ApplicationIdentity;

// The applications whose copies are not recorded (ExcludeAppDao::shared()).
// Identifiers are compared as window systems name applications:
// case-insensitively, against the WM_CLASS class or the desktop-file id.
class ExcludeAppService final {
public:
    // The first row by name that the identity matches; none for an empty
    // identity.
    std::shared_ptr<ExcludeApp> getExcludeApp(const ApplicationIdentity& identity) const;
    // The same for one identifier (the manager's check for a listed one).
    std::shared_ptr<ExcludeApp> getExcludeApp(const QString& identifier) const;

    // A new row, stored (a failed write is swallowed) and returned either
    // way; nullptr, and nothing stored, for an empty identifier, which could
    // never match. No check for a row with the same identifier.
    std::shared_ptr<ExcludeApp> addExcludeApp(const QString& identifier, const QString& name);
};
