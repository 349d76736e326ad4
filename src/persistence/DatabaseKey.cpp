/*
 * Makes, checks and fetches the database key. getDatabaseKey asks the keychain first and hands
 * back a stored key only if isUsableDatabaseKey accepts it. Only when the keychain reports no
 * item, and the caller permits it, does it draw a new key with generateRandomCharacters and store
 * it.
 */
#include "persistence/DatabaseKey.h"

#include "platform/Keychain.h"
#include "platform/SecureRandom.h"

#include <QStringDecoder>
#include <array>
#include <string.h>

std::optional<SecretBytes> generateRandomCharacters(qsizetype count, std::string_view alphabet,
                                                    const RandomBytesSource& source)
{
    if (count <= 0)
        return SecretBytes();
    // An empty alphabet would divide by zero below. One of 257 characters would give a limit of 0,
    // so that no byte is ever accepted and the loop never ends.
    if (alphabet.empty() || alphabet.size() > 256)
        return std::nullopt;

    // Bytes at or above the largest multiple of the alphabet's size would
    // make the first characters likelier; they are thrown away.
    const unsigned limit = 256 - (256 % unsigned(alphabet.size()));
    // With 62 characters, 256 % 62 is 8 and the limit 248: bytes 0 to 247 stand for each character
    // four times, and 248 to 255 are skipped.
    SecretBytes characters(count);
    std::array<unsigned char, 128> pool{};
    // The pool counts as used up at the start, so the first pass fills it.
    std::size_t used = pool.size();
    qsizetype filled = 0;
    while (filled < count) {
        if (used == pool.size()) {
            const bool drawn = source ? source(pool.data(), pool.size())
                                      : fillWithSecureRandomBytes(pool.data(), pool.size());
            if (!drawn) {
                explicit_bzero(pool.data(), pool.size());
                return std::nullopt;
            }
            used = 0;
        }
        const unsigned byte = pool[used++];
        if (byte < limit)
            characters.data()[filled++] = alphabet[byte % alphabet.size()];
    }
    // The leftover bytes would reveal the characters, which follow from them directly.
    explicit_bzero(pool.data(), pool.size());
    return characters;
}

bool isUsableDatabaseKey(const SecretBytes& key)
{
    if (key.size() != DATABASE_KEY_LENGTH)
        return false;
    // Stateless makes a multi-byte character cut off at the end an error, instead of keeping it
    // for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(key.data(), key.size()));
    const bool valid = !decoder.hasError();
    // The decoded copy is key material too.
    if (!text.isEmpty())
        explicit_bzero(text.data(), size_t(text.size()) * sizeof(QChar));
    return valid;
}

std::optional<SecretBytes> getDatabaseKey(Keychain& keychain, const QString& service, const QString& account,
                                          bool mayCreate, DatabaseKeyFailure* failure)
{
    auto fail = [failure](DatabaseKeyFailure why) {
        if (failure)
            *failure = why;
        return std::nullopt;
    };
    Keychain::Lookup lookup = keychain.findSecret(service, account);
    switch (lookup.status) {
    case Keychain::Status::Found:
        // An item that holds no usable key is never replaced: it may be the
        // only way to the history, and only the user may decide about it.
        if (!isUsableDatabaseKey(lookup.secret))
            return fail(DatabaseKeyFailure::Unusable);
        return std::move(lookup.secret);
    // A failed look-up does not tell whether a key exists, so it must not lead on to making a new
    // one.
    case Keychain::Status::Failed:
        return fail(DatabaseKeyFailure::KeyringFailed);
    case Keychain::Status::NotFound:
        break;
    }
    if (!mayCreate)
        return fail(DatabaseKeyFailure::Missing);

    std::optional<SecretBytes> key = generateRandomCharacters(DATABASE_KEY_LENGTH, DATABASE_KEY_ALPHABET);
    // The key is returned only once it is stored; otherwise a file could be encrypted with a key
    // that is lost when the program ends.
    if (!key || !keychain.addSecret(service, account, *key))
        return fail(DatabaseKeyFailure::KeyringFailed);
    return key;
}
