// The files `serve` hands out, and only these: the browser build's files (the folder web/ beside the
// program, or the one given), named by the requests that fetch them, and from the folder served only
// the question bank and the font, by their fixed names, as the page asks for them. The list is made
// once, when the server starts, from the web folder's plain files; a request names an entry of the
// list or gets 404, so no request's path ever becomes a path on the disk, and no other file of
// either folder (rezf.txt, rezf.ids, a teacher's own) can be fetched.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace teacher::serve {

struct WebFile {
    std::filesystem::path path;
    std::string contentType;
};

class WebFiles {
public:
    // web: the browser build's folder; folder: the folder served (bank, font, log).
    WebFiles(const std::filesystem::path& web, const std::filesystem::path& folder);

    // The file that a request's path (as "/", "/belemchek.js", "/test4.TXT") names, or nullopt. The
    // bank and the font are looked up at each request, so a bank saved anew is the one handed out.
    [[nodiscard]] std::optional<WebFile> find(std::string_view requestPath) const;

    // The request paths of the web folder's files, in order (for tests and for the teacher).
    [[nodiscard]] std::vector<std::string> webPaths() const;

    // Whether the folder holds the page that pupils open (index.html).
    [[nodiscard]] bool hasPage() const { return files_.count("/index.html") != 0; }

private:
    std::filesystem::path folder_;
    std::map<std::string, WebFile, std::less<>> files_;
};

// Where the browser build's files are when none is given: web/ beside the program, or, for a program
// installed into bin/, share/belemchek/web beside that bin/. The first that holds index.html; nullopt
// when none does.
std::optional<std::filesystem::path> findWebFolder(const std::filesystem::path& programFolder);

// The folders findWebFolder looks in, in its order, for the message that none holds the page.
std::vector<std::filesystem::path> webFolderCandidates(const std::filesystem::path& programFolder);

}  // namespace teacher::serve
