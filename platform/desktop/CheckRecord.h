#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "gallery/Image.h"
#include "shading/ShaderDiagnostic.h"

namespace velaro {

// What the process that renders a check sends the one that waits for it, over a pipe: one
// record once the shaders are built (or not), then one a view. Each record is its length
// (4 bytes) and then its fields; both ends are this program, so the byte order is the
// machine's own.
struct CheckRecord {
    enum class Kind : unsigned char {
        kBuilt = 1,     // the learner's program linked; views follow
        kNotBuilt = 2,  // diagnostics say why; nothing follows
        kNoGl = 3,      // no GL context: problem says why; nothing follows
        kView = 4,
    };
    Kind kind = Kind::kView;
    std::vector<ShaderDiagnostic> diagnostics;  // kNotBuilt
    std::string problem;                        // kNoGl, and kView when it has no score
    int view = 0;                               // kView, from 0
    double score = 0.0;
    bool passed = false;
    Image theirs;      // kView, only when a report is written
    Image difference;  // the heat map, likewise
};

// The largest record a reader accepts: two pictures of the largest offscreen size and text.
inline constexpr size_t kMaxCheckRecordBytes = 2u * 4096u * 4096u * 3u + (16u << 20);

std::string encodeRecord(const CheckRecord& record);

// Reads records from bytes as they arrive, in any pieces.
class RecordReader {
public:
    enum class Result { kRecord, kIncomplete, kBad };

    void feed(const char* bytes, size_t count) { buffer.append(bytes, count); }

    // The next whole record from what was fed. kBad (error says why) when the bytes cannot
    // be a record; the reader is then of no further use.
    Result next(CheckRecord& record, std::string& error);

    // Bytes fed and not yet read as a record.
    size_t pending() const { return buffer.size() - start; }

private:
    std::string buffer;
    size_t start = 0;  // where the next record begins in buffer
};

}  // namespace velaro
