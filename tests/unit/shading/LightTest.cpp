/*
 * Checks how DirectionalLight and PointLight upload themselves into a linked shader program.
 * GlRecorder captures the GL calls and uniform names, and uniformFloats reads the stored values
 * back. A parameterized fixture links a small program whose struct uniforms match both light kinds
 * and makes it current. Each LightCase row gives the uniform name, the light to upload, a second
 * light of the same kind, and the expected call and values for each member. The test checks the
 * order of names and calls and the stored values. It then checks that uploading the second light
 * under an empty name leaves those values unchanged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "shading/DirectionalLight.h"
#include "shading/PointLight.h"
#include "shading/ShaderProgram.h"
#include "tests/support/GlHelpers.h"
#include "tests/support/GlRecorder.h"

using namespace velaro;
using velaro::test::GlRecorder;
using velaro::test::uniformFloats;

namespace {

// One struct uniform of each light kind, every member feeding the output so that none is
// dropped by the compiler.
const char* kVertexSource =
    "#version 330 core\n"
    "layout(location = 0) in vec3 position;\n"
    "struct DirectionalLightInfo { vec3 Color; vec3 Direction; float Ambient; };\n"
    "struct PointLightInfo { vec3 Color; vec3 Position; float Ambient;\n"
    "  float ConstantAttenuation; float LinearAttenuation; float ExponentAttenuation; };\n"
    "uniform DirectionalLightInfo gDirectionalLight;\n"
    "uniform PointLightInfo gPointLight;\n"
    "out vec4 lit;\n"
    "void main() {\n"
    "  float attenuation = gPointLight.ConstantAttenuation + gPointLight.LinearAttenuation +\n"
    "                      gPointLight.ExponentAttenuation;\n"
    "  lit = vec4(gDirectionalLight.Color * gDirectionalLight.Ambient +\n"
    "             gDirectionalLight.Direction + gPointLight.Color * gPointLight.Ambient +\n"
    "             gPointLight.Position * attenuation, 1.0);\n"
    "  gl_Position = vec4(position, 1.0);\n"
    "}\n";
// The fragment stage only passes lit through, so every light member that feeds lit in the vertex
// stage stays active.
const char* kFragmentSource =
    "#version 330 core\nin vec4 lit;\nout vec4 color;\nvoid main() { color = lit; }\n";

using Upload = std::function<void(ShaderProgram*, std::string)>;

// A member's suffix is appended to the uniform name, glCall is the upload call expected for it,
// and expected.size() is also the number of floats read back.
struct Member {
    const char* suffix;
    const char* glCall;
    std::vector<float> expected;
};

struct LightCase {
    const char* name;
    const char* uniform;
    Upload upload;       // the light under test
    Upload otherUpload;  // a light of the same kind with other values
    std::vector<Member> members;
};

// gtest calls this to print a row by its name instead of its raw bytes.
void PrintTo(const LightCase& row, std::ostream* out) {
    *out << row.name;
}

// Every value is an exact binary fraction (halves down to sixteenths), so the floats read back can
// be compared with EXPECT_EQ and no tolerance.
const DirectionalLight kDirectional({0.5f, 0.25f, 1.0f}, {0.0f, 0.0f, -1.0f}, 0.125f);
// All 9s differ from every expected value, so an empty-name upload that reached a uniform would
// change what readAll sees.
const DirectionalLight kOtherDirectional({9, 9, 9}, {9, 9, 9}, 9);
const PointLight kPoint({1, 0.5f, 0.25f}, {4, 5, 6}, 0.75f, 1.0f, 0.5f, 0.0625f);
const PointLight kOtherPoint({9, 9, 9}, {9, 9, 9}, 9, 9, 9, 9);

// The lambda captures the light by reference, so the Upload is usable only while that light lives.
Upload directional(const DirectionalLight& light) {
    return [&light](ShaderProgram* p, std::string name) { light.upload(p, name); };
}
Upload point(const PointLight& light) {
    return [&light](ShaderProgram* p, std::string name) { light.upload(p, name); };
}

// The members are listed in field order, and the recorded calls must follow that order.
const std::vector<Member> kDirectionalMembers = {
    {".Color", "glUniform3fv", {0.5f, 0.25f, 1.0f}},
    {".Direction", "glUniform3fv", {0, 0, -1}},
    {".Ambient", "glUniform1fv", {0.125f}},
};

class Lights : public testing::TestWithParam<LightCase> {
protected:
    // A link failure aborts the test here. use() makes the program current because the upload is
    // expected to issue no glUseProgram of its own.
    void SetUp() override {
        ASSERT_TRUE(velaro::test::linkProgram(program, kVertexSource, kFragmentSource));
        program.use();
    }
    ShaderProgram program;
};

// The light sets its members one by one, in field order, into the current program; under
// an empty name its uploads reach no uniform, so the values stay.
TEST_P(Lights, UploadsEveryMemberInOrderAndAnEmptyNameChangesNothing) {
    const LightCase& c = GetParam();
    // The recorder is created just before the upload, so it sees only the upload's calls.
    GlRecorder recorder;
    c.upload(&program, c.uniform);

    // Each member expects exactly one glGetUniformLocation and then its glUniform call, and each
    // recorded name is the full "uniform.member" string.
    std::vector<std::string> names;
    std::vector<std::string> calls;
    for (const Member& m : c.members) {
        names.push_back(std::string(c.uniform) + m.suffix);
        calls.push_back("glGetUniformLocation");
        calls.push_back(m.glCall);
    }
    EXPECT_EQ(recorder.uploads(), names);
    EXPECT_EQ(recorder.functions(), calls);  // no glUseProgram: the caller made it current

    // readAll looks up each member by its full name and reads as many floats as that member's
    // expected list holds.
    auto readAll = [&] {
        std::vector<std::vector<float>> values;
        for (const Member& m : c.members) {
            const std::string name = std::string(c.uniform) + m.suffix;
            values.push_back(
                uniformFloats(program.getId(), name.c_str(), static_cast<int>(m.expected.size())));
        }
        return values;
    };
    const std::vector<std::vector<float>> uploaded = readAll();
    for (size_t i = 0; i < c.members.size(); ++i)
        EXPECT_EQ(uploaded[i], c.members[i].expected) << c.members[i].suffix;

    // Clearing drops the first upload's record, so only the empty-name upload is compared.
    recorder.clear();
    c.otherUpload(&program, "");
    std::vector<std::string> bare;
    // Under an empty base name the light looks up bare suffixes such as ".Color". These name no
    // uniform, so GL returns location -1 and glUniform with -1 stores nothing.
    for (const Member& m : c.members) bare.push_back(m.suffix);
    EXPECT_EQ(recorder.uploads(), bare);
    EXPECT_EQ(readAll(), uploaded);
    // This drains any GL error flags still set, so none is left for later GL checks.
    while (glGetError() != GL_NO_ERROR) {
    }
}

// Each row's member list must match its light's fields in order; the point light adds the three
// attenuation terms after Ambient.
const LightCase kLights[] = {
    {"Directional", "gDirectionalLight", directional(kDirectional), directional(kOtherDirectional),
     kDirectionalMembers},
    {"Point",
     "gPointLight",
     point(kPoint),
     point(kOtherPoint),
     {{".Color", "glUniform3fv", {1, 0.5f, 0.25f}},
      {".Position", "glUniform3fv", {4, 5, 6}},
      {".Ambient", "glUniform1fv", {0.75f}},
      {".ConstantAttenuation", "glUniform1fv", {1.0f}},
      {".LinearAttenuation", "glUniform1fv", {0.5f}},
      {".ExponentAttenuation", "glUniform1fv", {0.0625f}}}},
    // The scene's one directional light, as it was built before main.
    {"SceneDirectional",
     "gDirectionalLight",
     directional(g_directionalLight),
     directional(kOtherDirectional),
     {{".Color", "glUniform3fv", {1, 1, 1}},
      {".Direction", "glUniform3fv", {0, -1, 0}},
      {".Ambient", "glUniform1fv", {0.25f}}}},
};

// The name generator gives each instance its row's name as a readable suffix, such as
// Lights.UploadsEveryMemberInOrderAndAnEmptyNameChangesNothing/Point.
INSTANTIATE_TEST_SUITE_P(LightRecords, Lights, testing::ValuesIn(kLights),
                         [](const testing::TestParamInfo<LightCase>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
