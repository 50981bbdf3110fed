/*
 * Turns a CheckOutcome into what people and tools read: a text listing ending in a verdict line, a
 * JSON object that readCheckJson parses back, an HTML report with its pictures written beside it,
 * and a class table in CSV. Text that goes into JSON or HTML passes through utf8Length first, so
 * malformed UTF-8 becomes U+FFFD before any escaping. The pass verdict is computed by
 * CheckOutcome::passed from the error and the views, both when writing and when reading JSON back.
 */
#include "platform/desktop/CheckReport.h"
#include "platform/desktop/PictureFiles.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/desktop/JsonValue.h"

namespace velaro {

namespace {

const char kReplacement[] = "\xef\xbf\xbd";  // U+FFFD in UTF-8

// The length of the well-formed UTF-8 sequence at text[at] (no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0 when the bytes there are not one.
size_t utf8Length(const std::string& text, size_t at) {
    // byte is relative to at. Callers only pass an at inside the text, and indices past 0 are read
    // only after the length check below confirms they exist.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80;  // the second byte's range, narrowed where the lead demands
    unsigned char high = 0xbf;
    // C0 and C1 are left out because they could only start overlong two-byte forms, and F5 and
    // above would reach past U+10FFFF.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;   // overlong
        if (lead == 0xed) high = 0x9f;  // surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;   // overlong
        if (lead == 0xf4) high = 0x8f;  // past U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed, so a text ending in a lone E2 byte
    // gives 0 here and that byte becomes U+FFFD.
    if (at + length > text.size()) return 0;
    // For lead E0 the second byte must be A0 to BF, so E0 80 80, an overlong form, is refused.
    if (byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
    return length;
}

std::string viewLabel(const ViewOutcome& view) {
    return "view " + std::to_string(view.view + 1) + " (" + view.scene + ")";
}

// "diffuse.frag line 12: message", the line left out when unknown.
std::string diagnosticLine(const ShaderDiagnostic& diagnostic) {
    std::string line = diagnostic.file;
    if (diagnostic.line > 0) line += " line " + std::to_string(diagnostic.line);
    return line + ": " + diagnostic.message;
}

// What went wrong, in one line, for the verdict and the class's problem column.
std::string errorLine(const CheckOutcome& outcome) {
    std::string line = checkErrorName(outcome.error);
    if (outcome.error == CheckError::kDidNotBuild && !outcome.diagnostics.empty() &&
        outcome.errorDetail.empty())
        return line + ": " + diagnosticLine(outcome.diagnostics.front());
    if (!outcome.errorDetail.empty()) line += ": " + outcome.errorDetail;
    return line;
}

std::string verdictLine(const CheckOutcome& outcome) {
    const size_t total = outcome.views.size();
    const int passed = outcome.passedViews();
    std::string line = outcome.lesson + ": ";
    // passed() needs no error and at least one view, so a lesson with no views prints "fail, 0 of
    // 0 views pass".
    if (outcome.passed())
        return line + "pass, " + std::to_string(total) + " of " + std::to_string(total) + " views";
    line += "fail, " + std::to_string(passed) + " of " + std::to_string(total) + " views pass";
    if (outcome.error != CheckError::kNone) line += " (" + errorLine(outcome) + ")";
    return line;
}

}  // namespace

int CheckOutcome::passedViews() const {
    int count = 0;
    for (const ViewOutcome& view : views) count += view.passed ? 1 : 0;
    return count;
}

// An outcome with no views never passes, and neither does one with an error, even if every scored
// view passed.
bool CheckOutcome::passed() const {
    return error == CheckError::kNone && !views.empty() &&
           passedViews() == static_cast<int>(views.size());
}

// These names are also the JSON "error" values, and readCheckJson maps them back by calling this
// same function, so changing a name changes the format. kNone's empty name is what a result
// without error carries.
const char* checkErrorName(CheckError error) {
    switch (error) {
        case CheckError::kNone:
            return "";
        case CheckError::kDidNotBuild:
            return "did not build";
        case CheckError::kStopped:
            return "stopped";
        case CheckError::kCrashed:
            return "crashed";
        case CheckError::kNoGl:
            return "no GL";
    }
    return "";
}

// Scores are truncated, not rounded, to four places, so 0.98765 prints as 0.9876.
std::string scoreText(double score) {
    // The tiny nudge keeps a score that is exactly on a step, like 0.98, from falling to
    // the step below through its binary representation.
    const double cut = std::floor(score * 10000.0 + 1e-7) / 10000.0;
    char text[32];
    // The comparison is also true for -0.0, and writing the literal 0.0 keeps a minus sign out of
    // the text.
    snprintf(text, sizeof text, "%.4f", cut == 0.0 ? 0.0 : cut);
    return text;
}

// Each view gives one line: its score with pass or fail when it was scored, otherwise its problem.
// Build diagnostics follow, and the verdict line comes last.
std::string checkText(const CheckOutcome& outcome) {
    std::string text;
    for (const ViewOutcome& view : outcome.views) {
        text += viewLabel(view) + ": ";
        if (view.scored) {
            text += scoreText(view.score) + (view.passed ? " pass" : " fail");
            if (!view.problem.empty()) text += " (" + view.problem + ")";
        } else {
            text += view.problem.empty() ? "not checked" : view.problem;
        }
        text += '\n';
    }
    for (const ShaderDiagnostic& diagnostic : outcome.diagnostics)
        text += diagnosticLine(diagnostic) + '\n';
    return text + verdictLine(outcome) + '\n';
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (size_t at = 0; at < text.size();) {
        const size_t length = utf8Length(text, at);
        if (length == 0) {
            out += kReplacement;
            ++at;
            continue;
        }
        const char c = text[at];
        if (length > 1) {
            out.append(text, at, length);
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            char escape[8];
            snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += c;
        }
        at += length;
    }
    return out + "\"";
}

std::string checkJson(const CheckOutcome& outcome) {
    std::string json = "{\"lesson\":" + jsonString(outcome.lesson) +
                       ",\"title\":" + jsonString(outcome.title) +
                       ",\"passed\":" + (outcome.passed() ? "true" : "false") +
                       ",\"error\":" + jsonString(checkErrorName(outcome.error)) +
                       ",\"problem\":" + jsonString(outcome.errorDetail) + ",\"views\":[";
    for (size_t i = 0; i < outcome.views.size(); ++i) {
        const ViewOutcome& view = outcome.views[i];
        // A view that was never scored, or whose score is NaN or infinite, is written as null,
        // which JSON allows where it has no number for the value; readView reads null back as
        // unscored.
        std::string score = "null";
        if (view.scored && std::isfinite(view.score)) {
            char number[40];
            // %.17g prints enough digits for the double to read back as the same value.
            snprintf(number, sizeof number, "%.17g", view.score);
            score = number;
        }
        // Views are numbered from 1 in JSON and from 0 in ViewOutcome.
        json += std::string(i == 0 ? "" : ",") + "{\"view\":" + std::to_string(view.view + 1) +
                ",\"scene\":" + jsonString(view.scene) + ",\"score\":" + score +
                ",\"passed\":" + (view.passed ? "true" : "false") +
                ",\"problem\":" + jsonString(view.problem) + "}";
    }
    json += "],\"diagnostics\":[";
    for (size_t i = 0; i < outcome.diagnostics.size(); ++i) {
        const ShaderDiagnostic& diagnostic = outcome.diagnostics[i];
        json += std::string(i == 0 ? "" : ",") + "{\"file\":" + jsonString(diagnostic.file) +
                ",\"line\":" + std::to_string(diagnostic.line) +
                ",\"message\":" + jsonString(diagnostic.message) +
                ",\"log\":" + jsonString(diagnostic.log) + "}";
    }
    return json + "]}\n";
}

namespace {

bool readString(const JsonValue& object, const char* key, std::string& text) {
    const JsonValue* value = object.find(key);
    if (value == nullptr || value->kind != JsonValue::Kind::kString) return false;
    text = value->text;
    return true;
}

bool readBool(const JsonValue& object, const char* key, bool& flag) {
    const JsonValue* value = object.find(key);
    if (value == nullptr || value->kind != JsonValue::Kind::kBool) return false;
    flag = value->boolean;
    return true;
}

// A whole number from 1 to limit, as JSON gives views and lines.
bool readCount(const JsonValue& object, const char* key, int low, int limit, int& count) {
    const JsonValue* value = object.find(key);
    if (value == nullptr || value->kind != JsonValue::Kind::kNumber) return false;
    // Written as a negated conjunction so that NaN, which fails every comparison, is refused as
    // well.
    if (!(value->number >= low && value->number <= limit)) return false;
    count = static_cast<int>(value->number);
    // A fraction such as 2.5 casts to 2 and fails this comparison.
    return count == value->number;
}

const JsonValue* arrayOf(const JsonValue& object, const char* key) {
    const JsonValue* value = object.find(key);
    return value != nullptr && value->kind == JsonValue::Kind::kArray ? value : nullptr;
}

bool readView(const JsonValue& item, ViewOutcome& view) {
    int number = 0;
    if (!readCount(item, "view", 1, 1 << 16, number) || !readString(item, "scene", view.scene) ||
        !readBool(item, "passed", view.passed) || !readString(item, "problem", view.problem))
        return false;
    // JSON's view 1 is stored as 0, undoing the +1 added when writing.
    view.view = number - 1;
    const JsonValue* score = item.find("score");
    if (score == nullptr) return false;
    // score must be present: a number means scored, null means not scored, and any other kind
    // fails the view.
    view.scored = score->kind == JsonValue::Kind::kNumber;
    if (view.scored) view.score = score->number;
    return view.scored || score->kind == JsonValue::Kind::kNull;
}

bool readDiagnostic(const JsonValue& item, ShaderDiagnostic& diagnostic) {
    return readString(item, "file", diagnostic.file) &&
           readCount(item, "line", 0, 1 << 30, diagnostic.line) &&
           readString(item, "message", diagnostic.message) &&
           readString(item, "log", diagnostic.log);
}

}  // namespace

// Requires every top-level field with the right kind; other keys in the object are never looked
// at.
bool readCheckJson(const std::string& text, CheckOutcome& outcome, std::string& error) {
    JsonValue document;
    if (!parseJson(text, document, error)) return false;
    // outcome is reset only after the text parses, so a call that fails on a later field leaves it
    // partly filled.
    outcome = CheckOutcome();
    std::string errorName;
    bool passed = false;
    const JsonValue* views = arrayOf(document, "views");
    const JsonValue* diagnostics = arrayOf(document, "diagnostics");
    if (!readString(document, "lesson", outcome.lesson) ||
        !readString(document, "title", outcome.title) || !readBool(document, "passed", passed) ||
        !readString(document, "error", errorName) ||
        !readString(document, "problem", outcome.errorDetail) || views == nullptr ||
        diagnostics == nullptr) {
        error = "not a check's result: a field is missing or of the wrong kind";
        return false;
    }
    bool known = false;
    // Each kind's name from checkErrorName is compared in turn; an empty "error" maps to kNone,
    // and any name outside the five fails.
    for (const CheckError kind : {CheckError::kNone, CheckError::kDidNotBuild, CheckError::kStopped,
                                  CheckError::kCrashed, CheckError::kNoGl}) {
        if (errorName != checkErrorName(kind)) continue;
        outcome.error = kind;
        known = true;
    }
    if (!known) {
        error = "an error of an unknown kind: " + errorName;
        return false;
    }
    for (const JsonValue& item : views->items) {
        ViewOutcome view;
        if (!readView(item, view)) {
            error = "a view without its number, scene, score, verdict or problem";
            return false;
        }
        outcome.views.push_back(view);
    }
    for (const JsonValue& item : diagnostics->items) {
        ShaderDiagnostic diagnostic;
        if (!readDiagnostic(item, diagnostic)) {
            error = "a diagnostic without its file, line, message or log";
            return false;
        }
        outcome.diagnostics.push_back(diagnostic);
    }
    // The verdict is recomputed from the views: one that disagrees means the text is not
    // what a check wrote.
    if (passed != outcome.passed()) {
        error = "a verdict that its views do not bear out";
        return false;
    }
    return true;
}

// Escapes the characters with meaning in HTML, both quotes included, so the result can also sit
// inside an attribute. Malformed UTF-8 and control bytes other than newline and tab become U+FFFD.
std::string htmlText(const std::string& text) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const size_t length = utf8Length(text, at);
        const char c = text[at];
        if (length == 0) {
            out += kReplacement;
            at += 1;
            continue;
        }
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '"') {
            out += "&quot;";
        } else if (c == '\'') {
            out += "&#39;";
        } else if (length == 1 && static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') {
            out += kReplacement;  // HTML has no place for other control bytes
        } else {
            out.append(text, at, length);
        }
        at += length;
    }
    return out;
}

// These names serve both as the files writeReport saves and as the img src values in reportHtml,
// so the page and the files agree.
std::string referencePictureName(int view) {
    return "view-" + std::to_string(view + 1) + "-reference.png";
}

std::string theirPictureName(int view) {
    return "view-" + std::to_string(view + 1) + "-theirs.png";
}

std::string differencePictureName(int view) {
    return "view-" + std::to_string(view + 1) + "-difference.png";
}

std::string reportHtml(const CheckOutcome& outcome, const std::vector<bool>& hasPictures) {
    const std::string heading =
        htmlText(outcome.lesson) + (outcome.title.empty() ? "" : ": " + htmlText(outcome.title));
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>" +
        heading +
        "</title>\n"
        "<style>\n"
        "body { font-family: sans-serif; margin: 2em; color: #222; }\n"
        ".pass { color: #176b2c; } .fail { color: #a31515; }\n"
        "figure { display: inline-block; margin: 0 1em 1em 0; }\n"
        "figure img { display: block; image-rendering: pixelated; border: 1px solid #ccc; }\n"
        "pre { background: #f4f4f4; padding: 1em; overflow-x: auto; }\n"
        "</style>\n</head>\n<body>\n"
        "<h1>" +
        heading + "</h1>\n";
    const char* verdictClass = outcome.passed() ? "pass" : "fail";
    html += "<p class=\"" + std::string(verdictClass) + "\" id=\"verdict\">" +
            htmlText(verdictLine(outcome)) + "</p>\n";

    if (!outcome.diagnostics.empty()) {
        html += "<h2>The shaders did not build</h2>\n";
        for (const ShaderDiagnostic& diagnostic : outcome.diagnostics)
            html += "<p>" + htmlText(diagnosticLine(diagnostic)) + "</p>\n<pre>" +
                    htmlText(diagnostic.log) + "</pre>\n";
    }

    for (size_t i = 0; i < outcome.views.size(); ++i) {
        const ViewOutcome& view = outcome.views[i];
        const int index = view.view;
        std::string result =
            view.scored ? "score " + scoreText(view.score) + (view.passed ? ", pass" : ", fail")
                        : "not scored";
        // The problem is added before escaping, so the whole result passes through htmlText once.
        if (!view.problem.empty()) result += " (" + view.problem + ")";
        html += "<section>\n<h2>" + htmlText(viewLabel(view)) + "</h2>\n<p class=\"" +
                (view.passed ? "pass" : "fail") + "\">" + htmlText(result) + "</p>\n";
        html += "<figure><img src=\"" + referencePictureName(index) +
                "\" alt=\"the reference\"><figcaption>the reference</figcaption></figure>\n";
        // Only views whose own picture and difference picture were written get those two figures.
        // The reference figure is linked for every view, even when its file was not written.
        if (i < hasPictures.size() && hasPictures[i]) {
            html += "<figure><img src=\"" + theirPictureName(index) +
                    "\" alt=\"your picture\"><figcaption>yours</figcaption></figure>\n";
            html += "<figure><img src=\"" + differencePictureName(index) +
                    "\" alt=\"where they differ\"><figcaption>where they differ (yellow to "
                    "red)</figcaption></figure>\n";
        }
        html += "</section>\n";
    }
    return html + "</body>\n</html>\n";
}

bool writeReport(const std::string& folder, const CheckOutcome& outcome,
                 const std::vector<ViewPictures>& pictures, std::string& error) {
    std::vector<bool> hasPictures;
    for (size_t i = 0; i < pictures.size(); ++i) {
        // A view's pictures are named by its own number when the outcome has that view, and by
        // position otherwise.
        const int view = i < outcome.views.size() ? outcome.views[i].view : static_cast<int>(i);
        const ViewPictures& shown = pictures[i];
        // A width of 0 marks a picture the child did not send, as when no report was asked for or
        // the view had a problem.
        const bool theirs = shown.theirs.width > 0 && shown.difference.width > 0;
        hasPictures.push_back(theirs);
        if (shown.reference.width > 0 &&
            !writePng(folder + "/" + referencePictureName(view), shown.reference, error))
            return false;
        if (theirs &&
            (!writePng(folder + "/" + theirPictureName(view), shown.theirs, error) ||
             !writePng(folder + "/" + differencePictureName(view), shown.difference, error)))
            return false;
    }

    // As the pictures are: a temporary name renamed into place, so a reader never sees
    // half a page.
    const std::string path = folder + "/index.html";
    const std::string temporary = path + ".tmp";
    const std::string html = reportHtml(outcome, hasPictures);
    FILE* file = fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + temporary + ": " + strerror(errno);
        return false;
    }
    const bool written = fwrite(html.data(), 1, html.size(), file) == html.size();
    const bool closed = fclose(file) == 0;
    // rename replaces index.html in one step. On any failure the temporary file is removed, and
    // errno describes the call that failed.
    if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + strerror(errno);
        remove(temporary.c_str());
        return false;
    }
    return true;
}

// Quotes a field that holds a comma, quote, carriage return or newline, or that starts or ends
// with a space, and doubles each quote, so a"b becomes "a""b".
std::string csvField(const std::string& text) {
    const bool quote = text.find_first_of(",\"\r\n") != std::string::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return text;
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Writes a header row, then one row per learner. The verdict is "error" whenever the outcome has
// an error. Next comes one score column per view, left empty for a view that was not scored or
// that the outcome does not have, and last the error line.
std::string classCsv(const std::vector<LearnerGrade>& grades, int viewCount) {
    std::string csv = "learner,verdict";
    for (int i = 1; i <= viewCount; ++i) csv += ",view " + std::to_string(i);
    csv += ",problem\n";
    for (const LearnerGrade& grade : grades) {
        const CheckOutcome& outcome = grade.outcome;
        const bool error = outcome.error != CheckError::kNone;
        csv += csvField(grade.learner) + "," +
               (error              ? "error"
                : outcome.passed() ? "pass"
                                   : "fail");
        for (int i = 0; i < viewCount; ++i) {
            csv += ',';
            const auto at = static_cast<size_t>(i);
            if (at < outcome.views.size() && outcome.views[at].scored)
                csv += scoreText(outcome.views[at].score);
        }
        csv += "," + csvField(error ? errorLine(outcome) : "") + "\n";
    }
    return csv;
}

}  // namespace velaro
