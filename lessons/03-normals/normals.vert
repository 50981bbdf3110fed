#version 330 core

// Every shape's vertex array: position then normal.
layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec3 vertexNormal;

uniform mat4 gProjection;
uniform mat4 gView;
uniform mat4 gModel;  // object to world of the part drawn next

out vec3 worldNormal;

void main() {
    // TODO: turn the normal from the part's object space into world space, as the
    // position is turned by gModel. As it is, it stays in object space.
    worldNormal = vertexNormal;
    gl_Position = gProjection * gView * gModel * vec4(vertexPosition, 1.0);
}
