#pragma once

// Adds that many history entries of one to four short sentences, a minute
// apart and ending 200 days ago, to the installed database, a thousand per
// transaction.
void fillHistory(int entries);
