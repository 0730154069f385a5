/*
 * Stores a material's values and looks them up by name. Names for the main and emission colours go
 * to dedicated fields, while other colours and the floats live in small lists searched from the
 * front. Setters update an existing entry or append one, and the render queue is derived from the
 * blend factors unless set explicitly. Instances are built by creating a fresh material and
 * copying the values over.
 */
#include "engine/render/material.hpp"

#include <algorithm>

namespace zel {

void MaterialFloat::describe(TypeBuilder<MaterialFloat>& type) {
    type.field("name", &MaterialFloat::name).field("value", &MaterialFloat::value);
}

void MaterialColor::describe(TypeBuilder<MaterialColor>& type) {
    type.field("name", &MaterialColor::name).field("value", &MaterialColor::value);
}

void Material::describe(TypeBuilder<Material>& type) {
    type.field("shader", &Material::shader)
        .field("color", &Material::color)
        .field("emission", &Material::emission)
        .field("mainTexture", &Material::mainTexture)
        .field("mainTextureOffset", &Material::mainTextureOffset)
        .field("mainTextureScale", &Material::mainTextureScale)
        .field("srcBlend", &Material::srcBlend)
        .field("dstBlend", &Material::dstBlend)
        .field("depthWrite", &Material::depthWrite)
        .field("renderQueue", &Material::renderQueue)
        .field("keywords", &Material::keywords)
        .field("floats", &Material::floats)
        .field("colors", &Material::colors);
}

namespace {
bool isMainColor(std::string_view name) { return name == "_Color" || name == "color" || name == "_BaseColor"; }
}  // namespace

float Material::getFloat(std::string_view name, float fallback) const {
    for (auto& f : floats)
        if (f.name == name) return f.value;
    return fallback;
}

// Overwrites the first entry of that name, so repeated sets don't grow the list.
void Material::setFloat(std::string_view name, float value) {
    for (auto& f : floats)
        if (f.name == name) return void(f.value = value);
    floats.push_back({std::string(name), value});
}

Color Material::getColor(std::string_view name, Color fallback) const {
    // The built-in names are answered before the list is searched, so an entry in `colors` under
    // one of them is never returned, and the fallback doesn't apply to them. `setColor` tests in
    // the same order, which keeps the two in agreement.
    if (isMainColor(name)) return color;
    if (name == "_EmissionColor") return emission;
    for (auto& c : colors)
        if (c.name == name) return c.value;
    return fallback;
}

void Material::setColor(std::string_view name, Color value) {
    if (isMainColor(name)) return void(color = value);
    if (name == "_EmissionColor") return void(emission = value);
    for (auto& c : colors)
        if (c.name == name) return void(c.value = value);
    colors.push_back({std::string(name), value});
}

// Tells a missing float from one whose value happens to equal the fallback of `getFloat`.
bool Material::hasFloat(std::string_view name) const {
    return std::any_of(floats.begin(), floats.end(), [&](auto& f) { return f.name == name; });
}

void Material::enableKeyword(std::string_view keyword) {
    if (!keywordEnabled(keyword)) keywords.emplace_back(keyword);
}

// Removes every match, including duplicates that were put into the list without `enableKeyword`.
void Material::disableKeyword(std::string_view keyword) { std::erase(keywords, std::string(keyword)); }

bool Material::keywordEnabled(std::string_view keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

int Material::effectiveRenderQueue() const {
    // Any explicit queue wins, even 0. Otherwise only One with Zero counts as opaque and gives
    // 2000; SrcAlpha with OneMinusSrcAlpha, or One with One, gives 3000.
    if (renderQueue >= 0) return renderQueue;
    bool blends = !(srcBlend == BlendFactor::One && dstBlend == BlendFactor::Zero);
    return blends ? RenderQueue::Transparent : RenderQueue::Geometry;
}

bool Material::setTextureOffset(std::string_view name, Vec2 offset) {
    if (name != "_MainTex" && name != "mainTexture") return false;
    mainTextureOffset = offset;
    return true;
}

std::unique_ptr<Material> Material::instance() const {
    // Created through the type registry, then owned by the returned pointer. Instancing an
    // instance adds the suffix a second time.
    auto m = std::unique_ptr<Material>(static_cast<Material*>(Types::get<Material>().create()));
    m->setName(name() + " (Instance)");
    m->setCopiedFrom(*this);
    m->copyPropertiesFrom(*this);
    return m;
}

// Fields are copied one by one, so a new material field must be added here as well as in
// `describe`, or instances will keep its default.
void Material::copyPropertiesFrom(const Material& other) {
    if (&other == this) return;
    shader = other.shader;
    color = other.color;
    emission = other.emission;
    mainTexture = other.mainTexture;
    mainTextureOffset = other.mainTextureOffset;
    mainTextureScale = other.mainTextureScale;
    srcBlend = other.srcBlend;
    dstBlend = other.dstBlend;
    depthWrite = other.depthWrite;
    renderQueue = other.renderQueue;
    keywords = other.keywords;
    floats = other.floats;
    colors = other.colors;
}

}  // namespace zel
