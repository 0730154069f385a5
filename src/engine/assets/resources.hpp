#pragma once
// Resources of one world, loaded by content path without extension and by type.
// A missing resource loads as nothing, without an error; a faulty one logs one
// line per fault with file, line and column.

#include "engine/assets/data_asset.hpp"
#include "engine/scene/routine.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zel {

class ContentFolder;
class Resources;
class DataNode;
class Object;
class World;

/// Work started ahead of a load, beside the game (a picture decoded), so that the load itself takes little of a
/// frame. It lives as long as a load request holds it; the loader takes its result while it does.
class Prefetch {
public:
    virtual ~Prefetch() = default;
    virtual bool ready() const = 0;
};

/// An asynchronous load: done a frame later. When loaders read the files it uses ahead, beside the game, it is
/// done once they are read, or three frames later at most; taking the result early completes it.
class LoadRequest : public AsyncOperation {
public:
    bool done() const override { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    Entity* result();
    template <class T>
    Ref<T> resultAs() {
        return Ref<T>(dynamic_cast<T*>(result()));
    }

private:
    friend class Resources;
    Resources* owner_ = nullptr;
    std::string path_;
    const TypeInfo* type_ = nullptr;
    RefBase result_;
    bool done_ = false;
    std::vector<std::shared_ptr<Prefetch>> prefetches_;
    std::int64_t readAheadUntil_ = 0;  ///< The frame from which the load waits no more for its prefetches.
};

/// A fault found while loading content: the one line `check` prints.
struct ContentFault {
    std::string line;
};

class Resources {
public:
    explicit Resources(World& world);
    ~Resources();

    static Resources& current();

    /// Where content comes from; until set, only text-made templates exist.
    void setContentFolder(std::shared_ptr<const ContentFolder> folder);
    const ContentFolder* contentFolder() const { return folder_.get(); }

    /// Blocking load; empty when missing or of another type.
    template <class T>
    Ref<T> load(std::string_view path) {
        return Ref<T>(dynamic_cast<T*>(load(path, Types::get<T>())));
    }
    Entity* load(std::string_view path, const TypeInfo& type);
    /// A template's root object.
    Ref<Object> loadTemplate(std::string_view path);
    /// The content path a template or asset was loaded by ("parts/stage", "figures/toy_model:Wave"); empty for
    /// anything no content file holds (a mesh built as its object loads, a copy made while playing).
    std::string pathOf(const Entity& loaded) const;
    std::shared_ptr<LoadRequest> loadAsync(std::string_view path, const TypeInfo& type);
    template <class T>
    std::shared_ptr<LoadRequest> loadAsync(std::string_view path) {
        return loadAsync(path, Types::get<T>());
    }

    /// A template made from YAML text, as if it were the file `name`.
    Ref<Object> templateFromText(std::string_view yaml, std::string name = "inline");
    /// Reads one content file completely and reports its faults, without keeping anything. With an extension
    /// (".gltf"), only the file of that kind is read, not another of the same name beside it. While checking,
    /// loaders read their files whole (see checking()).
    std::vector<ContentFault> check(std::string_view path, std::string_view extension = {});
    /// A check is under way: loaders that read only part of a file at load read it all.
    bool checking() const { return checking_; }

    /// Faults of every load so far, in order.
    const std::vector<ContentFault>& faults() const { return faults_; }
    void clearFaults() { faults_.clear(); }

    /// Loaders for other kinds of files (models, sounds, pictures), by type and extension.
    using Loader = std::function<Entity*(Resources&, const std::filesystem::path& file, const std::string& name,
                                         std::vector<ContentFault>& faults)>;
    static void addLoader(const TypeInfo& type, std::vector<std::string> extensions, Loader loader);
    /// Starts reading a file of these kinds ahead of its load, for an asynchronous load that uses it; null when
    /// there is nothing to start.
    using Prefetcher = std::function<std::shared_ptr<Prefetch>(const std::filesystem::path& file)>;
    static void addPrefetcher(std::vector<std::string> extensions, Prefetcher prefetcher);
    /// Keeps an entity made by a loader for the life of the world.
    Entity* keep(std::unique_ptr<Entity> entity);
    /// A file that holds several things (a model's meshes, materials, clips) names each "file:part"; its loader
    /// registers them here, and loading such a path loads the file first. Parts of one name may differ in type.
    void addPart(std::string_view path, Entity* entity);

    /// Called in the first phase of each frame.
    void completeLoads();
    World& world() { return world_; }

private:
    friend class TemplateReader;
    struct Document;
    Entity* loadYaml(const std::string& key, const std::filesystem::path& file, const std::string& display,
                     std::vector<ContentFault>& faults);
    Object* templateFor(const std::string& key, std::vector<std::string>& useStack, std::vector<ContentFault>& faults,
                        std::string* why);
    void report(const std::vector<ContentFault>& faults);
    /// Starts the prefetches for `key` and, through the paths its YAML names, for what it uses.
    void prefetchFor(const std::string& key, std::vector<std::shared_ptr<Prefetch>>& out,
                     std::vector<std::string>& seen, int depth);

    World& world_;
    std::shared_ptr<const ContentFolder> folder_;
    Entity* findPart(const std::string& key, const TypeInfo& type) const;

    std::map<std::string, RefBase, std::less<>> cache_;
    std::multimap<std::string, RefBase, std::less<>> parts_;
    std::vector<std::unique_ptr<Entity>> kept_;
    std::vector<DataAsset*> assets_;
    std::vector<std::shared_ptr<LoadRequest>> pending_;
    std::vector<ContentFault> faults_;
    int textTemplates_ = 0;
    bool checking_ = false;
    std::string checkedExtension_;  ///< For the next load only: the one kind of file it may read.
};

}  // namespace zel
