#pragma once
// Owning handles over libzip's objects, and its errors in our terms. Only the
// ZIP module's own sources include this header: libzip stays out of every other.

#include <zip.h>

#include <memory>
#include <string>

#include "brivane-core/src/io/io_error.hpp"

namespace brivane::zip {

struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
// An archive that is dropped unwritten unless zip_close succeeds (then release() it).
using ZipArchive = std::unique_ptr<zip_t, ZipDiscard>;

struct ZipSourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
// One reference to a source; libzip counts the others.
using ZipSource = std::unique_ptr<zip_source_t, ZipSourceFree>;

struct ZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
// An entry opened for reading.
using ZipFile = std::unique_ptr<zip_file_t, ZipFileClose>;

// A zip_error_t that cleans up after itself.
class ZipErrorHolder {
public:
    ZipErrorHolder() { zip_error_init(&error_); }
    explicit ZipErrorHolder(int code) { zip_error_init_with_code(&error_, code); }
    ZipErrorHolder(const ZipErrorHolder&) = delete;
    ZipErrorHolder& operator=(const ZipErrorHolder&) = delete;
    ~ZipErrorHolder() { zip_error_fini(&error_); }

    zip_error_t* get() { return &error_; }

private:
    zip_error_t error_;
};

// Whether the error comes from the system, with an errno value.
bool is_system_error(zip_error_t* error);
// The error's English text: libzip's ("Not a zip archive"), or the system's for a
// system error.
std::string zip_message(zip_error_t* error);
// A system error as it is; any other as an error of kind "other" with libzip's text.
io::IoError zip_io_error(zip_error_t* error);

}  // namespace brivane::zip
