#pragma once
// Store pictures and marketing shots: the main camera (and the scene's other
// cameras on top) drawn off screen at each listed size and written under the
// data folder's "screenshots", a numbered folder per capture. Encoding happens
// here; one writer thread writes the files in the order they were handed over.

#include "engine/render/image_encode.hpp"
#include "game/variants/generation/generator.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zel {
class Object;
class RenderTexture;
class Routine;
}  // namespace zel

namespace zel::game {

class ScreenshotRecorder : public Generator {
public:
    /// The file extension is the name in lower case.
    enum class Format { RAW = 0, JPG = 1, PNG = 2, PPM = 3 };

    static void describe(TypeBuilder<ScreenshotRecorder>& type);

    std::vector<int> captureWidths;                ///< One picture per entry.
    std::vector<int> captureHeights;               ///< Paired with the widths by position; at least as long.
    std::vector<std::string> captureNamePrefixes;  ///< Optional, per position.
    Ref<Object> hideSceneObject;                   ///< Hidden while each picture is drawn.
    bool optimizeForManyScreenshots = true;        ///< Keep the off-screen picture between captures.
    bool waitForEndOfFrame = false;                ///< For captures started by `generate`.
    Format format = Format::PPM;
    std::string folder;  ///< The output folder; found on first use and kept.
    bool transparentBackground = false;
    bool onlyCaptureMainCamera = false;
    bool useKeyboardShortcuts = true;
    std::string overrideFileName;     ///< Every picture of a capture goes to this one name in the output folder.
    bool selectCreatedAsset = false;  ///< For the authoring tools; not read while playing.
    bool captureOnEnabled = false;
    float delayBeforeCaptureOnEnabled = 0;

    /// The key that asks for a capture.
    static constexpr const char* KEY_CAPTURE = "K";

    ScreenshotRecorder();
    ~ScreenshotRecorder() override;

    void generate() override;
    void clearGenerated() override {}

    /// The output folder: `folder` when set, else the data folder's "screenshots", made when missing.
    std::string getFolder();
    /// How many folders the output folder holds now: the next capture's number.
    int getUniqueDirectoryIndex();
    /// The path of a picture in capture folder `directoryIndex` (made when missing), numbered by the files there
    /// and stepped past any name taken or still waiting to be written.
    std::string uniqueFilename(int width, int height, int directoryIndex, int screenshotIndex);
    /// One capture: every listed size, drawn, encoded and handed to the writer.
    void CaptureScreenshot();

    /// The bytes of a file of `format` for pixels of `layout` (top row first), and the header written before them
    /// (PPM only). False with a reason when they cannot be encoded.
    static bool encode(Format format, const std::vector<std::uint8_t>& pixels, IntVec2 size, PixelLayout layout,
                       std::string& header, std::vector<std::uint8_t>& data, std::string& error);
    static const char* extension(Format format);
    /// Waits until every file handed over so far is written (or has failed, logged).
    static void finishWrites();

private:
    void onEnable() override;
    void onUpdate() override;
    void onDestroy() override;
    Routine captureAfter(float delay);
    Routine captureAtEndOfFrame(bool wait);
    void releasePicture();

    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    } rect;
    std::unique_ptr<RenderTexture> renderTexture;
    std::vector<std::uint8_t> screenShot;
    int counter = 0;
    bool captureScreenshotOnUpdate = false;
};

}  // namespace zel::game
