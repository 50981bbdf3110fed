#version 330 core

in vec3 worldNormal;

out vec4 fragColor;

void main() {
    // Taken as if every normal were one unit long.
    fragColor = vec4(worldNormal * 0.5 + 0.5, 1.0);
}
