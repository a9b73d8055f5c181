// Replacing a file in one step: what is left on disk after a success and after
// each kind of failure.

#include "brivane-core/src/io/atomic_write.hpp"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "brivane-core/tests/bundle_test_support.hpp"

namespace brivane::io {
namespace {

using test::TempFolder;

// Every entry below the folder: a file's content, a link's target, "<folder>".
std::map<std::string, std::string> snapshot(const TempFolder& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
        std::string name = std::filesystem::relative(entry.path(), folder.path()).string();
        if (entry.is_symlink()) {
            files[name] = "-> " + std::filesystem::read_symlink(entry.path()).filename().string();
        } else {
            files[name] = entry.is_directory() ? "<folder>" : test::read_file(entry.path());
        }
    }
    return files;
}

std::vector<std::uint8_t> bytes(std::string_view text) { return test::bytes_of(text); }

TEST(WriteFileAtomically, ReplacesTheTargetWithExactlyTheBytes) {
    TempFolder folder;
    test::write_file(folder / "out.png", "a much longer previous content");
    test::write_file(folder / "out.png.tmp", "leftover from a crash");
    ASSERT_TRUE(write_file_atomically(folder / "out.png", bytes("new")).has_value());
    EXPECT_EQ(snapshot(folder), (std::map<std::string, std::string>{{"out.png", "new"}}));
}

TEST(WriteFileAtomically, NeverWritesThroughALink) {
    struct Case {
        const char* link;  // planted at this name, pointing at "canary"
        std::map<std::string, std::string> after;
    };
    const Case cases[] = {
        // The temporary file is made afresh, not opened through the link.
        {"out.png.tmp", {{"canary", "canary"}, {"out.png", "new"}}},
        // The target link is replaced by the file, the file it named left alone.
        {"out.png", {{"canary", "canary"}, {"out.png", "new"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        TempFolder folder;
        test::write_file(folder / "canary", "canary");
        std::filesystem::create_symlink(folder / "canary", folder / c.link);
        ASSERT_TRUE(write_file_atomically(folder / "out.png", bytes("new")).has_value());
        EXPECT_EQ(snapshot(folder), c.after);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / "out.png")));
    }
}

TEST(TemporaryPath, FitsTheFileSystemsNameLimit) {
    TempFolder folder;
    const std::string e_acute = "\xC3\xA9";
    std::string accented = "a";
    for (int i = 0; i < 126; ++i) accented += e_acute;  // 253 bytes; the cut falls inside an "é"
    struct Case {
        std::string name;
        std::size_t kept;  // bytes of the name the temporary name begins with
        bool hashed;
    };
    const Case cases[] = {
        {"talk.deck", 9, false},
        {std::string(251, 'a'), 251, false},  // 255 with ".tmp"
        {std::string(252, 'a'), 242, true},
        {std::string(255, 'a'), 242, true},
        {accented, 241, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        const std::filesystem::path temporary = temporary_path(folder / c.name);
        EXPECT_EQ(temporary.parent_path(), folder.path());
        const std::string name = temporary.filename().string();
        EXPECT_LE(name.size(), 255u);
        EXPECT_EQ(name.substr(0, c.kept), c.name.substr(0, c.kept));
        ASSERT_TRUE(name.ends_with(".tmp"));
        const std::string mark = name.substr(c.kept, name.size() - c.kept - 4);
        if (!c.hashed) {
            EXPECT_EQ(mark, "");
            continue;
        }
        ASSERT_EQ(mark.size(), 9u);
        EXPECT_EQ(mark[0], '~');
        EXPECT_EQ(mark.find_first_not_of("0123456789abcdef", 1), std::string::npos) << mark;
        EXPECT_EQ(temporary_path(folder / c.name), temporary) << "the same name every time";
    }
    // Names alike in their first bytes still get temporary names of their own.
    EXPECT_NE(temporary_path(folder / (std::string(254, 'a') + "1")),
              temporary_path(folder / (std::string(254, 'a') + "2")));
}

TEST(WriteFileAtomically, KeepsThePermissionBitsOfTheReplacedFile) {
    TempFolder folder;
    const auto path = folder / "private.png";
    test::write_file(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(write_file_atomically(path, bytes("new")).has_value());
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(test::read_file(path), "new");
}

TEST(WriteFileAtomically, AFailureLeavesTheOldFileAndNoTemporaryOne) {
    struct Case {
        const char* label;
        const char* target;
        bool content_fails;
        std::string message;
    };
    const Case cases[] = {
        {"the content fails", "out.png", true, "disk full"},
        {"missing folder", "missing/out.png", false, "No such file or directory"},
        {"target is a folder", "folder", false, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder folder;
        test::write_file(folder / "out.png", "old");
        std::filesystem::create_directory(folder / "folder");
        test::write_file(folder / "folder" / "inside", "kept");
        const auto before = snapshot(folder);
        test::write_file(folder / (std::string(c.target) + ".tmp"), "leftover");

        auto written = write_file_atomically(folder / c.target, [&](FileSink& out) -> std::expected<void, IoError> {
            if (auto partial = out.write(bytes("partial")); !partial) return partial;
            if (c.content_fails) return std::unexpected(IoError::other("disk full"));
            return {};
        });
        ASSERT_FALSE(written.has_value());
        EXPECT_EQ(written.error().message, c.message);
        EXPECT_EQ(snapshot(folder), before);
    }
}

// A FIFO that became a regular file, or a device node replaced (as root), would
// break what the system had put there: only regular files are replaced.
TEST(WriteFileAtomically, LeavesWhatIsNotARegularFileAsItIs) {
    struct Case {
        const char* label;
        // False when it cannot be made here: a device node needs the right to make one.
        std::function<bool(const std::filesystem::path&)> make;
    };
    const auto fifo = [](const std::filesystem::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; };
    const Case cases[] = {
        {"fifo", fifo},
        {"link to a fifo",
         [&](const std::filesystem::path& p) {
             std::filesystem::create_symlink(p.string() + "-fifo", p);
             return fifo(p.string() + "-fifo");
         }},
        {"socket",
         [](const std::filesystem::path& p) { return ::mknod(p.c_str(), S_IFSOCK | 0600, 0) == 0; }},
        // The numbers of /dev/null, in the test's own folder.
        {"character device",
         [](const std::filesystem::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder folder;
        const auto target = folder / "out.pdf";
        if (!c.make(target)) continue;
        const auto type = std::filesystem::status(target).type();
        auto written = write_file_atomically(target, bytes("%PDF"));
        ASSERT_FALSE(written.has_value());
        EXPECT_EQ(written.error().message, "not a regular file");
        EXPECT_EQ(std::filesystem::status(target).type(), type);
        EXPECT_FALSE(std::filesystem::exists(temporary_path(target)));
    }
}

}  // namespace
}  // namespace brivane::io
