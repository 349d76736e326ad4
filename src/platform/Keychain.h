#pragma once

#include "platform/SecretBytes.h"

#include <QString>

// The store of generic-password items: one secret per (service, account),
// kept in the user's default collection.
class Keychain {
public:
    enum class Status {
        Found,
        NotFound,
        // The store cannot answer: not running, locked, refused. This is not
        // "not found": the item may well exist.
        Failed,
    };

    struct Lookup {
        Status status = Status::Failed;
        SecretBytes secret;      // the item's bytes as stored, when Found
        QString errorDescription; // never holds secret data
    };

    virtual ~Keychain() = default;

    virtual Lookup findSecret(const QString& service, const QString& account) = 0;
    // Adds an item with exactly the attributes service and account. False
    // (with a description that holds no secret data) when the store refuses.
    virtual bool addSecret(const QString& service, const QString& account, const SecretBytes& secret,
                           QString* errorDescription = nullptr) = 0;
};
