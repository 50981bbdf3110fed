/*
 * Encodes and decodes the records a renderer process writes over a pipe. encodeRecord puts a kind
 * byte and that kind's fields into a body and prefixes the body's length. RecordReader::next
 * checks that length against kMaxCheckRecordBytes, parses the body through Fields and readFields,
 * and rejects a record whose fields run short or leave bytes over. Numbers are copied in the
 * machine's own byte order, strings are a 32-bit length followed by their bytes, and pictures are
 * width, height, then three bytes a pixel.
 */
#include "platform/desktop/CheckRecord.h"

#include <cstdint>
#include <cstring>

namespace velaro {

namespace {

// Caps each side a decoded picture may claim, so one picture is at most 4096*4096*3 = 50,331,648
// bytes, and two of them fit within kMaxCheckRecordBytes.
const int kMaxSide = 4096;  // pixels: the largest offscreen picture

void putU32(std::string& out, uint32_t value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void putString(std::string& out, const std::string& text) {
    putU32(out, static_cast<uint32_t>(text.size()));
    out += text;
}

// A picture whose buffer is not exactly width*height*3 bytes, such as 2x2 with 11 bytes, is
// written as 0x0. The reader takes that as an empty picture, so the fields after it stay aligned.
void putImage(std::string& out, const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != size_t(image.width) * size_t(image.height) * 3) {
        putU32(out, 0);  // no picture, or not a whole one: sent as none
        putU32(out, 0);
        return;
    }
    putU32(out, static_cast<uint32_t>(image.width));
    putU32(out, static_cast<uint32_t>(image.height));
    out.append(reinterpret_cast<const char*>(image.rgb.data()), image.rgb.size());
}

// Reads fields from one record's bytes, never past its end.
class Fields {
public:
    Fields(const char* bytes, size_t count) : at(bytes), left(count) {}

    bool u32(uint32_t& value) { return take(&value, sizeof value); }
    bool u8(unsigned char& value) { return take(&value, 1); }
    bool f64(double& value) { return take(&value, sizeof value); }

    // The claimed length is checked against the bytes left before any are copied, so a size beyond
    // the record fails instead of reading past it.
    bool string(std::string& text) {
        uint32_t size = 0;
        if (!u32(size) || size > left) return false;
        text.assign(at, size);
        skip(size);
        return true;
    }

    bool image(Image& image) {
        uint32_t width = 0;
        uint32_t height = 0;
        if (!u32(width) || !u32(height) || width > kMaxSide || height > kMaxSide) return false;
        // With both sides at most 4096 the product cannot overflow. A 0 on either side gives 0
        // bytes and an empty picture, which matches what putImage sends for none.
        const size_t bytes = size_t{width} * height * 3;
        if (bytes > left) return false;
        image.width = static_cast<int>(width);
        image.height = static_cast<int>(height);
        image.rgb.assign(at, at + bytes);
        skip(bytes);
        return true;
    }

    bool done() const { return left == 0; }

private:
    // Every field read goes through take, which refuses a field larger than what is left and
    // leaves the position unchanged when it does.
    bool take(void* value, size_t size) {
        if (size > left) return false;
        memcpy(value, at, size);
        skip(size);
        return true;
    }
    void skip(size_t size) {
        at += size;
        left -= size;
    }

    const char* at;
    size_t left;
};

bool readDiagnostics(Fields& fields, std::vector<ShaderDiagnostic>& diagnostics) {
    uint32_t count = 0;
    if (!fields.u32(count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        ShaderDiagnostic diagnostic;
        uint32_t line = 0;
        if (!fields.string(diagnostic.file) || !fields.u32(line) ||
            !fields.string(diagnostic.message) || !fields.string(diagnostic.log))
            return false;
        // The sender clamps negative lines to 0, and the mask clears the top bit so the cast to
        // int is never negative.
        diagnostic.line = static_cast<int>(line & 0x7fffffffu);
        diagnostics.push_back(std::move(diagnostic));
    }
    return true;
}

bool readFields(Fields& fields, CheckRecord& record) {
    unsigned char kind = 0;
    if (!fields.u8(kind)) return false;
    // Any byte is cast to Kind; a value outside the four kinds matches no case and falls through
    // to the final false.
    record.kind = static_cast<CheckRecord::Kind>(kind);
    switch (record.kind) {
        case CheckRecord::Kind::kBuilt:
            return true;
        case CheckRecord::Kind::kNotBuilt:
            return readDiagnostics(fields, record.diagnostics);
        case CheckRecord::Kind::kNoGl:
            return fields.string(record.problem);
        case CheckRecord::Kind::kView: {
            uint32_t view = 0;
            unsigned char passed = 0;
            // The view number is capped at 0xffff and passed must be exactly 0 or 1, so bytes that
            // are not a record are refused rather than taken as a view.
            if (!fields.u32(view) || view > 0xffff || !fields.f64(record.score) ||
                !fields.u8(passed) || passed > 1 || !fields.string(record.problem) ||
                !fields.image(record.theirs) || !fields.image(record.difference))
                return false;
            record.view = static_cast<int>(view);
            record.passed = passed == 1;
            return true;
        }
    }
    return false;  // a kind this program never sends
}

}  // namespace

std::string encodeRecord(const CheckRecord& record) {
    std::string body;
    body += static_cast<char>(record.kind);
    switch (record.kind) {
        case CheckRecord::Kind::kBuilt:
            break;
        case CheckRecord::Kind::kNotBuilt:
            putU32(body, static_cast<uint32_t>(record.diagnostics.size()));
            for (const ShaderDiagnostic& diagnostic : record.diagnostics) {
                putString(body, diagnostic.file);
                putU32(body, static_cast<uint32_t>(diagnostic.line < 0 ? 0 : diagnostic.line));
                putString(body, diagnostic.message);
                putString(body, diagnostic.log);
            }
            break;
        case CheckRecord::Kind::kNoGl:
            putString(body, record.problem);
            break;
        case CheckRecord::Kind::kView:
            putU32(body, static_cast<uint32_t>(record.view));
            body.append(reinterpret_cast<const char*>(&record.score), sizeof record.score);
            body += static_cast<char>(record.passed ? 1 : 0);
            putString(body, record.problem);
            putImage(body, record.theirs);
            putImage(body, record.difference);
            break;
    }
    std::string out;
    // The 4-byte length counts only the body, kind byte included; next reads it first and waits
    // until that many bytes follow it.
    putU32(out, static_cast<uint32_t>(body.size()));
    return out + body;
}

RecordReader::Result RecordReader::next(CheckRecord& record, std::string& error) {
    uint32_t size = 0;
    if (pending() < sizeof size) return Result::kIncomplete;
    memcpy(&size, buffer.data() + start, sizeof size);
    // A zero length cannot hold even the kind byte, and a length above the limit is refused before
    // any waiting for that many bytes.
    if (size == 0 || size > kMaxCheckRecordBytes) {
        error = "a record of " + std::to_string(size) + " bytes";
        return Result::kBad;
    }
    if (pending() - sizeof size < size) return Result::kIncomplete;

    Fields fields(buffer.data() + start + sizeof size, size);
    // record is reset so that fields a shorter kind leaves unset, such as the pictures of a kBuilt
    // record, do not carry over from an earlier call.
    record = CheckRecord();
    if (!readFields(fields, record) || !fields.done()) {
        error = "a record that does not read as one";
        return Result::kBad;
    }
    // On kIncomplete, start has not moved, so the next call reads the same header again once more
    // bytes are fed.
    start += sizeof size + size;
    // Drop what was read once it is most of the buffer, so a long check does not keep
    // every picture it was sent.
    if (start > buffer.size() / 2) {
        // For example, with a 1,000-byte buffer and start at 600, the 600 bytes already read are
        // erased and start becomes 0.
        buffer.erase(0, start);
        start = 0;
    }
    return Result::kRecord;
}

}  // namespace velaro
