// Replacing a file in one step: what is left on disk after a success and after
// each kind of failure.

#include "brivane-core/src/io/atomic_write.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/io/temporary_files.hpp"
#include "brivane-core/src/try.hpp"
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

// The names in the folder, whatever they are.
std::set<std::string> entry_names(const TempFolder& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) names.insert(entry.path().filename());
    return names;
}

std::vector<std::uint8_t> bytes(std::string_view text) { return test::bytes_of(text); }

TEST(WriteFileAtomically, ReplacesTheTargetWithExactlyTheBytes) {
    TempFolder folder;
    test::write_file(folder / "out.png", "a much longer previous content");
    // Another write's temporary file, or a crash's, is not this write's to remove.
    test::write_file(folder / "out.png.tmp", "someone else's");
    ASSERT_TRUE(write_file_atomically(folder / "out.png", bytes("new")).has_value());
    EXPECT_EQ(snapshot(folder), (std::map<std::string, std::string>{{"out.png", "new"}, {"out.png.tmp", "someone else's"}}));
}

// The target link is replaced by the file, the file it named left alone.
TEST(WriteFileAtomically, NeverWritesThroughALink) {
    TempFolder folder;
    test::write_file(folder / "canary", "canary");
    std::filesystem::create_symlink(folder / "canary", folder / "out.png");
    ASSERT_TRUE(write_file_atomically(folder / "out.png", bytes("new")).has_value());
    EXPECT_EQ(snapshot(folder), (std::map<std::string, std::string>{{"canary", "canary"}, {"out.png", "new"}}));
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / "out.png")));
}

TEST(TemporaryPath, IsANewNameBesideTheTargetWithinTheFileSystemsLimit) {
    TempFolder folder;
    const std::string e_acute = "\xC3\xA9";
    std::string accented = "a";
    for (int i = 0; i < 126; ++i) accented += e_acute;  // 253 bytes; the cut falls inside an "é"
    struct Case {
        std::string name;
        std::size_t kept;  // bytes of the name the temporary name begins with
    };
    const Case cases[] = {
        {"talk.deck", 9},
        {std::string(242, 'a'), 242},  // 255 with the mark and ".tmp"
        {std::string(243, 'a'), 242},
        {std::string(255, 'a'), 242},
        {accented, 241},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        const std::filesystem::path temporary = temporary_path(folder / c.name);
        EXPECT_EQ(temporary.parent_path(), folder.path());
        const std::string name = temporary.filename().string();
        EXPECT_LE(name.size(), 255u);
        ASSERT_EQ(name.size(), c.kept + 13);
        EXPECT_EQ(name.substr(0, c.kept), c.name.substr(0, c.kept));
        EXPECT_EQ(name[c.kept], '.');
        EXPECT_EQ(name.substr(c.kept + 1, 8).find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"),
                  std::string::npos)
            << name;
        EXPECT_TRUE(name.ends_with(".tmp"));
        EXPECT_NE(temporary_path(folder / c.name), temporary) << "a new name every time";
    }
}

// Writes to one path at the same time each rename their own complete file:
// the last one renamed is what the path holds, and no temporary file is left.
TEST(WriteFileAtomically, WritesToOnePathAtTheSameTimeNeverMix) {
    TempFolder folder;
    const auto path = folder / "out.pdf";
    test::write_file(path, "old");
    constexpr int writers = 8;
    std::vector<std::string> contents;
    for (int w = 0; w < writers; ++w) contents.push_back(std::string(std::size_t(20'000 + w), char('a' + w)));
    std::atomic<int> started = 0;
    std::vector<std::thread> threads;
    std::vector<bool> succeeded(writers);
    for (int w = 0; w < writers; ++w) {
        threads.emplace_back([&, w] {
            auto written = write_file_atomically(path, [&](FileSink& out) -> std::expected<void, IoError> {
                // Every writer's temporary file exists before any of them finishes.
                ++started;
                while (started < writers) std::this_thread::yield();
                const std::string& text = contents[std::size_t(w)];
                for (std::size_t at = 0; at < text.size(); at += 1000) {
                    BRIVANE_TRY(out.write(bytes(std::string_view(text).substr(at, 1000))));
                    std::this_thread::yield();
                }
                return {};
            });
            succeeded[std::size_t(w)] = written.has_value();
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int w = 0; w < writers; ++w) EXPECT_TRUE(succeeded[std::size_t(w)]) << w;
    const auto after = snapshot(folder);
    ASSERT_EQ(after.size(), 1u) << "no temporary file left";
    EXPECT_NE(std::find(contents.begin(), contents.end(), after.at("out.pdf")), contents.end());
}

// Ended by a signal in the middle of a write, a process leaves the old file
// and no temporary one; a signal with a handler of its own is left to it.
TEST(WriteFileAtomically, ASignalEndingTheProcessRemovesItsTemporaryFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal_number);
        TempFolder folder;
        const auto path = folder / "out.pdf";
        test::write_file(path, "old");
        EXPECT_EXIT(
            {
                remove_temporaries_on_termination();
                (void)write_file_atomically(path, [&](FileSink& out) -> std::expected<void, IoError> {
                    BRIVANE_TRY(out.write(bytes("partial")));
                    ::raise(signal_number);
                    return {};
                });
                std::_Exit(0);
            },
            ::testing::KilledBySignal(signal_number), "");
        EXPECT_EQ(snapshot(folder), (std::map<std::string, std::string>{{"out.pdf", "old"}}));
    }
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
        test::write_file(folder / (std::string(c.target) + ".tmp"), "someone else's");
        const auto before = snapshot(folder);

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
        const std::set<std::string> names_before = entry_names(folder);
        auto written = write_file_atomically(target, bytes("%PDF"));
        ASSERT_FALSE(written.has_value());
        EXPECT_EQ(written.error().message, "not a regular file");
        EXPECT_EQ(std::filesystem::status(target).type(), type);
        EXPECT_EQ(entry_names(folder), names_before) << "nothing but what was there";
    }
}

}  // namespace
}  // namespace brivane::io
