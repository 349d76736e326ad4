/*
 * Chooses a translated name by mode; without a default case, compilers can warn of an unhandled
 * one.
 */
#include "main_screen/QueueName.h"

QString queueName(FIFOModeTypes mode)
{
    switch (mode) {
    case FIFOModeTypes::fifo:
        return qtTrId("fifo");
    case FIFOModeTypes::lifo:
        return qtTrId("lifo");
    case FIFOModeTypes::none:
        break;
    }
    return QString();
}
