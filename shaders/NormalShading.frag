#version 330 core

in vec3 worldNormal;

out vec4 fragColor;

void main() {
    // Each axis from -1..1 to a channel 0..1: +x red, +y green, +z blue, and a zero
    // normal mid grey, where normalize would give nothing defined.
    vec3 normal = dot(worldNormal, worldNormal) > 0.0 ? normalize(worldNormal) : vec3(0.0);
    fragColor = vec4(normal * 0.5 + 0.5, 1.0);
}
