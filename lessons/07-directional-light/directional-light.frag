#version 330 core

// A light as far away as the sun: one colour and one direction for the whole scene. The
// program uploads it member by member as gDirectionalLight.Color, .Direction, .Ambient.
struct DirectionalLight {
    vec3 Color;
    vec3 Direction;  // where the light travels, world space
    float Ambient;   // the share of its colour that reaches every surface
};

in vec3 worldPosition;
in vec3 worldNormal;

uniform DirectionalLight gDirectionalLight;
uniform vec3 gEyePosition;  // world space
uniform vec4 gMaterialDiffuseColor;
uniform vec4 gMaterialSpecularColor;
uniform int gSpecularShininess;

out vec4 fragColor;

void main() {
    vec3 toEye = normalize(gEyePosition - worldPosition);
    // As in the two-sided lesson: zero normals face the eye, faces are lit on the seen side.
    vec3 normal = dot(worldNormal, worldNormal) > 0.0 ? normalize(worldNormal) : toEye;
    if (dot(normal, toEye) < 0.0) normal = -normal;

    // TODO: light the part with gDirectionalLight: its ambient share of its colour, then
    // diffuse and specular light arriving from where the light comes from, all in the
    // light's colour. As it is, every part is its flat colour.
    vec3 color = gMaterialDiffuseColor.rgb;

    fragColor = vec4(color, gMaterialDiffuseColor.a);
}
