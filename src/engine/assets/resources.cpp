/*
 * Turns resource paths into entities and caches them under their normalised keys, so later
 * requests can get the same entity. A load looks in the cache, tries the registered loaders, then
 * falls back on YAML, which a TemplateReader builds into an asset, a scene or a template. Loaders,
 * prefetchers and parsed files are shared by the whole process, while cached entities, parts and
 * faults belong to one Resources. An asynchronous request only starts reading ahead;
 * completeLoads, called once per frame, later runs the ordinary load for it.
 */
#include "engine/assets/resources.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/assets/data_node.hpp"
#include "engine/assets/template_reader.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/world.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace zel {
namespace {

struct LoaderEntry {
    const TypeInfo* type;
    std::vector<std::string> extensions;
    Resources::Loader loader;
};

// A function-local static is built on first call, so registration also works from static
// initialisers that run before this file's own.
std::vector<LoaderEntry>& loaders() {
    static std::vector<LoaderEntry> list;
    return list;
}

// Holds no type, unlike a loader entry: reading ahead starts from a key alone, before anything is
// known about the entity wanted.
struct PrefetcherEntry {
    std::vector<std::string> extensions;
    Resources::Prefetcher prefetcher;
};

std::vector<PrefetcherEntry>& prefetchers() {
    static std::vector<PrefetcherEntry> list;
    return list;
}

/// How deep the files an asynchronous load uses are followed for prefetching: a level, its parts, theirs.
constexpr int kPrefetchDepth = 6;

/// How many frames a load waits for what it reads ahead. Then it completes, reading what is still missing in that
/// frame.
constexpr std::int64_t kReadAheadFrames = 3;

/// Every scalar of a parsed file that could name a resource ("ui/coin", "figures/toy_model:Wave").
void pathsIn(const DataNode& node, std::vector<const std::string*>& out) {
    if (node.isScalar()) {
        const std::string& text = node.text();
        // A loose filter is enough, because prefetchFor drops any text that does not normalise or
        // matches no file. The pointers lead into the node, which must outlive the list.
        if (!text.empty() && text.size() < 256 && text.find_first_of(" \t\n") == std::string::npos)
            out.push_back(&text);
        return;
    }
    for (const DataNode& item : node.items()) pathsIn(item, out);
    for (const auto& entry : node.entries()) pathsIn(entry.value, out);
}

// Parsed files are shared by every world of the process: worlds come and go in
// tests, and the text of a file does not change while the game runs.
struct ParsedFile {
    std::filesystem::file_time_type stamp;
    // Null when parsing failed. The entry is stored all the same, so a broken file is not parsed
    // again until its write time changes.
    std::shared_ptr<const DataNode> node;
    std::vector<ContentFault> faults;
};

std::unordered_map<std::string, ParsedFile>& parsedFiles() {
    static std::unordered_map<std::string, ParsedFile> files;
    return files;
}

// Faults are stored with the result and handed to each caller again on a cache hit, so a prefetch
// that discards them does not hide them from the load that follows.
std::shared_ptr<const DataNode> parseFile(const std::filesystem::path& file, const std::string& display,
                                          std::vector<ContentFault>& faults) {
    std::error_code ec;
    auto stamp = std::filesystem::last_write_time(file, ec);
    auto& cache = parsedFiles();
    std::string key = file.string();
    // When the write time cannot be read, the cached entry is passed over and the file is read
    // anew.
    if (auto it = cache.find(key); it != cache.end() && !ec && it->second.stamp == stamp) {
        faults.insert(faults.end(), it->second.faults.begin(), it->second.faults.end());
        return it->second.node;
    }
    ParsedFile parsed;
    parsed.stamp = stamp;
    try {
        std::string text = readContentFile(file, display);
        parsed.node = std::make_shared<const DataNode>(parseData(text, display));
    } catch (const DataError& e) {
        parsed.faults.push_back({e.what()});
    }
    faults.insert(faults.end(), parsed.faults.begin(), parsed.faults.end());
    // Taken before the move below, which leaves parsed.node empty.
    auto node = parsed.node;
    cache[key] = std::move(parsed);
    return node;
}

Resources* g_current = nullptr;

}  // namespace

// Also the way completeLoads finishes a request. A load that yields null still counts as done and
// is not tried again; once the owner is gone, no load is started.
Entity* LoadRequest::result() {
    if (!done_ && owner_) {
        // Taking the result early completes the load now.
        result_.assign(owner_->load(path_, *type_));
        done_ = true;
        prefetches_.clear();  // taken by the load, or never wanted: what is left goes
    }
    return result_.entity();
}

Resources::Resources(World& world) : world_(world) { g_current = this; }

// The hooks run while the members, and so the kept entities, still exist. An exception is logged
// and the next asset goes on, since one leaving a destructor would end the program.
Resources::~Resources() {
    for (DataAsset* a : assets_) {
        try {
            a->onUnload();
        } catch (const std::exception& e) {
            Log::caught(std::string("unload failed: ") + e.what(), a->name());
        }
    }
    // Callers may hold a request longer than this object lives; with a null owner its result() no
    // longer reaches back here.
    for (auto& p : pending_) p->owner_ = nullptr;
    if (g_current == this) g_current = nullptr;
}

Resources& Resources::current() { return World::current().resources(); }

void Resources::setContentFolder(std::shared_ptr<const ContentFolder> folder) { folder_ = std::move(folder); }

// Keeps the address of the type, which must therefore stay valid. Order of registration matters:
// load takes the first loader that yields an entity.
void Resources::addLoader(const TypeInfo& type, std::vector<std::string> extensions, Loader loader) {
    loaders().push_back({&type, std::move(extensions), std::move(loader)});
}

void Resources::addPrefetcher(std::vector<std::string> extensions, Prefetcher prefetcher) {
    prefetchers().push_back({std::move(extensions), std::move(prefetcher)});
}

// Starts reading the file behind a key and, if it is YAML, follows the paths inside it. The
// requested file has depth 0, so files down to depth 6 are handled. The seen list is shared by the
// whole walk, which stops cycles and keeps a file used twice from being started twice.
void Resources::prefetchFor(const std::string& key, std::vector<std::shared_ptr<Prefetch>>& out,
                            std::vector<std::string>& seen, int depth) {
    if (!folder_ || depth > kPrefetchDepth || cache_.count(key)) return;
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) return;
    seen.push_back(key);
    for (auto& p : prefetchers())
        for (const std::string& ext : p.extensions)
            if (auto file = folder_->find(key, {ext})) {
                // A file with a prefetcher's extension ends the search even if nothing was
                // started.
                if (auto started = p.prefetcher(*file)) out.push_back(std::move(started));
                return;
            }
    auto file = folder_->find(key, {".yaml", ".yml"});
    if (!file) return;
    // Faults are reported by the load itself; the parse is kept for it.
    std::vector<ContentFault> ignored;
    auto node = parseFile(*file, folder_->relative(*file).value_or(key), ignored);
    if (!node) return;
    std::vector<const std::string*> paths;
    pathsIn(*node, paths);
    for (const std::string* path : paths) {
        std::string named;
        if (!normaliseResourcePath(*path, named)) continue;
        // A part lives in its file, so "figures/toy_model:Wave" is cut to "figures/toy_model"
        // before the walk goes on.
        if (size_t colon = named.rfind(':'); colon != std::string::npos) named.resize(colon);
        if (!named.empty()) prefetchFor(named, out, seen, depth + 1);
    }
}

// Takes ownership. The returned pointer stays valid as more entities are added, because only the
// owning pointers move.
Entity* Resources::keep(std::unique_ptr<Entity> entity) {
    kept_.push_back(std::move(entity));
    return kept_.back().get();
}

// One key can hold several parts if their types differ. A part of exactly the same type replaces
// the earlier one, so loading a file again does not pile up duplicates.
void Resources::addPart(std::string_view path, Entity* entity) {
    std::string key;
    if (!entity || !normaliseResourcePath(path, key)) return;
    for (auto [it, end] = parts_.equal_range(key); it != end; ++it)
        if (it->second.entity() && it->second.entity()->typeInfo() == entity->typeInfo()) {
            it->second.assign(entity);
            return;
        }
    RefBase r;
    r.assign(entity);
    parts_.emplace(key, r);
}

// Accepts derived types too; null when no live part under the key fits.
Entity* Resources::findPart(const std::string& key, const TypeInfo& type) const {
    for (auto [it, end] = parts_.equal_range(key); it != end; ++it)
        if (Entity* e = it->second.entity(); e && e->typeInfo() && e->typeInfo()->isA(type)) return e;
    return nullptr;
}

void Resources::report(const std::vector<ContentFault>& faults) {
    for (auto& f : faults) {
        logError("{}", f.line);
        faults_.push_back(f);
    }
}

Entity* Resources::load(std::string_view path, const TypeInfo& type) {
    std::string key;
    if (!normaliseResourcePath(path, key)) return nullptr;
    // In "figures/toy_model:Wave" the colon is at 17 with no slash after it, so this is a part:
    // the whole file is loaded unless cached, and the part is looked up again. A colon with a
    // slash after it stays part of the path.
    if (size_t colon = key.rfind(':'); colon != std::string::npos && key.find('/', colon) == std::string::npos) {
        if (Entity* part = findPart(key, type)) return part;
        if (!cache_.count(key.substr(0, colon))) load(key.substr(0, colon), Types::get<Entity>());
        return findPart(key, type);
    }
    // A cached entity of an unsuitable type does not end the search; a file of another kind may
    // share the key.
    if (auto it = cache_.find(key); it != cache_.end()) {
        Entity* e = it->second.entity();
        if (e && e->typeInfo() && e->typeInfo()->isA(type)) return e;
        if (e && dynamic_cast<Object*>(e) && &type == &Types::get<Object>()) return e;
    }
    if (!folder_) return nullptr;
    // Takes the restriction set by check() and clears it at once, so that loads nested in this one
    // may use any extension.
    std::string only = std::exchange(checkedExtension_, {});
    std::vector<ContentFault> faults;
    Entity* result = nullptr;
    // Other file kinds first, when a loader knows this type.
    for (auto& l : loaders()) {
        // Related in either direction is enough: asking for a base type admits loaders of derived
        // ones, and the reverse. The check at the end settles what was really loaded.
        if (!type.isA(*l.type) && !l.type->isA(type)) continue;
        std::vector<std::string_view> exts(l.extensions.begin(), l.extensions.end());
        for (auto ext : exts) {
            if (!only.empty() && ext != only) continue;
            auto file = folder_->find(key, {ext});
            if (!file) continue;
            result = l.loader(*this, *file, folder_->relative(*file).value_or(key), faults);
            if (result) break;
        }
        if (result) break;
    }
    if (!result && (only.empty() || only == ".yaml" || only == ".yml")) {
        if (auto file = only.empty() ? folder_->find(key, {".yaml", ".yml"}) : folder_->find(key, {only}))
            result = loadYaml(key, *file, folder_->relative(*file).value_or(key), faults);
    }
    report(faults);
    if (result) {
        // Cached before the type check, so an entity this caller cannot use is still there for a
        // later request of the right type.
        RefBase r;
        r.assign(result);
        cache_[key] = r;
    }
    if (result && !(result->typeInfo() && result->typeInfo()->isA(type))) return nullptr;
    return result;
}

Entity* Resources::loadYaml(const std::string& key, const std::filesystem::path& file, const std::string& display,
                            std::vector<ContentFault>& faults) {
    auto node = parseFile(file, display, faults);
    if (!node) return nullptr;
    if (!node->isMap()) {
        faults.push_back({node->spot().str() + ": expected a map at the top of the file"});
        return nullptr;
    }
    // The file's own key starts the stack, so templateFor reports a template that leads back to it
    // as a cycle.
    std::vector<std::string> stack{key};
    TemplateReader reader(*this, display, stack, faults);
    if (node->find("asset")) {
        DataAsset* asset = reader.readAsset(*node, key);
        if (!asset) return nullptr;
        Entity* kept = keep(std::unique_ptr<Entity>(asset));
        RefBase r;
        r.assign(kept);
        cache_[key] = r;  // before resolving, so that assets may refer to each other
        reader.resolve();
        // Listed before onLoad runs and after references are resolved: the hook comes last, and if
        // it throws, the asset stays loaded and still gets its onUnload.
        assets_.push_back(asset);
        try {
            asset->onLoad();
        } catch (const std::exception& e) {
            faults.push_back({display + ": load hook failed: " + e.what()});
        }
        return asset;
    }
    Object* root = node->find("scene") ? reader.readScene(*node) : reader.readTemplate(*node);
    if (root) {
        RefBase r;
        r.assign(root);
        // Cached before resolving for the same reason as an asset.
        cache_[key] = r;
    }
    reader.resolve();
    return root;
}

// Compares addresses, whole files before parts, and gives an empty string for an entity not loaded
// through here.
std::string Resources::pathOf(const Entity& loaded) const {
    for (const auto& [key, ref] : cache_)
        if (ref.entity() == &loaded) return key;
    for (const auto& [key, ref] : parts_)
        if (ref.entity() == &loaded) return key;
    return "";
}

// The stack holds the keys now being read, outermost first. With "a" and "b" on it, a request for
// "a" sets why to "use cycle: a -> b -> a". Read and parse errors go to faults instead.
Object* Resources::templateFor(const std::string& path, std::vector<std::string>& useStack,
                               std::vector<ContentFault>& faults, std::string* why) {
    std::string key;
    if (!normaliseResourcePath(path, key, why)) return nullptr;
    if (std::find(useStack.begin(), useStack.end(), key) != useStack.end()) {
        std::string chain;
        for (auto& s : useStack) chain += s + " -> ";
        if (why) *why = "use cycle: " + chain + key;
        return nullptr;
    }
    if (auto it = cache_.find(key); it != cache_.end())
        if (auto* o = dynamic_cast<Object*>(it->second.entity())) return o;
    if (!folder_) return nullptr;
    auto file = folder_->find(key, {".yaml", ".yml"});
    // Files of other kinds (models) can be used too; they use nothing themselves.
    if (!file) return dynamic_cast<Object*>(load(key, Types::get<Object>()));
    std::string display = folder_->relative(*file).value_or(key);
    auto node = parseFile(*file, display, faults);
    if (!node) return nullptr;
    useStack.push_back(key);
    TemplateReader reader(*this, display, useStack, faults);
    Object* root = reader.readTemplate(*node);
    if (root) {
        RefBase r;
        r.assign(root);
        cache_[key] = r;
    }
    reader.resolve();
    // Popped only after resolving; from then on the same template may be used again elsewhere
    // without counting as a cycle.
    useStack.pop_back();
    return root;
}

Ref<Object> Resources::loadTemplate(std::string_view path) { return load<Object>(path); }

// The result is not cached, so each call builds a new template; the name serves for messages and
// as the start of the use stack.
Ref<Object> Resources::templateFromText(std::string_view yaml, std::string name) {
    std::vector<ContentFault> faults;
    Object* root = nullptr;
    try {
        // The reader's references are resolved before it goes, so the parsed text need not outlive this call.
        DataNode node = parseData(yaml, name);
        std::vector<std::string> stack{name};
        TemplateReader reader(*this, name, stack, faults);
        root = reader.readTemplate(node);
        reader.resolve();
    } catch (const DataError& e) {
        faults.push_back({e.what()});
    }
    report(faults);
    return Ref<Object>(root);
}

// Returns only the faults of this one load: the earlier list is set aside and put back, also when
// the path is bad.
std::vector<ContentFault> Resources::check(std::string_view path, std::string_view extension) {
    std::vector<ContentFault> before = faults_;
    faults_.clear();
    std::string key;
    std::string why;
    if (!normaliseResourcePath(path, key, &why)) {
        faults_ = before;
        return {{std::string(path) + ": " + why}};
    }
    // Forces the entity to be built again. An unchanged YAML file still comes from the parse
    // cache, which repeats its faults.
    cache_.erase(key);
    std::string lower(extension);
    // The cast matters, as tolower is undefined for negative char values. Lower case is needed
    // because load compares extensions exactly.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    checkedExtension_ = lower;
    bool wasChecking = std::exchange(checking_, true);
    load(key, Types::get<Entity>());
    checkedExtension_.clear();
    checking_ = wasChecking;
    std::vector<ContentFault> found = faults_;
    faults_ = before;
    return found;
}

std::shared_ptr<LoadRequest> Resources::loadAsync(std::string_view path, const TypeInfo& type) {
    auto request = std::make_shared<LoadRequest>();
    request->owner_ = this;
    request->path_ = std::string(path);
    request->type_ = &type;
    std::string key;
    if (!prefetchers().empty() && normaliseResourcePath(path, key)) {
        std::vector<std::string> seen;
        prefetchFor(key, request->prefetches_, seen, 0);
        // A request made in frame 100 gets 103: it may wait through frame 102 and completes in 103
        // even if reads are unfinished.
        request->readAheadUntil_ = Clock::frameCount() + kReadAheadFrames;
    }
    pending_.push_back(request);
    return request;
}

void Resources::completeLoads() {
    // Loads asked for in one frame complete at the start of the next, or of the first frame after the files they
    // use were read beside the game: the frame that builds them then decodes nothing.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& r : pending) {
        if (r->done_) continue;
        // With no prefetches this is true at once, so the request completes now.
        bool ready = std::all_of(r->prefetches_.begin(), r->prefetches_.end(),
                                 [](const std::shared_ptr<Prefetch>& p) { return p->ready(); });
        if (!ready && Clock::frameCount() < r->readAheadUntil_) {
            pending_.push_back(r);
            continue;
        }
        r->result();
    }
}

}  // namespace zel
