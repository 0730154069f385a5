// Turns what tinygltf parsed into a checked Document. The library checks little: every index, accessor range,
// count and type is checked here before any byte is read.

#include <tiny_gltf.h>

#include "engine/model/gltf_document.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace zel::gltf {

using Faults = std::vector<std::string>;
// Gives a Document only when the whole model passes. Otherwise it gives nothing and adds the
// reason to `faults`; entries already in the list stay there.
std::optional<Document> convertModel(const tinygltf::Model& model, Faults& faults);
/// Decodes a PNG or JPEG; in gltf_document.cpp, beside the decoder.
bool decodePixels(const unsigned char* bytes, size_t size, Image& out, std::string& why);

namespace {

// Cap on the elements of one accessor, 16,777,216. floats() claims its memory before the byte
// range is checked, so this bounds the claim: at most 2^24 matrices of 16 floats, or 1 GiB. Up to
// this number a float also holds every whole number exactly, which the sparse indices rely on.
constexpr size_t kMaxElements = size_t(1) << 24;
// Counted in steps up to the root, which has depth 0: a chain of 129 nodes passes and one of 130
// does not.
constexpr int kMaxDepth = 128;

// Serves fault messages only, so a type it does not know gives a word instead of an error.
const char* typeName(int type) {
    switch (type) {
    case TINYGLTF_TYPE_SCALAR: return "SCALAR";
    case TINYGLTF_TYPE_VEC2: return "VEC2";
    case TINYGLTF_TYPE_VEC3: return "VEC3";
    case TINYGLTF_TYPE_VEC4: return "VEC4";
    case TINYGLTF_TYPE_MAT2: return "MAT2";
    case TINYGLTF_TYPE_MAT3: return "MAT3";
    case TINYGLTF_TYPE_MAT4: return "MAT4";
    default: return "unknown";
    }
}

// Numbers per element. MAT2 and MAT3 give 0; no caller here asks for them, and floats() refuses an
// accessor whose type differs from the one asked for, so the 0 never becomes an element size.
int componentsOf(int type) {
    switch (type) {
    case TINYGLTF_TYPE_SCALAR: return 1;
    case TINYGLTF_TYPE_VEC2: return 2;
    case TINYGLTF_TYPE_VEC3: return 3;
    case TINYGLTF_TYPE_VEC4: return 4;
    case TINYGLTF_TYPE_MAT4: return 16;
    default: return 0;
    }
}

// Gives 0 for an unknown component type. An element size of 0 could end up as a divisor in
// readElements, so floats() and readSparse() compare the component type with a list before they
// use this.
size_t bytesOf(int componentType) {
    switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
    }
}

/// One number of a component type as a float; normalised integers map to 0..1 or -1..1.
float number(const unsigned char* p, int componentType, bool normalized) {
    switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float f;
        // Copied rather than read through a cast pointer, because offsets and strides from the
        // file may leave p unaligned.
        std::memcpy(&f, p, 4);
        return f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? float(*p) / 255.0f : float(*p);
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
        auto v = float(static_cast<signed char>(*p));
        // The signed range is lopsided: -128 / 127 is about -1.008, so the low end is held at -1.
        // Both -127 and -128 give -1, and 127 gives 1.
        return normalized ? std::max(v / 127.0f, -1.0f) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        return normalized ? float(v) / 65535.0f : float(v);
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
        std::int16_t v;
        std::memcpy(&v, p, 2);
        return normalized ? std::max(float(v) / 32767.0f, -1.0f) : float(v);
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        // The normalised flag has no effect on 32-bit integers. Values above 2^24 may be rounded
        // here, which is why uints() has a second, exact path.
        return float(v);
    }
    default: return 0;
    }
}

// Checked access to the model's accessors and buffer views. It holds references to the model and
// the fault list, so both must outlive it. A failed check adds a message and returns false;
// callers hand that false straight up, so conversion ends at the first fault.
class Reader {
public:
    Reader(const tinygltf::Model& model, Faults& faults) : m_(model), faults_(faults) {}

    // Returns false so that a check can report and leave in one statement, `return fail(...)`.
    template <class... A>
    bool fail(fmt::format_string<A...> text, A&&... args) {
        faults_.push_back(fmt::format(text, std::forward<A>(args)...));
        return false;
    }

    /// The bytes a buffer view covers, or false with a fault.
    bool view(int index, const unsigned char*& data, size_t& size, size_t& stride, const std::string& what) {
        if (index < 0 || size_t(index) >= m_.bufferViews.size())
            return fail("{}: buffer view {} does not exist", what, index);
        const auto& v = m_.bufferViews[size_t(index)];
        if (v.buffer < 0 || size_t(v.buffer) >= m_.buffers.size())
            return fail("{}: buffer {} does not exist", what, v.buffer);
        const auto& b = m_.buffers[size_t(v.buffer)].data;
        // Written as a subtraction because byteOffset + byteLength could wrap round and seem to
        // fit. For 100 bytes, offset 40 and length 61, the test is 61 > 60 and fails. The offset
        // must be tested first, or the subtraction itself could wrap.
        if (v.byteOffset > b.size() || v.byteLength > b.size() - v.byteOffset)
            return fail("{}: buffer view {} runs past the end of buffer {} ({} + {} > {} bytes)", what, index, v.buffer,
                        v.byteOffset, v.byteLength, b.size());
        data = b.data() + v.byteOffset;
        size = v.byteLength;
        // A stride of 0 means the elements lie back to back; code that steps through elements puts
        // the element's own size in its place.
        stride = v.byteStride;
        return true;
    }

    /// Reads an accessor as floats, `components` per element, accepting only the listed component types.
    bool floats(int index, int type, std::initializer_list<int> componentTypes, std::vector<float>& out,
                const std::string& what) {
        if (index < 0 || size_t(index) >= m_.accessors.size())
            return fail("{}: accessor {} does not exist", what, index);
        const auto& a = m_.accessors[size_t(index)];
        if (a.type != type)
            return fail("{}: accessor {} is {}, expected {}", what, index, typeName(a.type), typeName(type));
        if (std::find(componentTypes.begin(), componentTypes.end(), a.componentType) == componentTypes.end())
            return fail("{}: accessor {} has component type {}, which does not fit here", what, index, a.componentType);
        if (a.count == 0 || a.count > kMaxElements)
            return fail("{}: accessor {} has {} elements", what, index, a.count);
        size_t n = size_t(componentsOf(type));
        size_t element = n * bytesOf(a.componentType);
        // Starts from zeros, which is the final content for an accessor with neither a buffer view
        // nor sparse data.
        out.assign(a.count * n, 0.0f);
        if (a.bufferView >= 0 &&
            !readElements(a.bufferView, a.byteOffset, a.count, element, a.componentType, a.normalized, n, out.data(),
                          fmt::format("{}: accessor {}", what, index)))
            return false;
        // Has to follow the dense read, since sparse entries replace some of the elements read
        // there.
        if (a.sparse.isSparse && !readSparse(a, n, out, fmt::format("{}: accessor {}", what, index))) return false;
        // Tested on the finished numbers, sparse replacements included, so callers can compare and
        // divide without meeting a NaN or an infinity from the file.
        for (float f : out)
            if (!std::isfinite(f)) return fail("{}: accessor {} holds a number that is not finite", what, index);
        return true;
    }

    /// Reads an accessor of unsigned integers (indices, joints), any size of integer.
    bool uints(int index, int type, std::vector<std::uint32_t>& out, const std::string& what) {
        std::vector<float> f;
        // Refused before reading, because floats() would scale the numbers: a byte of 255 would
        // arrive as 1. An index out of range slips past this test and is reported by floats().
        if (index >= 0 && size_t(index) < m_.accessors.size() && m_.accessors[size_t(index)].normalized)
            return fail("{}: accessor {} is normalised, expected whole numbers", what, index);
        if (!floats(index, type,
                    {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                     TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
                    f, what))
            return false;
        // 32-bit indices above 2^24 do not survive a float; read those again exactly.
        const auto& a = m_.accessors[size_t(index)];
        out.resize(f.size());
        // A sparse accessor stays with the converted floats, as its buffer view alone does not
        // hold the final values. One without a view has no bytes to read again.
        if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT && a.bufferView >= 0 && !a.sparse.isSparse) {
            const unsigned char* data;
            size_t size, stride;
            // The result is not tested because floats() has already passed this view and the whole
            // element range; the copy below depends on that.
            view(a.bufferView, data, size, stride, what);
            size_t n = size_t(componentsOf(type));
            size_t step = stride ? stride : n * 4;
            for (size_t i = 0; i < a.count; ++i)
                for (size_t c = 0; c < n; ++c) std::memcpy(&out[i * n + c], data + a.byteOffset + i * step + c * 4, 4);
            return true;
        }
        for (size_t i = 0; i < f.size(); ++i) out[i] = std::uint32_t(f[i]);
        return true;
    }

    /// The element type of an accessor (TINYGLTF_TYPE_...), or 0 when there is none.
    int typeOf(int accessor) const {
        // Gives 0 instead of a fault, so that a missing attribute can be asked about without
        // ending the conversion.
        return accessor >= 0 && size_t(accessor) < m_.accessors.size() ? m_.accessors[size_t(accessor)].type : 0;
    }

private:
    // Writes count * n numbers to `out`, which must have room for them. count must be at least 1,
    // since count - 1 is used below; floats() and readSparse() both make sure of it.
    bool readElements(int bufferView, size_t offset, size_t count, size_t element, int componentType, bool normalized,
                      size_t n, float* out, const std::string& what) {
        const unsigned char* data;
        size_t size, stride;
        if (!view(bufferView, data, size, stride, what)) return false;
        size_t step = stride ? stride : element;
        // Interleaved data has a stride longer than one element; a shorter one would make elements
        // overlap. The test also keeps step above 0 for the division below. There, size 100,
        // offset 4, element 12 and step 16 leave (100 - 4 - 12) / 16 = 5 further steps, so 6
        // elements fit (4 + 5 * 16 + 12 = 96) and 7 do not.
        if (step < element) return fail("{}: byte stride {} is shorter than an element ({})", what, step, element);
        // offset + step * (count - 1) + element <= size, without overflow
        if (offset > size || element > size - offset || (count - 1) > (size - offset - element) / step)
            return fail("{}: {} elements do not fit in buffer view {} ({} bytes)", what, count, bufferView, size);
        size_t cb = bytesOf(componentType);
        for (size_t i = 0; i < count; ++i)
            for (size_t c = 0; c < n; ++c)
                out[i * n + c] = number(data + offset + i * step + c * cb, componentType, normalized);
        return true;
    }

    // Overwrites chosen elements of `out`, which floats() has already sized to a.count * n.
    // Indices and values run in parallel: entry i names the element to replace and holds its n new
    // numbers. If an index appears twice, the later entry wins.
    bool readSparse(const tinygltf::Accessor& a, size_t n, std::vector<float>& out, const std::string& what) {
        const auto& s = a.sparse;
        if (s.count <= 0 || size_t(s.count) > a.count)
            return fail("{}: sparse count {} is out of range", what, s.count);
        size_t count = size_t(s.count);
        int it = s.indices.componentType;
        if (it != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && it != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
            it != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
            return fail("{}: sparse indices have component type {}", what, it);
        if (s.indices.byteOffset < 0 || s.values.byteOffset < 0) return fail("{}: negative sparse offset", what);
        // Indices travel as floats like all other numbers. A valid index lies below a.count, at
        // most 2^24, and so is exact; a larger one may be rounded but still lands at or above the
        // count and is refused.
        std::vector<float> indices(count);
        if (!readElements(s.indices.bufferView, size_t(s.indices.byteOffset), count, bytesOf(it), it, false, 1,
                          indices.data(), what + " sparse indices"))
            return false;
        std::vector<float> values(count * n);
        size_t element = n * bytesOf(a.componentType);
        if (!readElements(s.values.bufferView, size_t(s.values.byteOffset), count, element, a.componentType,
                          a.normalized, n, values.data(), what + " sparse values"))
            return false;
        for (size_t i = 0; i < count; ++i) {
            auto at = size_t(indices[i]);
            if (at >= a.count) return fail("{}: sparse index {} is past the {} elements", what, at, a.count);
            std::copy_n(&values[i * n], n, &out[at * n]);
        }
        return true;
    }

    const tinygltf::Model& m_;
    Faults& faults_;
};

constexpr std::initializer_list<int> kFloat = {TINYGLTF_COMPONENT_TYPE_FLOAT};
// For data that may be packed into small integers. The accessor's own normalised flag decides
// whether number() scales them.
constexpr std::initializer_list<int> kFloatOrNormalised = {
    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
    TINYGLTF_COMPONENT_TYPE_BYTE, TINYGLTF_COMPONENT_TYPE_SHORT};

// Groups the numbers in threes. An empty input gives an empty list, which is how an absent normal
// attribute stays absent.
std::vector<Vec3> vec3s(const std::vector<float>& f) {
    std::vector<Vec3> out(f.size() / 3);
    for (size_t i = 0; i < out.size(); ++i) out[i] = {f[i * 3], f[i * 3 + 1], f[i * 3 + 2]};
    return out;
}

// The fallback carries the item's position in the file, such as Node3, so unnamed items can still
// be told apart.
std::string cleanName(const std::string& name, const std::string& fallback) {
    // A '/' would split a bone's path; a ':' would read as a component type in references.
    std::string out = name.empty() ? fallback : name;
    std::replace(out.begin(), out.end(), '/', '_');
    return out;
}

// Fills one primitive: vertex attributes, then indices, then the change to a plain triangle list,
// then morph targets. POSITION is required and sets the vertex count n; every other vertex array
// must have n entries or be left empty.
bool readPrimitive(Reader& r, const tinygltf::Primitive& p, Primitive& out, const std::string& what) {
    auto attribute = [&](const char* name) {
        auto it = p.attributes.find(name);
        return it == p.attributes.end() ? -1 : it->second;
    };
    int position = attribute("POSITION");
    if (position < 0) return r.fail("{}: no POSITION", what);
    std::vector<float> f;
    if (!r.floats(position, TINYGLTF_TYPE_VEC3, kFloat, f, what + " POSITION")) return false;
    out.positions = vec3s(f);
    size_t n = out.positions.size();
    // Reads an optional attribute into the shared buffer `f`. An absent one succeeds with `f`
    // empty, so the copying that follows adds nothing. `f` holds only the latest attribute and
    // must be used up before the next call.
    auto read = [&](const char* name, int type, std::initializer_list<int> kinds) {
        int a = attribute(name);
        f.clear();
        if (a < 0) return true;
        if (!r.floats(a, type, kinds, f, what + " " + name)) return false;
        size_t per = size_t(componentsOf(type));
        // fail() returns false, so the right side both reports the mismatch and supplies the
        // result.
        return f.size() == n * per || r.fail("{} {}: {} elements for {} vertices", what, name, f.size() / per, n);
    };
    if (!read("NORMAL", TINYGLTF_TYPE_VEC3, kFloat)) return false;
    out.normals = vec3s(f);
    if (!read("TEXCOORD_0", TINYGLTF_TYPE_VEC2, kFloatOrNormalised)) return false;
    for (size_t i = 0; i < f.size() / 2; ++i) out.uvs.push_back({f[i * 2], f[i * 2 + 1]});
    // Colours may have three or four parts. Anything that is not VEC3 is asked for as VEC4, so a
    // wrong type is reported by floats(). Three-part colours get an alpha of 1 below.
    int colorType = r.typeOf(attribute("COLOR_0")) == TINYGLTF_TYPE_VEC3 ? TINYGLTF_TYPE_VEC3 : TINYGLTF_TYPE_VEC4;
    if (!read("COLOR_0", colorType, kFloatOrNormalised)) return false;
    size_t cn = size_t(componentsOf(colorType));
    for (size_t i = 0; i < f.size() / cn; ++i)
        out.colors.push_back({f[i * cn], f[i * cn + 1], f[i * cn + 2], cn == 4 ? f[i * cn + 3] : 1.0f});
    if (!read("WEIGHTS_0", TINYGLTF_TYPE_VEC4, kFloatOrNormalised)) return false;
    for (size_t i = 0; i < f.size() / 4; ++i)
        out.weights.push_back({f[i * 4], f[i * 4 + 1], f[i * 4 + 2], f[i * 4 + 3]});
    if (int a = attribute("JOINTS_0"); a >= 0) {
        std::vector<std::uint32_t> joints;
        if (!r.uints(a, TINYGLTF_TYPE_VEC4, joints, what + " JOINTS_0")) return false;
        if (joints.size() != n * 4)
            return r.fail("{} JOINTS_0: {} elements for {} vertices", what, joints.size() / 4, n);
        // WEIGHTS_0 has been read by now, and an attribute that is present has at least one
        // element, so an empty list means that it is absent.
        if (out.weights.empty()) return r.fail("{}: JOINTS_0 without WEIGHTS_0", what);
        for (size_t i = 0; i < n; ++i) {
            std::array<std::uint16_t, 4> j{};
            for (size_t c = 0; c < 4; ++c) {
                // Tested before the cast, which would turn 65536 into 0. Whether the skin has such
                // a joint is settled in readNodes, where a mesh and a skin come together.
                if (joints[i * 4 + c] > 0xffff)
                    return r.fail("{} JOINTS_0: joint {} is out of range", what, joints[i * 4 + c]);
                j[c] = std::uint16_t(joints[i * 4 + c]);
            }
            out.joints.push_back(j);
        }
    }
    if (p.indices >= 0) {
        if (!r.uints(p.indices, TINYGLTF_TYPE_SCALAR, out.indices, what + " indices")) return false;
    } else {
        // Without an index accessor the vertices are taken in order, 0, 1, 2 and so on, so the
        // code below deals with indexed geometry alone.
        out.indices.resize(n);
        for (size_t i = 0; i < n; ++i) out.indices[i] = std::uint32_t(i);
    }
    // Checks the indices as given. Strips and fans are rebuilt from copies of these numbers, so
    // the new list needs no second check.
    for (std::uint32_t i : out.indices)
        if (i >= n) return r.fail("{}: index {} is past the {} vertices", what, i, n);
    int mode = p.mode < 0 ? TINYGLTF_MODE_TRIANGLES : p.mode;
    // Unrolls k indices into k - 2 triangles. A strip 0 1 2 3 gives (0, 1, 2) and (2, 1, 3); a fan
    // of the same indices gives (0, 1, 2) and (0, 2, 3). Fewer than three indices give an empty
    // list.
    if (mode == TINYGLTF_MODE_TRIANGLE_STRIP || mode == TINYGLTF_MODE_TRIANGLE_FAN) {
        std::vector<std::uint32_t> list;
        for (size_t i = 2; i < out.indices.size(); ++i) {
            bool fan = mode == TINYGLTF_MODE_TRIANGLE_FAN;
            std::uint32_t a = fan ? out.indices[0] : out.indices[i - 2], b = out.indices[i - 1], c = out.indices[i];
            if (!fan && i % 2 == 1) std::swap(a, b);  // every other strip triangle turns the other way
            list.insert(list.end(), {a, b, c});
        }
        out.indices = std::move(list);
    } else if (mode != TINYGLTF_MODE_TRIANGLES) {
        out.indices.clear();  // points and lines: nothing a mesh renderer draws
    }
    // Only a plain triangle list can fail here: unrolled lists grow by threes, and the cleared
    // list of points or lines has length 0.
    if (out.indices.size() % 3 != 0)
        return r.fail("{}: {} indices do not make whole triangles", what, out.indices.size());
    for (size_t t = 0; t < p.targets.size(); ++t) {
        MorphTarget target;
        for (auto& [name, accessor] : p.targets[t]) {
            // Other morph data, such as tangents, is passed over without a fault.
            if (name != "POSITION" && name != "NORMAL") continue;
            std::string w = fmt::format("{} target {} {}", what, t, name);
            if (!r.floats(accessor, TINYGLTF_TYPE_VEC3, kFloatOrNormalised, f, w)) return false;
            if (f.size() != n * 3) return r.fail("{}: {} elements for {} vertices", w, f.size() / 3, n);
            (name == "POSITION" ? target.positions : target.normals) = vec3s(f);
        }
        // A target may change normals only. Zero offsets then fill its positions, so each target
        // has n of them, while missing normals stay empty.
        if (target.positions.empty()) target.positions.assign(n, Vec3{});
        out.targets.push_back(std::move(target));
    }
    return true;
}

/// Copies numbers written in the model's text into floats, refusing any that is not finite or that a float cannot hold.
bool textFloats(Reader& r, const std::vector<double>& in, float* out, const std::string& what) {
    for (size_t k = 0; k < in.size(); ++k) {
        // The range is tested before the cast because converting a double beyond a float's range
        // is undefined: 1e39 is refused, as floats end near 3.4e38. `out` needs room for in.size()
        // floats, which callers settle beforehand.
        if (!std::isfinite(in[k]) || std::fabs(in[k]) > double(std::numeric_limits<float>::max()))
            return r.fail("{}: {} is not a number a float can hold", what, in[k]);
        out[k] = float(in[k]);
    }
    return true;
}

// Meshes are added one for one in file order, so a mesh index in a node holds for doc.meshes too.
bool readMeshes(Reader& r, const tinygltf::Model& m, Document& doc) {
    for (size_t i = 0; i < m.meshes.size(); ++i) {
        const auto& src = m.meshes[i];
        MeshData mesh;
        mesh.name = cleanName(src.name, fmt::format("Mesh{}", i));
        std::string what = fmt::format("mesh {}", i);
        for (size_t p = 0; p < src.primitives.size(); ++p) {
            Primitive prim;
            if (!readPrimitive(r, src.primitives[p], prim, fmt::format("{} primitive {}", what, p))) return false;
            int material = src.primitives[p].material;
            // -1 means no material. The range comes from the model, because doc.materials is still
            // empty when meshes are read.
            if (material >= int(m.materials.size()) || material < -1)
                return r.fail("{} primitive {}: material {} does not exist", what, p, material);
            prim.material = material;
            // One list of weights serves the whole mesh, so its primitives must agree on the
            // number of targets; the first one sets it.
            if (p > 0 && prim.targets.size() != mesh.primitives[0].targets.size())
                return r.fail("{}: its primitives have different numbers of morph targets", what);
            mesh.primitives.push_back(std::move(prim));
        }
        size_t targets = mesh.primitives.empty() ? 0 : mesh.primitives[0].targets.size();
        // Names of morph targets are kept by convention in the mesh's extras. Without them `names`
        // is an empty value, not an array, and the targets are called Shape0, Shape1 and so on.
        // The const reference keeps the temporary alive for the loop.
        const auto& names = src.extras.IsObject() ? src.extras.Get("targetNames") : tinygltf::Value();
        for (size_t t = 0; t < targets; ++t) {
            bool named = names.IsArray() && t < names.ArrayLen() && names.Get(int(t)).IsString();
            mesh.targetNames.push_back(named ? names.Get(int(t)).Get<std::string>() : fmt::format("Shape{}", t));
        }
        // One weight per target, 0 unless the file gives one. With 3 targets, two given weights
        // leave the third at 0, and of five given weights the last two are dropped.
        mesh.weights.assign(targets, 0.0f);
        std::vector<double> given(src.weights.begin(),
                                  src.weights.begin() + std::ptrdiff_t(std::min(src.weights.size(), targets)));
        if (!textFloats(r, given, mesh.weights.data(), fmt::format("mesh {} weights", i))) return false;
        doc.meshes.push_back(std::move(mesh));
    }
    return true;
}

// Builds the nodes, makes sure the child links form trees, checks joints against skins and picks
// the roots. doc.meshes must already be filled; skins are looked up in the model itself.
bool readNodes(Reader& r, const tinygltf::Model& m, Document& doc) {
    size_t count = m.nodes.size();
    // The file lists children only, so each node's parent is worked out here; -1 means none.
    std::vector<int> parent(count, -1);
    for (size_t i = 0; i < count; ++i) {
        const auto& src = m.nodes[i];
        Node node;
        node.name = cleanName(src.name, fmt::format("Node{}", i));
        for (int c : src.children) {
            if (c < 0 || size_t(c) >= count) return r.fail("node {}: child {} does not exist", i, c);
            if (size_t(c) == i) return r.fail("node {} is its own child", i);
            // Also catches a child listed twice by the same node. The climb further down depends
            // on there being a single way up from each node.
            if (parent[size_t(c)] >= 0) return r.fail("node {} has two parents ({} and {})", c, parent[size_t(c)], i);
            parent[size_t(c)] = int(i);
            node.children.push_back(c);
        }
        if (src.mesh < -1 || src.mesh >= int(m.meshes.size()))
            return r.fail("node {}: mesh {} does not exist", i, src.mesh);
        if (src.skin < -1 || src.skin >= int(m.skins.size()))
            return r.fail("node {}: skin {} does not exist", i, src.skin);
        node.mesh = src.mesh;
        node.skin = src.skin;
        // Cut to the number of targets the mesh has. The lookup is valid because the mesh index
        // was checked above and doc.meshes matches m.meshes one for one. Without given weights the
        // node's own list stays empty.
        if (node.mesh >= 0 && !src.weights.empty()) {
            std::vector<double> given(
                src.weights.begin(),
                src.weights.begin() +
                    std::ptrdiff_t(std::min(src.weights.size(), doc.meshes[size_t(node.mesh)].weights.size())));
            node.weights.resize(given.size());
            if (!textFloats(r, given, node.weights.data(), fmt::format("node {} weights", i))) return false;
        }
        // A full matrix takes precedence: it is split into translation, rotation and scale, and
        // the separate fields are not read. Each scale is the length of one column.
        if (src.matrix.size() == 16) {
            Mat4 mat;
            if (!textFloats(r, src.matrix, mat.m, fmt::format("node {} matrix", i))) return false;
            Vec3 x = mat.column(0).xyz(), y = mat.column(1).xyz(), z = mat.column(2).xyz();
            float sx = x.length(), sy = y.length(), sz = z.length();
            // Lengths are never negative and so cannot show mirroring; a negative determinant
            // does, and the flip is put on x. The diagonal (1, 1, -1) becomes scale (-1, 1, 1)
            // with half a turn about y.
            if (mat.determinant() < 0) sx = -sx;
            // Must stand before the divisions below, which a zero length would turn into
            // infinities.
            if (sx == 0 || sy == 0 || sz == 0) return r.fail("node {}: its matrix collapses an axis", i);
            node.translation = mat.translationPart();
            node.scale = {sx, sy, sz};
            // The rotation needs only the z and y directions; x follows from them, with any
            // mirroring already held in the scale.
            node.rotation = Quat::lookRotation(z * (1 / sz), y * (1 / sy));
        } else {
            float f[4];
            if (src.translation.size() == 3) {
                if (!textFloats(r, src.translation, f, fmt::format("node {} translation", i))) return false;
                node.translation = {f[0], f[1], f[2]};
            }
            if (src.rotation.size() == 4) {
                if (!textFloats(r, src.rotation, f, fmt::format("node {} rotation", i))) return false;
                // Numbers written as text are rounded, so the quaternion is brought back to length
                // 1.
                node.rotation = Quat{f[0], f[1], f[2], f[3]}.normalized();
            }
            if (src.scale.size() == 3) {
                if (!textFloats(r, src.scale, f, fmt::format("node {} scale", i))) return false;
                node.scale = {f[0], f[1], f[2]};
            }
        }
        doc.nodes.push_back(std::move(node));
    }
    // With one parent each, a node that climbs to itself sits in a loop; the depth limit keeps
    // the template builder's recursion small.
    std::vector<int> depth(count, -1);
    // Climbs from node i until it meets a root or a node of known depth, then adds that depth: one
    // step to a parent of depth 3 gives 4. A loop that contains i ends when the climb returns to
    // i. A loop higher up, from which i merely hangs, never returns to i and ends when the steps
    // exceed the node count.
    for (size_t i = 0; i < count; ++i) {
        int d = 0;
        size_t at = i;
        while (parent[at] >= 0 && depth[at] < 0) {
            at = size_t(parent[at]);
            if (++d > int(count) || at == i) return r.fail("node {} is its own ancestor", i);
        }
        d += depth[at] < 0 ? 0 : depth[at];
        if (d > kMaxDepth) return r.fail("node {} is nested {} deep; at most {}", i, d, kMaxDepth);
        depth[i] = d;
    }
    // Joints must fit the skins of the meshes that name them.
    for (size_t i = 0; i < count; ++i) {
        const Node& node = doc.nodes[i];
        if (node.mesh < 0) continue;
        // Checked for each node rather than each mesh, because the same mesh may be used with
        // different skins. All four joint slots of a vertex count, even those whose weight is 0.
        size_t joints = node.skin >= 0 ? m.skins[size_t(node.skin)].joints.size() : 0;
        for (const auto& prim : doc.meshes[size_t(node.mesh)].primitives) {
            if (prim.joints.empty()) continue;
            if (node.skin < 0) continue;  // drawn unskinned, as the format says
            for (const auto& j : prim.joints)
                for (auto index : j)
                    if (index >= joints)
                        return r.fail("node {}: joint {} is past the {} joints of skin {}", i, index, joints,
                                      node.skin);
        }
    }
    // The scene shown: the default one, the first, or else every node without a parent.
    int scene = m.defaultScene >= 0 ? m.defaultScene : (m.scenes.empty() ? -1 : 0);
    if (m.scenes.empty()) scene = -1;  // a default scene named in a file without scenes: show every root
    if (scene >= int(m.scenes.size())) return r.fail("scene {} does not exist", scene);
    if (scene >= 0) {
        for (int n : m.scenes[size_t(scene)].nodes) {
            if (n < 0 || size_t(n) >= count) return r.fail("scene {}: node {} does not exist", scene, n);
            // A root with a parent, or one listed twice, would bring the same subtree into the
            // scene more than once.
            if (parent[size_t(n)] >= 0)
                return r.fail("scene {}: node {} has a parent, so it cannot be a root", scene, n);
            if (std::find(doc.roots.begin(), doc.roots.end(), n) != doc.roots.end())
                return r.fail("scene {}: node {} is listed twice", scene, n);
            doc.roots.push_back(n);
        }
    } else {
        for (size_t i = 0; i < count; ++i)
            if (parent[i] < 0) doc.roots.push_back(int(i));
    }
    return true;
}

// Node indices are checked against the model, so this can run before doc.nodes is filled.
bool readSkins(Reader& r, const tinygltf::Model& m, Document& doc) {
    for (size_t i = 0; i < m.skins.size(); ++i) {
        const auto& src = m.skins[i];
        Skin skin;
        skin.name = src.name;
        if (src.joints.empty()) return r.fail("skin {} has no joints", i);
        // Vertices store joint numbers in 16 bits, so this keeps all joints of a skin within their
        // reach.
        if (src.joints.size() > 0xffff) return r.fail("skin {} has too many joints", i);
        for (int j : src.joints) {
            if (j < 0 || size_t(j) >= m.nodes.size()) return r.fail("skin {}: joint node {} does not exist", i, j);
            skin.joints.push_back(j);
        }
        if (src.skeleton < -1 || src.skeleton >= int(m.nodes.size()))
            return r.fail("skin {}: skeleton node {} does not exist", i, src.skeleton);
        skin.skeleton = src.skeleton;
        if (src.inverseBindMatrices >= 0) {
            std::vector<float> f;
            std::string what = fmt::format("skin {} inverse bind matrices", i);
            if (!r.floats(src.inverseBindMatrices, TINYGLTF_TYPE_MAT4, kFloat, f, what)) return false;
            // Surplus matrices are ignored, but each joint needs one: 3 joints take at least 48
            // numbers.
            if (f.size() < skin.joints.size() * 16)
                return r.fail("{}: {} matrices for {} joints", what, f.size() / 16, skin.joints.size());
            for (size_t j = 0; j < skin.joints.size(); ++j) {
                Mat4 mat;
                std::copy_n(&f[j * 16], 16, mat.m);
                skin.inverseBindMatrices.push_back(mat);
            }
        } else {
            // Without given matrices each joint gets the identity, so the two lists have the same
            // length either way.
            skin.inverseBindMatrices.assign(skin.joints.size(), Mat4::identity());
        }
        doc.skins.push_back(std::move(skin));
    }
    return true;
}

// Values that are absent, or colour lists of an unexpected length, leave the defaults of
// MaterialData in place.
bool readMaterials(Reader& r, const tinygltf::Model& m, Document& doc) {
    for (size_t i = 0; i < m.materials.size(); ++i) {
        const auto& src = m.materials[i];
        MaterialData mat;
        mat.name = cleanName(src.name, fmt::format("Material{}", i));
        float f[4];
        const auto& c = src.pbrMetallicRoughness.baseColorFactor;
        if (c.size() == 4) {
            if (!textFloats(r, c, f, fmt::format("material {} base colour", i))) return false;
            mat.baseColor = {f[0], f[1], f[2], f[3]};
        }
        const auto& e = src.emissiveFactor;
        if (e.size() == 3) {
            if (!textFloats(r, e, f, fmt::format("material {} emissive colour", i))) return false;
            mat.emissive = {f[0], f[1], f[2], 1};
        }
        int texture = src.pbrMetallicRoughness.baseColorTexture.index;
        // -1 means no texture. As with materials in readMeshes, the range comes from the model,
        // since textures are converted later.
        if (texture < -1 || texture >= int(m.textures.size()))
            return r.fail("material {}: texture {} does not exist", i, texture);
        mat.baseColorTexture = texture;
        // Any other mode, OPAQUE included, keeps the default.
        if (src.alphaMode == "BLEND")
            mat.alphaMode = AlphaMode::Blend;
        else if (src.alphaMode == "MASK")
            mat.alphaMode = AlphaMode::Mask;
        // Wrapped in a list of one so that it passes the same finite and range test as the
        // colours.
        if (!textFloats(r, {src.alphaCutoff}, &mat.alphaCutoff, fmt::format("material {} alpha cutoff", i)))
            return false;
        if (src.extensions.count("KHR_materials_unlit")) mat.shader = "Unlit";
        // Read after the unlit extension, so a shader named in extras wins over it. A `shader`
        // entry that is not text is ignored, but an unknown name is a fault.
        if (src.extras.IsObject() && src.extras.Get("shader").IsString()) {
            std::string shader = src.extras.Get("shader").Get<std::string>();
            if (shader != "Standard" && shader != "Toon" && shader != "Unlit")
                return r.fail("material {}: unknown shader '{}' (Standard, Toon or Unlit)", i, shader);
            mat.shader = shader;
        }
        doc.materials.push_back(std::move(mat));
    }
    return true;
}

// Images are added one for one before the textures, so a texture's image index also holds for
// doc.images.
bool readTextures(Reader& r, const tinygltf::Model& m, Document& doc) {
    for (size_t i = 0; i < m.images.size(); ++i) {
        const auto& src = m.images[i];
        Image image;
        std::string why;
        // An image in a buffer view is still encoded and is decoded here; the stride plays no
        // part. Any other image must already have its pixels in src.image.
        if (src.bufferView >= 0) {
            const unsigned char* data;
            size_t size, stride;
            std::string what = fmt::format("image {}", i);
            if (!r.view(src.bufferView, data, size, stride, what)) return false;
            if (!decodePixels(data, size, image, why)) return r.fail("{}: {}", what, why);
        } else {
            // Expects four bytes per pixel, so a 2 by 2 image has 16. The sides are widened before
            // multiplying, as an int product could overflow. The message shows at most 64
            // characters of the URI, because a data URI can hold the whole image.
            if (src.image.empty() || src.width <= 0 || src.height <= 0 ||
                src.image.size() != size_t(src.width) * size_t(src.height) * 4)
                return r.fail("image {} ('{}') could not be read", i, src.uri.substr(0, 64));
            image.width = src.width;
            image.height = src.height;
            image.rgba = src.image;
        }
        doc.images.push_back(std::move(image));
    }
    for (size_t i = 0; i < m.textures.size(); ++i) {
        const auto& src = m.textures[i];
        TextureData texture;
        if (src.source < 0 || size_t(src.source) >= m.images.size())
            return r.fail("texture {}: image {} does not exist", i, src.source);
        if (src.sampler < -1 || src.sampler >= int(m.samplers.size()))
            return r.fail("texture {}: sampler {} does not exist", i, src.sampler);
        texture.image = src.source;
        // Without a sampler the defaults of TextureData stand. With one, only the magnifying
        // filter and the horizontal wrap are looked at, and mirrored repeat counts as repeat.
        if (src.sampler >= 0) {
            const auto& s = m.samplers[size_t(src.sampler)];
            texture.nearest = s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST;
            texture.repeat = s.wrapS != TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
        }
        doc.textures.push_back(texture);
    }
    return true;
}

// Channels are checked against doc.nodes and doc.meshes, so both must be complete by now. For each
// channel `per` is the count of floats that one key holds.
bool readAnimations(Reader& r, const tinygltf::Model& m, Document& doc) {
    for (size_t i = 0; i < m.animations.size(); ++i) {
        const auto& src = m.animations[i];
        Animation anim;
        anim.name = cleanName(src.name, fmt::format("Animation{}", i));
        for (size_t c = 0; c < src.channels.size(); ++c) {
            const auto& ch = src.channels[c];
            std::string what = fmt::format("animation {} channel {}", i, c);
            if (ch.target_node < 0) continue;  // aimed at an extension's target
            if (size_t(ch.target_node) >= doc.nodes.size())
                return r.fail("{}: node {} does not exist", what, ch.target_node);
            if (ch.sampler < 0 || size_t(ch.sampler) >= src.samplers.size())
                return r.fail("{}: sampler {} does not exist", what, ch.sampler);
            const auto& s = src.samplers[size_t(ch.sampler)];
            Channel out;
            out.node = ch.target_node;
            int type = TINYGLTF_TYPE_VEC3;
            size_t per = 3;
            if (ch.target_path == "translation") {
                out.path = Path::Translation;
            } else if (ch.target_path == "rotation") {
                out.path = Path::Rotation, type = TINYGLTF_TYPE_VEC4, per = 4;
            } else if (ch.target_path == "scale") {
                out.path = Path::Scale;
            } else if (ch.target_path == "weights") {
                // Weights come as a flat run of single numbers, one per morph target for each key:
                // 3 targets and 5 keys take 15.
                out.path = Path::Weights, type = TINYGLTF_TYPE_SCALAR;
                int mesh = doc.nodes[size_t(ch.target_node)].mesh;
                // targetNames has one entry per morph target, named or not, so its size is the
                // target count.
                per = mesh < 0 ? 0 : doc.meshes[size_t(mesh)].targetNames.size();
                if (per == 0) return r.fail("{}: node {} has no morph targets to animate", what, ch.target_node);
            } else {
                return r.fail("{}: unknown path '{}'", what, ch.target_path);
            }
            bool cubic = s.interpolation == "CUBICSPLINE";
            // A cubic channel is marked Linear too, which is right once the code below has
            // resampled it.
            out.interpolation = s.interpolation == "STEP" ? Interp::Step : Interp::Linear;
            if (!r.floats(s.input, TINYGLTF_TYPE_SCALAR, kFloat, out.times, what + " input")) return false;
            // Equal neighbouring times are allowed. floats() has already refused NaN, which would
            // slip through these comparisons.
            for (size_t k = 0; k < out.times.size(); ++k)
                if (out.times[k] < 0 || (k > 0 && out.times[k] < out.times[k - 1]))
                    return r.fail("{}: key times must not be negative or go back", what);
            std::vector<float> values;
            if (!r.floats(s.output, type, kFloatOrNormalised, values, what + " output")) return false;
            size_t keys = out.times.size();
            // A cubic key holds three sets of numbers instead of one. Two rotation keys take 2 * 4
            // = 8 numbers, or 24 when cubic.
            size_t want = keys * per * (cubic ? 3 : 1);
            if (values.size() != want)
                return r.fail("{}: {} output numbers for {} keys, expected {}", what, values.size(), keys, want);
            if (cubic) {
                // A cubic curve becomes a dense linear one: each segment sampled at eight points of its
                // Hermite curve, so that the clip plays the curve's shape and not only its keys.
                constexpr size_t kSteps = 8;
                std::vector<float> times;
                out.values.clear();
                // Part 0 is the tangent arriving at key k, 1 its value and 2 the tangent leaving
                // it. For a rotation, the value of key 2 starts at (2 * 3 + 1) * 4 = 28.
                auto value = [&](size_t k, size_t part, size_t i) { return values[(k * 3 + part) * per + i]; };
                for (size_t k = 0; k < keys; ++k) {
                    // Each key but the last opens a segment of eight samples, and the last adds
                    // only itself: 3 keys become 8 + 8 + 1 = 17.
                    size_t steps = k + 1 < keys ? kSteps : 1;
                    float dt = k + 1 < keys ? out.times[k + 1] - out.times[k] : 0;
                    for (size_t j = 0; j < steps; ++j) {
                        float t = float(j) / float(kSteps), t2 = t * t, t3 = t2 * t;
                        times.push_back(out.times[k] + dt * t);
                        size_t first = out.values.size();
                        for (size_t i = 0; i < per; ++i) {
                            float v = value(k, 1, i);
                            // At j = 0 the key's own value is taken as it is. The last key has no
                            // other step, so the reads of key k + 1 below stay within the data.
                            if (j > 0) {
                                // Blends two values and two tangents. Tangents are per second,
                                // hence the factor dt. Between 0 and 1 with flat tangents, t = 0.5
                                // gives -0.25 + 0.75 = 0.5.
                                v = (2 * t3 - 3 * t2 + 1) * v + (t3 - 2 * t2 + t) * dt * value(k, 2, i) +
                                    (-2 * t3 + 3 * t2) * value(k + 1, 1, i) + (t3 - t2) * dt * value(k + 1, 0, i);
                            }
                            out.values.push_back(v);
                        }
                        if (out.path == Path::Rotation) {
                            // Blending the four parts separately changes a quaternion's length, so
                            // each sample is scaled back to 1. One of length 0 is left alone, as
                            // it cannot be divided.
                            float len = std::sqrt(out.values[first] * out.values[first] +
                                                  out.values[first + 1] * out.values[first + 1] +
                                                  out.values[first + 2] * out.values[first + 2] +
                                                  out.values[first + 3] * out.values[first + 3]);
                            if (len > 0)
                                for (size_t i = 0; i < 4; ++i) out.values[first + i] /= len;
                        }
                    }
                }
                // Replaced only after the loop, which still reads the original key times.
                out.times = std::move(times);
            } else {
                out.values = std::move(values);
            }
            anim.channels.push_back(std::move(out));
        }
        doc.animations.push_back(std::move(anim));
    }
    return true;
}

}  // namespace

// The order carries meaning: nodes look into the finished meshes, and animations into nodes and
// meshes. The || chain stops at the first step that fails, and the partly filled document is then
// dropped.
std::optional<Document> convertModel(const tinygltf::Model& model, Faults& faults) {
    Reader r(model, faults);
    Document doc;
    if (!readMeshes(r, model, doc) || !readSkins(r, model, doc) || !readNodes(r, model, doc) ||
        !readMaterials(r, model, doc) || !readTextures(r, model, doc) || !readAnimations(r, model, doc))
        return std::nullopt;
    return doc;
}

}  // namespace zel::gltf
