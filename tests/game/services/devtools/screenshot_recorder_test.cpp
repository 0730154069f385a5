/*
 * Drives the screenshot recorder through its public calls and checks file names, encoded bytes and
 * log lines. One fixture works without drawing; the other renders a two-colour scene into tiny
 * pictures whose bytes can be written out by hand. CaptureScreenshot takes the pictures, but the
 * files are written separately, so a test must call finishWrites before it reads a file or expects
 * a line about a write. Folder and count numbers carry over between captures of one test, which is
 * why the expected paths depend on how many captures came before.
 */
#include "game/services/devtools/screenshot_recorder.hpp"

#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/render_fixture.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/object.hpp"
#include "platform/platform.hpp"
#include "support/temp_folder.hpp"
#include "support/world_test.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zel::game {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps bytes such as 10 and 13 inside pixel data as they are. A file that cannot be
// opened reads as an empty string, so a missing picture shows up as a failed comparison.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Builds n equal pixels as 3 * n raw bytes: rgb(3, 0, 255, 0) is nine bytes, one row of a picture
// three wide. The channels are appended as a list of chars, so a zero byte is kept and does not
// end the string.
std::string rgb(int n, unsigned char r, unsigned char g, unsigned char b) {
    std::string s;
    for (int i = 0; i < n; ++i) s += {char(r), char(g), char(b)};
    return s;
}

// Naming and encoding, without drawing anything.

class ScreenshotNames : public zel::testing::WorldTest {
protected:
    // The folder is given as a path inside the temporary folder and created up front, so the
    // numbered folders asked for by the tests start at 0.
    ScreenshotNames() {
        recorder = spawn("name: Shots\ncomponents: [ScreenshotRecorder]").getComponent<ScreenshotRecorder>();
        recorder->folder = (out.path() / "shots").string();
        fs::create_directories(recorder->folder);
    }
    zel::testing::TempFolder out;
    ScreenshotRecorder* recorder = nullptr;
};

// The arguments after the size are the folder number and the index of the picture in its capture.
// The index selects a prefix: 0 takes "store_", while 1 is past the end of the list and -1 belongs
// to no picture, so both get none.
TEST_F(ScreenshotNames, ANameCarriesPrefixSizeAndCountAndStepsPastFilesStillThere) {
    recorder->format = ScreenshotRecorder::Format::PNG;
    recorder->captureNamePrefixes = {"store_"};
    std::string dir = recorder->folder + "/0";
    EXPECT_EQ(recorder->uniqueFilename(1242, 2688, 0, 0), dir + "/store_screen_1242x2688_0.png");
    EXPECT_EQ(recorder->uniqueFilename(1242, 2688, 0, 1), dir + "/screen_1242x2688_0.png");
    EXPECT_EQ(recorder->uniqueFilename(8, 8, 0, -1), dir + "/screen_8x8_0.png");
    // Asking for a name in folder 0 has created that folder, so the next unused number is 1. The
    // streams below rely on it, since an ofstream does not create folders.
    EXPECT_EQ(recorder->getUniqueDirectoryIndex(), 1);

    // Two files, the first deleted: the count (1) names the file still there, so the name moves on to 2.
    std::ofstream(dir + "/screen_8x8_0.png") << "a";
    std::ofstream(dir + "/screen_8x8_1.png") << "b";
    fs::remove(dir + "/screen_8x8_0.png");
    EXPECT_EQ(recorder->uniqueFilename(8, 8, 0, -1), dir + "/screen_8x8_2.png");
    // The surviving file still holds its own byte, so asking for a name neither opened nor emptied
    // it.
    EXPECT_EQ(readFile(dir + "/screen_8x8_1.png"), "b");
}

TEST_F(ScreenshotNames, PpmIsItsHeaderAndRgbTriplesWhateverAlphaThePictureHas) {
    // Both cases are 4 by 2 pictures, eight pixels: 24 bytes at three per pixel, 32 at four.
    struct Case {
        PixelLayout layout;
        std::vector<std::uint8_t> pixels;
    } cases[] = {
        {PixelLayout::RGB, std::vector<std::uint8_t>(24, 7)},
        {PixelLayout::ARGB, std::vector<std::uint8_t>(32, 7)},
    };
    for (auto& c : cases) {
        // Gives index 0 for RGB (3 - 3) and 1 for ARGB (4 - 3), where alpha comes first. A
        // converter that copied the alpha byte by mistake would put 7 in data[0] instead of 200.
        c.pixels[bytesPerPixel(c.layout) - 3] = 200;  // the first pixel's red
        std::string header, error;
        std::vector<std::uint8_t> data;
        ASSERT_TRUE(ScreenshotRecorder::encode(ScreenshotRecorder::Format::PPM, c.pixels, {4, 2}, c.layout, header,
                                               data, error))
            << error;
        EXPECT_EQ(header, "P6\n4 2\n255\n");
        // Three bytes for "P6", four for "4 2" and four for "255", line ends included. A carriage
        // return added to a line end would change the sum.
        EXPECT_EQ(header.size(), 11u);
        // Eight pixels of three bytes for both layouts, so the ARGB input has lost its eight alpha
        // bytes.
        ASSERT_EQ(data.size(), 24u);
        EXPECT_EQ(data[0], 200);
        EXPECT_EQ(data[1], 7);
    }
    std::string header, error;
    std::vector<std::uint8_t> data;
    // RAW is the opposite case: no header, and all 32 bytes come out unchanged, alpha included.
    ASSERT_TRUE(ScreenshotRecorder::encode(ScreenshotRecorder::Format::RAW, cases[1].pixels, {4, 2}, PixelLayout::ARGB,
                                           header, data, error));
    EXPECT_TRUE(header.empty());
    EXPECT_EQ(data, cases[1].pixels);
}

TEST_F(ScreenshotNames, TheAuthoringToolsLogTheFirstFolderBesideTheDataFolder) {
    platform::Platform::of(world).configure({}, out.path() / "data");
    // The constructor has set a folder, so it must be emptied for the default to apply:
    // "screenshots" next to the data folder.
    recorder->folder.clear();
    recorder->generate();
    // No picture is taken here, hence the size 0x0 in the logged name; the folder is made all the
    // same.
    std::string expected = (out.path() / "screenshots" / "0" / "screen_0x0_0.ppm").string();
    EXPECT_TRUE(log.contains("Directory: " + expected)) << expected;
    EXPECT_TRUE(fs::is_directory(out.path() / "screenshots" / "0"));
}

// Captures of a small known scene: a green band over the top half of a blue background.

class ScreenshotCapture : public zel::testing::RenderTest {
protected:
    // The quad is three units high around y = 1.5, so it spans y 0 to 3 and its lower edge lies at
    // the camera's eye level. That edge splits a picture two pixels high into one green row above
    // one blue row, and a width of 40 fills the row from side to side.
    ScreenshotCapture() {
        world.addSystem(std::make_unique<InputSystem>());
        eye = &camera({0, 0, -5}, "");
        eye->backgroundColor = Color::blue();
        band = &shape(PrimitiveType::Quad, {0, 1.5f, 0}, Color::green());
        band->transform().setLocalScale({40, 3, 1});
        recorder = spawn("name: Shots\ncomponents: [ScreenshotRecorder]").getComponent<ScreenshotRecorder>();
        recorder->folder = (out.path() / "shots").string();
        fs::create_directories(recorder->folder);
        recorder->captureWidths = {3};
        recorder->captureHeights = {2};
        step();
    }
    // Runs before the members are destroyed, so no pending write is left when the temporary folder
    // goes away.
    ~ScreenshotCapture() override { ScreenshotRecorder::finishWrites(); }
    // Reads folder 0 and count 0, so the result is right just for the first numbered capture of a
    // test. Later captures land in folder 1 and up and have to be read by their own path.
    std::string capture() {
        recorder->CaptureScreenshot();
        ScreenshotRecorder::finishWrites();
        return readFile(recorder->folder + "/0/screen_3x2_0." + ScreenshotRecorder::extension(recorder->format));
    }
    zel::testing::TempFolder out;
    Camera* eye = nullptr;
    MeshRenderer* band = nullptr;
    ScreenshotRecorder* recorder = nullptr;
};

// Three RGB pixels make a row of nine bytes, which is no multiple of four. Rows padded to four
// bytes, as OpenGL does by default when reading pixels, would shift the second row and break the
// comparison.
TEST_F(ScreenshotCapture, PpmOfAnOddWidthIsTopRowFirstByteForByte) {
    EXPECT_EQ(capture(), "P6\n3 2\n255\n" + rgb(3, 0, 255, 0) + rgb(3, 0, 0, 255));
    // The logged size counts pixel data alone: two rows of nine bytes, without the 11 bytes of
    // header.
    EXPECT_TRUE(log.contains("Wrote screenshot " + recorder->folder + "/0/screen_3x2_0.ppm of size 18"));
    EXPECT_EQ(errors(), 0);
}

TEST_F(ScreenshotCapture, ATransparentCaptureClearsToTransparentBlackAndLeavesTheCameraAsItWas) {
    recorder->transparentBackground = true;
    // PPM has no alpha channel, so the cleared row shows as plain black; the PNG below proves that
    // it is transparent as well.
    EXPECT_EQ(capture(), "P6\n3 2\n255\n" + rgb(3, 0, 255, 0) + rgb(3, 0, 0, 0));
    // A transparent capture has to change how the camera clears and where it draws, so these three
    // checks make sure that the change is undone.
    EXPECT_EQ(eye->clearFlags, CameraClear::Color);
    EXPECT_TRUE(zel::testing::near(eye->backgroundColor, Color::blue()));
    EXPECT_FALSE(eye->targetTexture);

    recorder->format = ScreenshotRecorder::Format::PNG;
    recorder->CaptureScreenshot();
    ScreenshotRecorder::finishWrites();
    Texture png;
    std::string error;
    ASSERT_TRUE(loadImage(recorder->folder + "/1/screen_3x2_0.png", 1, png, error)) << error;
    ASSERT_EQ(png.width(), 3);
    ASSERT_EQ(png.height(), 2);
    // Four bytes per pixel, top row first. Byte 0 starts the opaque green row, and byte 12 (3
    // pixels * 4) starts the second row, which must be zero in alpha too.
    const auto& px = png.pixels();
    EXPECT_EQ(std::vector<std::uint8_t>(px.begin(), px.begin() + 4), (std::vector<std::uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(std::vector<std::uint8_t>(px.begin() + 12, px.begin() + 16), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST_F(ScreenshotCapture, EachFormatDecodesAtItsSize) {
    recorder->captureWidths = {3, 16};
    recorder->captureHeights = {2, 8};
    for (auto format : {ScreenshotRecorder::Format::PNG, ScreenshotRecorder::Format::JPG})
        for (bool transparent : {false, true}) {
            recorder->format = format;
            recorder->transparentBackground = transparent;
            // Read before the capture, because the next unused number is the folder that the
            // capture will take.
            int dir = recorder->getUniqueDirectoryIndex();
            recorder->CaptureScreenshot();
            ScreenshotRecorder::finishWrites();
            // Both sizes come from one capture and share a folder, so the count in the name runs
            // on: 0 for 3x2, 1 for 16x8.
            for (auto [w, h] : {std::pair{3, 2}, std::pair{16, 8}}) {
                std::string file = recorder->folder + "/" + std::to_string(dir) + "/screen_" + std::to_string(w) + "x" +
                                   std::to_string(h) + "_" + (w == 3 ? "0." : "1.") +
                                   ScreenshotRecorder::extension(format);
                Texture t;
                std::string error;
                ASSERT_TRUE(loadImage(file, 1, t, error)) << error;
                EXPECT_EQ(t.width(), w) << file;
                EXPECT_EQ(t.height(), h) << file;
                if (w == 16) {
                    // JPG is lossy, so the colour is held to thresholds instead of exact bytes.
                    // Row 1 of 8 lies inside the top four rows that the band covers, away from its
                    // edge.
                    EXPECT_GT(t.pixel(8, 1).g, 0.8f) << file;  // the band, on top
                    EXPECT_LT(t.pixel(8, 1).b, 0.2f) << file;
                }
            }
        }
    recorder->format = ScreenshotRecorder::Format::RAW;
    recorder->transparentBackground = false;
    int dir = recorder->getUniqueDirectoryIndex();
    recorder->CaptureScreenshot();
    ScreenshotRecorder::finishWrites();
    // An opaque RAW capture is 18 bytes of RGB with nothing in front, the PPM body without its
    // header.
    EXPECT_EQ(readFile(recorder->folder + "/" + std::to_string(dir) + "/screen_3x2_0.raw"),
              rgb(3, 0, 255, 0) + rgb(3, 0, 0, 255));
    EXPECT_EQ(errors(), 0);
}

TEST_F(ScreenshotCapture, EveryCaptureGetsTheNextFolderAndOneOverrideNameTakesTheLastPicture) {
    recorder->captureWidths = {3, 4};
    recorder->captureHeights = {2, 2};
    // One prefix for two sizes: the first picture gets "a_", the second has no entry and goes
    // without.
    recorder->captureNamePrefixes = {"a_"};
    recorder->CaptureScreenshot();
    recorder->CaptureScreenshot();
    ScreenshotRecorder::finishWrites();
    EXPECT_TRUE(fs::exists(recorder->folder + "/0/a_screen_3x2_0.ppm"));
    EXPECT_TRUE(fs::exists(recorder->folder + "/0/screen_4x2_1.ppm"));
    EXPECT_TRUE(fs::exists(recorder->folder + "/1/a_screen_3x2_0.ppm"));

    // Both pictures to one name: written one after the other in the order taken, so the file is the second.
    recorder->overrideFileName = "cover.ppm";
    // Five captures of two sizes make ten writes to one path. The last is the 4x2 picture, so a
    // writer that ran them out of order could leave the 3x2 one behind.
    for (int i = 0; i < 5; ++i) recorder->CaptureScreenshot();
    ScreenshotRecorder::finishWrites();
    EXPECT_EQ(readFile(recorder->folder + "/cover.ppm"), "P6\n4 2\n255\n" + rgb(4, 0, 255, 0) + rgb(4, 0, 0, 255));
    EXPECT_EQ(errors(), 0);
}

TEST_F(ScreenshotCapture, AFailedWriteIsLoggedAndNotReportedWritten) {
    // An override name is taken relative to the recorder's folder and its subfolder is not
    // created, so opening the file fails.
    recorder->overrideFileName = "missing/cover.ppm";
    recorder->CaptureScreenshot();
    ScreenshotRecorder::finishWrites();
    EXPECT_TRUE(log.contains("could not write screenshot " + recorder->folder + "/missing/cover.ppm", LogLevel::Error));
    EXPECT_FALSE(log.contains("Wrote screenshot"));
    log.clear();
    // The writer goes on with the next picture.
    recorder->overrideFileName.clear();
    // Finding this picture in folder 0 also shows that the failed capture under an override name
    // used up no number.
    EXPECT_EQ(capture(), "P6\n3 2\n255\n" + rgb(3, 0, 255, 0) + rgb(3, 0, 0, 255));
}

TEST_F(ScreenshotCapture, TheHiddenObjectIsLeftOutAndShownAgain) {
    recorder->hideSceneObject = &band->object();
    // Without the band both rows are background, six blue pixels.
    EXPECT_EQ(capture(), "P6\n3 2\n255\n" + rgb(6, 0, 0, 255));
    EXPECT_TRUE(band->object().activeSelf());
    // Shown again when the picture fails too.
    recorder->format = static_cast<ScreenshotRecorder::Format>(9);
    // The value 9 is no known format. The error is expected straight after the call, without
    // finishWrites, so it is raised while the picture is taken and not by the writer.
    recorder->CaptureScreenshot();
    EXPECT_TRUE(log.contains("failed: unknown format", LogLevel::Error));
    EXPECT_TRUE(band->object().activeSelf());
    log.clear();
    recorder->format = ScreenshotRecorder::Format::PPM;
    // An object hidden already stays hidden.
    band->object().setActive(false);
    recorder->CaptureScreenshot();
    // The recorder must put back the state it found; switching the object on unconditionally would
    // fail here.
    EXPECT_FALSE(band->object().activeSelf());
}

TEST_F(ScreenshotCapture, OtherCamerasDrawOnTopUnlessOnlyTheMainOneIsAsked) {
    Object& overlay =
        spawn("name: Overlay\ncomponents:\n  - Camera: {clearFlags: Color, backgroundColor: [1, 0, 0, 1]}");
    overlay.transform().setPosition({0, 0, -5});
    step();
    // The second camera clears the whole picture to red and draws the band again from the same
    // place, so the blue of the main camera is gone.
    EXPECT_EQ(capture(), "P6\n3 2\n255\n" + rgb(3, 0, 255, 0) + rgb(3, 255, 0, 0));
    recorder->onlyCaptureMainCamera = true;
    recorder->CaptureScreenshot();
    ScreenshotRecorder::finishWrites();
    EXPECT_EQ(readFile(recorder->folder + "/1/screen_3x2_0.ppm"),
              "P6\n3 2\n255\n" + rgb(3, 0, 255, 0) + rgb(3, 0, 0, 255));
}

TEST_F(ScreenshotCapture, WithoutTheManyShotsOptionThePictureIsReleasedAfterEachImage) {
    recorder->optimizeForManyScreenshots = false;
    capture();  // starts the renderer's own objects too
    // Counted after one capture, so that objects the renderer creates on first use do not pass for
    // a leak.
    int before = renderer->liveGlObjects();
    recorder->CaptureScreenshot();
    EXPECT_EQ(renderer->liveGlObjects(), before);
    recorder->optimizeForManyScreenshots = true;
    recorder->CaptureScreenshot();
    int kept = renderer->liveGlObjects();
    // With the option on, the picture stays alive after the capture, and the next capture of the
    // same size reuses it.
    EXPECT_GT(kept, before);
    recorder->CaptureScreenshot();  // the same picture again, not a new one
    EXPECT_EQ(renderer->liveGlObjects(), kept);
}

TEST_F(ScreenshotCapture, EnablingWithCaptureOnEnabledWaitsItsDelayAndGenerateCapturesWhilePlaying) {
    // Switched off first so that both options are in place when the recorder is enabled; enabling
    // is what starts the delay.
    recorder->setEnabled(false);
    recorder->captureOnEnabled = true;
    recorder->delayBeforeCaptureOnEnabled = 0.5f;
    recorder->setEnabled(true);
    // The half second must end after the 20th step and by the 40th. The folder number tells
    // whether a capture has happened, as each capture here takes one folder.
    step(20);
    EXPECT_EQ(recorder->getUniqueDirectoryIndex(), 0);
    step(20);
    EXPECT_EQ(recorder->getUniqueDirectoryIndex(), 1);
    recorder->waitForEndOfFrame = true;
    // While playing, generate takes a picture instead of logging a path. With waitForEndOfFrame it
    // is put off, so the number moves from 1 to 2 after the step and not in the call.
    recorder->generate();
    EXPECT_EQ(recorder->getUniqueDirectoryIndex(), 1);  // at the end of the frame
    step();
    EXPECT_EQ(recorder->getUniqueDirectoryIndex(), 2);
    ScreenshotRecorder::finishWrites();
    EXPECT_EQ(errors(), 0);
}

TEST_F(ScreenshotCapture, KCapturesOncePerPressAndMoreWidthsThanHeightsStopAtTheFirstMissingHeight) {
    InputEvent k;
    k.kind = InputEvent::Kind::Key;
    k.text = "K";
    // One key event and five steps: the capture belongs to the press, and a key still held must
    // not trigger it again.
    Input::queue(k);
    step(5);  // held: the window sends no repeats
    ScreenshotRecorder::finishWrites();
    EXPECT_EQ(recorder->getUniqueDirectoryIndex(), 1);

    recorder->captureWidths = {3, 4};
    // Widths and heights are paired by index. Width 3 finds height 2 and is written, width 4 finds
    // none and ends the capture with an error, yet the folder counts as used.
    recorder->captureHeights = {2};
    recorder->CaptureScreenshot();
    ScreenshotRecorder::finishWrites();
    EXPECT_TRUE(fs::exists(recorder->folder + "/1/screen_3x2_0.ppm"));
    EXPECT_TRUE(log.contains("has no height", LogLevel::Error));
    EXPECT_EQ(recorder->getUniqueDirectoryIndex(), 2);
}

}  // namespace
}  // namespace zel::game
