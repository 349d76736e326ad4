#pragma once

#include <QString>

template <class T>
struct EntityTraits;

// Passkey of the constructors that the data-access layer uses to build an
// object from a stored row: they skip making a new key and date, which the
// row then overwrites. Only the entity mapping can make one.
class EntityLoad final {
    EntityLoad() = default;
    template <class T>
    friend struct EntityTraits;
};

// A new primary key: a random UUID in its 36-character upper-case text form.
QString newEntityKey();
