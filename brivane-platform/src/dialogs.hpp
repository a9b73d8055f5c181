#pragma once
// Requests for the native modal dialogs, and their answers.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace brivane::platform {

enum class MessageLevel { Info, Warning, Error };

// A message box: `title` is the window's title and the bold first line, `text`
// the explanation; the buttons are shown in this order.
struct MessageBox {
    MessageLevel level = MessageLevel::Info;
    std::string title;
    std::string text;
    std::vector<std::string> buttons;

    bool operator==(const MessageBox&) const = default;
};

// The index of the button chosen; none when the box was closed otherwise
// (Escape, the window's close button).
using MessageAnswer = std::optional<std::size_t>;

// One named group of file extensions (without the dot, matched in any letter
// case).
struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;

    bool operator==(const FileFilter&) const = default;
};

// The folder a file dialog opens in; none: the user's home folder.
using StartFolder = std::optional<std::filesystem::path>;

struct OpenFileRequest {
    std::string title;
    FileFilter filter;
    StartFolder folder{};

    bool operator==(const OpenFileRequest&) const = default;
};

// Confirms before replacing an existing file.
struct SaveFileRequest {
    std::string title;
    FileFilter filter;
    std::string default_name;  // the file name proposed
    StartFolder folder{};

    bool operator==(const SaveFileRequest&) const = default;
};

struct FolderRequest {
    std::string title;
    StartFolder folder{};

    bool operator==(const FolderRequest&) const = default;
};

// The path chosen; none when the dialog was cancelled.
using PathAnswer = std::optional<std::filesystem::path>;

// The About panel: name and version, nothing else.
struct AboutRequest {
    std::string name;
    std::string version;

    bool operator==(const AboutRequest&) const = default;
};

}  // namespace brivane::platform
