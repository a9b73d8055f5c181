#pragma once
// The application on the headless backend with files of its own: documents
// are written into a temporary folder and HOME points to another, so that the
// user's templates are never read.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/tests/main/app_fixture.hpp"
#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/tests/env_setting.hpp"
#include "brivane-core/tests/temp_folder.hpp"

namespace brivane::app {

class FlowTest : public AppTest {
protected:
    void SetUp() override { start(); }

    std::filesystem::path file(std::string_view name) const { return folder / name; }

    // `deck` saved as a bundle at file(name).
    std::filesystem::path write_deck(std::string_view name, const model::Deck& deck,
                                     const bundle::AssetStore& assets = {}) const {
        const std::filesystem::path path = file(name);
        EXPECT_TRUE(bundle::save_deck(path, deck, assets).has_value()) << name;
        return path;
    }

    // A change the question must not let go unasked.
    void modify() {
        act(panels::actions::Action::SlideNew);
        ASSERT_TRUE(app->editor().history.is_modified());
    }

    // The dialogs of one kind asked so far, in order.
    template <class Request>
    std::vector<Request> asked() const {
        std::vector<Request> requests;
        for (const platform::DialogRequest& dialog : backend.dialogs()) {
            if (const auto* request = std::get_if<Request>(&dialog)) requests.push_back(*request);
        }
        return requests;
    }

    static platform::DialogAnswer button(std::size_t index) { return {platform::DialogAnswer::Button{index}}; }
    static platform::DialogAnswer path(std::filesystem::path chosen) {
        return {platform::DialogAnswer::Path{std::move(chosen)}};
    }
    static platform::DialogAnswer cancel() { return {platform::DialogAnswer::Cancel{}}; }

    // Closes the next box with OK, noting the main window's title and the
    // number of frames it had shown while the box was open.
    void note_window_at_box() {
        backend.script({[this](platform::HeadlessBackend& b, const platform::DialogRequest&) {
            const platform::HeadlessWindow& shown = *b.window(app->main_window().value().window);
            title_at_box = shown.title;
            frames_at_box = shown.frames.size();
            return button(0);
        }});
    }

    std::string title_at_box;
    std::size_t frames_at_box = 0;

    test::TempFolder folder;
    test::TempFolder home;
    test::HomeSetting home_setting{home.path().c_str()};
};

// The whole content of a file.
inline std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The buttons of the unsaved-changes question.
inline constexpr std::size_t save_button = 0, discard_button = 1, cancel_button = 2;

// The unsaved-changes question about the document named `name`.
inline platform::MessageBox question_about(const std::string& name) {
    return {platform::MessageLevel::Warning, "Modifications non enregistrées",
            "Voulez-vous enregistrer les modifications de \u201C" + name + "\u201D ?",
            {"Enregistrer", "Ignorer", "Annuler"}};
}

inline platform::MessageBox error_box(std::string title, std::string text) {
    return {platform::MessageLevel::Error, std::move(title), std::move(text), {"OK"}};
}

}  // namespace brivane::app
