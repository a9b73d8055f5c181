// Where the file dialogs open: the document's folder when it has a file, else
// the last folder a dialog answered in this run, else the home folder (none).

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "brivane-app/tests/main/flow_fixture.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"

namespace brivane::app {
namespace {

namespace fs = std::filesystem;

// Every menu choice that opens a file dialog first.
constexpr const char* path_dialogs[] = {"file.open",        "file.import_pptx", "file.save_as",  "file.export_pdf",
                                        "file.export_pptx", "file.export_png",  "insert.image"};

class DialogFolderTest : public FlowTest {
protected:
    // Chooses `id` with its file dialog cancelled: the folder it opened in.
    platform::StartFolder opened_in(const char* id) {
        const std::size_t before = backend.dialogs().size();
        backend.script(cancel());
        choose(id);
        EXPECT_EQ(backend.dialogs().size(), before + 1) << id;
        return std::visit(
            [&](const auto& request) -> platform::StartFolder {
                if constexpr (requires { request.folder; }) {
                    return request.folder;
                } else {
                    ADD_FAILURE() << id << " opened no file dialog";
                    return std::nullopt;
                }
            },
            backend.dialogs().back());
    }

    fs::path subfolder(std::string_view name) const {
        const fs::path made = file(name);
        fs::create_directories(made);
        return made;
    }
};

TEST_F(DialogFolderTest, AnUntitledDocumentsDialogsOpenAtHomeUntilOneIsAnswered) {
    for (const char* id : path_dialogs) EXPECT_EQ(opened_in(id), platform::StartFolder{}) << id;

    // A file chosen in a dialog: its folder, also when the file is missing.
    const fs::path pictures = subfolder("images");
    backend.script(path(pictures / "absent.png"));
    choose("insert.image");
    for (const char* id : path_dialogs) EXPECT_EQ(opened_in(id), pictures) << id;

    // A folder chosen: that folder.
    const fs::path slides = subfolder("slides");
    backend.script(path(slides));
    choose("file.export_png");
    EXPECT_TRUE(fs::exists(slides / "Sans titre-slide-01.png"));
    for (const char* id : path_dialogs) EXPECT_EQ(opened_in(id), slides) << id;
}

TEST_F(DialogFolderTest, ADocumentsFolderComesFirst) {
    const fs::path documents = subfolder("documents");
    const fs::path elsewhere = subfolder("ailleurs");
    backend.script(path(elsewhere / "photo.png"));
    choose("insert.image");
    document().path = documents / "talk.deck";
    for (const char* id : path_dialogs) EXPECT_EQ(opened_in(id), documents) << id;

    // Gone since: the last folder answered, then home.
    fs::remove(documents);
    EXPECT_EQ(opened_in("file.export_pdf"), elsewhere);
    fs::remove(elsewhere);
    EXPECT_EQ(opened_in("file.export_pdf"), platform::StartFolder{});

    // A path named from where the program started.
    document().path = "talk.deck";
    EXPECT_EQ(opened_in("file.export_pdf"), fs::current_path());
}

TEST_F(DialogFolderTest, ACancelledDialogNotesNothing) {
    const fs::path slides = subfolder("slides");
    backend.script(path(slides));
    choose("file.export_png");
    backend.script(cancel());
    choose("file.open");
    EXPECT_EQ(opened_in("insert.image"), slides);
}

}  // namespace
}  // namespace brivane::app
