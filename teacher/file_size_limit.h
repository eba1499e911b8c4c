// A file-size limit (ulimit -f, a quota) would kill the tool with a signal in the middle of writing a
// table, leaving its temporary file behind. With this, the write fails instead, and the tool says so
// and cleans up. One file per system.
#pragma once

namespace teacher {

void letFileSizeLimitFailWrites();

}  // namespace teacher
