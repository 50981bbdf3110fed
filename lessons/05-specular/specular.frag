#version 330 core

in vec3 worldPosition;
in vec3 worldNormal;

uniform vec3 gEyePosition;    // world space: where the camera is
uniform vec3 gLightPosition;  // world space
uniform vec4 gMaterialAmbientColor;
uniform vec4 gMaterialDiffuseColor;
uniform vec4 gMaterialSpecularColor;  // the highlight's colour
uniform int gSpecularShininess;       // the higher, the smaller and sharper the highlight

out vec4 fragColor;

void main() {
    vec3 normal = normalize(worldNormal);
    vec3 toLight = normalize(gLightPosition - worldPosition);
    float diffuse = max(dot(normal, toLight), 0.0);

    // TODO: add the highlight: the light mirrored about the normal, compared with the
    // direction to the eye and raised to the shininess, in the specular colour. A surface
    // the light does not reach has no highlight.
    float specular = 0.0;

    vec3 color = gMaterialAmbientColor.rgb + diffuse * gMaterialDiffuseColor.rgb +
                 specular * gMaterialSpecularColor.rgb;
    fragColor = vec4(color, gMaterialDiffuseColor.a);
}
