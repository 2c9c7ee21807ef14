#version 450 core
#extension GL_GOOGLE_include_directive : require
#include "common/lighting.glsl"

/* Deferred shading pass: reads the G-buffer, applies every point light
   and writes "linear" HDR colour.  A // inside a block comment is text. */

#if defined(GL_ES)
precision mediump float;
#endif

#define MAX_LIGHTS 32
#define SATURATE(x) \
    clamp((x), 0.0, 1.0)

layout(location = 0) in vec2 vUv;
layout(location = 0) out vec4 outColor;

layout(std140, binding = 1) uniform LightBlock {
    vec4 positionRadius[MAX_LIGHTS];
    vec4 colourIntensity[MAX_LIGHTS];
    uint lightCount;
} lights;

layout(binding = 2) uniform sampler2D gAlbedo;
layout(binding = 3) uniform sampler2DArrayShadow shadowMaps;
layout(binding = 4, rgba16f) uniform writeonly image2D debugImage;
uniform mat4x3 normalMatrix;

const float PI = 3.14159265;
const float EPSILON = 1e-4;
const double PRECISE = 1.0lf;
const uint MASK = 0xFFu;

struct Surface {
    vec3 albedo;
    vec3 normal;
    float roughness;
};

// inputColor and format_count are plain names, not keywords.
float attenuation(float distance_, float radius)
{
    float inputColor = distance_ / radius;
    float format_count = .5 * inputColor;
    return SATURATE(1.0 - format_count * format_count) / (distance_ * distance_ + EPSILON);
}

vec3 shade(in Surface s, vec3 worldPos, inout float totalWeight)
{
    vec3 result = vec3(0.0);
    for (uint i = 0u; i < lights.lightCount && i < MAX_LIGHTS; ++i) {
        vec3 toLight = lights.positionRadius[i].xyz - worldPos;
        float d = length(toLight);
        if (d > lights.positionRadius[i].w) {
            continue;
        }
        float nDotL = max(dot(s.normal, normalize(toLight)), 0.0);
        result += s.albedo * lights.colourIntensity[i].rgb * nDotL * attenuation(d, 4.0);
        totalWeight += 2.5e-3;
    }
    return result / PI;
}

void main()
{
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    vec4 albedo = texture(gAlbedo, vUv);
    if (albedo.a < 0.5) {
        discard;
    }
    Surface s = Surface(albedo.rgb, vec3(0.0, 0.0, 1.0), 0.8);
    float weight = 0.0;
    vec3 colour = shade(s, vec3(vUv, 0.0), weight);
    float shadow = texture(shadowMaps, vec4(vUv, 0.0, 0.5));
    imageStore(debugImage, pixel, vec4(weight));
    outColor = vec4(mix(colour, colour * shadow, 0.75), 1.0);
    gl_FragDepth = gl_FragCoord.z;
}
