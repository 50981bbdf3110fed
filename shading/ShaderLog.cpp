/*
 * Finds the first compiler error and its source line in a log, one line at a time. parseFirstError
 * tries three recognizers on each line, each walking a Cursor that stops at its first mismatch,
 * and keeps the first line any of them accepts. firstErrorLine serves logs with no position and
 * chooses a line by the word "error" alone.
 */
#include "shading/ShaderLog.h"

#include <cstring>
#include <sstream>

namespace velaro {

namespace {

// number stops adding digits once the value passes this, so the long long never overflows and an
// accepted value fits an int; "99999999" is refused after its eighth digit.
const int kMaxLine = 10000000;  // past any source a shader file may hold

// A cursor over one line of the log: each take moves past what it matched, or fails.
struct Cursor {
    const std::string& text;
    size_t at = 0;

    bool take(const char* literal) {
        const size_t length = strlen(literal);
        // take and number only move over matched characters, so at never passes the end and
        // compare cannot throw; at the end, any nonempty literal fails.
        if (text.compare(at, length, literal) != 0) return false;
        at += length;
        return true;
    }
    bool number(int& value) {
        const size_t start = at;
        long long parsed = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && parsed <= kMaxLine)
            parsed = parsed * 10 + (text[at++] - '0');
        value = static_cast<int>(parsed);
        return at > start && parsed <= kMaxLine;
    }
    void spaces() {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    }
    std::string rest() {
        std::string tail = text.substr(at);
        while (!tail.empty() && (tail.back() == ' ' || tail.back() == '\r')) tail.pop_back();
        return tail;
    }
};

// "0:25(10): error: MESSAGE"
bool mesaError(const std::string& text, int& line, std::string& message) {
    Cursor cursor{text};
    int source = 0;
    int column = 0;
    if (!cursor.number(source) || !cursor.take(":") || !cursor.number(line) || !cursor.take("(") ||
        !cursor.number(column) || !cursor.take("): error:"))
        return false;
    cursor.spaces();
    message = cursor.rest();
    return true;
}

// "ERROR: 0:25: MESSAGE"
bool browserError(const std::string& text, int& line, std::string& message) {
    Cursor cursor{text};
    int source = 0;
    if (!cursor.take("ERROR:")) return false;
    cursor.spaces();
    if (!cursor.number(source) || !cursor.take(":") || !cursor.number(line) || !cursor.take(":"))
        return false;
    cursor.spaces();
    message = cursor.rest();
    return true;
}

// "0(25) : error C1008: MESSAGE"
bool bracketError(const std::string& text, int& line, std::string& message) {
    Cursor cursor{text};
    int source = 0;
    if (!cursor.number(source) || !cursor.take("(") || !cursor.number(line) || !cursor.take(")"))
        return false;
    cursor.spaces();
    if (!cursor.take(":")) return false;
    cursor.spaces();
    if (!cursor.take("error")) return false;
    const size_t colon = text.find(':', cursor.at);
    if (colon == std::string::npos) return false;
    cursor.at = colon + 1;
    cursor.spaces();
    message = cursor.rest();
    return true;
}

}  // namespace

bool parseFirstError(const std::string& log, int& line, std::string& message) {
    std::istringstream lines(log);
    for (std::string text; std::getline(lines, text);) {
        // Fresh temporaries for each line, because number writes its value even when it refuses
        // and a recognizer can write line before failing later on the same line; the caller's
        // values change only on a match.
        int number = 0;
        std::string said;
        if (mesaError(text, number, said) || browserError(text, number, said) ||
            bracketError(text, number, said)) {
            line = number;
            message = said;
            return true;
        }
    }
    return false;
}

std::string firstErrorLine(const std::string& log) {
    std::istringstream lines(log);
    std::string first;
    for (std::string text; std::getline(lines, text);) {
        while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
        // Lines of only spaces and tabs are skipped; first keeps the earliest other line as the
        // answer when no line contains "error" or "ERROR".
        if (text.find_first_not_of(" \t") == std::string::npos) continue;
        if (first.empty()) first = text;
        if (text.find("error") != std::string::npos || text.find("ERROR") != std::string::npos)
            return text;
    }
    return first;
}

}  // namespace velaro
