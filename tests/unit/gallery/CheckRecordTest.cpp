/*
 * Round-trips check records through encodeRecord and RecordReader, the byte stream that carries a
 * check's results across a pipe. oneOfEach builds one record of every kind, and expectSame
 * compares a decoded record with the one sent. The reader is fed bytes with feed and drained with
 * next, which answers kRecord, kIncomplete or kBad. The tests cut the stream at several sizes,
 * send a picture whose byte count disagrees with its size, and corrupt single fields of the
 * length-prefixed layout to check that each corruption is refused with a message.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/desktop/CheckRecord.h"

namespace {

using velaro::CheckRecord;
using velaro::RecordReader;
using Kind = CheckRecord::Kind;

// Five records in a fixed order: built, not built with two diagnostics, no GL with a problem, a
// view with both pictures, and a view with neither picture.
std::vector<CheckRecord> oneOfEach() {
    CheckRecord built;
    built.kind = Kind::kBuilt;
    CheckRecord notBuilt;
    notBuilt.kind = Kind::kNotBuilt;
    // The std::string constructor with an explicit length of 13 keeps the zero byte inside the
    // log, so the encoding must carry strings by length rather than stopping at a terminator.
    notBuilt.diagnostics = {{"a.frag", 3, "undeclared", std::string("log\0with zero", 13)},
                            {"a.vert and a.frag", 0, "link", ""}};
    CheckRecord noGl;
    noGl.kind = Kind::kNoGl;
    noGl.problem = "no EGL display";
    CheckRecord view;
    view.view = 2;
    // A score with many digits, so the exact EXPECT_EQ on the decoded score shows whether the
    // double survives without rounding.
    view.score = 0.987654321;
    view.passed = true;
    // Width 2 by height 1 with 6 bytes is 2 × 1 × 3, one RGB triple per pixel; the difference is
    // the same size turned on its side, 1 by 2.
    view.theirs = {2, 1, {1, 2, 3, 4, 5, 6}};
    view.difference = {1, 2, {9, 8, 7, 6, 5, 4}};
    CheckRecord bare;  // a view without pictures, with a problem
    bare.view = 0;
    // A negative score, so the encoding must keep the sign.
    bare.score = -0.5;
    bare.problem = "no framebuffer";
    return {built, notBuilt, noGl, view, bare};
}

void expectSame(const CheckRecord& got, const CheckRecord& sent) {
    EXPECT_EQ(got.kind, sent.kind);
    // ASSERT here ends only this helper, so a count mismatch skips the element-by-element loop
    // rather than reading past the shorter list.
    ASSERT_EQ(got.diagnostics.size(), sent.diagnostics.size());
    for (size_t i = 0; i < sent.diagnostics.size(); ++i) {
        EXPECT_EQ(got.diagnostics[i].file, sent.diagnostics[i].file);
        EXPECT_EQ(got.diagnostics[i].line, sent.diagnostics[i].line);
        EXPECT_EQ(got.diagnostics[i].message, sent.diagnostics[i].message);
        EXPECT_EQ(got.diagnostics[i].log, sent.diagnostics[i].log);
    }
    EXPECT_EQ(got.problem, sent.problem);
    // View numbers, scores and pictures are compared only for view records, so the other kinds are
    // not required to carry them.
    if (sent.kind != Kind::kView) return;
    EXPECT_EQ(got.view, sent.view);
    EXPECT_EQ(got.score, sent.score);
    EXPECT_EQ(got.passed, sent.passed);
    EXPECT_EQ(got.theirs.width, sent.theirs.width);
    EXPECT_EQ(got.theirs.height, sent.theirs.height);
    EXPECT_EQ(got.theirs.rgb, sent.theirs.rgb);
    EXPECT_EQ(got.difference.width, sent.difference.width);
    EXPECT_EQ(got.difference.rgb, sent.difference.rgb);
}

// The pipe may hand over any number of bytes at a time: every record comes out whole and
// in order however the stream is cut.
TEST(CheckRecord, RecordsComeBackWholeHoweverTheBytesArrive) {
    const std::vector<CheckRecord> sent = oneOfEach();
    std::string stream;
    for (const CheckRecord& record : sent) stream += velaro::encodeRecord(record);

    // Pieces of 1, 3 and 7 bytes split the length prefix and every field at many points; the last
    // size hands over the whole stream at once.
    for (const size_t piece : {size_t{1}, size_t{3}, size_t{7}, stream.size()}) {
        RecordReader reader;
        std::vector<CheckRecord> got;
        std::string error;
        for (size_t at = 0; at < stream.size(); at += piece) {
            reader.feed(stream.data() + at, std::min(piece, stream.size() - at));
            CheckRecord record;
            RecordReader::Result result;
            // After each feed, every record now complete is drained before more bytes arrive, so
            // several records can come out of one piece.
            while ((result = reader.next(record, error)) == RecordReader::Result::kRecord)
                got.push_back(record);
            // Once drained, the reader must be waiting for more bytes; a kBad anywhere in a valid
            // stream fails the case and shows the reader's error.
            ASSERT_EQ(result, RecordReader::Result::kIncomplete) << error;
        }
        ASSERT_EQ(got.size(), sent.size()) << "pieces of " << piece;
        for (size_t i = 0; i < sent.size(); ++i) expectSame(got[i], sent[i]);
        // Nothing may be left buffered once the last record is out.
        EXPECT_EQ(reader.pending(), 0u);
    }
}

// A picture whose bytes are not width × height × 3 is still a record: it decodes as an empty
// picture rather than refusing the whole record.
TEST(CheckRecord, AnImageWhoseBytesDoNotMatchItsSizeIsSentAsNone) {
    CheckRecord view;
    view.theirs = {4, 4, {1, 2, 3}};  // 3 bytes, not 48
    RecordReader reader;
    const std::string bytes = velaro::encodeRecord(view);
    reader.feed(bytes.data(), bytes.size());
    CheckRecord got;
    std::string error;
    ASSERT_EQ(reader.next(got, error), RecordReader::Result::kRecord) << error;
    EXPECT_EQ(got.theirs.width, 0);
    EXPECT_TRUE(got.theirs.rgb.empty());
}

// Puts a four-byte length, in the host's byte order, in front of a hand-made body, the same
// framing the cases below assume encodeRecord writes.
std::string withLength(const std::string& body) {
    const auto size = static_cast<uint32_t>(body.size());
    return std::string(reinterpret_cast<const char*>(&size), 4) + body;
}

TEST(CheckRecord, BytesThatCannotBeARecordAreRefused) {
    std::string view = velaro::encodeRecord(oneOfEach()[3]);
    std::string hugeImage = view;
    const uint32_t side = 5000;  // over the largest offscreen side
    // The offset skips the length prefix and the kind, view, score and passed fields, landing on
    // the four bytes this case names as a picture's side, and sets them to 5000.
    memcpy(&hugeImage[4 + 1 + 4 + 8 + 1 + 4], &side, 4);
    const uint32_t tooLong = 1000;
    std::string longString = velaro::encodeRecord(oneOfEach()[2]);
    // Offset 5 is just past the length prefix and the kind byte of the no-GL record; writing 1000
    // there makes a string claim more bytes than the record holds.
    memcpy(&longString[5], &tooLong, 4);

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"zero length", withLength("")},
        {"over the largest record", std::string("\xff\xff\xff\xff", 4)},
        {"an unknown kind", withLength("\x09")},
        {"trailing bytes", withLength(std::string("\x01", 1) + "extra")},
        {"a string past the record's end", longString},
        {"a passed flag that is not 0 or 1",
         withLength(view.substr(4, 1 + 4 + 8) + "\x02" + view.substr(4 + 1 + 4 + 8 + 1))},
        {"a picture over 4096 pixels a side", hugeImage},
        {"a view cut short", withLength(view.substr(4, 10))},
    };
    // Each bad input goes to a fresh reader in one feed and must come back kBad with a non-empty
    // error, not kIncomplete, so a bad length is never treated as waiting for more bytes.
    for (const auto& row : cases) {
        RecordReader reader;
        reader.feed(row.bytes.data(), row.bytes.size());
        CheckRecord record;
        std::string error;
        EXPECT_EQ(reader.next(record, error), RecordReader::Result::kBad) << row.name;
        EXPECT_FALSE(error.empty()) << row.name;
    }
}

}  // namespace
