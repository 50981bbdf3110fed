#version 330 core

in vec3 worldNormal;

out vec4 fragColor;

void main() {
    // TODO: show the normal's direction as a colour: each axis from -1..1 to a channel
    // 0..1, so +x is red, +y green, +z blue. A zero normal (some boxes have them) is
    // mid grey. As it is, only the normal's sign shows, and the length is not taken out.
    fragColor = vec4(step(0.0, worldNormal), 1.0);
}
