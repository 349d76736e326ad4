#include "platform/CaseInsensitiveContains.h"

#include <cstdint>
#include <cstring>
#include <string>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>
#include <unicode/ucasemap.h>

namespace {

// Copies the text lowered if it is all ASCII (which folds by lowering A-Z
// alone, no ICU needed); false, with `out` unspecified, when it is not. One
// branch-free pass that the compiler can vectorise: the history's texts are
// mostly ASCII, and a search folds every one of them.
bool lowerAscii(std::string_view text, std::string& out)
{
    out.resize(text.size());
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    auto* to = reinterpret_cast<unsigned char*>(out.data());
    unsigned char high = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = in[i];
        high |= c;
        to[i] = c | (static_cast<unsigned char>(c - 'A') < 26 ? 0x20 : 0);
    }
    return (high & 0x80) == 0;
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
        if (lowerAscii(text, out))
            return true;
        if (!m_map || text.size() > std::size_t(INT32_MAX / 4))
            return false;
        // Default case folding maps each code point on its own, and an ASCII
        // byte is always a code point of its own: the ASCII runs are lowered
        // here, and only the runs between them go through ICU.
        out.clear();
        const char* p = text.data();
        const char* const end = p + text.size();
        while (p < end) {
            while (p < end && !(static_cast<unsigned char>(*p) & 0x80)) {
                const char c = *p++;
                out.push_back((c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c);
            }
            const char* const run = p;
            while (p < end && (static_cast<unsigned char>(*p) & 0x80))
                ++p;
            if (run != p && !foldWithIcu(std::string_view(run, std::size_t(p - run)), out))
                return false;
        }
        return true;
    }

private:
    // Appends the folded run to `out`.
    bool foldWithIcu(std::string_view run, std::string& out) const
    {
        const std::size_t start = out.size();
        // Folding grows a text at most threefold.
        out.resize(start + run.size() * 3 + 4);
        UErrorCode status = U_ZERO_ERROR;
        int32_t length = ucasemap_utf8FoldCase(m_map, out.data() + start, int32_t(out.size() - start), run.data(),
                                               int32_t(run.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(start + std::size_t(length));
            status = U_ZERO_ERROR;
            length = ucasemap_utf8FoldCase(m_map, out.data() + start, length, run.data(), int32_t(run.size()),
                                           &status);
        }
        if (U_FAILURE(status))
            return false;
        out.resize(start + std::size_t(length));
        return true;
    }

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
