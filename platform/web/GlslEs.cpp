#include "platform/web/GlslEs.h"

#include <cstddef>
#include <regex>

namespace velaro {

namespace {

// The text with every comment turned into spaces (line ends kept), so that a precision
// statement commented out is not taken for one.
std::string withoutComments(const std::string& text) {
    std::string out = text;
    std::size_t i = 0;
    while (i + 1 < out.size()) {
        if (out[i] == '/' && out[i + 1] == '/') {
            while (i < out.size() && out[i] != '\n' && out[i] != '\r') out[i++] = ' ';
        } else if (out[i] == '/' && out[i + 1] == '*') {
            const std::size_t end = out.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? out.size() : end + 2;
            for (; i < stop; ++i)
                if (out[i] != '\n' && out[i] != '\r') out[i] = ' ';
        } else {
            ++i;
        }
    }
    return out;
}

bool declaresFloatPrecision(const std::string& code) {
    static const std::regex statement(R"((^|[;{}\s])precision\s+(lowp|mediump|highp)\s+float\s*;)");
    return std::regex_search(code, statement);
}

// Where the version directive's line starts, or npos: only blanks may come before its
// '#' on the first line of code (comments are already blanks in code).
std::size_t versionLineStart(const std::string& code) {
    const std::size_t hash = code.find_first_not_of(" \t\r\n\f\v");
    if (hash == std::string::npos || code[hash] != '#') return std::string::npos;
    static const std::regex directive(R"(^#[ \t]*version\b)");
    if (!std::regex_search(code.begin() + static_cast<std::ptrdiff_t>(hash), code.end(), directive))
        return std::string::npos;
    const std::size_t lineStart = code.find_last_of("\r\n", hash);
    return lineStart == std::string::npos ? 0 : lineStart + 1;
}

int lineNumberAt(const std::string& text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') ++line;
    return line;
}

std::string lineEndOf(const std::string& text, std::size_t from) {
    const std::size_t end = text.find('\n', from);
    if (end != std::string::npos && end > 0 && text[end - 1] == '\r') return "\r\n";
    return "\n";
}

}  // namespace

std::string withPointSize(const std::string& esVertexSource, float pixels) {
    const std::string code = withoutComments(esVertexSource);
    const std::size_t start = versionLineStart(code);
    static const std::regex es300(R"(^#[ \t]*version[ \t]+300[ \t]+es\b)");
    if (start == std::string::npos ||
        !std::regex_search(code.begin() + static_cast<std::ptrdiff_t>(code.find('#', start)),
                           code.end(), es300))
        return esVertexSource;

    const std::string eol = lineEndOf(esVertexSource, start);
    const std::size_t end = esVertexSource.find('\n', start);
    if (end == std::string::npos) return esVertexSource;  // a version line and nothing else
    const std::size_t next = end + 1;
    std::string out = esVertexSource.substr(0, next);
    out += "#define main velaro_file_main" + eol;
    // GLSL ES 3.00 numbers the line after "#line N" as N.
    out += "#line " + std::to_string(lineNumberAt(esVertexSource, next)) + eol;
    out += esVertexSource.substr(next);
    if (!out.empty() && out.back() != '\n') out += eol;
    out += "#undef main" + eol;
    out += "void main() {" + eol + "    velaro_file_main();" + eol +
           "    gl_PointSize = " + std::to_string(pixels) + ";" + eol + "}" + eol;
    return out;
}

std::string toGlslEs(const std::string& source) {
    const std::string code = withoutComments(source);
    const bool addPrecision = !declaresFloatPrecision(code);
    const std::size_t start = versionLineStart(code);

    if (start == std::string::npos) {
        if (!addPrecision) return source;
        const std::string eol = lineEndOf(source, 0);
        // GLSL ES 1.00 numbers the line after "#line N" as N + 1.
        return kGlslEsPrecisionLine + eol + "#line 0" + eol + source;
    }

    const std::string eol = lineEndOf(source, start);
    std::size_t end = source.find('\n', start);
    std::size_t next = end == std::string::npos ? source.size() : end + 1;
    if (end == std::string::npos) end = source.size();
    std::string versionLine = source.substr(start, end - start);
    if (!versionLine.empty() && versionLine.back() == '\r') versionLine.pop_back();

    static const std::regex esVersion(R"(^\s*#\s*version\s+\d+\s+es\b)");
    const bool alreadyEs = std::regex_search(versionLine, esVersion);
    if (alreadyEs && !addPrecision) return source;

    std::string out = source.substr(0, start);
    out += alreadyEs ? versionLine : "#version 300 es";
    out += eol;
    if (addPrecision) {
        out += kGlslEsPrecisionLine + eol;
        // GLSL ES 3.00 numbers the line after "#line N" as N: the file's own numbering.
        out += "#line " + std::to_string(lineNumberAt(source, start) + 1) + eol;
    }
    out += source.substr(next);
    return out;
}

}  // namespace velaro
