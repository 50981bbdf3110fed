#version 330 core

layout(location = 0) in vec3 vertexPosition;

uniform mat4 gProjection;  // view to clip space
uniform mat4 gView;        // world to view space
uniform mat4 gModel;       // object to world space: changes before every part

void main() {
    // Read right to left: the vertex is placed in the world, seen from the camera, projected.
    gl_Position = gProjection * gView * gModel * vec4(vertexPosition, 1.0);
}
