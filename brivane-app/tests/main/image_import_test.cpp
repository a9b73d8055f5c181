// Inserting an image file: reading, naming, decoding, and what a failure leaves.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/tests/main/flow_fixture.hpp"
#include "brivane-render/src/codec/png_encoder.hpp"

namespace brivane::app {
namespace {

// Runs the insert.image menu entry from the dialog to the slide: a test scripts the dialog's
// answer, chooses the entry, then reads what it left in the editor's assets, the decoded images,
// the slide and the undo history. The files are made by the helpers below in the fixture's
// temporary folder. This request is the one the app must ask, compared whole.
const platform::OpenFileRequest image_request{"Importer une image", {"Images", {"png", "jpg", "jpeg"}}};

// Four bytes a pixel, so 40 by 30 encodes 4800 bytes; the cast comes first so that the product is
// not computed in 32 bits.
std::vector<std::uint8_t> png_of_size(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4, 0x80);
    return render::encode_png(pixels, width, height, render::PngPixels::Rgba8).value();
}

void write_bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // import reads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

const model::Element& top_element(const App& app) { return app.editor().current().elements.back(); }

TEST_F(FlowTest, AnImageIsInsertedUnderAFreeNameEachTime) {
    const std::vector<std::uint8_t> logo = png_of_size(40, 30);
    write_bytes(file("logo.png"), logo);
    // The same file is imported twice: the second time its key is taken, so the name gets "-2".
    for (const char* key : {"assets/logo.png", "assets/logo-2.png"}) {
        SCOPED_TRACE(key);
        backend.script(path(file("logo.png")));
        choose("insert.image");
        EXPECT_EQ(app->editor().assets.get(key).value().size(), logo.size());
        const auto decoded = app->assets().get(key);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(decoded->width(), 40u);
        const model::Element& image = top_element(*app);
        EXPECT_EQ(image.kind, model::ElementKind(model::KnownElementKind(model::ImageElement{key})));
        // One slide unit a pixel, centred on (960, 540): 960 - 40 / 2 = 940 and 540 - 30 / 2 =
        // 525.
        EXPECT_EQ(image.transform, (model::Transform{940, 525, 40, 30, 0}));
    }
    // The second dialog opens where the first one's file was.
    platform::OpenFileRequest again = image_request;
    again.folder = folder.path();
    EXPECT_EQ(asked<platform::OpenFileRequest>(), (std::vector{image_request, again}));
    EXPECT_EQ(app->editor().current().elements.size(), 2u);
    EXPECT_EQ(app->editor().history.undo_stack.size(), 2u);
}

TEST_F(FlowTest, AFileThatCannotBeReadOrDecodedAddsNothing) {
    // A PNG cut off inside its header.
    const std::vector<std::uint8_t> cut = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    write_bytes(file("casse.png"), cut);
    ASSERT_EQ(::mkfifo(file("tube.png").c_str(), 0600), 0);
    // The expected line comes from decoding the same bytes under the same key, so the decoder's
    // own wording is not spelled out here; the last check pins only its beginning.
    const std::string decode_failure = render::RenderAssets{}.insert_encoded("assets/casse.png", cut).error().message();
    struct Case {
        const char* name;
        std::string line;
    };
    const Case cases[] = {
        {"absent.png", "image import failed: No such file or directory"},
        // A FIFO fails at once instead of waiting for a writer.
        {"tube.png", "image import failed: not a regular file"},
        {"casse.png", decode_failure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedDiagnosticCapture capture;
        backend.script(path(file(c.name)));
        choose("insert.image");
        EXPECT_EQ(capture.text(), c.line + "\n");
        // The cases share one app, so anything a failed import left behind would also fail the
        // cases after it.
        EXPECT_TRUE(app->editor().assets.empty());
        EXPECT_TRUE(app->editor().current().elements.empty());
        EXPECT_EQ(app->assets().get("assets/casse.png"), nullptr);
    }
    EXPECT_EQ(decode_failure.rfind("failed to decode image asset assets/casse.png: ", 0), 0u);
}

TEST_F(FlowTest, ACancelledImageDialogAddsNothing) {
    backend.script(cancel());
    choose("insert.image");
    EXPECT_EQ(asked<platform::OpenFileRequest>().size(), 1u);
    EXPECT_TRUE(app->editor().assets.empty());
    EXPECT_FALSE(app->editor().history.is_modified());
}

}  // namespace
}  // namespace brivane::app
