/*
 * Lets SQLite order text by ICU's root rules: a collator is opened for the connection, handed to
 * SQLite as the callback's context and used by the comparisons until SQLite drops the collation
 * and closes it.
 */
#include "platform/UnicodeCollation.h"

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>
#include <unicode/ucol.h>

namespace {

// The lengths are in bytes and SQLite does not promise a terminating NUL, so both go on to ICU.
int compare(void* collator, int leftLength, const void* left, int rightLength, const void* right)
{
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        ucol_strcollUTF8(static_cast<UCollator*>(collator), static_cast<const char*>(left), leftLength,
                         static_cast<const char*>(right), rightLength, &status);
    if (U_FAILURE(status))
        return 0;
    // SQLite looks only at the sign.
    return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}

} // namespace

bool installUnicodeCollation(sqlite3* connection)
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open("", &status);
    if (U_FAILURE(status))
        return false;
    const int result = sqlite3_create_collation_v2(connection, "tovaly_unicode", SQLITE_UTF8, collator, compare,
                                                   [](void* c) { ucol_close(static_cast<UCollator*>(c)); });
    // Unlike the other registrations, a failed one does not call the destructor.
    if (result != SQLITE_OK)
        ucol_close(collator);
    return result == SQLITE_OK;
}
