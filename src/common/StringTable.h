#pragma once

class QCoreApplication;

// Loads the program's id-based string table (qtTrId keys) from its resources.
// A key without a text shows the key itself.
bool installStringTable(QCoreApplication& app);
