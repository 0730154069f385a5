/*
 * Takes pictures of the scene at a list of sizes and stores them as files. A key, a flag, enabling
 * the script or generate() leads to CaptureScreenshot, which renders, reads back, names and
 * encodes one size after another on the calling thread. The encoded bytes then go to a single
 * writer thread shared by the recorders, so the frame does not wait for the disk. Naming a file
 * asks that writer which paths are still waiting, and destroying a recorder blocks until the
 * writer's queue is empty.
 */
#include "game/services/devtools/screenshot_recorder.hpp"

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/routine.hpp"
#include "engine/scene/world.hpp"
#include "game/common/search/transform_utils.hpp"
#include "platform/platform.hpp"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

namespace zel::game {

namespace fs = std::filesystem;

namespace {

/// Writes the handed-over files one after another on a thread of its own, so that two pictures bound for one path
/// land in the order they were taken and no two writes of a path overlap. It holds only what it was handed.
class ScreenshotWriter {
public:
    // Built on first use; the language runs this construction once even when several threads
    // arrive together.
    static ScreenshotWriter& instance() {
        static ScreenshotWriter writer;
        return writer;
    }

    // The path is marked as pending before it is moved into the job, since the move leaves it
    // unspecified. The thread starts with the first job and cannot take the mutex until this call
    // returns, so it finds the job queued.
    void write(std::string path, std::string header, std::vector<std::uint8_t> data) {
        std::lock_guard lock(mutex_);
        pending_.insert(path);
        jobs_.push_back({std::move(path), std::move(header), std::move(data)});
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        wake_.notify_all();
    }

    // True from the hand-over until the last queued write of that path has ended, whether or not
    // it succeeded.
    bool isPending(const std::string& path) {
        std::lock_guard lock(mutex_);
        return pending_.count(path) > 0;
    }

    /// The waiting paths whose folder is `directory`.
    std::vector<std::string> pendingIn(const std::string& directory) {
        std::lock_guard lock(mutex_);
        // Copies are returned because the writer thread may erase entries as soon as the lock is
        // released.
        std::vector<std::string> out;
        for (const std::string& p : pending_)
            if (fs::path(p).parent_path() == fs::path(directory)) out.push_back(p);
        return out;
    }

    void finish() {
        std::unique_lock lock(mutex_);
        // An empty queue alone is not enough: a job leaves the queue before its file is written,
        // and `busy_` covers that time. If nothing was handed over, this returns at once.
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }

    ~ScreenshotWriter() {
        {
            std::lock_guard lock(mutex_);
            // Set under the lock so that the thread cannot miss it between testing its condition
            // and going to sleep. The block ends before the join because run() needs the mutex to
            // finish.
            stopping_ = true;
            wake_.notify_all();
        }
        if (thread_.joinable()) thread_.join();  // the queue is drained first
    }

private:
    struct Job {
        std::string path;
        std::string header;
        std::vector<std::uint8_t> data;
    };

    // Holds the lock except while a file is being written, so that others can queue and ask about
    // paths during slow disk work.
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Waking without a job means a stop was asked for. A stop with two jobs left still
            // goes round twice before it gets here.
            if (jobs_.empty()) return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            // Set before the lock is released; otherwise finish() could see an empty queue and
            // return while this file is still being written.
            busy_ = true;
            lock.unlock();
            writeFile(job);
            lock.lock();
            busy_ = false;
            // Another picture for the same path may still wait behind this one.
            bool again = false;
            for (const Job& j : jobs_) again = again || j.path == job.path;
            // With two pictures queued for one path, the first write keeps the mark and the second
            // removes it.
            if (!again) pending_.erase(job.path);
            if (jobs_.empty()) idle_.notify_all();
        }
    }

    // A failure is logged here rather than passed on, because an exception that leaves a thread's
    // function terminates the program.
    static void writeFile(const Job& job) {
        try {
            std::ofstream out(job.path, std::ios::binary | std::ios::trunc);
            if (!out) throw std::runtime_error("cannot open the file");
            out.write(job.header.data(), std::streamsize(job.header.size()));
            out.write(reinterpret_cast<const char*>(job.data.data()), std::streamsize(job.data.size()));
            out.close();
            // Closing flushes the stream's buffer, so a write error may show only at this point.
            if (!out) throw std::runtime_error("the disk refused the data");
            logInfo("Wrote screenshot {0} of size {1}", job.path, job.data.size());
        } catch (const std::exception& e) {
            logError("could not write screenshot {}: {}", job.path, e.what());
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::set<std::string> pending_;
    std::thread thread_;
    bool busy_ = false;
    bool stopping_ = false;
};

/// A world that draws is the running game; the authoring tools (`zelvoria generate`) build one that does not.
bool gameRunning() { return RenderSystem::current() != nullptr; }

/// Hides an object for as long as it lives and shows it again after, on every way out.
class HiddenWhile {
public:
    // Remembers the object's own active flag, so one that was already hidden stays hidden
    // afterwards. With null, both ends do nothing. The pointer is not owned, and the object must
    // outlive this guard.
    explicit HiddenWhile(Object* object) : object_(object), wasActive_(object && object->activeSelf()) {
        if (object_) object_->setActive(false);
    }
    ~HiddenWhile() {
        if (object_) object_->setActive(wasActive_);
    }
    // A copy would restore the object a second time, at the end of its own life.
    HiddenWhile(const HiddenWhile&) = delete;
    HiddenWhile& operator=(const HiddenWhile&) = delete;

private:
    Object* object_;
    bool wasActive_;
};

}  // namespace

void ScreenshotRecorder::describe(TypeBuilder<ScreenshotRecorder>& type) {
    using S = ScreenshotRecorder;
    type.field("captureWidths", &S::captureWidths)
        .field("captureHeights", &S::captureHeights)
        .field("captureNamePrefixes", &S::captureNamePrefixes)
        .field("hideSceneObject", &S::hideSceneObject)
        .field("optimizeForManyScreenshots", &S::optimizeForManyScreenshots)
        .field("waitForEndOfFrame", &S::waitForEndOfFrame)
        .field("format", &S::format)
        .field("folder", &S::folder)
        .runTimeField("counter", &S::counter)
        .runTimeField("captureScreenshotOnUpdate", &S::captureScreenshotOnUpdate)
        .field("transparentBackground", &S::transparentBackground)
        .field("onlyCaptureMainCamera", &S::onlyCaptureMainCamera)
        .field("useKeyboardShortcuts", &S::useKeyboardShortcuts)
        .field("overrideFileName", &S::overrideFileName)
        .field("selectCreatedAsset", &S::selectCreatedAsset)
        .field("captureOnEnabled", &S::captureOnEnabled)
        .field("delayBeforeCaptureOnEnabled", &S::delayBeforeCaptureOnEnabled)
        .operation("CaptureScreenshot", &S::CaptureScreenshot);
}

ScreenshotRecorder::ScreenshotRecorder() = default;
ScreenshotRecorder::~ScreenshotRecorder() = default;

const char* ScreenshotRecorder::extension(Format format) {
    switch (format) {
    case Format::RAW: return "raw";
    case Format::JPG: return "jpg";
    case Format::PNG: return "png";
    case Format::PPM: return "ppm";
    }
    return "raw";
}

void ScreenshotRecorder::finishWrites() { ScreenshotWriter::instance().finish(); }

void ScreenshotRecorder::onEnable() {
    if (captureOnEnabled) start(captureAfter(delayBeforeCaptureOnEnabled));
}

void ScreenshotRecorder::onUpdate() {
    if (useKeyboardShortcuts && Input::keyPressed(KEY_CAPTURE)) captureScreenshotOnUpdate = true;
    if (captureScreenshotOnUpdate) {
        // Cleared before the capture, so one request gives one attempt even when the capture
        // fails.
        captureScreenshotOnUpdate = false;
        CaptureScreenshot();
    }
}

void ScreenshotRecorder::onDestroy() {
    releasePicture();
    // Leaving the scene (or the game) finishes the files already taken rather than cutting them short.
    finishWrites();
}

Routine ScreenshotRecorder::captureAfter(float delay) {
    co_await seconds(delay);
    CaptureScreenshot();
}

Routine ScreenshotRecorder::captureAtEndOfFrame(bool wait) {
    // Without the wait the routine never suspends and captures as soon as it runs.
    if (wait) co_await endOfFrame();
    CaptureScreenshot();
}

void ScreenshotRecorder::generate() {
    if (gameRunning()) {
        start(captureAtEndOfFrame(waitForEndOfFrame));
        return;
    }
    // Without a renderer only a sample name is logged, though asking for it creates folder 0. The
    // index -1 selects no prefix, so an empty folder and the PNG format give a name ending in
    // 0/screen_0x0_0.png.
    logInfo("Directory: {}", uniqueFilename(0, 0, 0, -1));
}

std::string ScreenshotRecorder::getFolder() {
    // The first result is kept in `folder`, so later calls stop here. A folder set beforehand is
    // returned as it is and not created at this point.
    if (!folder.empty()) return folder;
    fs::path data = platform::Platform::current().device().dataFolder();
    if (data.empty()) data = fs::current_path();
    // Outside the game the pictures go beside the data folder: /a/data becomes /a/, the loop below
    // drops the slash, and the result is /a/screenshots.
    if (!gameRunning()) data = fs::absolute(data / "..").lexically_normal();
    std::string path = data.string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    path += "/screenshots";
    fs::create_directories(path);
    folder = path;
    return folder;
}

// Counts the subfolders without reading their names: with 0 and 1 present it gives 2. A folder
// that cannot be opened gives 0.
int ScreenshotRecorder::getUniqueDirectoryIndex() {
    int n = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(getFolder(), ec))
        if (entry.is_directory()) ++n;
    return n;
}

// Creates the numbered folder as well as building the name, so a call changes the disk and
// overwrites `counter`.
std::string ScreenshotRecorder::uniqueFilename(int width, int height, int directoryIndex, int screenshotIndex) {
    std::string directory = getFolder() + "/" + std::to_string(directoryIndex);
    fs::create_directories(directory);
    // The files there, and those handed over for it and not yet written: the same count however far the writer
    // has got.
    std::set<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(directory, ec))
        if (!entry.is_directory()) files.insert(entry.path().string());
    for (std::string& p : ScreenshotWriter::instance().pendingIn(directory)) files.insert(std::move(p));
    // With numbers 0 and 2 left of one size after a deletion, the count starts at 2, finds that
    // name taken and settles on 3.
    counter = int(files.size());
    std::string prefix;
    // An index of -1 or one past the list leaves the prefix empty.
    if (screenshotIndex >= 0 && size_t(screenshotIndex) < captureNamePrefixes.size())
        prefix = captureNamePrefixes[size_t(screenshotIndex)];
    // After deletions the count can name a file that is still there, or one still waiting to be written.
    auto name = [&] {
        // `counter` is read anew on each call, so every round of the loop below tries another
        // name.
        return fmt::format("{0}/{1}screen_{2}x{3}_{4}.{5}", directory, prefix, width, height, counter,
                           extension(format));
    };
    while (fs::exists(name(), ec) || ScreenshotWriter::instance().isPending(name())) ++counter;
    return name();
}

bool ScreenshotRecorder::encode(Format format, const std::vector<std::uint8_t>& pixels, IntVec2 size,
                                PixelLayout layout, std::string& header, std::vector<std::uint8_t>& data,
                                std::string& error) {
    // Only PPM fills the header; for the other formats the file is `data` alone. RAW stores
    // neither size nor layout, so whoever reads it has to know both.
    header.clear();
    switch (format) {
    case Format::RAW: data = pixels; return true;
    case Format::JPG: return encodeJpeg(pixels, size, layout, kDefaultJpegQuality, data, error);
    case Format::PNG: return encodePng(pixels, size, layout, data, error);
    case Format::PPM: {
        header = fmt::format("P6\n{0} {1}\n255\n", size.x, size.y);
        // The format holds RGB triples only, whatever alpha the picture has.
        size_t n = size_t(size.x) * size_t(size.y);
        int bpp = bytesPerPixel(layout);
        // Checked before the copy, which indexes by the picture's size: 4x2 at 3 bytes a pixel has
        // to be exactly 24 bytes.
        if (pixels.size() != n * size_t(bpp)) {
            error = "the pixels do not fill the picture";
            return false;
        }
        data.resize(n * 3);
        // The offset bpp - 3 steps over a leading alpha byte: with 4 bytes a pixel it copies bytes
        // 1 to 3, with 3 it copies bytes 0 to 2.
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < 3; ++c) data[i * 3 + size_t(c)] = pixels[i * size_t(bpp) + size_t(bpp - 3 + c)];
        return true;
    }
    }
    error = "unknown format";
    return false;
}

// The texture is handed to the renderer while the object still exists, and only then destroyed.
// clear() alone would keep the pixel buffer's memory, hence the shrink request. Calling this with
// nothing held is allowed.
void ScreenshotRecorder::releasePicture() {
    if (renderTexture)
        if (auto* renderer = RenderSystem::current()) renderer->release(*renderTexture);
    renderTexture.reset();
    screenShot.clear();
    screenShot.shrink_to_fit();
}

void ScreenshotRecorder::CaptureScreenshot() {
    RenderSystem* renderer = RenderSystem::current();
    Camera* mainCamera = Camera::main();
    if (!renderer || !mainCamera) {
        logError("{}: nothing to capture: {}", label(), renderer ? "there is no main camera" : "nothing draws");
        return;
    }
    // Taken once before the loop, so that all sizes of one capture share a numbered folder; the
    // first name made creates that folder and would raise a later count.
    int directoryIndex = getUniqueDirectoryIndex();
    for (size_t i = 0; i < captureWidths.size(); ++i) {
        // Widths and heights pair up by index. Pictures of the earlier sizes have already been
        // handed to the writer when this stops the loop.
        if (i >= captureHeights.size()) {
            logError("{}: the size {} has no height; the capture stops there", label(), i);
            return;
        }
        int w = captureWidths[i], h = captureHeights[i];
        if (w < 1 || h < 1 || w > 16384 || h > 16384) {
            logError("{}: cannot capture at {}x{}", label(), w, h);
            // A bad size is skipped and the remaining ones are still taken.
            continue;
        }
        std::string path;
        std::string header;
        std::vector<std::uint8_t> data;
        {
            // The guard's block ends before the hand-over, so the object is shown again once the
            // picture is encoded, and also when a failure leaves through `continue`.
            HiddenWhile hidden(hideSceneObject.get());
            rect = {0, 0, w, h};
            // With optimizeForManyScreenshots the texture is kept and resized for the next
            // picture; otherwise it is released after each one and made again here.
            if (!renderTexture) renderTexture = std::make_unique<RenderTexture>();
            renderTexture->resize(w, h);
            PixelLayout layout = transparentBackground ? PixelLayout::ARGB : PixelLayout::RGB;

            // The main camera goes first, and the search below leaves it out so that it is not
            // drawn twice.
            std::vector<Camera*> cameras{mainCamera};
            if (!onlyCaptureMainCamera) {
                std::vector<Camera*> found;
                TransformUtils::findAllInScene<Camera>(found, 10);
                for (Camera* c : found)
                    if (c != mainCamera) cameras.push_back(c);
            }
            std::string error;
            bool ok = renderer->renderNow(cameras, *renderTexture, transparentBackground, error) &&
                      renderer->readPixels(*renderTexture, layout, screenShot);
            if (ok) {
                // An override name bypasses the numbered folder, the counter and the extension,
                // and the writer replaces a file already at that path.
                path = overrideFileName.empty() ? uniqueFilename(w, h, directoryIndex, int(i))
                                                : getFolder() + "/" + overrideFileName;
                logInfo("Capturing screenshots: {} Filename: {}", getFolder(), path);
                ok = encode(format, screenShot, {w, h}, layout, header, data, error);
            }
            // The encoded bytes are in `data` by now, so the texture and raw pixels can go whether
            // or not the picture worked.
            if (!optimizeForManyScreenshots) releasePicture();
            if (!ok) {
                logError("{}: the {}x{} picture failed: {}", label(), w, h,
                         error.empty() ? "nothing was drawn" : error);
                continue;
            }
        }
        ScreenshotWriter::instance().write(std::move(path), std::move(header), std::move(data));
    }
}

}  // namespace zel::game
