/*
 * Turns an error code into fixed English words through a constant table keyed by portable error
 * conditions. A code from the generic or system category is first mapped to its default condition,
 * and the table is then searched from the top for that number. A full disk quota is tested
 * separately after the table. Whatever these steps do not settle is answered by the message of the
 * code's own category. Nothing is stored between calls.
 */
#include "platform/error_words.h"

#include <array>
#include <utility>

#include "platform/os/disk_quota.h"

namespace platform {

namespace {

// The reasons a file's use meets, from opening to the network folder's connection.
constexpr std::array<std::pair<std::errc, const char*>, 33> kWords{{
    {std::errc::operation_not_permitted, "Operation not permitted"},
    {std::errc::no_such_file_or_directory, "No such file or directory"},
    {std::errc::interrupted, "Interrupted system call"},
    {std::errc::io_error, "Input/output error"},
    {std::errc::no_such_device_or_address, "No such device or address"},
    {std::errc::bad_file_descriptor, "Bad file descriptor"},
    {std::errc::resource_unavailable_try_again, "Resource temporarily unavailable"},
    {std::errc::not_enough_memory, "Cannot allocate memory"},
    {std::errc::permission_denied, "Permission denied"},
    {std::errc::device_or_resource_busy, "Device or resource busy"},
    {std::errc::file_exists, "File exists"},
    {std::errc::no_such_device, "No such device"},
    {std::errc::not_a_directory, "Not a directory"},
    {std::errc::is_a_directory, "Is a directory"},
    {std::errc::invalid_argument, "Invalid argument"},
    {std::errc::too_many_files_open_in_system, "Too many open files in system"},
    {std::errc::too_many_files_open, "Too many open files"},
    {std::errc::text_file_busy, "Text file busy"},
    {std::errc::file_too_large, "File too large"},
    {std::errc::no_space_on_device, "No space left on device"},
    {std::errc::invalid_seek, "Illegal seek"},
    {std::errc::read_only_file_system, "Read-only file system"},
    {std::errc::too_many_links, "Too many links"},
    {std::errc::broken_pipe, "Broken pipe"},
    {std::errc::filename_too_long, "File name too long"},
    {std::errc::no_lock_available, "No locks available"},
    {std::errc::function_not_supported, "Function not implemented"},
    {std::errc::too_many_symbolic_link_levels, "Too many levels of symbolic links"},
    {std::errc::not_supported, "Operation not supported"},
    {std::errc::connection_aborted, "Software caused connection abort"},
    {std::errc::not_connected, "Transport endpoint is not connected"},
    {std::errc::timed_out, "Connection timed out"},
    {std::errc::host_unreachable, "No route to host"},
}};

}  // namespace

// A code from a third category skips the table altogether. The one notAFileError() makes has the
// value 1, which is also the number of operation_not_permitted, so without the category test it
// would get the wrong words.
std::string errorWords(const std::error_code& cause) {
    // The C library's numbers, also as the system's where those are the same (POSIX).
    if (cause.category() == std::generic_category() || cause.category() == std::system_category()) {
        // System numbers need not be errno numbers: 5 is an input/output error in errno but
        // "access denied" among Windows errors.
        const std::error_condition condition = cause.default_error_condition();
        // A system code with no portable counterpart keeps its system category here, and its
        // number must not be compared with the table's.
        if (condition.category() == std::generic_category()) {
            for (const auto& [error, words] : kWords) {
                if (condition.value() == static_cast<int>(error)) return words;
            }
            // std::errc has no name for an exceeded quota, so the table cannot hold it.
            if (os::isDiskQuotaFull(condition.value())) return "Disk quota exceeded";
        }
    }
    return cause.message();
}

}  // namespace platform
