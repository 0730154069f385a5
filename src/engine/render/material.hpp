#pragma once
// How a surface is shaded: a shader by name ("Standard", "Toon", "Unlit", with
// "Skinned" variants chosen by the renderer), a main colour and texture, named
// floats and colours, keywords, blending and a render queue. Shared as assets;
// a renderer makes its own copy the first time its material is read.

#include "engine/assets/data_asset.hpp"
#include "engine/math/color.hpp"
#include "engine/render/texture.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zel {

enum class BlendFactor {
    Zero = 0,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha
};

namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

struct MaterialFloat {
    static void describe(TypeBuilder<MaterialFloat>& type);
    std::string name;
    float value = 0;
};

struct MaterialColor {
    static void describe(TypeBuilder<MaterialColor>& type);
    std::string name;
    Color value;
};

class Material : public DataAsset {
public:
    static void describe(TypeBuilder<Material>& type);

    std::string shader = "Standard";
    Color color = Color::white();
    Color emission = Color::black();  ///< Components above 1 glow.
    Ref<Texture> mainTexture;
    Vec2 mainTextureOffset;
    Vec2 mainTextureScale = Vec2::one();
    BlendFactor srcBlend = BlendFactor::One;
    BlendFactor dstBlend = BlendFactor::Zero;
    bool depthWrite = true;
    /// -1 takes the shader's own queue (Geometry, or Transparent when blending).
    int renderQueue = -1;
    std::vector<std::string> keywords;
    std::vector<MaterialFloat> floats;
    std::vector<MaterialColor> colors;

    float getFloat(std::string_view name, float fallback = 0) const;
    void setFloat(std::string_view name, float value);
    Color getColor(std::string_view name, Color fallback = Color::white()) const;
    /// "_Color" and "color" name the main colour.
    void setColor(std::string_view name, Color value);
    /// "_MainTex" and "mainTexture" name the main texture, the only one; another name changes nothing (false).
    bool setTextureOffset(std::string_view name, Vec2 offset);
    bool hasFloat(std::string_view name) const;
    void enableKeyword(std::string_view keyword);
    void disableKeyword(std::string_view keyword);
    bool keywordEnabled(std::string_view keyword) const;
    int effectiveRenderQueue() const;
    bool transparent() const { return effectiveRenderQueue() >= RenderQueue::Transparent; }

    /// A copy with the same values, named "<name> (Instance)".
    std::unique_ptr<Material> instance() const;
    /// Takes every value of `other` (shader, colours, textures, blending, queue, keywords, properties); keeps its name.
    void copyPropertiesFrom(const Material& other);
};

}  // namespace zel
