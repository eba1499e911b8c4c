// The records as a CSV table (RFC 4180): UTF-8 with a byte-order mark, so that spreadsheet programs
// take it as UTF-8; fields separated by commas, rows ended by CR LF; a field that holds a comma, a
// double quote, a CR or an LF is put in double quotes, its quotes doubled. A title or a name that a
// spreadsheet would take for a formula (it begins with = + - @) is written with an apostrophe first,
// which LibreOffice Calc then shows in front of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "teacher/messages.h"
#include "teacher/records.h"

namespace teacher {

std::string csvField(std::string_view text);

// The header row in the tool's language, then one row per record.
std::string recordsCsv(const std::vector<Record>& records, const Messages& messages);

}  // namespace teacher
