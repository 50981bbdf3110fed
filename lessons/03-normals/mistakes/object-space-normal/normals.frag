#version 330 core

in vec3 worldNormal;

out vec4 fragColor;

void main() {
    // Normalised here, after interpolation: the boxes' normals are as long as their faces,
    // and normalize of a zero normal is undefined, so that one stays zero (mid grey).
    vec3 normal = dot(worldNormal, worldNormal) > 0.0 ? normalize(worldNormal) : vec3(0.0);
    fragColor = vec4(normal * 0.5 + 0.5, 1.0);
}
