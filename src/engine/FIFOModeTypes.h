#pragma once

// The paste queue's mode; kept in memory only.
enum class FIFOModeTypes { fifo, lifo, none };
