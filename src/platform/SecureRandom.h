#pragma once

#include <cstddef>

// Fills the buffer from the kernel's cryptographically secure random source
// (getrandom). False when the source cannot be read; the buffer's contents
// are then unspecified.
bool fillWithSecureRandomBytes(unsigned char* buffer, std::size_t size);
