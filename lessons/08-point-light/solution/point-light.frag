#version 330 core

// Lit by the two light records: one directional light and one point light, each uploaded
// as a struct by its own upload (the members' names are the records').

struct DirectionalLight {
    vec3 Color;
    vec3 Direction;  // where the light travels, world space
    float Ambient;
};

struct PointLight {
    vec3 Color;
    vec3 Position;  // world space
    float Ambient;
    float ConstantAttenuation;
    float LinearAttenuation;
    float ExponentAttenuation;  // the factor of the squared distance
};

in vec3 worldPosition;
in vec3 worldNormal;

uniform DirectionalLight gDirectionalLight;
uniform PointLight gPointLight;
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
    // As in BasicShading.frag: zero normals face the eye, and faces are lit on the seen side.
    vec3 normal = dot(worldNormal, worldNormal) > 0.0 ? normalize(worldNormal) : toEye;
    if (dot(normal, toEye) < 0.0) normal = -normal;

    vec3 color = (gDirectionalLight.Ambient * gDirectionalLight.Color +
                  gPointLight.Ambient * gPointLight.Color) * gMaterialDiffuseColor.rgb;
    color += shade(normal, normalize(-gDirectionalLight.Direction), toEye, gDirectionalLight.Color);

    vec3 toLamp = gPointLight.Position - worldPosition;
    float distance = length(toLamp);
    float attenuation = gPointLight.ConstantAttenuation + gPointLight.LinearAttenuation * distance +
                        gPointLight.ExponentAttenuation * distance * distance;
    color += shade(normal, toLamp / distance, toEye, gPointLight.Color) / max(attenuation, 1e-4);

    fragColor = vec4(color, gMaterialDiffuseColor.a);
}
