#include "platform/SecureRandom.h"

#include <cerrno>
#include <sys/random.h>

bool fillWithSecureRandomBytes(unsigned char* buffer, std::size_t size)
{
    std::size_t filled = 0;
    while (filled < size) {
        // Without GRND_NONBLOCK this waits until the pool has been seeded
        // once, which is what a key needs.
        const ssize_t got = getrandom(buffer + filled, size - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        filled += std::size_t(got);
    }
    return true;
}
