#include "brivane-core/src/zip/zip_handle.hpp"

namespace brivane::zip {

bool is_system_error(zip_error_t* error) {
    return zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0;
}

// libzip words system errors with strerror(), which follows the process locale.
std::string zip_message(zip_error_t* error) {
    if (is_system_error(error)) return io::IoError::from_errno(zip_error_code_system(error)).message;
    return zip_error_strerror(error);
}

io::IoError zip_io_error(zip_error_t* error) {
    if (is_system_error(error)) return io::IoError::from_errno(zip_error_code_system(error));
    return io::IoError::other(zip_message(error));
}

}  // namespace brivane::zip
