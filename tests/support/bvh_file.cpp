/*
 * Reads a BVH text clip into joints and frames, and composes a frame into world poses by walking
 * from parents to children. The reader works word by word, so line breaks mean nothing to it, and
 * it keeps a stack of open braces to find each joint's parent. A joint is stored as soon as its
 * header is met, so a parent has a lower index than its children, and the pose code needs that
 * order to finish in one pass. Channel counts are summed in file order, which ties each joint to
 * its columns in a frame.
 */
#include "support/bvh_file.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zel::testing {

namespace {

[[noreturn]] void fail(const std::string& path, const std::string& what) {
    throw std::runtime_error(path + ": " + what);
}

// The index in the table is the channel kind. pose() takes kinds below 3 as positions and
// subtracts 3 from the rest to pick an axis, so the order must stay.
int channelKind(const std::string& name) {
    static const char* kNames[] = {"Xposition", "Yposition", "Zposition", "Xrotation", "Yrotation", "Zrotation"};
    for (int i = 0; i < 6; ++i)
        if (name == kNames[i]) return i;
    return -1;
}

}  // namespace

// With duplicate names the first joint in file order wins.
int BvhClip::find(const std::string& name) const {
    for (size_t i = 0; i < joints.size(); ++i)
        if (joints[i].name == name) return int(i);
    throw std::runtime_error("no joint " + name);
}

BvhPose BvhClip::pose(int frame, float scale) const {
    BvhPose out;
    out.position.resize(joints.size());
    out.rotation.resize(joints.size());
    // Any negative frame gives the rest pose; one past the last makes at() throw
    // std::out_of_range.
    const std::vector<float>* values = frame >= 0 ? &frames.at(size_t(frame)) : nullptr;
    const Vec3 axes[] = {Vec3::right(), Vec3::up(), Vec3::forward()};
    for (size_t i = 0; i < joints.size(); ++i) {
        const BvhJoint& j = joints[i];
        Vec3 local = j.offset;
        Quat turn;
        if (values)
            for (size_t c = 0; c < j.channels.size(); ++c) {
                float v = (*values)[size_t(j.firstChannel) + c];
                int kind = j.channels[c];
                // Position values add to the joint's offset. Rotations multiply on the right, so
                // channels Z, X, Y give Z * X * Y.
                if (kind < 3)
                    (kind == 0 ? local.x : kind == 1 ? local.y : local.z) += v;
                else
                    turn = turn * Quat::angleAxis(v, axes[kind - 3]);  // channels apply in file order
            }
        // The mirror z -> -z: positions (x, y, -z), rotations (-x, -y, z, w).
        local = Vec3{local.x, local.y, -local.z} * scale;
        // A turn about z survives the mirror, while turns about x and y change direction. It is
        // done on local values, before the parent's pose is applied, so the whole chain is built
        // in mirrored space.
        turn = Quat{-turn.x, -turn.y, turn.z, turn.w};
        if (j.parent < 0) {
            out.position[i] = local;
            out.rotation[i] = turn;
        } else {
            size_t p = size_t(j.parent);
            out.position[i] = out.position[p] + out.rotation[p] * local;
            // Normalizing keeps rounding errors from growing down a long chain.
            out.rotation[i] = (out.rotation[p] * turn).normalized();
        }
    }
    return out;
}

BvhClip readBvh(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail(path, "cannot open");
    BvhClip clip;
    std::string word;
    std::vector<int> open;  // joints whose braces are open; -1 for an end site
    int channelCount = 0;
    in >> word;
    if (word != "HIERARCHY") fail(path, "no HIERARCHY");
    while (in >> word) {
        if (word == "ROOT" || word == "JOINT") {
            BvhJoint j;
            in >> j.name;
            // The innermost open joint is the parent; end sites on the stack are skipped.
            for (auto it = open.rbegin(); it != open.rend(); ++it)
                if (*it >= 0) {
                    j.parent = *it;
                    break;
                }
            if (word == "JOINT" && j.parent < 0) fail(path, "joint " + j.name + " outside the root");
            clip.joints.push_back(j);
            in >> word;
            if (word != "{") fail(path, "expected { after " + j.name);
            open.push_back(int(clip.joints.size()) - 1);
        } else if (word == "End") {
            in >> word >> word;  // "Site" "{"
            if (word != "{") fail(path, "expected { after End Site");
            // The marker gives the end site's closing brace something to pop and lets its OFFSET
            // be read and dropped.
            open.push_back(-1);
        } else if (word == "OFFSET") {
            Vec3 o;
            if (!(in >> o.x >> o.y >> o.z)) fail(path, "bad OFFSET");
            if (open.empty()) fail(path, "OFFSET outside a joint");
            if (open.back() >= 0) clip.joints[size_t(open.back())].offset = o;
        } else if (word == "CHANNELS") {
            int n = 0;
            if (!(in >> n) || n < 0 || n > 6 || open.empty() || open.back() < 0) fail(path, "bad CHANNELS");
            BvhJoint& j = clip.joints[size_t(open.back())];
            // The running total is the column: after a root with 6 channels, the next joint starts
            // at column 6.
            j.firstChannel = channelCount;
            for (int c = 0; c < n; ++c) {
                in >> word;
                int kind = channelKind(word);
                if (kind < 0) fail(path, "unknown channel " + word);
                j.channels.push_back(kind);
            }
            channelCount += n;
        } else if (word == "}") {
            if (open.empty()) fail(path, "unbalanced }");
            open.pop_back();
        } else if (word == "MOTION") {
            break;
        } else {
            fail(path, "unexpected " + word);
        }
    }
    // Also reached when the file ends without MOTION; the frame header check below then fails.
    if (!open.empty() || clip.joints.empty()) fail(path, "incomplete hierarchy");
    int frameCount = 0;
    std::string line;
    in >> word >> frameCount;  // "Frames:" N
    if (word != "Frames:" || frameCount < 0) fail(path, "no frame count");
    in >> word >> word >> clip.frameTime;  // "Frame" "Time:" t
    if (word != "Time:") fail(path, "no frame time");
    clip.frames.resize(size_t(frameCount));
    for (std::vector<float>& f : clip.frames) {
        // Each frame takes exactly this many numbers, wherever the lines break.
        f.resize(size_t(channelCount));
        for (float& v : f)
            if (!(in >> v)) fail(path, "frames end early");
    }
    return clip;
}

}  // namespace zel::testing
