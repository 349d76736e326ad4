/*
 * Stores and looks up secrets through blocking libsecret calls. Each operation connects to the
 * service, builds the attribute table, does its work and drops its references before it returns.
 * Failures travel as a description text, while a lookup that finds nothing is kept apart from one
 * that could not be carried out.
 */
#include "platform/SecretServiceKeychain.h"

#include <QByteArray>

#include <libsecret/secret.h>

namespace {

// The item's label, shown by keyring managers such as Seahorse.
constexpr const char* ITEM_LABEL = "Tovaly database key";

// Frees the error on every way out of a scope. The pointer must still be null when its address is
// passed to a GLib style call, so each call that can fail gets a holder of its own.
struct GErrorHolder {
    GError* error = nullptr;
    ~GErrorHolder()
    {
        if (error)
            g_error_free(error);
    }
    QString description() const { return error ? QString::fromUtf8(error->message) : QString(); }
};

// Exactly the two attributes; no schema, so libsecret adds no xdg:schema
// attribute and items written by other tools with the same two attributes
// are found as well.
GHashTable* itemAttributes(const QByteArray& service, const QByteArray& account)
{
    // The table frees its keys and values with g_free, which is why even the literal names are
    // duplicated. The copies also let callers pass temporary byte arrays.
    GHashTable* attributes = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
    g_hash_table_insert(attributes, g_strdup("service"), g_strdup(service.constData()));
    g_hash_table_insert(attributes, g_strdup("account"), g_strdup(account.constData()));
    return attributes;
}

// Returns a reference that the caller must release, or null with the reason in errorDescription if
// one was given. The session is opened here because secrets are transferred through it.
SecretService* connectToService(QString* errorDescription)
{
    GErrorHolder error;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error.error);
    if (!service && errorDescription)
        *errorDescription = error.error ? error.description() : QStringLiteral("no Secret Service");
    return service;
}

} // namespace

Keychain::Lookup SecretServiceKeychain::findSecret(const QString& service, const QString& account)
{
    // The status starts as Failed, so the error paths below fill in only the description.
    Lookup result;
    SecretService* secretService = connectToService(&result.errorDescription);
    if (!secretService)
        return result;

    GErrorHolder aliasError;
    SecretCollection* collection = secret_collection_for_alias_sync(
        secretService, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &aliasError.error);
    // The error is examined before the null check: both a failure and an absent collection give
    // null, and only the second may be reported as NotFound.
    if (aliasError.error) {
        result.errorDescription = aliasError.description();
        g_object_unref(secretService);
        return result;
    }
    if (!collection) {
        // No default collection yet: nothing can have been stored in it.
        result.status = Status::NotFound;
        g_object_unref(secretService);
        return result;
    }

    GHashTable* attributes = itemAttributes(service.toUtf8(), account.toUtf8());
    GErrorHolder searchError;
    // UNLOCK lets the Secret Service ask the user to unlock a locked
    // collection instead of reporting its items as missing.
    GList* items = secret_collection_search_sync(
        collection, nullptr, attributes,
        static_cast<SecretSearchFlags>(SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS), nullptr,
        &searchError.error);
    g_hash_table_unref(attributes);

    if (searchError.error) {
        result.errorDescription = searchError.description();
    } else if (!items) {
        result.status = Status::NotFound;
    } else {
        // Only the first match is used, even when several items carry the same two attributes.
        auto* item = static_cast<SecretItem*>(items->data);
        // An item can still be locked after the search, for instance when the user dismisses the
        // prompt. That counts as Failed, so a caller doesn't take an existing secret for a missing
        // one.
        SecretValue* value = secret_item_get_locked(item) ? nullptr : secret_item_get_secret(item);
        if (!value) {
            result.errorDescription = QStringLiteral("the item is locked");
        } else {
            gsize length = 0;
            const gchar* data = secret_value_get(value, &length);
            // The bytes are copied with their explicit length into a buffer that wipes itself,
            // before the reference to the value is dropped.
            result.secret = SecretBytes(data, qsizetype(length));
            result.status = Status::Found;
            secret_value_unref(value); // libsecret keeps values in wiped memory
        }
    }
    // Frees the list along with the reference it holds on each item; an empty list is null and
    // needs no special case.
    g_list_free_full(items, g_object_unref);
    g_object_unref(collection);
    g_object_unref(secretService);
    return result;
}

bool SecretServiceKeychain::addSecret(const QString& service, const QString& account, const SecretBytes& secret,
                                      QString* errorDescription)
{
    SecretService* secretService = connectToService(errorDescription);
    if (!secretService)
        return false;

    GHashTable* attributes = itemAttributes(service.toUtf8(), account.toUtf8());
    // An empty SecretBytes has a null data pointer, so an empty text with length 0 takes its
    // place.
    SecretValue* value = secret_value_new(secret.data() ? secret.data() : "", gssize(secret.size()), "text/plain");
    GErrorHolder error;
    const gboolean stored = secret_service_store_sync(secretService, nullptr, attributes, SECRET_COLLECTION_DEFAULT,
                                                      ITEM_LABEL, value, nullptr, &error.error);
    secret_value_unref(value);
    g_hash_table_unref(attributes);
    g_object_unref(secretService);

    // The description is written only on failure; after a success the caller's string keeps what
    // it held.
    if (!stored && errorDescription)
        *errorDescription = error.error ? error.description() : QStringLiteral("the item was not stored");
    return stored;
}
