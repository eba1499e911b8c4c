// The list of files served.
#include "teacher/serve/web_files.h"

#include <algorithm>
#include <array>
#include <utility>

#include "bank/layout.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace teacher::serve {

namespace {

// Builds a table from request path to file once, in the constructor, and answers requests from it.
// The constructor keeps the web folder's plain files whose names pass isServedName and do not
// clash with the served folder's own names. find() tries the bank and the font first, resolving
// them in the served folder at each call, and only then the table. Separate functions choose the
// web folder by the presence of its page.
constexpr char kFontName[] = "font9.tmf";
constexpr char kPage[] = "index.html";
// The folder served's own files, which the web folder may not stand in for.
constexpr std::array<std::string_view, 4> kFolderNames = {bank::kFileName, kFontName, "rezf.txt", "rezf.ids"};

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because this form of std::equal reads b for as many characters as a
    // has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// A name a browser build gives its files: letters, digits, ".", "-", "_", not beginning with ".".
bool isServedName(std::string_view name) {
    // The empty test must come first: front() is undefined on an empty view.
    if (name.empty() || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
    });
}

std::string contentTypeOf(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kTypes = {{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
    }};
    for (const auto& [extension, type] : kTypes) {
        // The name must be longer than the extension, which keeps the start of substr from
        // wrapping below zero. "app.JS" ends in ".JS" and matches ".js"; "app.mjs" ends in "mjs",
        // so the order of the table does not matter.
        if (name.size() > extension.size() && sameIgnoringCase(name.substr(name.size() - extension.size()), extension)) {
            return std::string(type);
        }
    }
    return "application/octet-stream";
}

}  // namespace

WebFiles::WebFiles(const std::filesystem::path& web, const std::filesystem::path& folder) : folder_(folder) {
    std::error_code error;
    // A folder that cannot be opened, or a step that fails, ends the loop with the files gathered
    // so far; a missing web folder gives an empty table.
    for (std::filesystem::directory_iterator it(web, error), end; !error && it != end; it.increment(error)) {
        const std::string name = platform::utf8Of(it->path().filename());
        std::error_code kindError;
        // The kind has an error code of its own, so that one unreadable entry is skipped without
        // ending the loop, which watches the other code.
        if (!isServedName(name) || !it->is_regular_file(kindError)) continue;
        const bool folderName = std::any_of(kFolderNames.begin(), kFolderNames.end(),
                                            [&](std::string_view own) { return sameIgnoringCase(name, own); });
        if (folderName) continue;
        files_["/" + name] = WebFile{it->path(), contentTypeOf(name)};
    }
}

std::optional<WebFile> WebFiles::find(std::string_view requestPath) const {
    if (requestPath == "/") requestPath = "/index.html";
    // The page asks for the bank and the font by the names the program opens them by; the folder may
    // spell them otherwise (TEST4.TXT), as the program finds them.
    for (const std::string_view own : {std::string_view(bank::kFileName), std::string_view(kFontName)}) {
        // The length is compared first, so substr(1) is not reached for an empty path, where it
        // would throw.
        if (requestPath.size() == own.size() + 1 && requestPath.substr(1) == own) {
            return WebFile{platform::FileChannel(folder_).resolve(own), "application/octet-stream"};
        }
    }
    const auto found = files_.find(requestPath);
    if (found == files_.end()) return std::nullopt;
    return found->second;
}

std::vector<std::string> WebFiles::webPaths() const {
    std::vector<std::string> paths;
    for (const auto& [path, file] : files_) paths.push_back(path);
    return paths;
}

std::vector<std::filesystem::path> webFolderCandidates(const std::filesystem::path& programFolder) {
    return {programFolder / "web", programFolder.parent_path() / "share" / "belemchek" / "web"};
}

std::optional<std::filesystem::path> findWebFolder(const std::filesystem::path& programFolder) {
    for (const std::filesystem::path& candidate : webFolderCandidates(programFolder)) {
        std::error_code error;
        // The error is dropped: a candidate that cannot be examined counts as one without the
        // page, and the next is tried.
        if (std::filesystem::is_regular_file(candidate / kPage, error)) return candidate;
    }
    return std::nullopt;
}

}  // namespace teacher::serve
