// The table file a results command writes (-o): its kind by its name, and writing it so that a
// failure never leaves half a file, nor spoils the one that was there before.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace teacher {

enum class TableKind { Workbook, Csv, Picture };

// .xlsx, .csv or .png, in any case; nullopt for any other name.
std::optional<TableKind> tableKindOf(const std::filesystem::path& path);

// Whether both paths name one existing file (through links, or spelt differently).
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Writes through a new file beside target, which write() fills, and which then takes target's place
// at once. Returns an empty text, or why the table could not be written (target is then as it was).
using TableWriter = std::function<std::string(const std::filesystem::path& temporary)>;
std::string writeReplacing(const std::filesystem::path& target, const TableWriter& write);

// Writes bytes into a file that exists; an empty text, or the system's reason.
std::string writeBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace teacher
