#include "common/LabelTables.h"

QString menuKeyLabel(int n)
{
    const int count = int(MENU_LABELS.size());
    // Positions below 1 have no label of their own; they wrap like the rest
    // rather than index outside the table.
    const int index = (((n - 1) % count) + count) % count;
    return MENU_LABELS[size_t(index)];
}
