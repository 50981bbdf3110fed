/*
 * Reads digits into value, failing on empty, over-long or non-digit text, and on any result above
 * limit.
 */
#include "gallery/WholeNumber.h"

namespace velaro {

bool parseWholeNumber(const std::string& text, long limit, long& value) {
    if (text.empty() || text.size() > 10) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // Past limit, value still holds the parsed number.
    return value <= limit;
}

}  // namespace velaro
