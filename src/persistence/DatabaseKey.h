#pragma once

#include "platform/SecretBytes.h"

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

class Keychain;

// The database key: 64 characters drawn from the 62 ASCII letters and
// digits; its 64 bytes are the database's encryption key.
inline constexpr qsizetype DATABASE_KEY_LENGTH = 64;
inline constexpr std::string_view DATABASE_KEY_ALPHABET =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Fills a buffer with random bytes; false when it cannot.
using RandomBytesSource = std::function<bool(unsigned char* buffer, std::size_t size)>;

// `count` characters, each drawn independently and uniformly from the
// alphabet (at most 256 characters), with no modulo bias: random bytes that
// would favour the first characters are drawn again. nullopt when the
// source fails or the alphabet is empty or too large; an empty result for
// count 0. The default source is the kernel's secure random source.
std::optional<SecretBytes> generateRandomCharacters(qsizetype count, std::string_view alphabet,
                                                    const RandomBytesSource& source = {});

// Whether stored key bytes can serve as the encryption key: UTF-8 text of
// exactly DATABASE_KEY_LENGTH bytes.
bool isUsableDatabaseKey(const SecretBytes& key);

// Why getDatabaseKey found no key.
enum class DatabaseKeyFailure {
    Missing,       // no item, and none was to be made
    Unusable,      // the item holds no usable key
    KeyringFailed, // the keychain cannot be read, or a new key cannot be made or stored
};

// The key kept as the keychain item (service, account). When there is no
// item and mayCreate is set, a new key is made and stored. nullopt (the key
// cannot be read, and why in failure) when the keychain fails, when the
// item holds no usable key, when there is no item and mayCreate is not
// set, or when a new key cannot be made or stored; nothing in the keychain
// is changed then.
std::optional<SecretBytes> getDatabaseKey(Keychain& keychain, const QString& service, const QString& account,
                                          bool mayCreate, DatabaseKeyFailure* failure = nullptr);
