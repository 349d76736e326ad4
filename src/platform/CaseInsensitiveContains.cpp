#include "platform/CaseInsensitiveContains.h"

#include <cstdint>
#include <cstring>
#include <string>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>
#include <unicode/ucasemap.h>

namespace {

bool isAscii(std::string_view text)
{
    const char* p = text.data();
    std::size_t n = text.size();
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; n > 0; ++p, --n) {
        if (static_cast<unsigned char>(*p) & 0x80)
            return false;
    }
    return true;
}

// Folds into `out` (reused between calls, so a search over many rows does
// not allocate per row) and returns the folded text.
class CaseFolder final {
public:
    CaseFolder()
    {
        UErrorCode status = U_ZERO_ERROR;
        m_map = ucasemap_open("", U_FOLD_CASE_DEFAULT, &status);
        if (U_FAILURE(status))
            m_map = nullptr;
    }
    ~CaseFolder()
    {
        if (m_map)
            ucasemap_close(m_map);
    }
    CaseFolder(const CaseFolder&) = delete;
    CaseFolder& operator=(const CaseFolder&) = delete;

    bool fold(std::string_view text, std::string& out) const
    {
        if (isAscii(text)) {
            // ASCII folds to ASCII by lowering A-Z alone: no need for ICU.
            out.resize(text.size());
            for (std::size_t i = 0; i < text.size(); ++i) {
                const char c = text[i];
                out[i] = (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
            }
            return true;
        }
        if (!m_map || text.size() > std::size_t(INT32_MAX / 2))
            return false;
        // Folding grows a text at most threefold; start with some room.
        out.resize(text.size() + text.size() / 2 + 16);
        UErrorCode status = U_ZERO_ERROR;
        int32_t length = ucasemap_utf8FoldCase(m_map, out.data(), int32_t(out.size()), text.data(),
                                               int32_t(text.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(std::size_t(length));
            status = U_ZERO_ERROR;
            length = ucasemap_utf8FoldCase(m_map, out.data(), int32_t(out.size()), text.data(),
                                           int32_t(text.size()), &status);
        }
        if (U_FAILURE(status))
            return false;
        out.resize(std::size_t(length));
        return true;
    }

private:
    UCaseMap* m_map = nullptr;
};

bool findFolded(std::string_view foldedHaystack, std::string_view foldedNeedle)
{
    if (foldedNeedle.empty())
        return true;
    return memmem(foldedHaystack.data(), foldedHaystack.size(), foldedNeedle.data(), foldedNeedle.size()) != nullptr;
}

struct FunctionState {
    CaseFolder folder;
    // The needle is the same bound value for every row of a query: it is
    // folded once and reused while it stays the same.
    std::string needle;
    std::string foldedNeedle;
    bool needleValid = false;
    std::string foldedHaystack;
};

std::string_view valueText(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int bytes = sqlite3_value_bytes(value);
    return text ? std::string_view(text, std::size_t(bytes)) : std::string_view();
}

void containsFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL || sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    auto* state = static_cast<FunctionState*>(sqlite3_user_data(context));

    const std::string_view needle = valueText(arguments[1]);
    if (!state->needleValid || needle != state->needle) {
        state->needle.assign(needle);
        state->needleValid = state->folder.fold(needle, state->foldedNeedle);
    }
    if (!state->needleValid || !state->folder.fold(valueText(arguments[0]), state->foldedHaystack)) {
        sqlite3_result_error(context, "tovaly_contains_ci: cannot fold the text", -1);
        return;
    }
    sqlite3_result_int(context, findFolded(state->foldedHaystack, state->foldedNeedle) ? 1 : 0);
    if (state->foldedHaystack.capacity() > (std::size_t(4) << 20))
        std::string().swap(state->foldedHaystack); // keep no megabytes of history text around
}

} // namespace

bool containsIgnoringCase(std::string_view haystack, std::string_view needle)
{
    CaseFolder folder;
    std::string foldedHaystack;
    std::string foldedNeedle;
    return folder.fold(haystack, foldedHaystack) && folder.fold(needle, foldedNeedle)
        && findFolded(foldedHaystack, foldedNeedle);
}

bool installCaseInsensitiveContains(sqlite3* connection)
{
    auto* state = new FunctionState;
    return sqlite3_create_function_v2(connection, "tovaly_contains_ci", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, state,
                                      containsFunction, nullptr, nullptr,
                                      [](void* p) { delete static_cast<FunctionState*>(p); })
        == SQLITE_OK;
}
