#version 330 core

layout(location = 0) in vec3 vertexPosition;

uniform mat4 gProjection;  // view to clip space
uniform mat4 gView;        // world to view space: where the camera is and how it looks
uniform mat4 gModel;       // object to world space: changes before every part
uniform mat4 gMVP;         // projection * view, sent once a frame

void main() {
    // TODO: take the vertex from object space to clip space. As it is, the object's
    // coordinates are used as clip coordinates: no camera, no placing of the parts.
    gl_Position = vec4(vertexPosition, 1.0);
}
