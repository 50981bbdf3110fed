#version 330 core

// The normals view: each surface coloured by the way it faces, to check a shape's normals.
layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec3 vertexNormal;

uniform mat4 gProjection;
uniform mat4 gView;
uniform mat4 gModel;  // object to world of what is drawn next

out vec3 worldNormal;

void main() {
    worldNormal = mat3(gModel) * vertexNormal;
    gl_Position = gProjection * gView * gModel * vec4(vertexPosition, 1.0);
}
