// The floor the viewer is measured against: one window of the viewer's size issuing the
// viewer's GL work per frame (the mobile's eight draws with the same vertex counts,
// primitive modes and placement, through the same shader files) as cheaply as it can be
// written: uniform locations are looked up once, each uniform goes up once per frame,
// and nothing else happens. "--filled" draws filled, otherwise outlines; "q" quits.
#include "BenchWindow.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace {

// One uploaded mesh: the vertex array that holds its attribute bindings, and the primitive mode
// and vertex count its draw call takes. The buffer's name is not kept; the array's bindings still
// refer to it.
struct Mesh {
    GLuint vao = 0;
    GLenum mode = GL_TRIANGLES;
    GLsizei count = 0;
};

// One of the eight draws: its mesh, plus the model matrix and diffuse colour it is drawn with.
struct Part {
    Mesh mesh;
    glm::mat4 model;
    glm::vec4 color;
    bool uploadModel;  // the rods share one matrix, sent once
};

std::vector<float> g_vertices;  // staging: position then normal per vertex
Part g_parts[8];
GLenum g_polygonMode = GL_LINE;
// Looked up once after linking. A name the linked program lacks gives -1, and GL ignores uniform
// calls at -1.
GLint g_locProjection, g_locView, g_locModel, g_locEye, g_locLight, g_locAmbient, g_locDiffuse,
    g_locSpecular, g_locShininess;
glm::mat4 g_projection, g_view;
const double kPi = 3.141592653589793;

// Six floats per vertex, position then normal, matching the 24-byte stride and the 12-byte normal
// offset that upload sets.
void stage(glm::vec3 p, glm::vec3 n) {
    g_vertices.insert(g_vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

// A quad as two triangles, a b c and a c d, with one normal for all six vertices; the winding
// follows the argument order.
void face(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    for (glm::vec3 p : {a, b, c, a, c, d}) stage(p, n);
}

// Turns whatever is staged into a buffer and a vertex array, then empties the staging so the next
// mesh starts clean. The count is floats over six: a cube's 216 floats give 36 vertices. The
// buffer must be bound before the pointers are set, since each pointer records the buffer bound at
// that moment.
Mesh upload(GLenum mode) {
    Mesh mesh;
    mesh.mode = mode;
    mesh.count = static_cast<GLsizei>(g_vertices.size() / 6);
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g_vertices.size() * sizeof(float)),
                 g_vertices.data(), GL_STATIC_DRAW);
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(12));
    g_vertices.clear();
    return mesh;
}

// The parallelepiped with corner p and edges u, v and w: six faces, 36 vertices, each face lit by
// one cross product of two edges.
Mesh box(glm::vec3 p, glm::vec3 u, glm::vec3 v, glm::vec3 w) {
    const glm::vec3 front = glm::cross(u, w), right = glm::cross(v, w), top = glm::cross(u, v);
    face(p, p + u, p + u + w, p + w, front);
    face(p + u + v, p + v, p + v + w, p + u + v + w, -front);
    face(p + v, p, p + w, p + v + w, -right);
    face(p + u, p + u + v, p + u + v + w, p + u + w, right);
    face(p + w, p + u + w, p + u + v + w, p + v + w, top);
    face(p + v, p + u + v, p + u, p, -top);
    return upload(GL_TRIANGLES);
}

// Faces front, back, left, right, bottom, top, as the viewer stages them: with the depth
// test, the order decides how many fragments are shaded.
Mesh cube(float size) {
    const float h = size / 2;
    const glm::vec3 fll(-h, -h, h), flr(h, -h, h), fur(h, h, h), ful(-h, h, h);
    const glm::vec3 bll(-h, -h, -h), blr(h, -h, -h), bur(h, h, -h), bul(-h, h, -h);
    face(fll, flr, fur, ful, {0, 0, 1});
    face(blr, bll, bul, bur, {0, 0, -1});
    face(bll, fll, ful, bul, {-1, 0, 0});
    face(flr, blr, bur, fur, {1, 0, 0});
    face(bll, blr, flr, fll, {0, -1, 0});
    face(ful, fur, bur, bul, {0, 1, 0});
    return upload(GL_TRIANGLES);
}

// b turns around the z axis at distance major, a around the tube of radius minor. Each of the
// sides times rings cells is two triangles, so torus(3, 1, 32, 16) stages 16 * 32 * 6 = 3072
// vertices. Each normal is the point's own direction from the centre.
Mesh torus(float major, float minor, int rings, int sides) {
    const auto point = [&](double a, double b) {
        const double d = std::cos(a) * minor + major;
        return glm::vec3(std::cos(b) * d, std::sin(b) * d, std::sin(a) * minor);
    };
    for (int s = 0; s < sides; ++s) {
        const double a0 = 2 * kPi * s / sides, a1 = 2 * kPi * (s + 1) / sides;
        for (int r = 0; r < rings; ++r) {
            const double b0 = 2 * kPi * r / rings, b1 = 2 * kPi * (r + 1) / rings;
            for (glm::vec3 p : {point(a0, b0), point(a0, b1), point(a1, b1), point(a1, b1),
                                point(a1, b0), point(a0, b0)})
                stage(p, glm::normalize(p));
        }
    }
    return upload(GL_TRIANGLES);
}

// Columns from pole to pole strung onto one strip; the counts are given so that the strip
// has the viewer's vertex count (the bench checks it against a trace of the viewer).
Mesh sphere(float radius, int columns, int rows, int stacks, int slices) {
    const auto point = [&](double theta, double phi) {
        return glm::vec3(std::sin(phi) * std::cos(theta) * radius,
                         std::sin(phi) * std::sin(theta) * radius, std::cos(phi) * radius);
    };
    // For the call below, both steps are pi over sixteen: 32 columns turn theta through a full
    // circle and 17 rows take phi from 0 to pi, giving 32 * 17 * 2 = 1088 strip vertices.
    const double dTheta = kPi / slices, dPhi = kPi / stacks;
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            for (glm::vec3 p : {point(c * dTheta, r * dPhi), point((c + 1) * dTheta, r * dPhi)})
                stage(p, glm::normalize(p));
    return upload(GL_TRIANGLE_STRIP);
}

// This is a side wall only, with no caps: slices + 1 pairs of bottom and top points, the last pair
// repeating the first to close the strip. prism(3.5, 4, 4) gives a square tube of 10 vertices from
// y -2 to 2.
Mesh prism(float radius, float height, int slices) {
    for (int i = 0; i <= slices; ++i) {
        const double angle = 2 * kPi * i / slices;
        const glm::vec3 p(std::cos(angle) * radius, -height / 2, std::sin(angle) * radius);
        const glm::vec3 n = glm::normalize(glm::vec3(p.x, 0, p.z));
        stage(p, n);
        stage(glm::vec3(p.x, height / 2, p.z), n);
    }
    return upload(GL_TRIANGLE_STRIP);
}

// Reads the whole file, relative to the working directory, and compiles it; an unreadable file
// ends the process with status 1. The terminator goes after what fread actually returned.
GLuint shader(const char* path, GLenum kind) {
    FILE* file = std::fopen(path, "rb");
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(1);
    }
    std::fseek(file, 0, SEEK_END);
    std::vector<char> text(static_cast<size_t>(std::ftell(file)) + 1, '\0');
    std::fseek(file, 0, SEEK_SET);
    const size_t read = std::fread(text.data(), 1, text.size() - 1, file);
    std::fclose(file);
    text[read] = '\0';
    const GLuint id = glCreateShader(kind);
    const char* source = text.data();
    glShaderSource(id, 1, &source, nullptr);
    glCompileShader(id);
    return id;
}

void initialize() {
    const GLuint program = glCreateProgram();
    glAttachShader(program, shader("BasicShading.vert", GL_VERTEX_SHADER));
    glAttachShader(program, shader("BasicShading.frag", GL_FRAGMENT_SHADER));
    glLinkProgram(program);
    glUseProgram(program);
    g_locProjection = glGetUniformLocation(program, "gProjection");
    g_locView = glGetUniformLocation(program, "gView");
    g_locModel = glGetUniformLocation(program, "gModel");
    g_locEye = glGetUniformLocation(program, "gEyePosition");
    g_locLight = glGetUniformLocation(program, "gLightPosition");
    g_locAmbient = glGetUniformLocation(program, "gMaterialAmbientColor");
    g_locDiffuse = glGetUniformLocation(program, "gMaterialDiffuseColor");
    g_locSpecular = glGetUniformLocation(program, "gMaterialSpecularColor");
    g_locShininess = glGetUniformLocation(program, "gSpecularShininess");

    // Both are fixed for the run. The view is that of an eye at (0, 0, 25) looking at the origin
    // with y up, which is just a shift of -25 along z; display sends the same eye position.
    g_projection = glm::perspective(glm::radians(45.0f), 1.0f, 1.0f, 100.0f);
    g_view = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -25));

    // The mobile at rest: the rods under the identity, each solid under its hanging point.
    const glm::vec3 u(1, 0, 0), v(0, 0, 1);
    const glm::mat4 identity(1.0f);
    const glm::mat4 sphereAt = glm::translate(identity, glm::vec3(0, -3, -4));
    // Each slanted rod runs from its hanging point to the foot of the vertical rod: (-4, 0, 4) +
    // (4, 5, -4) = (0, 5, 0). Parts 1 to 3 skip their matrix and draw under the identity that part
    // 0 has just sent, so part 0 must stay first.
    g_parts[0] = {box({0, 5, 0}, u, v, {0, 3, 0}), identity, {0, 1, 0, 1}, true};
    g_parts[1] = {box({-4, 0, 4}, u, v, {4, 5, -4}), identity, {0, 1, 0, 1}, false};
    g_parts[2] = {box({4, 0, 4}, u, v, {-4, 5, -4}), identity, {0, 0, 1, 1}, false};
    g_parts[3] = {box({0, 0, -4}, u, v, {0, 5, 4}), identity, {1, 0, 0, 1}, false};
    // Each solid hangs 3 below a rod's lower end: the cube under (-4, 0, 4), the torus under (4,
    // 0, 4), the sphere under (0, 0, -4), and the prism 5 further below the sphere.
    g_parts[4] = {cube(7), glm::translate(identity, glm::vec3(-4, -3, 4)), {1, 1, 0, 1}, true};
    g_parts[5] = {
        torus(3, 1, 32, 16), glm::translate(identity, glm::vec3(4, -3, 4)), {0, 1, 1, 1}, true};
    g_parts[6] = {sphere(3.5f, 32, 17, 16, 16), sphereAt, {1, 0, 1, 1}, true};
    g_parts[7] = {
        prism(3.5f, 4, 4), glm::translate(sphereAt, glm::vec3(0, -5, 0)), {0.7f, 0.5f, 1, 1}, true};

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClearColor(1, 1, 1, 1);
}

void display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, g_polygonMode);
    glUniformMatrix4fv(g_locProjection, 1, GL_FALSE, glm::value_ptr(g_projection));
    glUniformMatrix4fv(g_locView, 1, GL_FALSE, glm::value_ptr(g_view));
    // These values are constant yet sent once per frame, like the matrices above; only the model
    // matrix and the diffuse colour change between draws.
    glUniform3f(g_locEye, 0, 0, 25);
    glUniform3f(g_locLight, 4, 4, 4);
    glUniform4f(g_locAmbient, 0.2f, 0.2f, 0.2f, 1);
    glUniform4f(g_locSpecular, 1, 1, 1, 1);
    glUniform1i(g_locShininess, 5);
    for (const Part& part : g_parts) {
        if (part.uploadModel)
            glUniformMatrix4fv(g_locModel, 1, GL_FALSE, glm::value_ptr(part.model));
        glUniform4fv(g_locDiffuse, 1, glm::value_ptr(part.color));
        glBindVertexArray(part.mesh.vao);
        glDrawArrays(part.mesh.mode, 0, part.mesh.count);
    }
    // No redisplay is requested here; the idle callback that bench::run registers asks for the
    // next frame.
    glutSwapBuffers();
}

}  // namespace

int main(int argc, char** argv) {
    velaro::openWindow(&argc, argv);
    // Only the first argument is looked at; anything else, or nothing, keeps outlines.
    if (argc > 1 && std::strcmp(argv[1], "--filled") == 0) g_polygonMode = GL_FILL;
    initialize();
    bench::run(display);
    return 0;
}
