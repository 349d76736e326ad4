#pragma once

#include <string_view>

struct sqlite3;

// Unicode case-insensitive substring test over UTF-8 texts: both sides are
// case-folded (ICU full default folding, so "STRASSE" holds "straße") and
// the folded needle is searched in the folded haystack. The empty needle is
// found in every text.
bool containsIgnoringCase(std::string_view haystack, std::string_view needle);

// Registers the test as the SQL function tovaly_contains_ci(haystack, needle)
// on the connection; NULL in, NULL out.
bool installCaseInsensitiveContains(sqlite3* connection);
