#version 330 core

struct DirectionalLight {
    vec3 Color;
    vec3 Direction;  // where the light travels, world space
    float Ambient;
};

in vec3 worldPosition;
in vec3 worldNormal;

uniform DirectionalLight gDirectionalLight;
uniform vec3 gEyePosition;  // world space
uniform vec4 gMaterialDiffuseColor;
uniform vec4 gMaterialSpecularColor;
uniform int gSpecularShininess;

out vec4 fragColor;

// Diffuse and specular of light arriving along toLight, scaled by color.
vec3 shade(vec3 normal, vec3 toLight, vec3 toEye, vec3 color) {
    float diffuse = max(dot(normal, toLight), 0.0);
    float specular = 0.0;
    if (diffuse > 0.0) {
        specular = pow(max(dot(reflect(-toLight, normal), toEye), 0.0), float(gSpecularShininess));
    }
    return color * (diffuse * gMaterialDiffuseColor.rgb + specular * gMaterialSpecularColor.rgb);
}

void main() {
    vec3 toEye = normalize(gEyePosition - worldPosition);
    vec3 normal = dot(worldNormal, worldNormal) > 0.0 ? normalize(worldNormal) : toEye;
    if (dot(normal, toEye) < 0.0) normal = -normal;

    vec3 color = vec3(0.0);
    // The record says where the light travels; the surface needs where it comes from.
    color += shade(normal, normalize(-gDirectionalLight.Direction), toEye, gDirectionalLight.Color);

    fragColor = vec4(color, gMaterialDiffuseColor.a);
}
