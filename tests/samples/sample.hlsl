// Tiled light culling and a forward pixel shader.
// Built with: dxc -T cs_6_6 -E CullLights "lights.hlsl"
#include "Common.hlsli"

#define TILE_SIZE 16
#define LIGHT_INDEX(tile, i) \
    ((tile) * MAX_LIGHTS_PER_TILE + (i))

/* Register layout:
   b0 = per-frame constants, t0..t2 = inputs, u0 = "light grid" output. */
cbuffer FrameConstants : register(b0)
{
    float4x4 viewProjection;
    float4x4 inverseProjection;
    float3   cameraPosition;
    uint     lightCount;
    float2   screenSize;
    min16float exposure;
};

struct PointLight
{
    float3 position;
    float  radius;
    float3 colour;
    uint   flags;
};

StructuredBuffer<PointLight> lights      : register(t0);
Texture2D<float>             depthBuffer : register(t1);
Texture2D                    albedoMap   : register(t2);
SamplerState                 linearClamp : register(s0);
RWStructuredBuffer<uint>     lightGrid   : register(u0);

groupshared uint tileLightCount;
groupshared uint tileLights[256];

static const float kPi = 3.14159265f;
static const uint kInvalid = 0xFFFFFFFFu;

[shader("compute")]
[numthreads(TILE_SIZE, TILE_SIZE, 1)]
void CullLights(uint3 groupId : SV_GroupID, uint3 threadId : SV_DispatchThreadID,
                uint flatIndex : SV_GroupIndex)
{
    if (flatIndex == 0)
    {
        tileLightCount = 0;
    }
    GroupMemoryBarrierWithGroupSync();

    // linearDepth and pointLightCount are names, not keywords.
    float linearDepth = depthBuffer.Load(int3(threadId.xy, 0));
    uint pointLightCount = lightCount;

    [loop]
    for (uint i = flatIndex; i < pointLightCount; i += TILE_SIZE * TILE_SIZE)
    {
        PointLight light = lights[i];
        float3 toLight = light.position - cameraPosition;
        if (dot(toLight, toLight) < light.radius * light.radius + linearDepth)
        {
            uint slot;
            InterlockedAdd(tileLightCount, 1, slot);
            tileLights[slot & 255] = i;
        }
    }
    GroupMemoryBarrierWithGroupSync();

    uint tile = groupId.y * (uint)(screenSize.x / TILE_SIZE) + groupId.x;
    for (uint j = flatIndex; j < tileLightCount; j += 256)
    {
        lightGrid[LIGHT_INDEX(tile, j)] = tileLights[j];
    }
}

struct VSOutput
{
    float4 position : SV_Position;
    float2 uv       : TEXCOORD0;
    nointerpolation uint instance : BLENDINDICES1;
};

float4 ShadePixel(VSOutput input) : SV_Target0
{
    float4 albedo = albedoMap.Sample(linearClamp, input.uv);
    clip(albedo.a - 0.5h);
    float3 lit = albedo.rgb * saturate(exposure) / kPi;
    return float4(lerp(lit, albedo.rgb, 2.5e-1), 1.0);
}
