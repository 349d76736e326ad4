#pragma once

struct sqlite3;

// Registers the collation tovaly_unicode: the ICU root collator, so texts
// sort as people read them ("apple" < "Banana" < "cherry", "Äpfel" beside
// "Apfel") rather than by byte values.
bool installUnicodeCollation(sqlite3* connection);
