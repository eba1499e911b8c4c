// In a browser the program's folder is in the page's memory: the page (index.html) copies the file
// into the browser's storage and keeps the record for sending, through Module.belemchekAppended. A
// page without it (a test under node) keeps nothing more.
#include "platform/os/appended.h"

#include <emscripten.h>

#include <string>

namespace platform {

namespace {

EM_JS(void, tellPage, (const char* file, const char* record, int length), {
    if (typeof Module.belemchekAppended !== 'function') return;
    Module.belemchekAppended(UTF8ToString(file), HEAPU8.slice(record, record + length));
});

}  // namespace

void fileAppended(const std::filesystem::path& file, std::string_view record) {
    const std::string name = std::filesystem::absolute(file).lexically_normal().string();
    tellPage(name.c_str(), record.data(), static_cast<int>(record.size()));
}

}  // namespace platform
