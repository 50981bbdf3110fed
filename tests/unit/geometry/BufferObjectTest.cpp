// BufferObject: staged bytes reach GL in one upload, in append order; the mapping calls
// refuse a buffer that was never uploaded without touching GL.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "geometry/BufferObject.h"
#include "tests/support/GlHelpers.h"
#include "tests/support/GlRecorder.h"

using namespace velaro;
using velaro::test::GlCall;
using velaro::test::GlRecorder;
using velaro::test::readBuffer;

namespace {

std::vector<unsigned char> bytesOf(const std::vector<float>& values) {
    std::vector<unsigned char> bytes(values.size() * sizeof(float));
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// Appends of 12, 12 and 24 bytes: a position, a normal and a whole vertex record.
const std::vector<float> kFirst{1, 2, 3};
const std::vector<float> kSecond{4, 5, 6};
const std::vector<float> kThird{7, 8, 9, 10, 11, 12};
const std::vector<unsigned char> kAll = bytesOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});

// A buffer holding the 48 bytes, left bound to GL_ARRAY_BUFFER.
void stageAndUpload(BufferObject& buffer) {
    buffer.append(kFirst.data(), 12);
    buffer.append(kSecond.data(), 12);
    buffer.append(kThird.data(), 24);
    buffer.create(0);
    buffer.bind(GL_ARRAY_BUFFER);
    buffer.upload(GL_STATIC_DRAW);
}

TEST(BufferObject, AppendsGoUpInOneCallInOrder) {
    BufferObject buffer;
    EXPECT_FALSE(buffer.uploaded);
    EXPECT_TRUE(buffer.data.empty());
    GlRecorder recorder;
    stageAndUpload(buffer);

    ASSERT_EQ(recorder.functions(),
              (std::vector<std::string>{"glGenBuffers", "glBindBuffer", "glBufferData"}));
    const long long id = buffer.id;
    EXPECT_NE(id, 0);
    EXPECT_EQ(recorder.calls()[1].args, (std::vector<long long>{GL_ARRAY_BUFFER, id}));
    const GlCall& upload = recorder.calls()[2];
    EXPECT_EQ(upload.args, (std::vector<long long>{GL_ARRAY_BUFFER, 48, GL_STATIC_DRAW}));
    EXPECT_EQ(upload.bytes, kAll);
    EXPECT_EQ(readBuffer(buffer.id), kAll);
    EXPECT_TRUE(buffer.uploaded);
    EXPECT_TRUE(buffer.data.empty());
    EXPECT_EQ(buffer.target, static_cast<GLenum>(GL_ARRAY_BUFFER));
    EXPECT_EQ(buffer.capacityHint, 0u);
}

// An upload with nothing staged still makes an empty GL buffer store.
TEST(BufferObject, EmptyUploadSendsZeroBytes) {
    BufferObject buffer;
    GlRecorder recorder;
    buffer.create(0);
    buffer.bind(GL_ARRAY_BUFFER);
    buffer.upload(GL_STATIC_DRAW);
    const std::vector<GlCall> uploads = recorder.named("glBufferData");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].args[1], 0);
    EXPECT_TRUE(buffer.uploaded);
    EXPECT_TRUE(readBuffer(buffer.id).empty());
}

// create reserves but does not empty: bytes staged before it go into the next upload.
TEST(BufferObject, CreateKeepsStagedBytes) {
    BufferObject buffer;
    const unsigned char staged[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    buffer.append(staged, 10);
    buffer.create(64);
    EXPECT_EQ(buffer.data, std::vector<unsigned char>(staged, staged + 10));
    EXPECT_GE(buffer.data.capacity(), 64u);
    EXPECT_EQ(buffer.capacityHint, 64u);
    EXPECT_FALSE(buffer.uploaded);
    buffer.bind(GL_ARRAY_BUFFER);
    buffer.upload(GL_DYNAMIC_DRAW);
    EXPECT_EQ(readBuffer(buffer.id), std::vector<unsigned char>(staged, staged + 10));
    EXPECT_GE(buffer.data.capacity(), 64u);  // emptied, capacity kept
}

TEST(BufferObject, MappingBeforeUploadIsNullWithoutGl) {
    BufferObject fresh;
    BufferObject created;  // a GL name, bound, but nothing uploaded yet
    created.create(0);
    created.bind(GL_ARRAY_BUFFER);
    for (BufferObject* buffer : {&fresh, &created}) {
        GlRecorder recorder;
        EXPECT_EQ(buffer->map(GL_READ_ONLY), nullptr);
        EXPECT_EQ(buffer->mapRange(GL_MAP_READ_BIT, 0, 4), nullptr);
        EXPECT_TRUE(recorder.calls().empty());
    }
}

// map and mapRange hand out GL's own mapping of the bound buffer; mapRange passes its
// access flags last to GL. unmap releases it whatever the state.
TEST(BufferObject, MapsTheUploadedBytes) {
    BufferObject buffer;
    stageAndUpload(buffer);
    GlRecorder recorder;

    const auto* whole = static_cast<const unsigned char*>(buffer.map(GL_READ_ONLY));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(std::vector<unsigned char>(whole, whole + 48), kAll);
    buffer.unmap();

    // Read and write through a range: the flags must reach GL as given.
    const GLbitfield access = GL_MAP_READ_BIT | GL_MAP_WRITE_BIT;
    auto* range = static_cast<unsigned char*>(buffer.mapRange(access, 12, 24));
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(std::vector<unsigned char>(range, range + 24),
              std::vector<unsigned char>(kAll.begin() + 12, kAll.begin() + 36));
    range[0] = 0xAB;
    buffer.unmap();

    ASSERT_EQ(recorder.functions(),
              (std::vector<std::string>{"glMapBuffer", "glUnmapBuffer", "glMapBufferRange",
                                        "glUnmapBuffer"}));
    EXPECT_EQ(recorder.calls()[0].args, (std::vector<long long>{GL_ARRAY_BUFFER, GL_READ_ONLY}));
    EXPECT_EQ(recorder.calls()[2].args, (std::vector<long long>{GL_ARRAY_BUFFER, 12, 24, access}));
    EXPECT_EQ(recorder.calls()[3].args, (std::vector<long long>{GL_ARRAY_BUFFER}));
    std::vector<unsigned char> written = kAll;
    written[12] = 0xAB;
    EXPECT_EQ(readBuffer(buffer.id), written);
}

TEST(BufferObject, DestroyDeletesAndForgetsTheUpload) {
    BufferObject buffer;
    stageAndUpload(buffer);
    const GLuint id = buffer.id;
    buffer.append(kFirst.data(), 12);
    GlRecorder recorder;
    buffer.destroy();
    ASSERT_EQ(recorder.functions(), std::vector<std::string>{"glDeleteBuffers"});
    EXPECT_EQ(recorder.calls()[0].args, (std::vector<long long>{1, id}));
    EXPECT_EQ(glIsBuffer(id), GL_FALSE);
    EXPECT_FALSE(buffer.uploaded);
    EXPECT_TRUE(buffer.data.empty());

    recorder.clear();
    EXPECT_EQ(buffer.map(GL_READ_ONLY), nullptr);
    EXPECT_TRUE(recorder.calls().empty());
}

// Copies name the same GL buffer and own their staged bytes; neither deletes the buffer.
TEST(BufferObject, CopiesShareTheGlBufferNotTheStagedBytes) {
    BufferObject original;
    stageAndUpload(original);
    original.append(kFirst.data(), 12);
    GlRecorder recorder;
    {
        BufferObject copy = original;
        EXPECT_EQ(copy.id, original.id);
        copy.append(kSecond.data(), 12);
        EXPECT_EQ(original.data.size(), 12u);
    }
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(glIsBuffer(original.id), GL_TRUE);
    EXPECT_EQ(readBuffer(original.id), kAll);
}

}  // namespace
